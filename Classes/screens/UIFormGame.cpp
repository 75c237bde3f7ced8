/*
 * Ties the in-level panel to whichever level is being played. Building it attaches the tap
 * callbacks, starts music and banner, and hooks the stock display to the UpdateProps event before
 * the level start is reported. Taps look up the current play layer when they happen, because the
 * panel exists before that layer does; prop taps then pass through a bar object built on first use
 * and replaced when the layer changes. One table of node names drives both the wiring and the
 * redraw of the stock, so the two cannot drift apart.
 */
#include "screens/UIFormGame.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "platform/DcUtil.h"
#include "platform/HostBridge.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "play/PropButtonBar.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/NewGameData.h"
#include "progress/rundata/RDGeneralData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/SoundManager.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UILabelTTF.h"

namespace quill {

namespace {

constexpr int kBannerPosition = 4;

// Node names for one prop. The use and buy buttons share a handler; the remaining fields are
// display nodes that updatePropsUI fills or toggles.
struct PropStockNodes {
    GamePropsType type;
    const char* use;
    const char* buy;
    const char* count;
    const char* countBadge;
    const char* limitCount;
    const char* limitBadge;
    const char* time;
    const char* timeFrame;
};

// Filled by position: the strings must keep the field order of PropStockNodes, since two swapped
// names would still compile.
const PropStockNodes kStock[] = {
    {PropSingleHammer, "bt2", "bt7", "tb8", "or19", "tb14", "or24", "tb19", "or29"},
    {PropCrossHammer, "bt3", "bt8", "tb9", "or20", "tb15", "or25", "tb20", "or30"},
    {PropColorHammer, "bt4", "bt9", "tb10", "or21", "tb16", "or26", "tb21", "or31"},
    {PropRefresh, "bt5", "bt10", "tb11", "or22", "tb17", "or27", "tb22", "or32"},
    {PropExchange, "bt6", "bt11", "tb12", "or23", "tb18", "or28", "tb23", "or33"},
};

} // namespace

UIFormGame::UIFormGame() = default;

// Nothing here reaches the form manager: the last scene may be released by the manager's own
// destruction at exit. The registrations end in onExit.
UIFormGame::~UIFormGame() = default;

// Bar and layer pointer are dropped together, so a later tap builds a new bar instead of using one
// tied to the old layer.
void UIFormGame::onExit() {
    _buttons.reset();
    _buttonsLayer = nullptr;
    qc::UICustomBase::onExit();
}

bool UIFormGame::initUI() {
    if (auto* settings = getChildByName<qc::UIButton>("bt1")) {
        settings->setTouchEndedCallback([](qc::UIButton*) {
            GamePlayLayer* layer = GamePlayLayer::_instance;
            LevelController* c = layer ? layer->getLevelController() : nullptr;
            // Without a layer, without a controller or while the board is still moving, the tap is
            // simply ignored.
            if (!c || !c->isSettled) return;
            qc::UIManager* ui = qc::UIManager::getInstance();
            // A second tap must not stack another copy of the options form.
            if (!ui->isPopUpFormExit("settings_2")) ui->popUpFormByName("settings_2", true);
        });
    }
    for (const PropStockNodes& p : kStock) {
        for (const char* name : {p.use, p.buy}) {
            if (auto* button = getChildByName<qc::UIButton>(name)) {
                const GamePropsType type = p.type;
                button->setTouchEndedCallback([this, type](qc::UIButton*) { onPropButton(type); });
            }
        }
    }
    const int level = LevelManager::getInstance()->getCurLevel();
    // The label gets the number within the chapter, while startLevel below gets the level itself.
    if (auto* number = getChildByName<qc::UILabelTTF>("tb2"))
        number->setString(std::to_string(NewGameData::getInstance()->getCurChapterLvNumByRealLv(level)));

    playMusic();
    HostBridge::showBanner(kBannerPosition);
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName(qc::UIRefreshEvent::UpdateProps, this,
                                                                    [this] { updatePropsUI(); });
    // Draws the first state; the function registered above serves later changes.
    updatePropsUI();
    DcUtil::startLevel(level);
    return true;
}

// Missing run data or an empty music name leaves the sound as it is.
void UIFormGame::playMusic() {
    auto* data = RunDataManager::getInstance()->getRunData<RDGeneralData>(RunDataManager::Index_General);
    const General* general = data ? data->getGeneralData() : nullptr;
    if (general && !general->levelMusic.empty()) qc::SoundManager::getInstance()->playMusic(general->levelMusic, true, 1.f);
}

void UIFormGame::onPropButton(GamePropsType type) {
    // The panel is made with the scene, before its play layer: the buttons reach the layer that
    // plays now. The bar's click guard is cleared by "ClosePopUpForm".
    GamePlayLayer* layer = GamePlayLayer::_instance;
    if (!layer) return;
    // A bar made for another layer would act on that layer, so a mismatch forces a new one.
    if (!_buttons || _buttonsLayer != layer) {
        _buttons = std::make_unique<PropButtonBar>(layer);
        _buttonsLayer = layer;
    }
    _buttons->clickPropBtn(type);
}

void UIFormGame::updatePropsUI() {
    GameData* data = GameData::getInstance();
    // Time-limited props take precedence: 3 owned and 2 limited shows the limited badge and time
    // and hides the owned badge. With 3 and 0 the owned badge shows; with 0 and 0 the buy button
    // does.
    for (const PropStockNodes& p : kStock) {
        const int count = data->getProp(p.type);
        const int limited = static_cast<int>(data->getTimeLimitPropByType(p.type).size());
        auto show = [this](const char* name, bool visible) {
            if (qc::UIBase* node = findElement(name)) node->setVisible(visible);
        };
        // With none at all the buy button lies over the use button and leads to the shop.
        show(p.buy, limited == 0 && count <= 0);
        show(p.countBadge, limited == 0 && count > 0);
        show(p.limitBadge, limited > 0);
        show(p.time, limited > 0);
        show(p.timeFrame, limited > 0);
        // Both counts are written even while their badges are hidden, so a badge that reappears
        // carries the current number.
        if (auto* label = getChildByName<qc::UILabelTTF>(p.count)) label->setString(std::to_string(count));
        if (auto* label = getChildByName<qc::UILabelTTF>(p.limitCount)) label->setString(std::to_string(limited));
        if (limited > 0)
            if (auto* label = getChildByName<qc::UILabelTTF>(p.time))
                label->setString(NewGameData::getInstance()->getLimitPropTimeStr(p.type));
    }
}

} // namespace quill
