// The readable form sources (content/forms/*.form, one form per file) and action sources
// (content/forms/*.actions), and their canonical printing. Format: README.md beside this file.
// Parsers append to `out` and answer false with "file:line: reason" in `error` at the first bad
// line.
#pragma once

#include <string>
#include <vector>

#include "quillCore/ActionTemplate.h"
#include "quillCore/UIFormData.h"

namespace formc {

bool parseForms(const std::string& text, const std::string& file, std::vector<qc::UIFormData>& out, std::string& error);
bool parseActions(const std::string& text, const std::string& file, std::vector<qc::ActionTemplate>& out,
                  std::string& error);

std::string printForm(const qc::UIFormData& form);
std::string printActions(const std::vector<qc::ActionTemplate>& templates);

// The kind's word in the sources ("button", "label", ...), and back (-1 for an unknown word).
const char* kindName(int kind);
int kindFromName(const std::string& name);

} // namespace formc
