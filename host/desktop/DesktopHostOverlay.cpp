/*
 * Builds a modal panel in code and reports once how it ended. create() lays out the nodes, starts
 * the countdown and registers the touch listener. A released touch goes through hitButton() and
 * the countdown through tick(); both end in press(), which removes the overlay and then calls the
 * callback. _finished lets only the first ending count, and onExit() undoes the scheduler and
 * listener registrations, so an overlay serves for one showing.
 */
#include "DesktopHostOverlay.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scheduler.h"
#include "engine/base/RefPtr.h"

namespace {
const char* const kFont = "fonts/san.ttf";
const char* const kTickKey = "desktopHostCountdown";
constexpr float kPanelWidth = 600.f;
constexpr float kPanelHeight = 420.f;
constexpr float kButtonWidth = 170.f;
constexpr float kButtonHeight = 84.f;
const engine::Color4B kDim(8, 4, 20, 190);
const engine::Color4B kPanel(44, 28, 92, 245);
const engine::Color4B kButton(255, 196, 92, 255);
const engine::Color4B kOutline(40, 20, 70, 255);
} // namespace

DesktopHostOverlay* DesktopHostOverlay::create(const std::string& title, int countdownSeconds,
                                               const std::vector<std::string>& buttons, Done done) {
    auto* overlay = new DesktopHostOverlay();
    if (!overlay->init() || !overlay->initWith(title, countdownSeconds, buttons, std::move(done))) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

bool DesktopHostOverlay::initWith(const std::string& title, int countdownSeconds,
                                  const std::vector<std::string>& buttons, Done done) {
    _done = std::move(done);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float cx = origin.x + visible.width * 0.5f;
    const float cy = origin.y + visible.height * 0.5f;

    engine::LayerColor* dim = engine::LayerColor::create(kDim, visible.width, visible.height);
    dim->setPosition(origin);
    addChild(dim, 0);
    engine::LayerColor* panel = engine::LayerColor::create(kPanel, kPanelWidth, kPanelHeight);
    panel->setPosition(cx - kPanelWidth * 0.5f, cy - kPanelHeight * 0.5f);
    addChild(panel, 1);

    _title = engine::Label::createWithTTF(title, kFont, 40.f);
    if (_title) {
        _title->enableOutline(kOutline, 3);
        _title->setPosition(cx, cy + kPanelHeight * 0.5f - 60.f);
        addChild(_title, 2);
    }
    _secondsLeft = countdownSeconds;
    if (countdownSeconds > 0) {
        _countdown = engine::Label::createWithTTF(std::to_string(countdownSeconds), kFont, 120.f);
        if (_countdown) {
            _countdown->setTextColor(engine::Color4B(255, 214, 90, 255));
            _countdown->enableOutline(kOutline, 4);
            _countdown->setPosition(cx, cy + 10.f);
            addChild(_countdown, 2);
        }
        // The tick runs even if the countdown label could not be made, so the overlay still ends
        // on time. The lambda holds a bare this, which is why onExit() has to unschedule it.
        director->getScheduler()->schedule([this](float) { tick(); }, this, 1.f, false, kTickKey);
    }
    const float gap = 24.f;
    // Width of all buttons with a gap between neighbours, used to centre the row: two buttons take
    // 2 * 170 + 24 = 364, so the first starts 182 left of centre. The zero check keeps
    // buttons.size() - 1 from wrapping round in an unsigned type.
    const float rowWidth = float(buttons.size()) * kButtonWidth + float(buttons.size() > 0 ? buttons.size() - 1 : 0) * gap;
    float x = cx - rowWidth * 0.5f;
    const float y = cy - kPanelHeight * 0.5f + 40.f;
    for (const std::string& text : buttons) {
        engine::LayerColor* button = engine::LayerColor::create(kButton, kButtonWidth, kButtonHeight);
        button->setPosition(x, y);
        addChild(button, 2);
        if (engine::Label* label = engine::Label::createWithTTF(text, kFont, 34.f)) {
            label->enableOutline(kOutline, 3);
            label->setPosition(kButtonWidth * 0.5f, kButtonHeight * 0.5f);
            button->addChild(label);
        }
        _buttons.push_back(button);
        x += kButtonWidth + gap;
    }

    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    // Claiming a touch at its start is what lets it be swallowed and brings its end to
    // onTouchEnded. A button counts where the finger lifts, not where it went down.
    _listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    _listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        int hit = hitButton(touch->getLocation());
        // A miss is -1, the same value as kCountdownEnded, so it must not reach press().
        if (hit >= 0) press(hit);
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

const std::string& DesktopHostOverlay::getTitle() const {
    static const std::string kNone;
    return _title ? _title->getString() : kNone;
}

std::string DesktopHostOverlay::getCountdownText() const { return _countdown ? _countdown->getString() : ""; }

engine::Vec2 DesktopHostOverlay::getButtonCentre(size_t i) const {
    if (i >= _buttons.size()) return engine::Vec2();
    const engine::Vec2 p = _buttons[i]->getPosition();
    return engine::Vec2(p.x + kButtonWidth * 0.5f, p.y + kButtonHeight * 0.5f);
}

// Button positions are relative to the overlay but are compared with a world point, so the overlay
// has to stay unmoved and unscaled at the world origin.
int DesktopHostOverlay::hitButton(const engine::Vec2& world) const {
    for (size_t i = 0; i < _buttons.size(); ++i) {
        const engine::Vec2 p = _buttons[i]->getPosition();
        if (engine::Rect(p.x, p.y, kButtonWidth, kButtonHeight).containsPoint(world)) return int(i);
    }
    return -1;
}

// From 3 the label goes to 2, then 1, and the third tick ends the overlay, so 0 is never shown.
void DesktopHostOverlay::tick() {
    if (_finished) return;
    if (--_secondsLeft > 0) {
        if (_countdown) _countdown->setString(std::to_string(_secondsLeft));
        return;
    }
    press(kCountdownEnded);
}

// The overlay is taken down before the owner hears the answer, so an answer that opens another
// overlay finds the screen free.
void DesktopHostOverlay::press(int button) {
    if (_finished) return;
    _finished = true;
    // The callback is moved out and the node held by a reference, because removeFromParent() may
    // drop the last other reference while this method is still running.
    Done done = std::move(_done);
    engine::RefPtr<DesktopHostOverlay> keep(this);
    removeFromParent();
    if (done) done(button);
}

// Also runs when the overlay is taken down without press(); the callback is then not called. The
// director is only peeked at and may be null, in which case there is nothing to unregister from.
void DesktopHostOverlay::onExit() {
    if (engine::Director* d = engine::Director::peekInstance()) {
        d->getScheduler()->unscheduleAllForTarget(this);
        if (_listener) d->getEventDispatcher()->removeEventListener(_listener);
    }
    _listener = nullptr;
    engine::Node::onExit();
}
