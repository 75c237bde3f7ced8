/*
 * Splits a string in one left-to-right scan, keeping only the non-empty stretches between
 * separators.
 */
#include "progress/Tools.h"

std::vector<std::string> Tools::componentsSeparatedByString(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        if (!text.empty()) parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    // After a trailing separator, start equals text.size(); this pass finds an empty stretch and
    // breaks out.
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        const size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start) parts.push_back(text.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + separator.size();
    }
    return parts;
}
