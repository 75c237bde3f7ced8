/*
 * Turns script text into a list of steps, one per line, and checks only how each line is written.
 * parse() skips blank lines and those starting with '#', splits the rest into words, and picks a
 * branch by the first word and the number of words; the helpers check the arguments. The first bad
 * line ends the work with its number in the error, and the steps before it stay in the list, so a
 * caller may use the list only after true. Names of forms and controls are not looked up here.
 */
#include "UiScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace UiScript {

namespace {
// The carriage return is included because getline() leaves it at the end of lines from a file with
// CRLF endings.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool parseSeconds(const std::string& word, double* out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // The whole word must be a number, so "1.5" passes and "2s" does not. "inf" and "nan" are
    // stopped by isfinite(), and a value too large for a double by errno, which is why it is
    // cleared first. Zero and kMaxSeconds itself are accepted.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0.0 || v > kMaxSeconds) return false;
    *out = v;
    return true;
}

bool parseCell(const std::string& word, int* row, int* col) {
    const size_t comma = word.find(',');
    if (comma == std::string::npos) return false;
    const std::string a = word.substr(0, comma), b = word.substr(comma + 1);
    // Each part is one digit from 0 to 8, so "3,4" is row 3, column 4. "10,2" fails on its length,
    // and so does "3,4,5", whose second part is "4,5".
    if (a.size() != 1 || b.size() != 1 || a[0] < '0' || a[0] > '8' || b[0] < '0' || b[0] > '8') return false;
    *row = a[0] - '0';
    *col = b[0] - '0';
    return true;
}

// "FORM/CONTROL": the form is the part before the first '/'.
bool splitPath(const std::string& word, std::string* form, std::string* control) {
    const size_t slash = word.find('/');
    // Neither side may be empty. Later slashes belong to the control: "A/B/C" gives form "A" and
    // control "B/C".
    if (slash == std::string::npos || slash == 0 || slash + 1 >= word.size()) return false;
    *form = word.substr(0, slash);
    *control = word.substr(slash + 1);
    return true;
}
} // namespace

bool parse(const std::string& text, std::vector<UiStep>* steps, std::string* error) {
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    steps->clear();
    while (std::getline(lines, raw)) {
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        UiStep step;
        step.line = number;
        step.text = line;
        const std::string& verb = words[0];
        // Stays false for an unknown verb or a wrong number of words, so these share one error
        // with bad arguments.
        bool ok = false;
        if (verb == "tap" && words.size() == 2) {
            step.kind = UiStep::Kind::Tap;
            ok = splitPath(words[1], &step.form, &step.control);
        } else if (verb == "swap" && words.size() == 3) {
            step.kind = UiStep::Kind::Swap;
            ok = parseCell(words[1], &step.r1, &step.c1) && parseCell(words[2], &step.r2, &step.c2);
        } else if (verb == "wait" && words.size() == 2) {
            step.kind = UiStep::Kind::Wait;
            ok = parseSeconds(words[1], &step.seconds);
        } else if (verb == "until" && (words.size() == 2 || words.size() == 3)) {
            step.kind = UiStep::Kind::Until;
            step.form = words[1];
            // The default goes in first and is replaced only if a third word is given.
            step.seconds = kDefaultUntilSeconds;
            ok = words[1].find('/') == std::string::npos && (words.size() == 2 || parseSeconds(words[2], &step.seconds));
        } else if (verb == "expect" && words.size() == 2 && words[1].find('/') == std::string::npos) {
            step.kind = UiStep::Kind::ExpectForm;
            step.form = words[1];
            ok = true;
        } else if (verb == "expect" && words.size() >= 3) {
            // The text is everything between the first and the last double quote.
            step.kind = UiStep::Kind::ExpectText;
            // Searches the line and not the words, since splitting would lose the spaces in the
            // text. In expect A/B "say "hi" now" the result is: say "hi" now. Two quotes side by
            // side expect an empty text. Anything after the last quote makes the line invalid, as
            // does a path that does not come before the first.
            const size_t open = line.find('"'), close = line.rfind('"');
            ok = splitPath(words[1], &step.form, &step.control) && open != std::string::npos && close > open &&
                 trim(line.substr(close + 1)).empty() && line.find(words[1]) < open;
            if (ok) step.expected = line.substr(open + 1, close - open - 1);
        } else if (verb == "key" && words.size() == 2 && words[1] == "back") {
            step.kind = UiStep::Kind::KeyBack;
            ok = true;
        } else if (verb == "clock" && words.size() == 2 && words[1].size() > 1 && words[1][0] == '+') {
            step.kind = UiStep::Kind::Clock;
            // The clock only moves forward: the plus sign is required and cut off, and "+-5" fails
            // because parseSeconds() refuses negative values.
            ok = parseSeconds(words[1].substr(1), &step.seconds);
        } else if (verb == "screenshot" && words.size() == 2) {
            step.kind = UiStep::Kind::Screenshot;
            // The path is a single word, so it cannot contain spaces.
            step.path = words[1];
            ok = true;
        } else if (verb == "host" && words.size() >= 2) {
            // Answered by the in-process host when it runs (DesktopHost::handleScriptCommand).
            step.kind = UiStep::Kind::Host;
            // Only the presence of a second word is checked. The full line is already in
            // step.text, and a command the host does not know fails when the step is played.
            ok = true;
        } else if (verb == "quit" && words.size() == 1) {
            step.kind = UiStep::Kind::Quit;
            ok = true;
        }
        if (!ok) {
            *error = "line " + std::to_string(number) + ": not a step: " + line;
            return false;
        }
        // Tested before adding, so exactly kMaxSteps steps are accepted. Blank lines and comments
        // do not count.
        if (steps->size() >= kMaxSteps) {
            *error = "line " + std::to_string(number) + ": more than " + std::to_string(kMaxSteps) + " steps";
            return false;
        }
        steps->push_back(step);
    }
    return true;
}

} // namespace UiScript
