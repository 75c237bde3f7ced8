// qc::UICheckBox (kind 5): a switch showing its first picture when off and its second when on;
// a tap flips it and calls its call-back with the new state. Property "checked" = 1 starts it on.
#pragma once

#include <functional>

#include "quillCore/UIBase.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
} // namespace engine

namespace qc {

class UICheckBox : public UIBase {
public:
    using ChangeCallback = std::function<void(UICheckBox*, bool selected)>;
    static UICheckBox* createWithData(const UIElementData& data);
    void setSelected(bool selected);  // no call-back
    bool isSelected() const { return _selected; }
    void setChangeCallback(ChangeCallback fn) { _onChange = std::move(fn); }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setContentSize(const engine::Size& size) override;
    void onEnter() override;
    void onExit() override;

private:
    void showState();
    std::string _off, _on;
    bool _selected = false;
    bool _enabled = true;
    ChangeCallback _onChange;
    engine::Sprite* _sprite = nullptr;  // child
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};

} // namespace qc
