/*
 * Builds the main menu: the chapter list, the top bar, the side buttons with their offers, and the
 * pop-ups shown on entry. initUI() reads _newChapter once, and the list position, the card drawing
 * and the delay before the pop-ups follow it. Chapter taps are ignored until the pop-up queue
 * calls back and sets _acceptsTouch; the first accepted tap clears it again and leads to the
 * levels map. The refresh methods read the saved data afresh, so other forms can trigger them by
 * name after changing coins, lives or offers.
 */
#include "screens/UIFormMainMenu.h"

#include <algorithm>

#include "effects/GameFunction.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/Settings.h"
#include "engine/IntervalActions.h"
#include "engine/base/Log.h"
#include "platform/ADs.h"
#include "platform/HostBridge.h"
#include "platform/QuillSDK.h"
#include "progress/EveryDaySignInConfig.h"
#include "progress/GameData.h"
#include "progress/ItemType.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "progress/StarBoxProgress.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"
#include "progress/rundata/RDGeneralData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/SoundManager.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UIListView.h"
#include "screens/DailyRewardNotice.h"
#include "screens/DiscountButtonTicker.h"
#include "screens/FormText.h"
#include "screens/SceneNumbers.h"

namespace quill {

namespace {

const char* const kSealSet = "yinzhang";
const char* const kLockBreakSet = "suoposui";
const char* const kUnlockSound = "music/sound_unlock.mp3";

// Empty when the general table or its row is missing; the caller then starts no music.
std::string menuMusic() {
    auto* data = RunDataManager::getInstance()->getRunData<RDGeneralData>(RunDataManager::Index_General);
    const General* general = data ? data->getGeneralData() : nullptr;
    return general ? general->mapMusic : std::string();
}

// The chapters the menu lists: the rows of the chapter table, at most the chapters the saved
// arithmetic knows.
int chapterCount() {
    const int rows = NewGameData::getInstance()->getDataMapSize();
    if (rows > NewGameData::kChapterSlots)
        engine::log("Main menu: the chapter table has %d rows, %d are listed", rows, NewGameData::kChapterSlots);
    return std::clamp(rows, 0, NewGameData::kChapterSlots);
}

} // namespace

bool UIFormMainMenu::initUI() {
    NewGameData* chapters = NewGameData::getInstance();
    _newChapter = chapters->getOpenNewChapter();

    if (GameFunction::isPlayLeafEnterSceneAnimationEnable()) {
        if (qc::UIBase* cover = findElement("or22")) {
            // The cover stands for 0.02 s and then hides, while the leaf animation starts on top
            // of the scene.
            cover->setVisible(true);
            cover->runAction(engine::Sequence::create(engine::DelayTime::create(0.02f), engine::Hide::create()));
        }
        if (qc::UIBase* leaf = findElement("or21")) GameFunction::playEnterSceneAnimation(leaf, true, {});
    }
    const std::string music = menuMusic();
    if (!music.empty()) qc::SoundManager::getInstance()->playMusic(music, true, 1.0f);

    _popQueue.clear();
    chapters->saveTaskData();
    // No level is waiting to be played on the menu, so a button left over from the map is cleared.
    chapters->setPendingStandbyBtn(-1);

    // Added to the button's own steps: the form data opens "settings_1".
    if (auto* options = getChildByName<qc::UIButton>("bt1"))
        options->addTouchEndedCallback(
            [](qc::UIButton*) { engine::Settings::getInstance()->setBoolForKey("OptionClicked", true); });
    refreshCoins();
    refreshLives();
    refreshStarBox();
    refreshDisplaySalesState();
    refreshDebris();
    refreshDailyTaskDot();
    FormText::onTap(this, "bt7", [this] {
        // The star box is redrawn when the grant returns something; an empty result leaves the
        // button as it stands.
        if (!DailyRewardNotice::grantThenShow([] { StarBoxProgress::openBox(); }, true).empty()) refreshStarBox();
    });
    FormText::onTap(this, "or18", [this] { popGrayBtnTip("or24"); });
    FormText::onTap(this, "or30", [this] { popGrayBtnTip("or25"); });

    buildChapterList();

    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->registerUIRefreshFunctionWithName("updateCoinUI", this, [this] { refreshCoins(); });
    ui->registerUIRefreshFunctionWithName("UpdateLifeMainFormUI", this, [this] { refreshLives(); });
    ui->registerUIRefreshFunctionWithName("UpdateMapSaleProducts", this, [this] { refreshDisplaySalesState(); });
    ui->registerUIRefreshFunctionWithName("UpdateDebrisRewardPointTip", this, [this] { refreshDebris(); });
    ui->registerUIRefreshFunctionWithName("UpdateDailyTaskPointTip", this, [this] { refreshDailyTaskDot(); });

    // With a new chapter the pop-ups wait, so that they do not cover its opening. Chapter taps
    // stay ignored for that time too, because orderedPopForms() is what leads to _acceptsTouch
    // being set.
    if (_newChapter) scheduleOnce([this](float) { orderedPopForms(); }, kNewChapterPopDelay, "menuPopForms");
    else orderedPopForms();

    installFreeVideoReward();
    // By its path: the chapter cards of the list carry a "tb6" of their own.
    DiscountButtonTicker::attach(this, "bt10/tb6");
    HostBridge::closeBanner();
    return true;
}

// --------------------------------------------------------------- chapters

void UIFormMainMenu::buildChapterList() {
    auto* list = getChildByName<qc::UIListView>("tb1");
    if (!list) return;
    const int count = chapterCount();
    // The pooled list makes every item from the one card template; the header and footer of
    // the form data would need items of other shapes, so the list holds the chapter cards only.
    list->setItemCount(count, [this](qc::UIBase* card, int index) { fillChapterCard(card, index); });
    const int opened = NewGameData::getInstance()->getOpeningChapterNum();
    // The inner max keeps the upper bound at 0 for an empty list, because std::clamp needs its
    // bounds in order. With 3 chapters opened out of 8 the focus is index 2.
    const int focus = std::clamp(opened - 1, 0, std::max(0, count - 1));
    if (!_newChapter) {
        list->jumpToItem(focus);
        return;
    }
    // The list starts one card early, on the chapter before the new one, and moves on after 1.5 s:
    // with 3 opened it jumps to 1 and then scrolls to 2.
    list->jumpToItem(std::max(0, focus - 1));
    scheduleOnce([list, focus](float) { list->scrollToItem(focus, 3.0f); }, 1.5f, "menuScrollToNewChapter");
}

// Cards come from a pool, so one may still carry another chapter's look; that is why the lock
// parts and the enter button are set both ways, shown or hidden, and not just switched on. The
// chapter index counts from 0 while opened is a count, so the newest open chapter is opened - 1.
void UIFormMainMenu::fillChapterCard(qc::UIBase* card, int chapter) {
    NewGameData* chapters = NewGameData::getInstance();
    const auto type = static_cast<ChapterType>(chapter);
    const int opened = chapters->getOpeningChapterNum();
    // A chapter just opened is still drawn locked, so that its lock can break in view. With opened
    // = 3, cards 0 and 1 are drawn open, card 2 waits for its animation and card 3 stays locked.
    const bool isNew = _newChapter && chapter == opened - 1;
    const bool open = chapter < opened && !isNew;

    FormText::setText(card, "tb2", chapters->getChapterNameByType(type));
    FormText::putAnimation(card, "or3", chapters->getChapterBigImgByType(type));
    FormText::setShown(card, "or10", !open);
    FormText::setText(card, "tb7", std::to_string(chapters->getAlreadyGetStarsCount()));
    FormText::setText(card, "tb9", "/" + std::to_string(chapters->getChapterUnlockStarNumByType(type)));
    FormText::setText(card, "tb3", std::to_string(chapters->getAlreadyGetStarsCountByType(type)));
    // Three stars per level button: 12 buttons give "/36".
    FormText::setText(card, "tb5", "/" + std::to_string(chapters->getChapterLevelBtnNumByType(type) * 3));
    // The "collected / needed" pair only means something on a locked card.
    FormText::setShown(card, "tb7", !open);
    FormText::setShown(card, "tb9", !open);
    FormText::setShown(card, "bt1", open);
    FormText::setShown(card, "or6", !open);
    FormText::setShown(card, "tb6", !open);
    if (!open) {
        FormText::putAnimation(card, "or6", chapters->getChapterLockImgByType(type));
        FormText::setText(card, "tb6", chapters->getChapterUnLockDesByType(type));
    }
    FormText::onTap(card, "bt1", [this, chapter] { chooseChapter(chapter); });

    if (qc::UIBase* seal = card->findElement("or11")) seal->removeAllChildren();
    // With a new chapter and opened = 3, card 1 gets its seal stamped as an animation (index 0),
    // card 0 shows the resting seal (index 1) and card 2 has none. Without a new chapter, cards 0
    // and 1 both show the resting seal.
    if (_newChapter && chapter == opened - 2) {
        if (auto* stamp = FormText::putAnimation(card, "or11", kSealSet, 0)) {
            // Hidden for the first 0.5 s, so that the seal is not seen before its stamping plays.
            stamp->setVisible(false);
            stamp->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(),
                                                      engine::CallFunc::create([stamp] { stamp->playOnce({}); })));
        }
    } else if (chapter < opened - 1) {
        FormText::putAnimation(card, "or11", kSealSet, 1);
    }

    if (isNew) {
        // The delay of 2.5 s ends one second after the list begins to scroll towards this card, so
        // the lock breaks once the card is on its way into view.
        card->scheduleOnce(
            [card](float) {
                // Cleared when the opening really starts, not already when the card is drawn.
                NewGameData::getInstance()->setOpenNewChapterGuide(false);
                ProgressHooks::sound(kUnlockSound);
                // Runs when the lock has broken, or at once if that animation cannot be made, so
                // the enter button appears in both cases.
                auto opened = [card] {
                    for (const char* name : {"or6", "tb6", "or10", "tb7", "tb9"}) {
                        if (qc::UIBase* e = card->findElement(name))
                            e->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::Hide::create()));
                    }
                    if (qc::UIBase* enter = card->findElement("bt1")) {
                        // Made transparent before it becomes visible, or the button would flash at
                        // full strength before fading in.
                        enter->setOpacity(0);
                        enter->setVisible(true);
                        enter->runAction(engine::FadeIn::create(0.5f));
                    }
                };
                if (auto* lockBreak = FormText::putAnimation(card, "or9", kLockBreakSet, 0)) lockBreak->playOnce(opened);
                else opened();
            },
            2.5f, "menuOpenNewChapter");
    }
}

// Takes one tap per visit: the flag falls at once, so a second tap during the leaf animation
// cannot choose another chapter or change the scene twice. The choice is stored before the scene
// changes, because the map draws the selected chapter. Without the leaf the change happens
// immediately.
void UIFormMainMenu::chooseChapter(int chapter) {
    if (!_acceptsTouch) return;
    _acceptsTouch = false;
    NewGameData::getInstance()->setCurSelectChapterType(static_cast<ChapterType>(chapter));
    auto toMap = [] { qc::GameStateManager::getInstance()->setGameState(SceneNumber::LevelsMap, false); };
    if (qc::UIBase* leaf = findElement("or21")) GameFunction::playEnterSceneAnimation(leaf, false, toMap);
    else toMap();
}

// --------------------------------------------------------------- top bar and side buttons

void UIFormMainMenu::refreshCoins() { FormText::setText(this, "tb2", std::to_string(GameData::getInstance()->getGold())); }

void UIFormMainMenu::refreshLives() {
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    const bool unlimited = lives->isUnLimitLifeType();
    FormText::setText(this, "tb3", std::to_string(lives->getLifeNum()));
    FormText::setShown(this, "tb3", !unlimited);
    FormText::setText(this, "tb5", lives->getTimeStr());
    FormText::setShown(this, "tb4", unlimited);
}

void UIFormMainMenu::refreshStarBox() {
    const StarBoxProgress::State box = StarBoxProgress::current();
    FormText::setShown(this, "or37", box.ready);
    FormText::setText(this, "tb10", std::to_string(box.counted));
    FormText::setText(this, "tb12", "/" + std::to_string(box.need));
    // Until the box is ready "or18" takes the place of "bt7", and a tap on it shows the tip "or24"
    // instead of opening anything.
    FormText::setShown(this, "or18", !box.ready);
    FormText::setShown(this, "bt7", box.ready);
    FormText::setTouchable(this, "bt7", box.ready);
}

// Returns 0 when a video can be watched, 1 when the player has to wait and 2 when none are left.
// The level is tested first, so a player below kFreeVideoFromLevel gets 1 even with no videos
// left.
int UIFormMainMenu::freeVideoState() {
    if (LevelManager::getInstance()->getCurMaxLevel() < kFreeVideoFromLevel) return 1;
    NewGameData* data = NewGameData::getInstance();
    if (data->getFreeADLimitNum() <= 0) return 2;
    const int since = TimeSystem::getInstance()->getCurrentTime() - data->getLastClickFreeADTime();
    // A negative span means the clock was set back: last video at 1000 and now 900 gives -100,
    // which counts as waiting rather than as ready.
    if (since < kFreeVideoSpacing || since < 0) return 1;
    return 0;
}

// Hides the areas and blocks their buttons first, then lets one path switch its own parts on, so
// nothing remains from an earlier state. A player who never paid sees the super discount if it is
// due, otherwise the video, and the gift offer only when no videos are left. A player who has paid
// gets the gift offer first and the video when there is no bundle.
void UIFormMainMenu::refreshDisplaySalesState() {
    for (const char* area : {"or9", "or31", "or27"}) FormText::setShown(this, area, false);
    for (const char* button : {"bt10", "bt5", "bt9"}) FormText::setTouchable(this, button, false);
    NewGameData* data = NewGameData::getInstance();

    auto showOffer = [this, data]() -> bool {
        std::string bundle;
        // The small gift goes before the big one when both are enabled. With neither, the area
        // stays visible with "or26" in place of the button.
        if (data->getPopGiftEnable(PAY_SMALL_GIFT)) bundle = "bundle_1";
        else if (data->getPopGiftEnable(PAY_BIG_GIFT)) bundle = "bundle_2";
        FormText::setShown(this, "or9", true);
        FormText::setShown(this, "bt5", !bundle.empty());
        FormText::setTouchable(this, "bt5", !bundle.empty());
        FormText::setShown(this, "or26", bundle.empty());
        FormText::onTap(this, "bt5", [bundle] {
            if (!bundle.empty()) qc::UIManager::getInstance()->popUpFormByName(bundle, true);
        });
        return !bundle.empty();
    };
    auto hideOffer = [this] {
        FormText::setShown(this, "bt5", false);
        FormText::setShown(this, "or26", false);
    };
    auto showVideo = [this]() -> int {
        // In state 1 the button stays visible but takes no touch; in state 2 "or30" replaces it
        // and answers a tap with the tip "or25".
        const int s = freeVideoState();
        FormText::setShown(this, "or27", true);
        FormText::setShown(this, "bt9", s != 2);
        FormText::setTouchable(this, "bt9", s == 0);
        FormText::setShown(this, "or30", s == 2);
        FormText::setShown(this, "or29", s == 1);
        FormText::setShown(this, "or28", s == 0);
        FormText::setShown(this, "or33", s != 2);
        FormText::onTap(this, "bt9", [this] {
            // Another form, such as the life shop, may have taken the single reward slot since
            // this one was set up, so it is claimed again just before the video is asked for.
            installFreeVideoReward();
            ADs::getInstance()->showRewardADWithLoading("freevideo", -1);
        });
        return s;
    };

    FormText::setShown(this, "bt10", false);
    if (!qc::SingletonT<PlayerClassify>::getInstance()->isPlayerHaveAnyPayScusessHistory()) {
        if (SuperDiscountGiftConfig::getInstance()->isBtnDisplayEnable()) {
            hideOffer();
            FormText::setShown(this, "or31", true);
            FormText::setShown(this, "bt10", true);
            FormText::setTouchable(this, "bt10", true);
            FormText::onTap(this, "bt10", [] { qc::UIManager::getInstance()->popUpFormByName("bundle_6", true); });
        } else if (showVideo() == 2) {
            showOffer();
        } else {
            hideOffer();
        }
        return;
    }
    if (!showOffer()) showVideo();
}

// The pieces form two sets of five, and the number shown is the progress within the current set.
// With 7 collected it is 5 while the first reward is unclaimed and 2 once it is claimed; with
// exactly 5 it stays 5 in both cases.
int UIFormMainMenu::debrisShown(int collected, bool firstSetClaimed) {
    if (collected < 6) return collected;
    return firstSetClaimed ? collected - 5 : 5;
}

// The dot marks a full set whose reward still waits: 5 pieces are enough for the first, 10 for the
// second. At 10 with the first claimed, it stays on until the second is claimed too.
bool UIFormMainMenu::debrisDot(int collected, bool firstSetClaimed, bool secondSetClaimed) {
    return (collected >= 5 && !firstSetClaimed) || (collected >= 10 && !secondSetClaimed);
}

void UIFormMainMenu::refreshDebris() {
    NewGameData* data = NewGameData::getInstance();
    const int c = data->getCurDebrisCount();
    FormText::setText(this, "tb7", std::to_string(debrisShown(c, data->isGetAllDebris_1Reward())));
    FormText::setShown(this, "or38", debrisDot(c, data->isGetAllDebris_1Reward(), data->isGetAllDebris_2Reward()));
}

void UIFormMainMenu::refreshDailyTaskDot() {
    NewGameData* data = NewGameData::getInstance();
    // A task counts as ready when it is complete and its reward has not been taken yet.
    auto ready = [data](DailyTaskType t) { return data->getDailyTaskComplete(t) && !data->getDailyTaskGet(t); };
    FormText::setShown(this, "or36", ready(DailyTask1) || ready(DailyTask2));
}

void UIFormMainMenu::popGrayBtnTip(const std::string& tip) {
    for (const char* other : {"or24", "or25"}) {
        if (qc::UIBase* e = findElement(other)) {
            // Stopping the running sequence matters when the same tip is tapped again: its old
            // hide step would otherwise cut the new showing short.
            e->stopAllActions();
            e->setVisible(false);
        }
    }
    qc::UIBase* bubble = findElement(tip);
    if (!bubble) return;
    bubble->setOpacity(0);
    bubble->setVisible(true);
    bubble->runAction(engine::Sequence::create(engine::FadeIn::create(1.0f), engine::DelayTime::create(2.0f),
                                               engine::FadeOut::create(0.6f), engine::Hide::create()));
}

// The callback holds the token weakly, so it does not keep it alive; once the form and its token
// are gone the check returns before the stored this pointer is used. The reward id is ignored.
void UIFormMainMenu::installFreeVideoReward() {
    std::weak_ptr<int> alive = _aliveToken;
    QuillSDK::rewardAdCallback_ = [this, alive](bool success, int) {
        if (alive.expired()) return;
        onFreeVideoReward(success);
    };
}

void UIFormMainMenu::onFreeVideoReward(bool success) {
    // The music resumes after a failed video as well, so this comes before the success test.
    qc::SoundManager::getInstance()->setMusicResume();
    if (!success) return;
    GameData* data = GameData::getInstance();
    data->setGold(data->getGold() + kFreeVideoCoins);
    ProgressHooks::showRewardTip(static_cast<int>(ItemType::Coins), kFreeVideoCoins);
    NewGameData* chapters = NewGameData::getInstance();
    // Time and remaining count are saved before the refresh, which works from both: using the last
    // video turns 1 into 0 and gives state 2, while with videos left the fresh time starts the
    // waiting state.
    chapters->setLastClickFreeADTime(TimeSystem::getInstance()->getCurrentTime());
    chapters->setFreeADLimitNum(chapters->getFreeADLimitNum() - 1);
    refreshDisplaySalesState();
    qc::UIManager::getInstance()->removePopUpFormByName("loading_2");
    qc::SingletonT<PlayerClassify>::getInstance()->StartCheckEventByType(ClassifyEventClickVideo, -1);
    ProgressHooks::report("watchad");
}

// --------------------------------------------------------------- daily pop-ups

void UIFormMainMenu::orderedPopForms() {
    _popQueue.clear();
    // Each rule below may write its "shown today" flags, so a form whose class is not built yet
    // is skipped before its rule is asked: the offer then waits for a build that can show it.
    // No sign-in on the first calendar day of play; the rule is not asked then, so it keeps its day.
    if (PopFormQueue::canShow("daily_1") &&
        qc::SingletonT<PlayerClassify>::getInstance()->getTotalDaysTillFirstSiginIn() != 1 &&
        EveryDaySignInConfig::getInstance()->load())
        _popQueue.push("daily_1");
    if (PopFormQueue::canShow("gift_1") && qc::SingletonT<PlayerClassify>::getInstance()->getDaysSinceLastVisit() > 2)
        _popQueue.push("gift_1");
    GameData* data = GameData::getInstance();
    if (PopFormQueue::canShow("gift_2") && data->hasNewVerGift(data->getCurVersion()) &&
        !data->isNewVerGiftGet(data->getCurVersion()))
        _popQueue.push("gift_2");
    SuperDiscountGiftConfig* discount = SuperDiscountGiftConfig::getInstance();
    // The countdown rule is asked only when the first rule says no, so one entry does not use up
    // both.
    if (PopFormQueue::canShow("bundle_6") &&
        (discount->isPopSuperDiscountForm() || discount->isPopSuperDiscountFormByCountingDown()))
        _popQueue.push("bundle_6");
    // This callback is what allows chapters to be chosen, so it has to be reached even when no
    // form was queued.
    _popQueue.start(this, [this] { _acceptsTouch = true; });
}

} // namespace quill
