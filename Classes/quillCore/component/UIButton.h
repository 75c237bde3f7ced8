// qc::UIButton (kind 1): a picture that answers a tap. While a finger is down on it, it shows its
// pressed look (the second picture, or the picture scaled to 0.92 and darkened when it has none);
// lifting the finger inside calls its touch-end call-backs in the order they were added, then
// runs the click steps and action template its form data gives it ("click", "action").
// A disabled or hidden button (or one under a hidden parent) takes no touches. Inside a list
// view the button lets the list see the touch too, and a drag of more than 12 units releases it.
#pragma once

#include <functional>
#include <vector>

#include "quillCore/UIBase.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
} // namespace engine

namespace qc {

class UIButton : public UIBase {
public:
    using TouchCallback = std::function<void(UIButton*)>;
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kDragSlop = 12.f;  // design units

    static UIButton* createWithData(const UIElementData& data);

    // Replaces the call-backs with this one.
    void setTouchEndedCallback(TouchCallback fn);
    void addTouchEndedCallback(TouchCallback fn);
    void setTouchBeganCallback(TouchCallback fn) { _onBegan = std::move(fn); }

    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isPressed() const { return _pressed; }
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    engine::Label* getTitleLabel() const { return _title; }
    void setPicture(const std::string& normal, const std::string& pressed = "");

    // What a lifted finger does, without a touch (the UI driver and tests call the dispatcher
    // instead; this is for code that presses a button on the player's behalf).
    void fireTouchEnded();

    void setContentSize(const engine::Size& size) override;
    void onEnter() override;
    void onExit() override;

private:
    void showPressed(bool pressed);
    void fit();
    bool insideListView() const;
    std::vector<TouchCallback> _onEnded;
    TouchCallback _onBegan;
    bool _enabled = true;
    bool _pressed = false;
    float _baseScale = 1.f;
    std::string _normal, _pressedPicture;
    engine::Sprite* _sprite = nullptr;  // child
    engine::Label* _title = nullptr;    // child
    engine::EventListenerTouchOneByOne* _listener = nullptr;  // the dispatcher holds it
};

} // namespace qc
