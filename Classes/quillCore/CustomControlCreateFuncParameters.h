// qc::CustomControlCreateFuncParameters: what the form manager hands a form-class factory: which
// form and element it is built for and that form's data. UICustomBase::initWith builds the
// controls from it.
#pragma once

#include <string>

#include "quillCore/UIFormData.h"

namespace qc {

struct CustomControlCreateFuncParameters {
    std::string formName;
    std::string elementName;
    const UIFormData* form = nullptr;  // never null when the manager calls a factory
};

} // namespace qc
