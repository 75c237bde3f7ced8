// quill::UIFormMainMenu: the main menu "main_1" on the main scene. The chapter list "tb1" holds
// one card ("chplist_1"/"or1") per chapter of the chapter table: name, picture, the chapter's
// stars, a seal on completed chapters, and on locked ones the lock with the stars it needs;
// an open card's "bt1" stores the chapter as selected and leaves through the leaf on "or21" to
// the levels map. Around it: the coins "tb2", the lives "tb3"/"tb4"/"tb5", the star box, the
// free-video and offer buttons, the debris and daily-task red dots, the options button "bt1".
// On arrival the daily pop-ups queue up (PopFormQueue); the menu accepts touch once they are done.
// Depends on: qc forms, NewGameData, GameData, LevelManager, LifeManager, PlayerClassify,
// SuperDiscountGiftConfig, EveryDaySignInConfig, StarBoxProgress, ADs, QuillSDK, GameFunction.
#pragma once

#include <memory>

#include "quillCore/UICustomBase.h"
#include "screens/PopFormQueue.h"

namespace quill {

class UIFormMainMenu : public qc::UICustomBase {
public:
    static constexpr float kNewChapterPopDelay = 3.0f; // seconds before the pop-ups after a new chapter
    static constexpr int kFreeVideoCoins = 20;
    static constexpr int kFreeVideoFromLevel = 8;     // the free video is offered from this level on
    static constexpr int kFreeVideoSpacing = 121;     // seconds between two free videos

    bool initUI() override;

    // The state of the free-video button: 0 ready, 1 not yet (level or spacing), 2 none left today.
    static int freeVideoState();
    // The number "tb7" shows for c pieces of debris and whether the red dot is up.
    static int debrisShown(int collected, bool firstSetClaimed);
    static bool debrisDot(int collected, bool firstSetClaimed, bool secondSetClaimed);

    bool isAcceptingTouch() const { return _acceptsTouch; }
    const PopFormQueue& popQueue() const { return _popQueue; }

private:
    void buildChapterList();
    void fillChapterCard(qc::UIBase* card, int chapter);
    void chooseChapter(int chapter);
    void refreshCoins();
    void refreshLives();
    void refreshStarBox();
    void refreshDisplaySalesState();
    void refreshDebris();
    void refreshDailyTaskDot();
    void orderedPopForms();
    void popGrayBtnTip(const std::string& tip);
    void onFreeVideoReward(bool success);
    // The reward slot is shared by every form that asks for a video: ours is put back whenever the
    // free-video button asks, and it answers nothing once this form is gone.
    void installFreeVideoReward();
    std::shared_ptr<int> _aliveToken = std::make_shared<int>(0);

    PopFormQueue _popQueue;
    bool _acceptsTouch = false;
    bool _newChapter = false; // a win has just opened a chapter and the map sent the player here
};

} // namespace quill
