// quill::UIFormLevelsMap: the levels map "levels_1" of the selected chapter on the map scene.
// The list "tb1" shows rows of four level buttons ("lvlist_1"/"or1", tagged 0..3 in a row) with
// their number, stars, lock and marks; an open button opens the pre-level form for its level.
// On arrival the stars of the last win fly from its button to the star box "or15", the newly
// unlocked button opens, a chapter just opened sends the player to the menu, then the pending
// pop-ups show one at a time. "bt1" leaves through the leaf on "or10" to the main menu.
// Depends on: qc forms, NewGameData, GameData, LevelManager, LifeManager, StarBoxProgress,
// GameFunction, PopFormQueue, UIFormMainMenu (the free-video state), UIFormStandby.
#pragma once

#include <memory>
#include <vector>

#include "quillCore/UICustomBase.h"
#include "screens/PopFormQueue.h"

namespace quill {

class UIFormLevelsMap : public qc::UICustomBase {
public:
    static constexpr int kButtonsPerRow = 4;
    static constexpr float kCollectStarsDelay = 0.3f;

    bool initUI() override;

    int getButtonCount() const { return _buttonCount; }
    int getUnlockedCount() const { return _unlockedCount; }
    static int rowCount(int buttons) { return (buttons + kButtonsPerRow - 1) / kButtonsPerRow; }
    // The list's place: the top when the focus button is in the first half of the chapter.
    static bool startsAtTop(int focusButton, int buttonCount) { return focusButton < buttonCount / 2; }
    // Opens the pre-level form for button n of the selected chapter and records it as pending.
    static bool openStandby(int button);

private:
    qc::UIBase* makeRow();
    void fillRow(qc::UIBase* row, int rowIndex);
    void fillButton(qc::UIBase* item, int button, bool forceOpen);
    void collectNewStars();
    void afterArrival();
    void orderedPopForms();
    void refreshStarBox();
    void refreshLives();
    void refreshDisplaySalesState();
    void onFreeVideoReward(bool success);
    // The reward slot is shared by every form that asks for a video: ours is put back whenever the
    // free-video button asks, and it answers nothing once this form is gone.
    void installFreeVideoReward();
    std::shared_ptr<int> _aliveToken = std::make_shared<int>(0);
    void goBack();
    qc::UIBase* findButtonItem(int button) const;

    int _buttonCount = 0;
    int _unlockedCount = 0;
    int _focusButton = 0;
    int _newLevelButton = 0; // drawn locked until the arrival opens it, 0 for none
    bool _acceptsTouch = false;
    bool _leaving = false;
    PopFormQueue _popQueue;
};

} // namespace quill
