// Small element helpers the screen forms share: a missing element leaves its step out, as the
// form data may drop decorations without breaking a screen.
// Depends on: qc forms (UIBase, UILabelTTF, UILabelFNT, UIButton), qc::AnimationPlayer.
#pragma once

#include <functional>
#include <string>

#include "quillCore/AnimationID.h"

namespace qc {
class UIBase;
class AnimationPlayer;
} // namespace qc

namespace FormText {

// Shows `text` on a TTF or bitmap-font label, or as a button's title.
void setText(qc::UIBase* root, const std::string& element, const std::string& text);
void setShown(qc::UIBase* root, const std::string& element, bool shown);
// A button's touchability; other elements are left as they are.
void setTouchable(qc::UIBase* root, const std::string& element, bool touchable);
// Runs `action` when the button is released over itself; a missing button gets no call-back.
void onTap(qc::UIBase* root, const std::string& element, std::function<void()> action);
// Replaces whatever animation was put on the holder before with animation `number` of `set`
// (or the id), centred; null when the holder or the art is missing.
qc::AnimationPlayer* putAnimation(qc::UIBase* root, const std::string& holder, const std::string& set, int number);
qc::AnimationPlayer* putAnimation(qc::UIBase* root, const std::string& holder, const qc::AnimationID& id);

} // namespace FormText
