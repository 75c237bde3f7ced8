// GamePlayLayer, the prop path: a prop button picks the prop's mode and opens the prop panel
// "itemuse_1" with a first target marked; the panel's own touch listener passes every touch to
// the mode; its use button runs the prop, its cancel buttons drop it.

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/base/Log.h"
#include "play/BaseInteraction.h"
#include "play/GamePlayLayer.h"
#include "play/InteractionController.h"
#include "play/LevelController.h"
#include "play/PropShopOpener.h"
#include "play/PropStock.h"
#include "progress/NewGameData.h"
#include "progress/rundata/RDItemData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/Math.h"
#include "quillCore/UIBase.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UILabelTTF.h"
#include "quillCore/UIManager.h"

namespace {

// The first target is drawn at random; a board with few coloured pieces in movable cells could
// take long, and one with none would never end: after this many draws the cells are taken in
// index order, and without any such piece no target is marked.
constexpr int kMaxTargetDraws = 1000;

constexpr const char* kUsePropForm = "itemuse_1";
constexpr const char* kPropShopForm = "itemshop_1";

// A touch on one of the panel's visible buttons is the button's, not the board's.
bool overPanelButton(engine::Node* form, const engine::Vec2& world) {
    auto* panel = dynamic_cast<qc::UIBase*>(form);
    if (!panel) return false;
    for (const char* name : {"bt1", "bt2", "bt3"}) {
        auto* button = panel->getChildByName<qc::UIButton>(name);
        if (!button || !button->isVisible() || !button->getParent()) continue;
        const engine::Vec2 local = button->getParent()->convertToNodeSpace(world);
        if (button->getBoundingBox().containsPoint(local)) return true;
    }
    return false;
}

bool isFirstTarget(Board* board, BoxSprite* piece) {
    if (!piece || piece->destroyed || !CandyKind::hasColor(piece->kind)) return false;
    const CellInfo* cell = board->getCellInfo(piece->row, piece->col);
    return cell && cell->isMovable();
}

} // namespace

bool GamePlayLayer::hasProp(GamePropsType type) { return PropStock::hasProp(type); }

bool GamePlayLayer::openUsePropForm(GamePropsType type) {
    qc::UIManager* ui = qc::UIManager::getInstance();
    // Without form data (headless runs, tools) the panel has no view and its logic runs alone.
    if (!ui->getFormData(kUsePropForm)) return true;
    qc::UIBase* form = ui->popUpFormByName(kUsePropForm);
    if (!form) return false;
    auto* items = quill::RunDataManager::getInstance()->getRunData<quill::RDItemData>(quill::RunDataManager::Index_Item);
    // The panel shows the prop as an item: ItemType is the prop's number plus one.
    if (const quill::Item* item = items ? items->getItemByType(static_cast<int>(type) + 1) : nullptr) {
        if (auto* name = form->getChildByName<qc::UILabelTTF>("tb1")) name->setString(item->name);
        if (auto* text = form->getChildByName<qc::UILabelTTF>("tb2")) text->setString(item->description);
        if (qc::UIBase* holder = form->findElement("or5")) {
            if (engine::Node* art = PieceArt::createAnimation(item->panelAni)) {
                holder->addChild(art);
                PieceArt::playLoop(art);
            }
        }
    }
    const bool exchange = type == PropExchange;
    auto wire = [&](const char* name, bool visible, const qc::UIButton::TouchCallback& fn) {
        if (auto* button = form->getChildByName<qc::UIButton>(name)) {
            button->setVisible(visible);
            button->setTouchEndedCallback(fn);
        }
    };
    wire("bt1", !exchange, [this](qc::UIButton*) { closeUsePropRect(); });
    wire("bt2", !exchange, [this](qc::UIButton*) { onUsePropBtn(); });
    wire("bt3", exchange, [this](qc::UIButton*) { closeUsePropRect(); });
    _usePropForm = form;
    return true;
}

void GamePlayLayer::closeUsePropForm() {
    _usePropForm = nullptr;
    qc::UIManager* ui = qc::UIManager::getInstance();
    if (ui->isPopUpFormExit(kUsePropForm)) ui->removePopUpFormByName(kUsePropForm);
}

bool GamePlayLayer::openPropShopForm(GamePropsType type) {
    qc::UIManager* ui = qc::UIManager::getInstance();
    if (!ui->getFormData(kPropShopForm)) return false;
    return PropShopOpener::open(type);
}

void GamePlayLayer::setAllTouchEnable(bool enable) {
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(enable);
}

bool GamePlayLayer::isAllTouchEnabled() const {
    return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
}

int GamePlayLayer::onClickPropsBtn(GamePropsType type) {
    LevelController* c = _controller.get();
    if (!c || !c->interactionController || c->isHaveCandyRunning() || c->isGoalAttainment()) return 0;
    PieceArt::playSound("music/SOUND_BUTTON.mp3");
    if (!hasProp(type)) {
        // The shop answers 1 whether or not it could open: the press was taken.
        if (!openPropShopForm(type)) engine::log("GamePlayLayer: prop shop for prop %d not shown", static_cast<int>(type));
        return 1;
    }
    c->interactionMode = type;
    c->interactionController->setInteraction(type);
    if (!openUsePropForm(type)) return 0;

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (_usePropListener) {
        dispatcher->removeEventListener(_usePropListener);
        _usePropListener->release();
    }
    // The panel lies over the board and takes every touch itself, so the board's own start rule
    // (settled, touch on) does not apply while it is open; each mode keeps its input lock.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (overPanelButton(_usePropForm, touch->getLocation())) return false;
        if (LevelController* lc = getLevelController(); lc && lc->interactionController)
            lc->interactionController->panelTouchBegan(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        if (LevelController* lc = getLevelController(); lc && lc->interactionController)
            lc->interactionController->touchMoved(touch->getLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (LevelController* lc = getLevelController(); lc && lc->interactionController)
            lc->interactionController->touchEnded(touch->getLocation());
    };
    listener->onTouchCancelled = listener->onTouchEnded;
    listener->retain();
    _usePropListener = listener;
    // In front of everything, the pop-up's own touch blocker included, so that the board behind
    // the panel can be touched; the panel's buttons are left to themselves.
    dispatcher->addEventListenerWithFixedPriority(listener, -1);
    _usePropPanelOpen = true;
    displayUsePropRect();
    return 1;
}

void GamePlayLayer::displayUsePropRect() {
    LevelController* c = _controller.get();
    Board* board = c ? c->getCurrentBoard() : nullptr;
    BaseInteraction* mode = (c && c->interactionController) ? c->interactionController->getCurrentInteraction() : nullptr;
    if (!board || !mode) return;
    BoxSprite* target = nullptr;
    for (int draw = 0; draw < kMaxTargetDraws && !target; ++draw) {
        const int row = Math::random(0, 9), col = Math::random(0, 9);
        BoxSprite* piece = board->getCandy(row, col);
        if (isFirstTarget(board, piece)) target = piece;
    }
    if (!target) {
        engine::log("GamePlayLayer: no first prop target after %d draws; taking the cells in order", kMaxTargetDraws);
        for (int i = 0; i < BoardGrid::kCellCount && !target; ++i) {
            BoxSprite* piece = board->getCandy(i / BoardGrid::kCols, i % BoardGrid::kCols);
            if (isFirstTarget(board, piece)) target = piece;
        }
    }
    if (!target) return;
    mode->firstPiece = target;
    mode->secondPiece = nullptr;
    switch (c->interactionMode) {
    case PropSingleHammer: board->drawSingleHammer(target); break;
    case PropCrossHammer: board->drawCrossHammer(target); break;
    case PropColorHammer: board->drawOneColorHammer(target); break;
    case PropExchange: board->drawExchangeItem(target); break;
    default: break;
    }
}

void GamePlayLayer::closeUsePropRect() {
    if (LevelController* c = _controller.get()) {
        c->interactionMode = PropNone;
        if (c->interactionController) c->interactionController->setInteraction(PropNone);
        if (Board* board = c->getCurrentBoard()) board->closePropUseRect();
    }
    if (_usePropListener) {
        if (engine::Director* director = engine::Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(_usePropListener);
        _usePropListener->release();
        _usePropListener = nullptr;
    }
    const bool wasOpen = _usePropPanelOpen;
    _usePropPanelOpen = false;
    if (wasOpen) closeUsePropForm();
    qc::UIManager::getInstance()->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::ClosePopUpForm);
}

void GamePlayLayer::onUsePropBtn() {
    LevelController* c = _controller.get();
    if (!c || !c->interactionController || !_usePropPanelOpen) return;
    const GamePropsType type = c->interactionMode;
    if (BaseInteraction* mode = c->interactionController->getCurrentInteraction()) {
        NewGameData::getInstance()->checkTask2ByItem(type);
        mode->useProp();
    }
    closeUsePropRect();
}
