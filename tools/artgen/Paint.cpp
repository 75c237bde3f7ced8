/*
 * Reads recipe colours and gradients into Paint values and installs them as cairo sources. parse()
 * tells none, gradient and plain colour apart, passes each colour to parseColor(), and builds a
 * local object so that the caller's one changes only on success. apply() later turns the stored
 * kind, geometry and stops into the source for the caller's next fill, stroke or paint.
 */
#include "Paint.h"

#include <cstdlib>

namespace artgen {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Moves *pos past the number and stops at the first character that cannot belong to it, which is
// how chained modifiers are separated.
bool readNumber(const std::string& s, size_t* pos, double* out) {
    const char* begin = s.c_str() + *pos;
    char* end = nullptr;
    *out = std::strtod(begin, &end);
    if (end == begin)
        return false;
    *pos += static_cast<size_t>(end - begin);
    return true;
}

// Empty parts are kept, so "1,,2" gives three parts and the middle one later fails as a number
// instead of shifting the others.
std::vector<std::string> splitArgs(const std::string& s) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == ',') {
            parts.push_back(cur);
            cur.clear();
        } else if (c != ' ') {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

} // namespace

// Modifiers apply from left to right and their order matters: #000000+0.5-0.5 ends at 0.25 per
// channel, #000000-0.5+0.5 at 0.5.
bool Paint::parseColor(const std::string& text, Rgba* out, std::string* error) {
    auto bad = [&](const std::string& why) {
        if (error)
            *error = "bad colour '" + text + "': " + why;
        return false;
    };
    if (text.size() < 7 || text[0] != '#')
        return bad("expected #rrggbb");
    size_t digits = 0;
    while (1 + digits < text.size() && hexDigit(text[1 + digits]) >= 0)
        ++digits;
    if (digits != 6 && digits != 8)
        return bad("expected 6 or 8 hex digits");
    // Alpha starts at 1 and is replaced only when eight digits are given. Each pair becomes a
    // fraction of 255: "ec" is 14 * 16 + 12 = 236, about 0.925.
    double ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < digits / 2; ++i)
        ch[i] = (hexDigit(text[1 + 2 * i]) * 16 + hexDigit(text[2 + 2 * i])) / 255.0;
    size_t pos = 1 + digits;
    while (pos < text.size()) {
        char op = text[pos++];
        double f = 0;
        if (!readNumber(text, &pos, &f))
            return bad("expected a number after '" + std::string(1, op) + "'");
        if (op == '+' || op == '-') {
            if (f < 0 || f > 1)
                return bad("mix amount outside 0..1");
            // Moves each channel by the share f of its distance to the target: 0.2 with +0.4
            // becomes 0.2 + 0.8 * 0.4 = 0.52. Alpha is not touched.
            double target = op == '+' ? 1.0 : 0.0;
            for (int i = 0; i < 3; ++i)
                ch[i] += (target - ch[i]) * f;
        } else if (op == '@') {
            if (f < 0 || f > 1)
                return bad("alpha outside 0..1");
            ch[3] *= f;
        } else {
            return bad("unknown modifier '" + std::string(1, op) + "'");
        }
    }
    *out = Rgba{ch[0], ch[1], ch[2], ch[3]};
    return true;
}

bool Paint::parse(const std::string& text, Paint* out, std::string* error) {
    Paint p;
    if (text == "none") {
        *out = p;
        return true;
    }
    bool linear = text.rfind("lin(", 0) == 0;
    bool radial = text.rfind("rad(", 0) == 0;
    if (!linear && !radial) {
        Rgba c;
        if (!parseColor(text, &c, error))
            return false;
        p._kind = Kind::Solid;
        p._stops.push_back(c);
        *out = p;
        return true;
    }
    if (text.back() != ')') {
        if (error)
            *error = "gradient '" + text + "' lacks its closing ')'";
        return false;
    }
    // Drops the four-character prefix and the final parenthesis, five characters in all.
    std::vector<std::string> args = splitArgs(text.substr(4, text.size() - 5));
    size_t geometry = linear ? 4 : 3;
    if (args.size() < geometry + 2) {
        if (error)
            *error = "gradient '" + text + "' needs its geometry and at least two colours";
        return false;
    }
    for (size_t i = 0; i < geometry; ++i) {
        size_t pos = 0;
        // The whole argument must be a number, so "10px" is refused although strtod would read the
        // 10.
        if (!readNumber(args[i], &pos, &p._g[i]) || pos != args[i].size()) {
            if (error)
                *error = "gradient '" + text + "': bad number '" + args[i] + "'";
            return false;
        }
    }
    for (size_t i = geometry; i < args.size(); ++i) {
        Rgba c;
        if (!parseColor(args[i], &c, error))
            return false;
        p._stops.push_back(c);
    }
    p._kind = linear ? Kind::Linear : Kind::Radial;
    *out = p;
    return true;
}

void Paint::apply(cairo_t* cr, double alpha) const {
    if (_kind == Kind::None || _stops.empty())
        return;
    if (_kind == Kind::Solid) {
        const Rgba& c = _stops[0];
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
        return;
    }
    // The radial pattern's two circles share a centre and the inner radius is 0, so the first stop
    // sits at the centre and the last at radius _g[2].
    cairo_pattern_t* pat = _kind == Kind::Linear ? cairo_pattern_create_linear(_g[0], _g[1], _g[2], _g[3])
                                                 : cairo_pattern_create_radial(_g[0], _g[1], 0, _g[0], _g[1], _g[2]);
    for (size_t i = 0; i < _stops.size(); ++i) {
        const Rgba& c = _stops[i];
        // Three stops land at 0, 0.5 and 1; the single-stop case avoids dividing zero by zero.
        double at = _stops.size() == 1 ? 0.0 : static_cast<double>(i) / (_stops.size() - 1);
        cairo_pattern_add_color_stop_rgba(pat, at, c.r, c.g, c.b, c.a * alpha);
    }
    cairo_set_source(cr, pat);
    // The context holds its own reference to the pattern, so this releases only the one created
    // here.
    cairo_pattern_destroy(pat);
}

} // namespace artgen
