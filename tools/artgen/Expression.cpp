/*
 * Turns short arithmetic text into a number and a number back into compact text. evaluate() makes
 * one Parser per call, which moves a single cursor through the text while each grammar level calls
 * the next tighter one: comparison, expr, term, unary, primary, then comparison again inside
 * parentheses and call arguments. Results travel through the out pointers, while the bool return
 * carries failure and stops every level above. format() and hashToUnit() keep no state, and the
 * latter also supplies the value of rnd().
 */
#include "Expression.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Recursive descent over the text; every failure sets `error` and unwinds with false.
class Parser {
public:
    explicit Parser(const std::string& text) : _s(text) {}

    // Text left over after a complete comparison is an error, so "2 3" fails at the 3 and "1 < 2 <
    // 3" fails at the second "<".
    bool parse(double* out) {
        if (!comparison(out))
            return false;
        skipSpace();
        if (_pos != _s.size())
            return fail("unexpected '" + _s.substr(_pos, 1) + "'");
        return true;
    }

    std::string error;

private:
    // Keeps only the first message and returns false, so a caller can write return fail(...) and
    // unwind in one step.
    bool fail(const std::string& message) {
        if (error.empty())
            error = message + " in {" + _s + "}";
        return false;
    }

    void skipSpace() {
        while (_pos < _s.size() && std::isspace(static_cast<unsigned char>(_s[_pos])))
            ++_pos;
    }

    // Spaces are consumed even when the character does not match, so the cursor then rests on the
    // next token or on the end.
    bool accept(char c) {
        skipSpace();
        if (_pos < _s.size() && _s[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }

    // a < b, a <= b, a > b, a >= b, a == b give 1 or 0; at most one per level, below + and -.
    bool comparison(double* out) {
        if (!expr(out))
            return false;
        skipSpace();
        // The two-character operators must come first: with "<" ahead of "<=", the text "1 <= 2"
        // would match "<" and leave "=" for expr() to reject.
        static const char* const ops[] = {"<=", ">=", "==", "<", ">"};
        for (const char* op : ops) {
            size_t n = std::char_traits<char>::length(op);
            // The cursor can equal the text length here, which compare() permits: it then compares
            // an empty piece and no operator matches.
            if (_s.compare(_pos, n, op) != 0)
                continue;
            _pos += n;
            double rhs = 0;
            if (!expr(&rhs))
                return false;
            std::string o = op;
            bool r = o == "<=" ? *out <= rhs : o == ">=" ? *out >= rhs : o == "==" ? *out == rhs : o == "<" ? *out < rhs : *out > rhs;
            *out = r ? 1 : 0;
            return true;
        }
        return true;
    }

    // Each right-hand term is folded into *out at once, which makes the operators
    // left-associative: 10 - 4 - 3 gives 3, not 9.
    bool expr(double* out) {
        if (!term(out))
            return false;
        for (;;) {
            double rhs = 0;
            if (accept('+')) {
                if (!term(&rhs))
                    return false;
                *out += rhs;
            } else if (accept('-')) {
                if (!term(&rhs))
                    return false;
                *out -= rhs;
            } else {
                return true;
            }
        }
    }

    // Works like expr() one level tighter, so 2 + 3 * 4 reaches expr() as 2 and 12.
    bool term(double* out) {
        if (!unary(out))
            return false;
        for (;;) {
            double rhs = 0;
            if (accept('*')) {
                if (!unary(&rhs))
                    return false;
                *out *= rhs;
            } else if (accept('/')) {
                if (!unary(&rhs))
                    return false;
                if (rhs == 0)
                    return fail("division by zero");
                *out /= rhs;
            } else if (accept('%')) {
                if (!unary(&rhs))
                    return false;
                // fmod takes fractions and keeps the sign of the dividend: 5.5 % 2 gives 1.5 and
                // -7 % 3 gives -1.
                if (rhs == 0)
                    return fail("division by zero");
                *out = std::fmod(*out, rhs);
            } else {
                return true;
            }
        }
    }

    // Calls itself after a sign, so signs may be stacked or follow an operator: --3 is 3 and 2 *
    // -3 is -6.
    bool unary(double* out) {
        if (accept('-')) {
            if (!unary(out))
                return false;
            *out = -*out;
            return true;
        }
        if (accept('+'))
            return unary(out);
        return primary(out);
    }

    bool primary(double* out) {
        skipSpace();
        if (_pos >= _s.size())
            return fail("expression ends early");
        char c = _s[_pos];
        if (c == '(') {
            ++_pos;
            // Restarting at the loosest level lets a comparison serve as a factor: (1 < 2) * 4
            // gives 4.
            if (!comparison(out))
                return false;
            return accept(')') ? true : fail("missing ')'");
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            // strtod decides where the number ends, so exponents such as 1e3 work too; a lone "."
            // converts nothing and leaves end at begin.
            const char* begin = _s.c_str() + _pos;
            char* end = nullptr;
            *out = std::strtod(begin, &end);
            if (end == begin)
                return fail("bad number");
            _pos += static_cast<size_t>(end - begin);
            return true;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            size_t start = _pos;
            while (_pos < _s.size() && std::isalnum(static_cast<unsigned char>(_s[_pos])))
                ++_pos;
            return call(_s.substr(start, _pos - start), out);
        }
        return fail("unexpected '" + std::string(1, c) + "'");
    }

    bool call(const std::string& name, double* out) {
        if (name == "pi") {
            *out = kPi;
            return true;
        }
        std::vector<double> args;
        if (!accept('('))
            return fail("unknown name '" + name + "'");
        // An empty argument list passes here and is caught by the count check, so rnd() reports
        // that it takes 1 argument.
        if (!accept(')')) {
            do {
                double v = 0;
                if (!comparison(&v))
                    return false;
                args.push_back(v);
            } while (accept(','));
            if (!accept(')'))
                return fail("missing ')' after arguments of " + name);
        }
        auto want = [&](size_t n) { return args.size() == n ? true : fail(name + " takes " + std::to_string(n) + " argument(s)"); };
        if (name == "sin" || name == "cos" || name == "sqrt" || name == "abs" || name == "floor" || name == "rnd") {
            if (!want(1))
                return false;
            // Angles are converted from degrees, so sin(30) is 0.5. The root of a negative number
            // is given as 0, because a NaN would make evaluate() reject the whole expression.
            double a = args[0];
            if (name == "sin")
                *out = std::sin(a * kPi / 180.0);
            else if (name == "cos")
                *out = std::cos(a * kPi / 180.0);
            else if (name == "sqrt")
                *out = a < 0 ? 0 : std::sqrt(a);
            else if (name == "abs")
                *out = std::fabs(a);
            else if (name == "floor")
                *out = std::floor(a);
            else
                *out = Expression::hashToUnit(a);
            return true;
        }
        if (name == "min" || name == "max") {
            if (!want(2))
                return false;
            *out = name == "min" ? std::fmin(args[0], args[1]) : std::fmax(args[0], args[1]);
            return true;
        }
        return fail("unknown function '" + name + "'");
    }

    // Borrowed from the caller, so the text must outlive the parser.
    const std::string& _s;
    size_t _pos = 0;
};

} // namespace

bool Expression::evaluate(const std::string& text, double* value, std::string* error) {
    Parser parser(text);
    double v = 0;
    // A result can overflow without any parser error, as 1e308 * 10 does; the message is then
    // empty and evaluate() supplies its own. *value is written only on success.
    if (!parser.parse(&v) || !std::isfinite(v)) {
        if (error)
            *error = parser.error.empty() ? "result is not a finite number in {" + text + "}" : parser.error;
        return false;
    }
    *value = v;
    return true;
}

std::string Expression::format(double value) {
    char buf[64];
    // There are always four decimals to trim, so erasing zeros stops at the point and never eats
    // into the whole part: 100 goes "100.0000", "100.", "100". A tiny negative such as -0.00001
    // ends as "-0" and is turned into "0".
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    if (s == "-0")
        s = "0";
    return s;
}

// Seeds are told apart in steps of 0.001: 1 and 1.0001 both round to 1000 and share a value, while
// 1.001 gets its own.
double Expression::hashToUnit(double seed) {
    // A 64-bit mix of the seed's rounded value: the same art on every build and machine, unlike
    // rand(), and independent of the game's own lrand48 sequence.
    uint64_t x = static_cast<uint64_t>(static_cast<int64_t>(std::llround(seed * 1000.0)));
    // Unsigned arithmetic wraps modulo 2^64, which the mix relies on. Changing a constant or a
    // shift changes every picture that uses rnd() or cracks.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The upper 53 bits fit a double exactly, and dividing by 2^53 keeps the result below 1.
    return static_cast<double>(x >> 11) / 9007199254740992.0;
}

} // namespace artgen
