/*
 * Builds a bar of text at the foot of the screen that removes itself, and only when the settings
 * store reports itself volatile. The factory makes that check before it allocates anything;
 * initWith() then draws the bar and starts the timer.
 */
#include "StoreNotice.h"

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Settings.h"

namespace {
const char* const kFont = "fonts/san.ttf";
}

StoreNotice* StoreNotice::createIfStoreIsVolatile(const engine::Size& visibleSize) {
    if (!engine::Settings::getInstance()->isVolatile()) return nullptr;
    StoreNotice* notice = new StoreNotice();
    if (!notice->init() || !notice->initWith(visibleSize)) {
        delete notice;
        return nullptr;
    }
    notice->autorelease();
    return notice;
}

bool StoreNotice::initWith(const engine::Size& visibleSize) {
    engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(24, 8, 16, 225), visibleSize.width, kBarHeight);
    bar->setPosition(0.f, kBottom);
    addChild(bar, 0);
    engine::LayerColor* rule = engine::LayerColor::create(engine::Color4B(235, 96, 72, 255), visibleSize.width, 4.f);
    rule->setPosition(0.f, kBottom + kBarHeight - 4.f);
    addChild(rule, 1);

    engine::Label* text = engine::Label::createWithTTF(kText, kFont, 24.f);
    // A notice without its text counts as failed, so the factory deletes it, bar included, and
    // returns null.
    if (!text) return false;
    text->setTextColor(engine::Color4B(255, 236, 210, 255));
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    text->setPosition(visibleSize.width * 0.5f, kBottom + kBarHeight * 0.5f - 2.f);
    addChild(text, 2);

    // The sequence runs in order, so removal comes after the full delay. Code that keeps a pointer
    // to the notice must not use it past that time.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSeconds), engine::RemoveSelf::create()));
    return true;
}
