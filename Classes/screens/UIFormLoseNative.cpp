/*
 * Repeats the plain form's steps with a smaller goal spread and adds the advertisement or gift
 * between them; UIFormLose::initUI() is not called, as that would count the loss twice.
 */
#include "screens/UIFormLoseNative.h"

#include "platform/HostBridge.h"
#include "progress/GameData.h"
#include "screens/NativeAdOrGift.h"

namespace quill {

namespace {
const NativeAdOrGift::Elements kCorner{"or6", "or3", "or7"};
} // namespace

bool UIFormLoseNative::initUI() {
    initCommon(45.f);
    ADOrGiftDisplay();
    popGift();
    GameData::getInstance()->addPlayLevelCount();
    HostBridge::closeBanner();
    return true;
}

void UIFormLoseNative::ADOrGiftDisplay() { NativeAdOrGift::display(this, kCorner, false); }

void UIFormLoseNative::hideGiftFormNode() { NativeAdOrGift::hideGift(this, kCorner); }

void UIFormLoseNative::onExit() {
    // Closed before the base class takes the form down.
    NativeAdOrGift::close();
    UIFormLose::onExit();
}

} // namespace quill
