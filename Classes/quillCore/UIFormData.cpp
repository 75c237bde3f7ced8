/*
 * Looks up a form's elements and their typed properties, with a defined answer for what is absent:
 * a fallback, null, -1 or an empty list.
 */
#include "quillCore/UIFormData.h"

namespace qc {

int UIElementData::intProp(const std::string& key, int fallback) const {
    auto it = props.find(key);
    if (it == props.end() || it->second.type != UIControlValue::Type::Int) return fallback;
    return it->second.intValue;
}

std::string UIElementData::stringProp(const std::string& key, const std::string& fallback) const {
    auto it = props.find(key);
    if (it == props.end()) return fallback;
    // An integer can be read as text, 7 as "7", whereas intProp does not parse strings and gives
    // its fallback.
    if (it->second.type == UIControlValue::Type::Int) return std::to_string(it->second.intValue);
    return it->second.stringValue;
}

const UIElementData* UIFormData::findElement(const std::string& elementName) const {
    int i = indexOf(elementName);
    // Points into the vector, so it is valid until elements is changed.
    return i < 0 ? nullptr : &elements[static_cast<size_t>(i)];
}

int UIFormData::indexOf(const std::string& elementName) const {
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].name == elementName) return static_cast<int>(i);
    return -1;
}

std::vector<int> UIFormData::descendantsOf(int index) const {
    // Parents come before their children, so one pass collects the subtree.
    std::vector<int> out;
    if (index < 0 || static_cast<size_t>(index) >= elements.size()) return out;
    std::vector<bool> inTree(elements.size(), false);
    inTree[static_cast<size_t>(index)] = true;
    // With parent indices -1, 0, 1, -1 and index 0, element 1 is marked through 0 and 2 through 1,
    // giving 1 and 2. A parent placed after its child would still be unmarked here and the child
    // would be lost.
    for (size_t i = static_cast<size_t>(index) + 1; i < elements.size(); ++i) {
        int p = elements[i].parentIndex;
        if (p >= 0 && inTree[static_cast<size_t>(p)]) {
            inTree[i] = true;
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

} // namespace qc
