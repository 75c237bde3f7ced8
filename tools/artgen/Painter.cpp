/*
 * Executes recipe lines as drawing commands on a cairo context. draw() enters runBody() with an
 * empty scope; each line is expanded, split into tokens and then either run as a repeat block by
 * runBody() itself or handed to runStatement(). Repeats and templates re-enter runBody() one level
 * deeper with a scope of their own. Statements influence later ones through that scope and through
 * the context's transform and clip, so their order matters. The first error stops the run and
 * carries the place of its line.
 */
#include "Painter.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "Expression.h"
#include "Paint.h"

namespace artgen {

namespace {

constexpr int kMaxDepth = 32;          // nested template calls and repeat blocks
constexpr long kMaxIterations = 20000; // per repeat block, against a runaway step
constexpr double kPi = 3.14159265358979323846;

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Drawing attributes of one statement (key=value tokens).
struct Style {
    Paint fill, stroke;
    // These separate an attribute that was left out from one given as none: both leave the paint
    // empty, but only a missing one lets paintPath() choose a default.
    bool hasFill = false, hasStroke = false;
    double width = 2;
    double alpha = 1;
    double rot = 0;
    std::string font = "bold";
    cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
    cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    int segments = 5;
    double jitter = 0.14;
};

// The whole text must be one finite number, so "", "12px", "inf" and "nan" all fail.
bool toNumber(const std::string& s, double* out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(*out);
}

// Keys with word values are handled first and return early; whatever remains must be numeric. An
// unknown key with a word value is therefore reported as needing a number. error must not be null,
// since it is written directly.
bool parseStyle(const std::string& key, const std::string& value, Style* st, std::string* error) {
    double v = 0;
    if (key == "fill" || key == "stroke") {
        Paint p;
        if (!Paint::parse(value, &p, error))
            return false;
        if (key == "fill") {
            st->fill = p;
            st->hasFill = true;
        } else {
            st->stroke = p;
            st->hasStroke = true;
        }
        return true;
    }
    if (key == "font") {
        if (value != "bold" && value != "regular" && value != "mono") {
            *error = "font must be bold, regular or mono";
            return false;
        }
        st->font = value;
        return true;
    }
    if (key == "cap") {
        if (value == "round")
            st->cap = CAIRO_LINE_CAP_ROUND;
        else if (value == "butt")
            st->cap = CAIRO_LINE_CAP_BUTT;
        else if (value == "square")
            st->cap = CAIRO_LINE_CAP_SQUARE;
        else {
            *error = "cap must be round, butt or square";
            return false;
        }
        return true;
    }
    if (key == "join") {
        if (value == "round")
            st->join = CAIRO_LINE_JOIN_ROUND;
        else if (value == "miter")
            st->join = CAIRO_LINE_JOIN_MITER;
        else if (value == "bevel")
            st->join = CAIRO_LINE_JOIN_BEVEL;
        else {
            *error = "join must be round, miter or bevel";
            return false;
        }
        return true;
    }
    if (key == "op") {
        if (value == "over")
            st->op = CAIRO_OPERATOR_OVER;
        else if (value == "add")
            st->op = CAIRO_OPERATOR_ADD;
        else if (value == "screen")
            st->op = CAIRO_OPERATOR_SCREEN;
        else if (value == "multiply")
            st->op = CAIRO_OPERATOR_MULTIPLY;
        else if (value == "erase")
            st->op = CAIRO_OPERATOR_DEST_OUT;
        else if (value == "atop")
            st->op = CAIRO_OPERATOR_ATOP;
        else {
            *error = "op must be over, add, screen, multiply, erase or atop";
            return false;
        }
        return true;
    }
    if (!toNumber(value, &v)) {
        *error = "attribute " + key + " needs a number, not '" + value + "'";
        return false;
    }
    // alpha and segments are clamped instead of refused. segments is limited before the cast,
    // which then drops the fraction: 5.9 gives 5 and 100 gives 64.
    if (key == "width")
        st->width = v;
    else if (key == "alpha")
        st->alpha = v < 0 ? 0 : (v > 1 ? 1 : v);
    else if (key == "rot")
        st->rot = v;
    else if (key == "segments")
        st->segments = v < 1 ? 1 : (v > 64 ? 64 : static_cast<int>(v));
    else if (key == "jitter")
        st->jitter = v;
    else {
        *error = "unknown attribute '" + key + "'";
        return false;
    }
    return true;
}

// Regular polygon (n corners) or star (2n corners alternating two radii); corner 0 points up
// before `rot` (degrees, clockwise) is applied.
void polygonPath(cairo_t* cr, double cx, double cy, int corners, const double* radii, int radiusCount, double rot) {
    for (int k = 0; k < corners; ++k) {
        // Angle 0 points right and y grows downward, so taking off 90 degrees puts corner 0 at the
        // top. Four corners with rot 0 fall at -90, 0, 90 and 180 degrees.
        double a = (rot - 90.0 + 360.0 * k / corners) * kPi / 180.0;
        // The radii repeat along the corners: with two of them, even corners use the first and odd
        // corners the second.
        double r = radii[k % radiusCount];
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (k == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    auto X = [&](double u) { return cx + u * s; };
    auto Y = [&](double v) { return cy + (v + 0.05) * s; };
    cairo_move_to(cr, X(0), Y(0.37));
    cairo_curve_to(cr, X(-0.12), Y(0.26), X(-0.5), Y(0.04), X(-0.5), Y(-0.17));
    cairo_curve_to(cr, X(-0.5), Y(-0.36), X(-0.36), Y(-0.47), X(-0.24), Y(-0.47));
    cairo_curve_to(cr, X(-0.1), Y(-0.47), X(0), Y(-0.37), X(0), Y(-0.27));
    cairo_curve_to(cr, X(0), Y(-0.37), X(0.1), Y(-0.47), X(0.24), Y(-0.47));
    cairo_curve_to(cr, X(0.36), Y(-0.47), X(0.5), Y(-0.36), X(0.5), Y(-0.17));
    cairo_curve_to(cr, X(0.5), Y(0.04), X(0.12), Y(0.26), X(0), Y(0.37));
    cairo_close_path(cr);
}

// The tip is at the top, half of s above the centre, and the round end is half of s below it; the
// widest part is 0.76 of s across.
void dropPath(cairo_t* cr, double cx, double cy, double s) {
    auto X = [&](double u) { return cx + u * s; };
    auto Y = [&](double v) { return cy + v * s; };
    cairo_move_to(cr, X(0), Y(-0.5));
    cairo_curve_to(cr, X(0.14), Y(-0.26), X(0.38), Y(-0.06), X(0.38), Y(0.16));
    cairo_curve_to(cr, X(0.38), Y(0.37), X(0.21), Y(0.5), X(0), Y(0.5));
    cairo_curve_to(cr, X(-0.21), Y(0.5), X(-0.38), Y(0.37), X(-0.38), Y(0.16));
    cairo_curve_to(cr, X(-0.38), Y(-0.06), X(-0.14), Y(-0.26), X(0), Y(-0.5));
    cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius beyond half the shorter side would make the corner arcs overlap: a 20 by 10 box
    // asked for 8 gets 5. Negative radii become 0.
    r = std::fmax(0.0, std::fmin(r, std::fmin(w, h) / 2));
    // Without a fresh sub-path the first arc would be joined by a line to any earlier point.
    // Between the arcs that joining is wanted: it draws the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// A bold arrow from (x1,y1) to the tip (x2,y2), shaft width w.
void arrowPath(cairo_t* cr, double x1, double y1, double x2, double y2, double w) {
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    // A zero-length arrow has no direction, so no path is added and the division below is avoided.
    if (len <= 0)
        return;
    dx /= len;
    dy /= len;
    double nx = -dy, ny = dx;
    // The head is 1.5 widths long, but never longer than the arrow, so a very short arrow is all
    // head. With w 10 and length 40 the head is 15 long and 23 wide, leaving 25 of shaft.
    double head = std::fmin(len, 1.5 * w), half = w / 2, headHalf = 1.15 * w;
    double bx = x2 - dx * head, by = y2 - dy * head;
    cairo_move_to(cr, x1 + nx * half, y1 + ny * half);
    cairo_line_to(cr, bx + nx * half, by + ny * half);
    cairo_line_to(cr, bx + nx * headHalf, by + ny * headHalf);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, bx - nx * headHalf, by - ny * headHalf);
    cairo_line_to(cr, bx - nx * half, by - ny * half);
    cairo_line_to(cr, x1 - nx * half, y1 - ny * half);
    cairo_close_path(cr);
}

// A jagged line: the straight segment split in `segments` parts whose inner points are pushed
// sideways by up to jitter x length, the same way for the same seed.
void crackPath(cairo_t* cr, double x1, double y1, double x2, double y2, double seed, int segments, double jitter) {
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    // With both ends at one point there is no sideways direction, and a zero normal avoids
    // dividing by zero.
    double nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
    cairo_move_to(cr, x1, y1);
    // Only inner points are moved, so the crack starts and ends exactly where asked; one segment
    // gives a straight line.
    for (int k = 1; k < segments; ++k) {
        double t = static_cast<double>(k) / segments;
        // Stretches the hash from [0, 1) to [-1, 1), so both sides are possible. With jitter 0.14
        // and length 100 a point moves up to 14 sideways. Adding k gives each point a value of its
        // own.
        double off = (Expression::hashToUnit(seed * 31 + k) * 2 - 1) * jitter * len;
        cairo_line_to(cr, x1 + dx * t + nx * off, y1 + dy * t + ny * off);
    }
    cairo_line_to(cr, x2, y2);
}

void selectFont(cairo_t* cr, const std::string& font) {
    // Only "regular" selects the normal weight, so "mono" is drawn bold as well.
    const char* family = font == "mono" ? "DejaVu Sans Mono" : "DejaVu Sans";
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           font == "regular" ? CAIRO_FONT_WEIGHT_NORMAL : CAIRO_FONT_WEIGHT_BOLD);
}

// Fills then strokes the current path with the style (text strokes first, so its outline sits
// behind the letters).
void paintPath(cairo_t* cr, const Style& st, bool strokeFirst, bool defaultStroke) {
    cairo_set_operator(cr, st.op);
    cairo_set_line_width(cr, st.width);
    cairo_set_line_cap(cr, st.cap);
    cairo_set_line_join(cr, st.join);
    // With neither paint given, a closed shape is filled black and an open one stroked black.
    // Giving only a stroke turns the default fill off, while giving only a fill to an open shape
    // keeps its black stroke.
    bool fill = st.hasFill ? !st.fill.isNone() : (!st.hasStroke && !defaultStroke);
    bool stroke = st.hasStroke ? !st.stroke.isNone() : defaultStroke;
    Paint black;
    Paint::parse("#000000", &black, nullptr);
    const Paint& fillPaint = st.hasFill ? st.fill : black;
    const Paint& strokePaint = st.hasStroke ? st.stroke : black;
    if (strokeFirst && stroke) {
        strokePaint.apply(cr, st.alpha);
        // The preserving calls keep the path for the second pass; a plain stroke or fill would
        // consume it.
        cairo_stroke_preserve(cr);
    }
    if (fill) {
        fillPaint.apply(cr, st.alpha);
        cairo_fill_preserve(cr);
    }
    if (!strokeFirst && stroke) {
        strokePaint.apply(cr, st.alpha);
        cairo_stroke_preserve(cr);
    }
    // Drops the kept path and restores the operator, so neither carries over into the next
    // statement.
    cairo_new_path(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

} // namespace

// Works in two passes: parameters first, then braces over the resulting text. With x = 10, "{$x *
// 2}" becomes "{10 * 2}" and then "20". A parameter value may thus hold a brace expression, but a
// $ inside a value is not looked up again. *out is written only on success.
bool Painter::expand(const std::string& text, const Scope& scope, std::string* out, std::string* error) {
    std::string s;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            s += text[i];
            continue;
        }
        std::string name;
        // The braced form marks where the name ends, so "${n}px" reads n where "$npx" would look
        // for npx.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            size_t close = text.find('}', i + 2);
            if (close == std::string::npos) {
                *error = "unclosed ${";
                return false;
            }
            name = text.substr(i + 2, close - i - 2);
            i = close;
        } else {
            size_t j = i + 1;
            while (j < text.size() && isNameChar(text[j]))
                ++j;
            name = text.substr(i + 1, j - i - 1);
            // Steps back by one because the loop's own increment moves past the name.
            i = j - 1;
        }
        auto it = scope.find(name);
        if (it == scope.end()) {
            *error = "unknown parameter $" + name;
            return false;
        }
        s += it->second;
    }
    std::string result;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '{') {
            result += s[i];
            continue;
        }
        // Braces do not nest: the expression ends at the first closing one.
        size_t close = s.find('}', i + 1);
        if (close == std::string::npos) {
            *error = "unclosed {";
            return false;
        }
        double v = 0;
        if (!Expression::evaluate(s.substr(i + 1, close - i - 1), &v, error))
            return false;
        result += Expression::format(v);
        i = close;
    }
    *out = result;
    return true;
}

bool Painter::draw(cairo_t* cr, const std::vector<SourceLine>& body, std::string* error) {
    return runBody(cr, body, Scope(), 0, error);
}

// scope is taken by value, so a set in this body lasts until the body ends and never reaches the
// caller.
bool Painter::runBody(cairo_t* cr, const std::vector<SourceLine>& body, Scope scope, int depth, std::string* error) {
    // This limit also ends a template that uses itself, directly or through others.
    if (depth > kMaxDepth) {
        *error = (body.empty() ? std::string("?") : body[0].where()) + ": templates or repeats nested too deep";
        return false;
    }
    for (size_t i = 0; i < body.size(); ++i) {
        const SourceLine& at = body[i];
        std::string line, why;
        std::vector<std::string> tokens;
        std::vector<bool> quoted;
        // expand() leaves a message whenever it fails, so an empty one means that the tokenizer
        // refused the line.
        if (!expand(at.text, scope, &line, &why) || !RecipeBook::tokenize(line, &tokens, &quoted)) {
            *error = at.where() + ": " + (why.empty() ? "unclosed quote" : why);
            return false;
        }
        if (tokens.empty())
            continue;
        if (tokens[0] == "repeat") {
            // The header was already expanded, so its bounds may be expressions. The step must be
            // positive, so the loop only counts upward, and a FROM above TO runs the block zero
            // times.
            double from = 0, to = 0, step = 1;
            if ((tokens.size() != 4 && tokens.size() != 5) || tokens[1].empty() || !toNumber(tokens[2], &from) ||
                !toNumber(tokens[3], &to) || (tokens.size() == 5 && !toNumber(tokens[4], &step)) || step <= 0) {
                *error = at.where() + ": repeat needs NAME FROM TO [STEP > 0]";
                return false;
            }
            // The block's lines, up to its own end; RecipeBook already checked that it closes.
            std::vector<SourceLine> inner;
            // Counts nested repeats so that an inner end does not close the outer block.
            int level = 1;
            // Advances the outer loop's own index, so execution continues after the matching end.
            // The lines are kept unexpanded, because each pass must expand them with its own loop
            // value.
            for (++i; i < body.size(); ++i) {
                std::vector<std::string> t;
                RecipeBook::tokenize(body[i].text, &t, nullptr);
                if (!t.empty() && t[0] == "repeat")
                    ++level;
                else if (t.size() == 1 && t[0] == "end" && --level == 0)
                    break;
                inner.push_back(body[i]);
            }
            long count = 0;
            // The small slack absorbs rounding in the running sum: 0.1 added three times is
            // slightly above 0.3, and without it 0 to 0.3 in steps of 0.1 would lose its last
            // pass.
            for (double v = from; v <= to + 1e-9; v += step) {
                if (++count > kMaxIterations) {
                    *error = at.where() + ": repeat runs more than " + std::to_string(kMaxIterations) + " times";
                    return false;
                }
                // Each pass starts from a fresh copy, so a set inside the block is forgotten
                // before the next pass and cannot be used to accumulate. The loop value is rounded
                // to four decimals by format().
                Scope inside = scope;
                inside[tokens[1]] = Expression::format(v);
                if (!runBody(cr, inner, inside, depth + 1, error))
                    return false;
            }
            continue;
        }
        if (!runStatement(cr, at, tokens, quoted, &scope, depth, error))
            return false;
    }
    return true;
}

bool Painter::runStatement(cairo_t* cr, const SourceLine& at, const std::vector<std::string>& tokens,
                           const std::vector<bool>& quoted, Scope* scope, int depth, std::string* error) {
    auto fail = [&](const std::string& why) {
        *error = at.where() + ": " + why;
        return false;
    };
    // A copy, because clip later replaces it with the name of its shape.
    std::string cmd = tokens[0];

    if (cmd == "set") {
        // The value is stored as text that is already expanded, so later changes to the parameters
        // it was built from do not alter it.
        if (tokens.size() != 3)
            return fail("set needs a name and one value");
        (*scope)[tokens[1]] = tokens[2];
        return true;
    }
    if (cmd == "use") {
        if (tokens.size() < 2)
            return fail("use needs a template name");
        const Template* tpl = _book.findTemplate(tokens[1]);
        if (!tpl)
            return fail("no template named '" + tokens[1] + "'");
        // Starts empty rather than from the caller's scope: a template sees only its own
        // parameters, and anything else must be passed in.
        Scope args;
        size_t positional = 0;
        for (size_t k = 2; k < tokens.size(); ++k) {
            // A quoted token is never split at "=", so literal text containing one can be passed.
            size_t eq = quoted[k] ? std::string::npos : tokens[k].find('=');
            bool named = false;
            if (eq != std::string::npos && eq > 0) {
                // The key must be a declared parameter; otherwise the token, "=" included, is
                // treated as a positional value.
                std::string key = tokens[k].substr(0, eq);
                for (const TemplateParam& p : tpl->params)
                    if (p.name == key) {
                        args[key] = tokens[k].substr(eq + 1);
                        named = true;
                    }
            }
            if (named)
                continue;
            if (positional >= tpl->params.size())
                return fail("too many arguments for template '" + tpl->name + "'");
            args[tpl->params[positional++].name] = tokens[k];
        }
        // Defaults come last, so they fill only the parameters that no argument has set.
        for (const TemplateParam& p : tpl->params) {
            if (args.count(p.name))
                continue;
            if (!p.hasDefault)
                return fail("template '" + tpl->name + "' needs its parameter " + p.name);
            args[p.name] = p.defaultValue;
        }
        // Moves, rotations and clips made by the template end with it. The restore runs on failure
        // too, before the error is passed on.
        cairo_save(cr);
        bool ok = runBody(cr, tpl->body, args, depth + 1, error);
        cairo_restore(cr);
        // Each level of use adds its own place, so the message lists the chain of calls from the
        // innermost outward.
        if (!ok)
            *error += " (from " + at.where() + ")";
        return ok;
    }

    // Everything else: positional numbers/words, then key=value attributes.
    std::vector<std::string> args;
    Style st;
    bool clip = false;
    size_t first = 1;
    // Shifts everything by one token, so "clip circle 0 0 5" is read like "circle 0 0 5" and
    // differs only at the end, where the path becomes a clip.
    if (cmd == "clip") {
        if (tokens.size() < 2)
            return fail("clip needs a shape");
        clip = true;
        cmd = tokens[1];
        first = 2;
    }
    for (size_t k = first; k < tokens.size(); ++k) {
        size_t eq = quoted[k] ? std::string::npos : tokens[k].find('=');
        // An attribute is unquoted and starts with a letter; other tokens stay positional, so
        // quoted text such as "a=b" reaches the text statement whole.
        if (eq != std::string::npos && eq > 0 && std::isalpha(static_cast<unsigned char>(tokens[k][0]))) {
            std::string why;
            if (!parseStyle(tokens[k].substr(0, eq), tokens[k].substr(eq + 1), &st, &why))
                return fail(why);
        } else {
            args.push_back(tokens[k]);
        }
    }
    // Checks and converts the first count arguments and reports the failure itself, so callers
    // just return false. Extra arguments are not looked at here.
    auto nums = [&](size_t count, double* out) {
        if (args.size() < count) {
            return fail(cmd + " needs " + std::to_string(count) + " numbers");
        }
        for (size_t k = 0; k < count; ++k)
            if (!toNumber(args[k], &out[k]))
                return fail(cmd + ": '" + args[k] + "' is not a number");
        return true;
    };
    double n[8] = {0};

    // The saved state includes transform and clip and shares one stack with the save around a
    // template, so pushes and pops must balance within a body.
    if (cmd == "push") {
        cairo_save(cr);
        return true;
    }
    if (cmd == "pop") {
        cairo_restore(cr);
        return true;
    }
    if (cmd == "translate") {
        if (!nums(2, n))
            return false;
        cairo_translate(cr, n[0], n[1]);
        return true;
    }
    if (cmd == "rotate") {
        if (!nums(1, n))
            return false;
        cairo_rotate(cr, n[0] * kPi / 180.0);
        return true;
    }
    if (cmd == "scale") {
        if (!nums(1, n))
            return false;
        // A single factor scales both axes alike.
        double sy = n[0];
        if (args.size() > 1 && !toNumber(args[1], &sy))
            return fail("scale: bad second factor");
        // A zero factor cannot be inverted, and cairo would put the whole context into an error
        // state.
        if (n[0] == 0 || sy == 0)
            return fail("scale by zero");
        cairo_scale(cr, n[0], sy);
        return true;
    }
    if (cmd == "fill") {
        if (args.size() != 1)
            return fail("fill needs one paint");
        Paint p;
        std::string why;
        if (!Paint::parse(args[0], &p, &why))
            return fail(why);
        // cairo_paint covers the whole current clip area and takes no shape, so the operator and
        // alpha act on everything visible.
        cairo_set_operator(cr, st.op);
        p.apply(cr, st.alpha);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        return true;
    }
    if (cmd == "image") {
        if (args.size() != 3 && args.size() != 5)
            return fail("image needs NAME X Y [W H]");
        // The surface is borrowed from the lookup and is not destroyed here.
        cairo_surface_t* src = _lookup ? _lookup(args[0]) : nullptr;
        if (!src)
            return fail("no picture or frame named '" + args[0] + "' drawn before this line");
        double v[4] = {0, 0, 0, 0};
        for (size_t k = 1; k < args.size(); ++k)
            if (!toNumber(args[k], &v[k - 1]))
                return fail("image: '" + args[k] + "' is not a number");
        double sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
        cairo_save(cr);
        cairo_translate(cr, v[0], v[1]);
        if (args.size() == 5) {
            if (v[2] <= 0 || v[3] <= 0) {
                // Balances the save above before leaving with an error.
                cairo_restore(cr);
                return fail("image size must be positive");
            }
            // Scales by wanted size over real size: a picture 64 wide asked for at 32 gets the
            // factor 0.5.
            cairo_scale(cr, v[2] / sw, v[3] / sh);
        }
        cairo_set_operator(cr, st.op);
        cairo_set_source_surface(cr, src, 0, 0);
        // The filter belongs to the source pattern, which the line above has just created, so this
        // must come after it.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(cr, st.alpha);
        // Also brings back the previous operator and source, so no reset is needed.
        cairo_restore(cr);
        return true;
    }
    if (cmd == "text") {
        if (args.size() != 4)
            return fail("text needs X Y SIZE \"TEXT\"");
        if (!nums(3, n))
            return false;
        selectFont(cr, st.font);
        cairo_set_font_size(cr, n[2]);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, args[3].c_str(), &ext);
        cairo_save(cr);
        cairo_translate(cr, n[0], n[1]);
        cairo_rotate(cr, st.rot * kPi / 180.0);
        // Centres the inked box, not the baseline, on the given point. With bearings 1 and -8 and
        // a box 10 by 8, the text starts at (-6, 4). Since this happens after the rotation, the
        // text turns about its own middle.
        cairo_move_to(cr, -(ext.x_bearing + ext.width / 2), -(ext.y_bearing + ext.height / 2));
        cairo_text_path(cr, args[3].c_str());
        paintPath(cr, st, true, false);
        cairo_restore(cr);
        return true;
    }
    if (cmd == "glow") {
        if (args.size() != 4 || !nums(3, n))
            return fail("glow needs CX CY R COLOUR");
        Rgba c;
        std::string why;
        if (!Paint::parseColor(args[3], &c, &why))
            return fail(why);
        // The lower limit keeps the gradient from having no extent when the radius is 0.
        cairo_pattern_t* pat = cairo_pattern_create_radial(n[0], n[1], 0, n[0], n[1], std::fmax(n[2], 0.01));
        cairo_pattern_add_color_stop_rgba(pat, 0, c.r, c.g, c.b, c.a * st.alpha);
        // Alpha falls to 45 percent at 45 percent of the radius: 0.8 becomes 0.36. The last stop
        // keeps the colour and drops only alpha, so the edge fades out without a tint.
        cairo_pattern_add_color_stop_rgba(pat, 0.45, c.r, c.g, c.b, c.a * st.alpha * 0.45);
        cairo_pattern_add_color_stop_rgba(pat, 1, c.r, c.g, c.b, 0);
        cairo_set_operator(cr, st.op);
        cairo_set_source(cr, pat);
        cairo_arc(cr, n[0], n[1], n[2], 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        return true;
    }

    // Shapes: build the path, then clip or paint it.
    bool strokeOnly = false;
    cairo_new_path(cr);
    if (cmd == "rect") {
        if (!nums(4, n))
            return false;
        cairo_rectangle(cr, n[0], n[1], n[2], n[3]);
    } else if (cmd == "rrect") {
        if (!nums(5, n))
            return false;
        roundedRectPath(cr, n[0], n[1], n[2], n[3], n[4]);
    } else if (cmd == "circle") {
        if (!nums(3, n))
            return false;
        cairo_new_sub_path(cr);
        cairo_arc(cr, n[0], n[1], std::fabs(n[2]), 0, 2 * kPi);
        cairo_close_path(cr);
    } else if (cmd == "ellipse") {
        if (!nums(4, n))
            return false;
        if (n[2] <= 0 || n[3] <= 0)
            return fail("ellipse radii must be positive");
        // Draws a unit circle under a temporary transform. The restore does not discard the path,
        // and because it comes before painting, the outline keeps an even width instead of being
        // stretched with the radii.
        cairo_save(cr);
        cairo_translate(cr, n[0], n[1]);
        cairo_rotate(cr, st.rot * kPi / 180.0);
        cairo_scale(cr, n[2], n[3]);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_restore(cr);
    } else if (cmd == "ngon") {
        if (!nums(4, n))
            return false;
        if (n[2] < 3 || n[2] > 64)
            return fail("ngon needs 3 to 64 corners");
        // Passes the address of the fourth number as a list holding one radius.
        polygonPath(cr, n[0], n[1], static_cast<int>(n[2]), &n[3], 1, st.rot);
    } else if (cmd == "star") {
        if (!nums(5, n))
            return false;
        if (n[2] < 2 || n[2] > 64)
            return fail("star needs 2 to 64 points");
        // Five points give ten corners. The fourth number is the radius of the corners that start
        // at the top, the fifth that of the corners between them.
        polygonPath(cr, n[0], n[1], 2 * static_cast<int>(n[2]), &n[3], 2, st.rot);
    } else if (cmd == "heart" || cmd == "drop") {
        if (!nums(3, n))
            return false;
        // The shape is built around the origin after the move, so rot turns it about its own
        // centre.
        cairo_save(cr);
        cairo_translate(cr, n[0], n[1]);
        cairo_rotate(cr, st.rot * kPi / 180.0);
        if (cmd == "heart")
            heartPath(cr, 0, 0, n[2]);
        else
            dropPath(cr, 0, 0, n[2]);
        cairo_restore(cr);
    } else if (cmd == "poly" || cmd == "polyline") {
        if (args.size() < 2)
            return fail(cmd + " needs at least two points x,y");
        for (size_t k = 0; k < args.size(); ++k) {
            size_t comma = args[k].find(',');
            double x = 0, y = 0;
            // Each point is one token with no space around the comma, as in 10,20; both halves
            // must be complete numbers.
            if (comma == std::string::npos || !toNumber(args[k].substr(0, comma), &x) ||
                !toNumber(args[k].substr(comma + 1), &y))
                return fail(cmd + ": point '" + args[k] + "' is not x,y");
            if (k == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        // The two differ in closing and default paint: poly is closed and filled, polyline stays
        // open and is stroked.
        if (cmd == "poly")
            cairo_close_path(cr);
        else
            strokeOnly = true;
    } else if (cmd == "line") {
        if (!nums(4, n))
            return false;
        cairo_move_to(cr, n[0], n[1]);
        cairo_line_to(cr, n[2], n[3]);
        strokeOnly = true;
    } else if (cmd == "arc") {
        if (!nums(5, n))
            return false;
        cairo_new_sub_path(cr);
        // Angles are in degrees and run clockwise on screen. cairo raises an end angle below the
        // start by full turns, so 90 to 0 sweeps 270 degrees.
        cairo_arc(cr, n[0], n[1], std::fabs(n[2]), n[3] * kPi / 180.0, n[4] * kPi / 180.0);
        strokeOnly = true;
    } else if (cmd == "arrow") {
        if (!nums(5, n))
            return false;
        arrowPath(cr, n[0], n[1], n[2], n[3], n[4]);
    } else if (cmd == "crack") {
        if (!nums(5, n))
            return false;
        crackPath(cr, n[0], n[1], n[2], n[3], n[4], st.segments, st.jitter);
        strokeOnly = true;
    } else {
        return fail("unknown statement '" + cmd + "'");
    }

    if (clip) {
        // Narrows the existing clip to its overlap with the shape and clears the path. It lasts
        // until the matching pop or the end of the template.
        cairo_clip(cr);
        return true;
    }
    // strokeOnly only selects the default paint: a line or polyline with an explicit fill is still
    // filled.
    paintPath(cr, st, false, strokeOnly);
    return true;
}

} // namespace artgen
