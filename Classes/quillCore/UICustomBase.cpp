/*
 * Prepares a form class object: copies its parameters, names it, sizes it to the form area, then
 * has UIManager build the controls under it; without form data it stops after the copy and returns
 * false.
 */
#include "quillCore/UICustomBase.h"

#include "quillCore/UIManager.h"

namespace qc {

bool UICustomBase::initWith(const CustomControlCreateFuncParameters& parameters) {
    _parameters = parameters;
    if (!parameters.form) return false;
    setName(parameters.elementName);
    setFormName(parameters.formName);
    setAnchorPoint(engine::Vec2::ZERO);
    setPosition(engine::Vec2::ZERO);
    setContentSize(UIManager::getInstance()->getFormSize());
    UIManager::getInstance()->buildElements(*parameters.form, this);
    return true;
}

} // namespace qc
