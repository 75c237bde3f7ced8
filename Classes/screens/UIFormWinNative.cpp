/*
 * Builds the second win screen with its own initUI in place of the base one, which would apply the
 * result a second time if it were called too. The star reveal, buttons, report and returned life
 * come from inherited methods, while the corner is filled through NativeAdOrGift and closed again
 * in onExit.
 */
#include "screens/UIFormWinNative.h"

#include "platform/HostBridge.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/ProgressHooks.h"
#include "quillCore/Math.h"
#include "screens/FormText.h"
#include "screens/LevelResult.h"
#include "screens/NativeAdOrGift.h"

namespace quill {

namespace {
const NativeAdOrGift::Elements kCorner{"or10", "or3", "or11"};
// Players this early see the first chapters' hint instead of an offer.
constexpr int kHintUpToLevel = 7;
} // namespace

bool UIFormWinNative::initUI() {
    if (Math::random(10) < 3)
        ProgressHooks::sound(Math::random(2) == 0 ? "music/sound_chara_win_1.mp3" : "music/sound_chara_win_2.mp3");
    LevelManager* levels = LevelManager::getInstance();
    _stars = LevelResult::stars();
    const int score = LevelResult::score();
    // The result is applied before the score shows, so the badge follows what the apply found.
    const LevelManager::WinResult result = levels->disposeLevelData(_stars, score);
    _newChapter = result.chapterOpened;
    // Must be set before ADOrGiftDisplay runs below, which passes it on to NativeAdOrGift.
    _debrisCollected = result.debrisCollected;

    // The stars start at or5 here, so three of them use or5, or6 and or7.
    displayStartsAni(5);
    FormText::setText(this, "tb2", std::to_string(score));
    FormText::setShown(this, "or9", result.newBestScore);
    // A furthest level of 7 still shows the hint; 8 hides it.
    FormText::setShown(this, "or11", levels->getCurMaxLevel() <= kHintUpToLevel);
    wireButtons();
    levels->resetLoseCount();
    DataRecord();
    ADOrGiftDisplay();
    giveBackLife();
    GameData::getInstance()->addPlayLevelCount();
    HostBridge::closeBanner();
    return true;
}

void UIFormWinNative::ADOrGiftDisplay() { NativeAdOrGift::display(this, kCorner, _debrisCollected); }

void UIFormWinNative::hideGiftFormNode() { NativeAdOrGift::hideGift(this, kCorner); }

void UIFormWinNative::onExit() {
    NativeAdOrGift::close();
    UIFormWin::onExit();
}

} // namespace quill
