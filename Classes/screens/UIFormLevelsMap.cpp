/*
 * Runs the chapter's level map from arrival to departure. initUI reads the selected chapter's
 * state, fills a scrolling list of level buttons and schedules the arrival chain: collectNewStars
 * flies newly won stars to the star box, afterArrival opens the new level or leaves for the menu,
 * and orderedPopForms queues the pop-ups. Level buttons ignore taps until the callback given to
 * that queue sets _acceptsTouch, and _leaving blocks them again once a departure has begun. Coins,
 * lives and the sales area are redrawn through named refresh events, so other forms can update the
 * map without knowing it.
 */
#include "screens/UIFormLevelsMap.h"

#include <algorithm>
#include <cmath>

#include "effects/GameFunction.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/base/Log.h"
#include "platform/ADs.h"
#include "platform/QuillSDK.h"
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
#include "quillCore/GameStateManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/SoundManager.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UIListView.h"
#include "screens/BackKey.h"
#include "screens/DailyRewardNotice.h"
#include "screens/DiscountButtonTicker.h"
#include "screens/FormText.h"
#include "screens/SceneNumbers.h"
#include "screens/UIFormMainMenu.h"
#include "screens/UIFormStandby.h"

namespace quill {

namespace {

const char* const kStarPicture = "img/score.png";
const char* const kStarBoxSound = "music/sound_starchest_stars.mp3";
// Needed for the width of the plain row that makeRow builds when the row template cannot be
// created.
const float kButtonWidth = 150.f; // one "lvlist_1"/"or1" across a quarter of the row

// Returns an empty name when the run data is missing; initUI then leaves the music and its volume
// alone.
std::string mapMusic() {
    auto* data = RunDataManager::getInstance()->getRunData<RDGeneralData>(RunDataManager::Index_General);
    const General* general = data ? data->getGeneralData() : nullptr;
    return general ? general->mapMusic : std::string();
}

} // namespace

// The order matters: the button counts must be set before the list is filled, because fillRow and
// fillButton read them.
bool UIFormLevelsMap::initUI() {
    if (GameFunction::isPlayLeafEnterSceneAnimationEnable()) {
        // The cover hides the map for 0.02 s, the same delay after which the leaf animation
        // starts, so the map does not flash up before the leaf.
        if (qc::UIBase* cover = findElement("or11")) {
            cover->setVisible(true);
            cover->runAction(engine::Sequence::create(engine::DelayTime::create(0.02f), engine::Hide::create()));
        }
        if (qc::UIBase* leaf = findElement("or10"))
            scheduleOnce([leaf](float) { GameFunction::playEnterSceneAnimation(leaf, true, {}); }, 0.02f, "mapLeaf");
    }
    const std::string music = mapMusic();
    if (!music.empty()) {
        qc::SoundManager::getInstance()->playMusic(music, true, 1.0f);
        qc::SoundManager::getInstance()->setMusicVolume(1.0f);
    }

    NewGameData* chapters = NewGameData::getInstance();
    const ChapterType chapter = chapters->getCurSelectChapterType();
    _buttonCount = std::max(0, chapters->getChapterLevelBtnNumByType(chapter));
    _unlockedCount = chapters->getCurSelectChapterUnlockLvNum();
    _focusButton = chapters->getStarFlightFocusBtn();
    // Zero means that no button was recorded for a star flight; the list then opens around the
    // newest unlocked level.
    if (_focusButton == 0) _focusButton = _unlockedCount;

    qc::UIManager* ui = qc::UIManager::getInstance();
    // Kept as one callable, so the first drawing and the later "updateCoinUI" refreshes show the
    // coins in the same way.
    auto coins = [this] { FormText::setText(this, "tb10", std::to_string(GameData::getInstance()->getGold())); };
    coins();
    ui->registerUIRefreshFunctionWithName("updateCoinUI", this, coins);
    FormText::setText(this, "tb2", chapters->getChapterNameByType(chapter));
    FormText::putAnimation(this, "or5", chapters->getChapterSmallImgByType(chapter));
    FormText::setText(this, "tb3", std::to_string(chapters->getAlreadyGetStarsCountByType(chapter)));
    // Three stars can be won per level, so a chapter of 20 buttons shows "/60".
    FormText::setText(this, "tb5", "/" + std::to_string(_buttonCount * 3));
    refreshStarBox();
    refreshLives();
    refreshDisplaySalesState();
    FormText::onTap(this, "bt3", [this] {
        // An empty result means nothing was granted, and the box display then needs no redraw.
        if (!DailyRewardNotice::grantThenShow([] { StarBoxProgress::openBox(); }, true).empty()) refreshStarBox();
    });
    FormText::onTap(this, "bt1", [this] { goBack(); });
    BackKey::attachHandler(this, [this] {
        // A pop-up over the map (the pre-level form) closes first; then the key is the back button.
        qc::UIManager* ui = qc::UIManager::getInstance();
        if (ui->getPopUpFormCount() != 0) ui->removeTopPopUpForm();
        else if (_acceptsTouch) goBack();
    });

    if (auto* list = getChildByName<qc::UIListView>("tb1")) {
        list->setItemFactory([this] { return makeRow(); });
        list->setItemCount(rowCount(_buttonCount), [this](qc::UIBase* row, int index) { fillRow(row, index); });
        // The list opens at one of its two ends, chosen by startsAtTop from the focused button and
        // the total.
        if (startsAtTop(_focusButton, _buttonCount)) list->setScrollOffset(0.f);
        else list->setScrollOffset(list->getMaxScrollOffset());
    }
    // Starts the arrival chain. Level buttons stay deaf until its last step, orderedPopForms, has
    // handed over to the pop-up queue.
    scheduleOnce([this](float) { collectNewStars(); }, kCollectStarsDelay, "collectNewStars");

    ui->registerUIRefreshFunctionWithName("UpdateLifeMainFormUI", this, [this] { refreshLives(); });
    ui->registerUIRefreshFunctionWithName("UpdateMapSaleProducts", this, [this] { refreshDisplaySalesState(); });
    installFreeVideoReward();
    DiscountButtonTicker::attach(this, "tb14");
    return true;
}

// --------------------------------------------------------------- rows and buttons

qc::UIBase* UIFormLevelsMap::makeRow() {
    // Builds an empty row; fillRow gives it numbers later. The tag set on each item is its column,
    // counted from 0, and is how fillRow and findButtonItem find it again.
    qc::UIManager* ui = qc::UIManager::getInstance();
    auto* row = ui->createUIControlByName<qc::UIBase>("levels_1", "or7");
    if (!row) {
        row = qc::UIBase::create();
        row->setContentSize(engine::Size(kButtonWidth * kButtonsPerRow, 180.f));
    }
    row->setVisible(true);
    const engine::Size& size = row->getContentSize();
    for (int i = 0; i < kButtonsPerRow; ++i) {
        auto* item = ui->createUIControlByName<qc::UIBase>("lvlist_1", "or1");
        // A missing button template ends the loop but keeps the row; fillRow skips columns that
        // have no item.
        if (!item) break;
        item->setTag(i);
        // Centres each button in its share of the width: in a row 600 wide with four buttons the
        // centres lie at 75, 225, 375 and 525.
        item->setPosition(size.width * (i + 0.5f) / kButtonsPerRow, size.height * 0.5f);
        row->addChild(item);
    }
    return row;
}

void UIFormLevelsMap::fillRow(qc::UIBase* row, int rowIndex) {
    for (int i = 0; i < kButtonsPerRow; ++i) {
        auto* item = dynamic_cast<qc::UIBase*>(row->getChildByTag(i));
        // Rows and columns count from 0, buttons from 1: with four to a row, row 2, column 0 is
        // button 2 * 4 + 0 + 1 = 9.
        if (item) fillButton(item, rowIndex * kButtonsPerRow + i + 1, false);
    }
}

// Sets each part both ways, shown or hidden, so it can run again on an item already filled, as
// afterArrival does. forceOpen only skips the hold on the newest level; a button above
// _unlockedCount still stays closed.
void UIFormLevelsMap::fillButton(qc::UIBase* item, int n, bool forceOpen) {
    // The last row may be partly used: 10 buttons at four to a row leave two items to hide.
    if (n > _buttonCount) {
        item->setVisible(false);
        return;
    }
    item->setVisible(true);
    for (const char* label : {"tb1", "tb2", "tb3"}) FormText::setText(item, label, std::to_string(n));
    bool open = _unlockedCount >= n;
    NewGameData* chapters = NewGameData::getInstance();
    // While stars are due to fly, the newest level is drawn closed and its number remembered, so
    // that afterArrival can open it visibly once the stars are in.
    if (!forceOpen && chapters->isStarsFlying() && n == _unlockedCount) {
        open = false;
        _newLevelButton = n;
    }
    // n counts within the chapter; LevelManager is asked by the real level number, so the
    // conversion must come before the lookups below.
    const int level = chapters->getRealityLvBtnNum(n, SelectedChapter);
    LevelManager* levels = LevelManager::getInstance();
    const bool hard = levels->isHardMode(level);
    FormText::setShown(item, "bt1", open);
    FormText::setShown(item, "or6", open && !hard);
    FormText::setShown(item, "or7", open && hard);
    FormText::setShown(item, "or2", !open);
    // A closed button shows no stars whatever is stored. Two stars light "or3" and "or4" and hide
    // "or5".
    const int stars = open ? std::clamp(levels->getLevelStarCount(level), 0, 3) : 0;
    for (int s = 0; s < 3; ++s) FormText::setShown(item, "or" + std::to_string(3 + s), s < stars);
    // Attached anew on each fill, so the item opens the level it now shows. The two flags are
    // tested at the tap, not when the button is filled.
    FormText::onTap(item, "bt1", [this, n] {
        if (_acceptsTouch && !_leaving) openStandby(n);
    });
    const bool debris = chapters->isDebrisCollectLevel(level);
    // On a debris level the open mark appears just on the newest level and only while its score is
    // 0; the closed mark appears on locked ones.
    FormText::setShown(item, "or8", debris && open && n == _unlockedCount && levels->getLevelScore(level) == 0);
    FormText::setShown(item, "or9", debris && !open);
}

// The reverse of the numbering in fillRow: with four to a row, button 9 gives row 2, column 0. The
// result may be null, when the list, the row or the item is absent, so callers must test it.
qc::UIBase* UIFormLevelsMap::findButtonItem(int button) const {
    auto* list = getChildByName<qc::UIListView>("tb1");
    if (!list || button < 1) return nullptr;
    qc::UIBase* row = list->getItem((button - 1) / kButtonsPerRow);
    return row ? dynamic_cast<qc::UIBase*>(row->getChildByTag((button - 1) % kButtonsPerRow)) : nullptr;
}

bool UIFormLevelsMap::openStandby(int button) {
    // Stored before the form is created, so the number is already in place while the form is being
    // built.
    NewGameData::getInstance()->setPendingStandbyBtn(button);
    auto* standby = qc::UIManager::getInstance()->popUpFormByNameTo<UIFormStandby>("standby_1", false);
    if (!standby) {
        engine::logAt(engine::LogLevel::Warn, "Levels map: the pre-level form could not open for button %d", button);
        return false;
    }
    // The form does not know its level until this call, which is why a form popped up by name
    // alone would not do here.
    standby->initWithLevelId(button, false);
    return true;
}

// --------------------------------------------------------------- arrival

void UIFormLevelsMap::collectNewStars() {
    // Copied out before resetStarFlight clears the record; the loop and the delay of the next step
    // rely on these values.
    NewGameData* chapters = NewGameData::getInstance();
    const int gained = chapters->getStarFlightGained();
    const int previous = chapters->getStarFlightPrevious();
    qc::UIBase* focus = findButtonItem(_focusButton);
    qc::UIBase* box = findElement("or15");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Stars fly only when there is a gain and both ends of the flight exist, with the button on
    // screen. Otherwise the arrival goes straight on to afterArrival.
    if (gained > 0 && focus && focus->isShownOnScreen() && box && scene) {
        // The stars become children of the scene, not of the list, so both ends of the flight are
        // converted to scene coordinates.
        const engine::Vec2 target = scene->convertToNodeSpace(box->convertToWorldSpaceAR(engine::Vec2::ZERO));
        for (int i = 0; i < gained; ++i) {
            // Skips the stars held before: with 1 earlier and 2 gained, the flights start at "or4"
            // and "or5". If that node is missing, the star starts from the button itself.
            qc::UIBase* from = focus->findElement("or" + std::to_string(previous + i + 3));
            engine::Sprite* star = engine::Sprite::create(kStarPicture);
            if (!star) continue;
            const engine::Vec2 start = from ? scene->convertToNodeSpace(from->convertToWorldSpaceAR(engine::Vec2::ZERO))
                                            : scene->convertToNodeSpace(focus->convertToWorldSpaceAR(engine::Vec2::ZERO));
            star->setPosition(start);
            star->setScale(0.f);
            scene->addChild(star, 1000);
            star->runAction(engine::ScaleTo::create(0.2f, 0.6f));
            // Staggers the stars: three of them get delays of 0.2, 0.4 and 0.6 s, the first of
            // which leaves time for the 0.2 s growth.
            const float delay = 0.2f + i * 0.2f;
            star->scheduleOnce([star](float) { GameFunction::playPartical("item_get", "", star, true, engine::Vec2::ZERO); },
                               delay, "starParticle");
            GameFunction::curveRandFlight(star, target, delay, 0.8f, 100, [this, star] {
                if (qc::UIBase* chest = findElement("or15")) GameFunction::nodeShake(chest, 1.f, kStarBoxSound);
                FormText::putAnimation(this, "or35", "xingxingbaoxiang", 0);
                refreshStarBox();
                star->runAction(engine::RemoveSelf::create());
            });
        }
        // The record is cleared as soon as the flights are set up, so coming back to the map does
        // not replay them. The next step waits longer for more stars: a gain of three gives 2.6 s.
        chapters->resetStarFlight();
        _focusButton = 0;
        // The flags the pre-level form and the win form left behind still open the new level.
        scheduleOnce([this](float) { afterArrival(); }, 2.0f + 0.2f * gained, "mapAfterStars");
        return;
    }
    chapters->resetStarFlight();
    afterArrival();
}

void UIFormLevelsMap::afterArrival() {
    NewGameData* chapters = NewGameData::getInstance();
    if (chapters->isStarsFlying()) {
        // Cleared before the redraw. If the new level's button was not drawn meanwhile,
        // _newLevelButton is 0 and a later fill draws it open in the normal way.
        chapters->setStarsFlying(false);
        if (_newLevelButton > 0)
            if (qc::UIBase* item = findButtonItem(_newLevelButton)) fillButton(item, _newLevelButton, true);
        _newLevelButton = 0;
    }
    // A new chapter takes priority over the pop-ups: the map leaves at once and orderedPopForms is
    // not reached.
    if (chapters->getOpenNewChapter()) {
        // The chapter just opened is shown on the menu, which clears the flag when its lock breaks.
        _leaving = true;
        auto toMenu = [] { qc::GameStateManager::getInstance()->setGameState(SceneNumber::Main, false); };
        // The scene change waits in the animation's callback; without the leaf node it is made
        // directly, so the departure does not depend on the picture.
        if (qc::UIBase* leaf = findElement("or10")) GameFunction::playEnterSceneAnimation(leaf, false, toMenu);
        else toMenu();
        return;
    }
    orderedPopForms();
}

void UIFormLevelsMap::orderedPopForms() {
    // Emptied first, so a repeated call cannot queue the same form twice.
    _popQueue.clear();
    NewGameData* chapters = NewGameData::getInstance();
    const int pending = chapters->getPendingStandbyBtn();
    // A stored number must fit the chapter now shown and be unlocked: with 4 levels unlocked, a
    // pending 5 is passed over.
    if (pending > 0 && pending <= _buttonCount && pending <= _unlockedCount) _popQueue.push("standby_1");
    if (PopFormQueue::canShow("bundle_6") && SuperDiscountGiftConfig::getInstance()->isPopSuperDiscountForm())
        _popQueue.push("bundle_6");
    _popQueue.start(
        this, [this] { _acceptsTouch = true; },
        [pending](const std::string& name) {
            // The pre-level form goes through openStandby because it needs its button number;
            // other forms need just their name. The returned flag tells the queue whether the form
            // opened.
            if (name == "standby_1") return openStandby(pending);
            return qc::UIManager::getInstance()->popUpFormByName(name, false) != nullptr;
        });
}

// --------------------------------------------------------------- side elements

void UIFormLevelsMap::refreshStarBox() {
    // One snapshot feeds the numbers and the ready state, so they agree with each other.
    const StarBoxProgress::State box = StarBoxProgress::current();
    FormText::setText(this, "tb7", std::to_string(box.counted));
    FormText::setText(this, "tb9", "/" + std::to_string(box.need));
    FormText::setShown(this, "or33", box.ready);
    FormText::setShown(this, "or16", !box.ready);
    FormText::setShown(this, "bt3", box.ready);
    FormText::setTouchable(this, "bt3", box.ready);
}

void UIFormLevelsMap::refreshLives() {
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    // The count and the unlimited sign exclude each other, while the time text is written in both
    // cases.
    const bool unlimited = lives->isUnLimitLifeType();
    FormText::setShown(this, "tb11", unlimited);
    FormText::setText(this, "tb12", std::to_string(lives->getLifeNum()));
    FormText::setShown(this, "tb12", !unlimited);
    FormText::setText(this, "tb13", lives->getTimeStr());
}

void UIFormLevelsMap::refreshDisplaySalesState() {
    // Starts from everything off, then turns on one of three areas: gift packs for players who
    // have paid before, else the discount offer when enabled, else the free video. Without this
    // reset, parts of the previous offer would stay visible after a refresh.
    for (const char* area : {"or14", "or22", "or27"}) FormText::setShown(this, area, false);
    for (const char* button : {"bt8", "bt2", "bt7"}) FormText::setTouchable(this, button, false);
    FormText::setShown(this, "bt2", false);
    FormText::setShown(this, "bt8", false);
    FormText::setShown(this, "or21", false);
    NewGameData* data = NewGameData::getInstance();
    if (qc::SingletonT<PlayerClassify>::getInstance()->isPlayerHaveAnyPayScusessHistory()) {
        const bool small = data->getPopGiftEnable(PAY_SMALL_GIFT);
        const bool big = data->getPopGiftEnable(PAY_BIG_GIFT);
        // The small pack goes first while it is available. The name is fixed at this refresh, so a
        // purchase has to raise "UpdateMapSaleProducts" to move the button on to the big pack.
        const std::string bundle = small ? "bundle_1" : "bundle_2";
        const bool available = small || big;
        FormText::setShown(this, "or14", true);
        FormText::setShown(this, "bt2", available);
        FormText::setTouchable(this, "bt2", available);
        FormText::setShown(this, "or21", !available);
        FormText::onTap(this, "bt2", [bundle] { qc::UIManager::getInstance()->popUpFormByName(bundle, true); });
        return;
    }
    if (SuperDiscountGiftConfig::getInstance()->isBtnDisplayEnable()) {
        FormText::setShown(this, "or27", true);
        FormText::setShown(this, "bt8", true);
        FormText::setTouchable(this, "bt8", true);
        FormText::onTap(this, "bt8", [] { qc::UIManager::getInstance()->popUpFormByName("bundle_6", true); });
        return;
    }
    // State 0 gives a button that can be tapped, state 1 shows it disabled with "or24", and state
    // 2 replaces it with "or25".
    const int s = UIFormMainMenu::freeVideoState();
    FormText::setShown(this, "or22", true);
    FormText::setShown(this, "bt7", s != 2);
    FormText::setTouchable(this, "bt7", s == 0);
    FormText::setShown(this, "or25", s == 2);
    FormText::setShown(this, "or24", s == 1);
    FormText::setShown(this, "or29", s != 2);
    FormText::setShown(this, "or23", s == 0);
    FormText::setShown(this, "or34", s == 0);
    FormText::onTap(this, "bt7", [this] {
        // The callback slot is shared and holds one function, so it is claimed again right before
        // the video in case another screen has replaced it.
        installFreeVideoReward();
        ADs::getInstance()->showRewardADWithLoading("freevideo", -1);
    });
}

void UIFormLevelsMap::installFreeVideoReward() {
    // The slot can outlive this form. The weak pointer lets the callback notice that the form is
    // gone before it touches it.
    std::weak_ptr<int> alive = _aliveToken;
    QuillSDK::rewardAdCallback_ = [this, alive](bool success, int) {
        if (alive.expired()) return;
        onFreeVideoReward(success);
    };
}

void UIFormLevelsMap::onFreeVideoReward(bool success) {
    // Comes before the success test, so the music also returns after a video that earned nothing.
    qc::SoundManager::getInstance()->setMusicResume();
    if (!success) return;
    GameData* data = GameData::getInstance();
    data->setGold(data->getGold() + UIFormMainMenu::kFreeVideoCoins);
    ProgressHooks::showRewardTip(static_cast<int>(ItemType::Coins), UIFormMainMenu::kFreeVideoCoins);
    NewGameData* chapters = NewGameData::getInstance();
    // The time and the reduced allowance are stored before the sales area is redrawn below.
    chapters->setLastClickFreeADTime(TimeSystem::getInstance()->getCurrentTime());
    chapters->setFreeADLimitNum(chapters->getFreeADLimitNum() - 1);
    qc::SingletonT<PlayerClassify>::getInstance()->StartCheckEventByType(ClassifyEventClickVideo, -1);
    refreshDisplaySalesState();
    qc::UIManager::getInstance()->removePopUpFormByName("loading_2");
    ProgressHooks::report("watchad");
}

void UIFormLevelsMap::goBack() {
    // A second tap during the leaf animation would otherwise start another animation and another
    // scene change.
    if (_leaving) return;
    _leaving = true;
    auto toMenu = [] { qc::GameStateManager::getInstance()->setGameState(SceneNumber::Main, false); };
    if (qc::UIBase* leaf = findElement("or10")) GameFunction::playEnterSceneAnimation(leaf, false, toMenu);
    else toMenu();
}

} // namespace quill
