// DesktopHostOverlay: what the desktop host puts on screen in place of the phone's advertising
// and billing screens: a dimmed screen with a panel, a title, a large countdown and buttons.
// Touches anywhere are swallowed while it is up, as a full-screen advertisement would. A button
// press or the end of the countdown calls the owner's callback once with the button's index (or
// -1 for the countdown) and removes the overlay.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Label;
class LayerColor;
class EventListenerTouchOneByOne;
}

class DesktopHostOverlay : public engine::Node {
public:
    static constexpr int kCountdownEnded = -1;
    using Done = std::function<void(int button)>;

    // countdownSeconds 0: no countdown, the overlay waits for a button.
    static DesktopHostOverlay* create(const std::string& title, int countdownSeconds,
                                      const std::vector<std::string>& buttons, Done done);

    const std::string& getTitle() const;
    // The countdown's text ("3", "2", "1"), "" without one.
    std::string getCountdownText() const;
    size_t getButtonCount() const { return _buttons.size(); }
    // Where button i is, in world coordinates (for tests and scripts that tap it).
    engine::Vec2 getButtonCentre(size_t i) const;
    // As if button i were pressed.
    void press(int button);

    void onExit() override;

private:
    bool initWith(const std::string& title, int countdownSeconds, const std::vector<std::string>& buttons, Done done);
    void tick();
    int hitButton(const engine::Vec2& world) const;

    Done _done;
    engine::Label* _title = nullptr;
    engine::Label* _countdown = nullptr;
    std::vector<engine::LayerColor*> _buttons;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
    int _secondsLeft = 0;
    bool _finished = false;
};
