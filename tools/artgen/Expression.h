// Arithmetic in recipe lines: the text between braces, e.g. {$x + 38 * cos(60)}, is evaluated to a
// number before the line is read. Depends on nothing but the C++ library.
#pragma once

#include <string>

namespace artgen {

class Expression {
public:
    // Numbers, + - * / %, one comparison (< <= > >= ==, giving 1 or 0), parentheses, unary
    // minus, the functions sin, cos (degrees), sqrt, abs, floor, min, max and rnd(n) (a
    // repeatable pseudo-random value in [0, 1) for seed n), and the constant pi. False with a message on any error, including division by zero.
    static bool evaluate(const std::string& text, double* value, std::string* error);

    // Shortest text that reads back as the same number to four decimals ("38", "12.5").
    static std::string format(double value);

    // The deterministic value behind rnd(): the same seed gives the same value on every machine.
    static double hashToUnit(double seed);
};

} // namespace artgen
