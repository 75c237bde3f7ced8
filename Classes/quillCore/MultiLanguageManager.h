// qc::MultiLanguageManager: the text lookup every label goes through. The game loads no language
// table, so getString hands the text back as the form data stores it; the one seam stays so a
// table could be added without touching the labels.
#pragma once

#include <string>

#include "quillCore/SingletonT.h"

namespace qc {

class MultiLanguageManager : public SingletonT<MultiLanguageManager> {
public:
    std::string getString(const std::string& text) const { return text; }
};

} // namespace qc
