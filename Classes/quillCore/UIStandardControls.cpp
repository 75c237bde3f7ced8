/*
 * Ties twelve control kinds to the factories that build them from form data. The one function
 * hands the form manager a small lambda per kind, and each passes its UIElementData on to the
 * matching class's createWithData and returns the result as a UIBase pointer. No control is built
 * during registration itself.
 */
#include "quillCore/UIStandardControls.h"

#include "quillCore/UIManager.h"
#include "quillCore/component/UIAniBox.h"
#include "quillCore/component/UIBGSprite.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UICheckBox.h"
#include "quillCore/component/UIClipBox.h"
#include "quillCore/component/UILabelFNT.h"
#include "quillCore/component/UILabelTTF.h"
#include "quillCore/component/UIListView.h"
#include "quillCore/component/UIParticleBox.h"
#include "quillCore/component/UIProgressBar.h"
#include "quillCore/component/UIRelativeBox.h"
#include "quillCore/component/UIScale9SpriteBox.h"

namespace qc {

// The manager must not be null, as it is used without a check. The lambdas capture nothing, so
// they hold no pointer back to the manager, and the explicit UIBase* return type gives them one
// signature although each class returns its own pointer type.
void registerStandardUIControls(UIManager* m) {
    m->registerUIControlCreateFunc(UIControlKind::AniBox, [](const UIElementData& d) -> UIBase* { return UIAniBox::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::Button, [](const UIElementData& d) -> UIBase* { return UIButton::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::LabelTTF, [](const UIElementData& d) -> UIBase* { return UILabelTTF::createWithData(d); });
    // This factory can return null: UILabelFNT gives up when no label can be made from its font
    // picture, so the caller has to cope with a missing control.
    m->registerUIControlCreateFunc(UIControlKind::LabelFNT, [](const UIElementData& d) -> UIBase* { return UILabelFNT::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::ProgressBar, [](const UIElementData& d) -> UIBase* { return UIProgressBar::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::CheckBox, [](const UIElementData& d) -> UIBase* { return UICheckBox::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::ListView, [](const UIElementData& d) -> UIBase* { return UIListView::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::ParticleBox, [](const UIElementData& d) -> UIBase* { return UIParticleBox::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::Scale9SpriteBox, [](const UIElementData& d) -> UIBase* { return UIScale9SpriteBox::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::ClipBox, [](const UIElementData& d) -> UIBase* { return UIClipBox::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::RelativeBox, [](const UIElementData& d) -> UIBase* { return UIRelativeBox::createWithData(d); });
    m->registerUIControlCreateFunc(UIControlKind::BGSprite, [](const UIElementData& d) -> UIBase* { return UIBGSprite::createWithData(d); });
}

} // namespace qc
