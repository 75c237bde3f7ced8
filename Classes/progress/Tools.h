// Tools: string helpers shared by the saved-state readers.
#pragma once

#include <string>
#include <vector>

class Tools {
public:
    // The text between separators. Empty components are dropped, so leading, doubled or trailing
    // separators produce no entries; an empty separator gives the whole text as one component.
    static std::vector<std::string> componentsSeparatedByString(const std::string& text, const std::string& separator);
};
