/*
 * Turns touches on a picture into a pressed look and, on a lift inside, into call-backs and form
 * actions. Entering the scene registers a touch listener and leaving it removes the listener.
 * Between the two, the touch handlers drive showPressed, and the _pressed flag it keeps decides
 * whether a lifted finger counts. A counted tap goes to fireTouchEnded, which code can also call
 * directly. Changes of picture, title and size meet in fit, which lays out both children again.
 */
#include "quillCore/component/UIButton.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "quillCore/ActionCreater.h"
#include "quillCore/MultiLanguageManager.h"
#include "quillCore/component/UILabelTTF.h"
#include "quillCore/component/UIListView.h"
#include "quillCore/component/UIPictureFit.h"

namespace qc {

namespace {
const engine::Color3B kPressedTint(190, 190, 190);
const engine::Color3B kNormalTint(255, 255, 255);
} // namespace

UIButton* UIButton::createWithData(const UIElementData& data) {
    auto* node = new UIButton();
    node->init();
    node->autorelease();
    // The picture goes first because a box without a size takes the picture's, and the title is
    // then centred in that box.
    node->setPicture(data.picture, data.picture2);
    if (!data.text.empty()) {
        node->setTitleText(data.text);
        if (node->_title) {
            node->_title->setFontSize(static_cast<float>(data.fontSize));
            node->_title->setTextColor(engine::Color4B(data.colorR, data.colorG, data.colorB, 255));
            int outline = data.intProp("outline", 0);
            if (outline > 0)
                node->_title->enableOutline(
                    [&] {
                        // The brown here is the fallback handed to parseColor, for form data that
                        // gives an outline width but no colour.
                        engine::Color3B c = parseColor(data.stringProp("outlineColor"), engine::Color3B(60, 40, 20));
                        return engine::Color4B(c.r, c.g, c.b, 255);
                    }(),
                    outline);
        }
    }
    return node;
}

void UIButton::setPicture(const std::string& normal, const std::string& pressed) {
    _normal = normal;
    _pressedPicture = pressed;
    if (_sprite) {
        _sprite->removeFromParent();
        _sprite = nullptr;
    }
    if (normal.empty()) return;
    _sprite = engine::Sprite::create(normal);
    if (!_sprite) return;
    addChild(_sprite, -1);
    if (getContentSize().width <= 0.f || getContentSize().height <= 0.f) Node::setContentSize(_sprite->getContentSize());
    fit();
}

// The label is made on the first call and reused afterwards. The text is looked up in
// MultiLanguageManager before it is shown, so getTitleText returns the looked-up string, not the
// argument given here.
void UIButton::setTitleText(const std::string& text) {
    if (!_title) {
        const std::string font = UILabelTTF::_isGlobalUseSystemFontEnable ? "" : UILabelTTF::kDefaultFont;
        _title = UILabelTTF::_isGlobalUseSystemFontEnable ? engine::Label::createWithSystemFont("", "", 32.f)
                                                           : engine::Label::createWithTTF("", font, 32.f);
        if (!_title) return;
        _title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        addChild(_title, 1);
    }
    _title->setString(MultiLanguageManager::getInstance()->getString(text));
    fit();
}

std::string UIButton::getTitleText() const { return _title ? _title->getString() : std::string(); }

void UIButton::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    fit();
}

void UIButton::fit() {
    fitPictureToBox(_sprite, getContentSize());
    if (_title) _title->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

void UIButton::setTouchEndedCallback(TouchCallback fn) {
    _onEnded.clear();
    if (fn) _onEnded.push_back(std::move(fn));
}

void UIButton::addTouchEndedCallback(TouchCallback fn) {
    // Empty functions are dropped here because fireTouchEnded calls each entry without a test, and
    // calling an empty std::function throws.
    if (fn) _onEnded.push_back(std::move(fn));
}

void UIButton::setEnabled(bool enabled) {
    _enabled = enabled;
    // Releasing the look also clears _pressed, so a finger still down cannot fire the button even
    // if it is enabled again before the lift.
    if (!enabled && _pressed) showPressed(false);
}

void UIButton::showPressed(bool pressed) {
    // Repeated calls must stop here, or _baseScale would be read from an already shrunken button.
    // From scale 1 a press gives 0.92; a second pass would store 0.92 as the base and shrink to
    // about 0.846, and release would never get back to 1.
    if (pressed == _pressed) return;
    _pressed = pressed;
    if (!_pressedPicture.empty() && _sprite) {
        _sprite->setTexture(pressed ? _pressedPicture : _normal);
        return;
    }
    if (pressed) {
        _baseScale = getScaleX();
        setScale(_baseScale * kPressedScale);
    } else {
        setScale(_baseScale);
    }
    if (_sprite) _sprite->setColor(pressed ? kPressedTint : kNormalTint);
}

bool UIButton::insideListView() const {
    for (const engine::Node* n = getParent(); n; n = n->getParent())
        if (dynamic_cast<const UIListView*>(n)) return true;
    return false;
}

void UIButton::fireTouchEnded() {
    engine::RefPtr<UIButton> keep(this);  // a call-back may close the form this button is on
    // The loop runs over a copy, since a call-back may set or add call-backs on this button and so
    // change _onEnded under the iteration. Such changes count from the next tap.
    std::vector<TouchCallback> callbacks = _onEnded;
    for (const TouchCallback& fn : callbacks) fn(this);
    const UIElementData* data = getElementData();
    if (!data) return;
    std::vector<ActionStep> steps;
    const std::string click = data->stringProp("click");
    if (!click.empty() && ActionCreater::parseClickSteps(click, &steps))
        if (engine::Action* a = ActionCreater::getInstance()->createActionFromSteps(steps)) runAction(a);
    // -1 stands for no action, so template 0 is a valid one and does run.
    int action = data->intProp("action", -1);
    if (action >= 0) ActionCreater::getInstance()->runGameAction(this, action);
}

void UIButton::onEnter() {
    UIBase::onEnter();
    if (_listener) return;
    auto* l = engine::EventListenerTouchOneByOne::create();
    // Looked up once on entering, when the parent chain is in place; the moved handler keeps this
    // value until the button enters again.
    const bool inList = insideListView();
    l->setSwallowTouches(!inList);
    l->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!_enabled || !isShownOnScreen() || !hitTest(touch->getLocation())) return false;
        showPressed(true);
        if (_onBegan) _onBegan(this);
        return true;
    };
    l->onTouchMoved = [this, inList](engine::Touch* touch, engine::Event*) {
        // In a list, a drag past the slop releases the button for the rest of the touch: after 15
        // units, coming back to 5 does not press it again, as _pressed is now false. Outside a
        // list the look follows the finger off the button and back on.
        if (inList && touch->getLocation().distance(touch->getStartLocation()) > kDragSlop) {
            showPressed(false);
            return;
        }
        if (!inList || _pressed) showPressed(hitTest(touch->getLocation()));
    };
    l->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // This must be worked out before showPressed(false), which clears the _pressed flag it
        // reads.
        const bool fire = _pressed && _enabled && hitTest(touch->getLocation());
        showPressed(false);
        if (fire) fireTouchEnded();
    };
    l->onTouchCancelled = [this](engine::Touch*, engine::Event*) { showPressed(false); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    _listener = l;
}

void UIButton::onExit() {
    if (_listener) {
        if (engine::Director* d = engine::Director::peekInstance()) d->getEventDispatcher()->removeEventListener(_listener);
        _listener = nullptr;
    }
    // A button taken away mid-press gets its normal look and scale back, so it does not return
    // shrunken.
    showPressed(false);
    UIBase::onExit();
}

} // namespace qc
