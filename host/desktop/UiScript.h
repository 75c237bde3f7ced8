// UiScript: the UI driver's script, one step per line (README.md, "UI driver"). Reading never
// runs anything: a script with a line that is not a step is refused whole, naming the line.
#pragma once

#include <string>
#include <vector>

struct UiStep {
    enum class Kind { Tap, Swap, Wait, Until, ExpectForm, ExpectText, KeyBack, Clock, Screenshot, Quit, Host };
    Kind kind = Kind::Wait;
    int line = 0;          // 1-based line in the script
    std::string text;      // the line as written, trimmed
    std::string form;      // Tap, Until, ExpectForm, ExpectText
    std::string control;   // Tap, ExpectText: a path through nested elements, NAME#K for the K-th
    std::string expected;  // ExpectText
    std::string path;      // Screenshot
    double seconds = 0.0;  // Wait, Until (limit), Clock
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;  // Swap
};

namespace UiScript {

constexpr double kDefaultUntilSeconds = 30.0;
constexpr double kMaxSeconds = 24.0 * 3600.0;
constexpr size_t kMaxSteps = 100000;

// False with "line N: reason" for a line that is not a step.
bool parse(const std::string& text, std::vector<UiStep>* steps, std::string* error);

} // namespace UiScript
