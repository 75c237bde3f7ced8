#include "screens/UIFormTeach.h"

#include <algorithm>

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/base/Log.h"
#include "play/GamePlayLayer.h"
#include "play/InteractionController.h"
#include "play/LevelController.h"
#include "progress/GuideManager.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/UIFadeTree.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"

namespace quill {

namespace {

constexpr uint8_t kDimOpacity = 150;     // of 255, the screen around the framed cells
constexpr float kHandMoveSeconds = 0.8f; // one stroke of the hand from the first cell to the second
constexpr float kHandRestSeconds = 0.4f;
constexpr float kHandFadeSeconds = 0.2f;
constexpr int kFirstAniZ = 10;
constexpr int kSecondAniZ = 11;
constexpr int kHandTag = 0x7e;
constexpr int kHandZ = 20; // above the bubble (z 5 in the form data)

RDTeachData* teachData() {
    return RunDataManager::getInstance()->getRunData<RDTeachData>(RunDataManager::Index_Teach);
}

engine::Rect cellRectInWorld(Board* board, int row, int col) {
    engine::Node* layer = board->getLayer(Board::ZORDER_PIECE);
    if (!layer) layer = board;
    const engine::Vec2 c = BoxSprite::cellCenter(row, col);
    const float h = BoxSprite::CELL_SIZE * 0.5f;
    const engine::Vec2 a = layer->convertToWorldSpace(engine::Vec2(c.x - h, c.y - h));
    const engine::Vec2 b = layer->convertToWorldSpace(engine::Vec2(c.x + h, c.y + h));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The form itself when it is a teaching form, else its first child when that is one.
UIFormTeach* teachFormOf(qc::UIBase* form) {
    if (!form) return nullptr;
    if (auto* self = dynamic_cast<UIFormTeach*>(static_cast<engine::Node*>(form))) return self;
    if (form->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<UIFormTeach*>(form->getChildren().front());
}

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

bool UIFormTeach::openStep(const std::string& formName, int step, GamePlayLayer* playLayer) {
    qc::UIManager* ui = qc::UIManager::getInstance();
    for (qc::UIBase* open : ui->getPopUpForms()) {
        auto* shown = teachFormOf(open);
        if (shown && shown->getStep() == step && !shown->isConfirmed()) return true;
    }
    qc::UIBase* form = ui->popUpFormByName(formName, false);
    if (!form) return false;
    auto* teach = teachFormOf(form);
    if (!teach) {
        engine::logAt(engine::LogLevel::Warn, "UIFormTeach: %s is not a teaching form", formName.c_str());
        ui->removePopUpFormByName(formName);
        return false;
    }
    teach->initWithTeachType(SceneType_Level, step);
    teach->pointAtLevel(playLayer);
    return true;
}

UIFormTeach::UIFormTeach() = default;
UIFormTeach::~UIFormTeach() = default;

bool UIFormTeach::initUI() {
    FormText::onTap(this, "bt2", [this] { confirm(); });
    scheduleUpdate();
    return true;
}

void UIFormTeach::onEnter() {
    qc::UICustomBase::onEnter();
    if (_listener) return;
    // Asked before the pop-up's own blocker (this node is drawn above its wrapper) and after the
    // bubble's button (drawn above this node). Every touch is claimed: the ones that start on the
    // framed cells go on to the board's input modes, the others end here.
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        _forwarding = false;
        if (!_touchOn) return false;
        LevelController* level = controller();
        if (_swap && level && level->interactionController && isTopTeachForm() &&
            _spotWorld.containsPoint(touch->getLocation())) {
            Board* board = level->getCurrentBoard();
            _forwarding = board && level->interactionController->touchBegan(board, touch->getLocation());
            if (_forwarding && swapWasMade()) confirm(); // the second tap of a tap-tap
        }
        return true;
    };
    l->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        LevelController* level = controller();
        if (!_forwarding || !level || !level->interactionController) return;
        level->interactionController->touchMoved(keepInSpot(touch->getLocation()));
        if (swapWasMade()) confirm();
    };
    auto end = [this](engine::Touch* touch, engine::Event*) {
        if (!_forwarding) return;
        _forwarding = false;
        LevelController* level = controller();
        if (!level || !level->interactionController) return;
        level->interactionController->touchEnded(keepInSpot(touch->getLocation()));
        if (swapWasMade()) confirm();
    };
    l->onTouchEnded = end;
    l->onTouchCancelled = end;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    _listener = l;
}

void UIFormTeach::onExit() {
    if (_listener) {
        if (engine::Director* d = engine::Director::peekInstance()) d->getEventDispatcher()->removeEventListener(_listener);
        _listener = nullptr;
    }
    qc::UICustomBase::onExit();
}

void UIFormTeach::initWithTeachType(SceneType scene, int step) {
    RDTeachData* data = teachData();
    const Teach_Element* element = data ? data->getTeachElementByType(scene, step) : nullptr;
    if (!element) {
        engine::logAt(engine::LogLevel::Warn, "UIFormTeach: no tutorial step %d of scene type %d", step, scene);
        return;
    }
    _step = step;
    FormText::setText(this, "tb3", element->text);
    qc::UIBase* holder = getChildByName<qc::UIBase>("tb2");
    if (!holder) return;
    holder->removeAllChildren();
    const engine::Size box = holder->getContentSize();
    const engine::Vec2 middle(box.width * 0.5f, box.height * 0.5f);
    qc::AnimationPlayer* first = qc::AnimationPlayer::create(element->firstAni);
    qc::AnimationPlayer* second = qc::AnimationPlayer::create(element->secondAni);
    if (second) {
        second->setPosition(middle);
        second->setVisible(false);
        holder->addChild(second, kSecondAniZ);
    }
    if (!first) {
        if (second) {
            second->setVisible(true);
            second->playLoop();
        }
        return;
    }
    first->setPosition(middle);
    holder->addChild(first, kFirstAniZ);
    // The first animation plays once; the second then takes its place and keeps playing.
    engine::RefPtr<qc::AnimationPlayer> keepFirst(first), keepSecond(second);
    first->playOnce([keepFirst, keepSecond] {
        keepFirst->setVisible(false);
        if (keepSecond) {
            keepSecond->setVisible(true);
            keepSecond->playLoop();
        }
    });
}

void UIFormTeach::pointAtLevel(GamePlayLayer* playLayer) {
    _playLayer = playLayer;
    hideSwap();
}

LevelController* UIFormTeach::controller() const { return _playLayer ? _playLayer->getLevelController() : nullptr; }

bool UIFormTeach::isTopTeachForm() {
    qc::UIBase* owner = getOwnerForm();
    return owner && qc::UIManager::getInstance()->getPopUpFormByName(kFormName) == owner;
}

void UIFormTeach::update(float) {
    LevelController* level = controller();
    if (_confirmed || !level) {
        if (_swap) hideSwap();
        return;
    }
    Board* board = level->getCurrentBoard();
    // Two steps of one level open two hints; only the one on top points, so the dimming is not
    // laid twice and the hint below chooses on the board as it is when its turn comes.
    if (!board || !isTopTeachForm()) {
        if (_swap) hideSwap();
        return;
    }
    if (!level->isSettled || level->levelOver || _forwarding) return;
    if (_swap && TeachSwapChoice::isAccepted(board, *_swap) &&
        board->getCandy(_swap->row1, _swap->col1) == _swapFirst.get() &&
        board->getCandy(_swap->row2, _swap->col2) == _swapSecond.get())
        return;
    if (auto chosen = TeachSwapChoice::choose(board)) showSwap(*chosen);
    else if (_swap) hideSwap();
}

void UIFormTeach::showSwap(const TeachSwap& swap) {
    hideSwap();
    Board* board = controller()->getCurrentBoard();
    _swap = swap;
    _swapFirst = board->getCandy(swap.row1, swap.col1);
    _swapSecond = board->getCandy(swap.row2, swap.col2);
    const engine::Rect a = cellRectInWorld(board, swap.row1, swap.col1);
    const engine::Rect b = cellRectInWorld(board, swap.row2, swap.col2);
    _spotWorld = unite(a, b);

    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 lo = convertToNodeSpace(_spotWorld.origin);
    const engine::Vec2 hi = convertToNodeSpace(engine::Vec2(_spotWorld.getMaxX(), _spotWorld.getMaxY()));
    auto* spot = engine::Node::create();
    spot->setName("spot");
    // Four dimmed bands around the framed cells, reaching well past the screen's edges.
    const float far = std::max(screen.width, screen.height) * 2.f;
    const engine::Color4B dim(0, 0, 0, kDimOpacity);
    const engine::Rect bands[4] = {
        {-far, -far, lo.x + far, 3.f * far},                // left
        {hi.x, -far, far, 3.f * far},                       // right
        {lo.x, -far, hi.x - lo.x, lo.y + far},              // below
        {lo.x, hi.y, hi.x - lo.x, far},                     // above
    };
    for (const engine::Rect& r : bands) {
        auto* band = engine::LayerColor::create(dim, r.size.width, r.size.height);
        band->setPosition(r.origin);
        spot->addChild(band, 0);
    }
    const engine::Vec2 centres[2] = {convertToNodeSpace(engine::Vec2(a.getMidX(), a.getMidY())),
                                     convertToNodeSpace(engine::Vec2(b.getMidX(), b.getMidY()))};
    for (const engine::Vec2& c : centres) {
        if (engine::Sprite* frame = engine::Sprite::create("img/ui/teach_cell.png")) {
            frame->setPosition(c);
            // The frame's picture is drawn for a cell at scale 1; the board is drawn smaller.
            frame->setScale(a.size.width / BoxSprite::CELL_SIZE);
            spot->addChild(frame, 1);
        }
    }
    if (engine::Sprite* hand = engine::Sprite::create("img/ui/teach_hand.png")) {
        hand->setAnchorPoint(engine::Vec2(22.f / 80.f, 1.f - 6.f / 96.f)); // the fingertip
        hand->setPosition(centres[0]);
        hand->setOpacity(0);
        auto* stroke = engine::Sequence::create(
            engine::Place::create(centres[0]), engine::FadeIn::create(kHandFadeSeconds),
            engine::MoveTo::create(kHandMoveSeconds, centres[1]), engine::DelayTime::create(kHandRestSeconds),
            engine::FadeOut::create(kHandFadeSeconds), engine::DelayTime::create(kHandRestSeconds));
        auto* forever = engine::RepeatForever::create(stroke);
        forever->setTag(kHandTag);
        hand->runAction(forever);
        // Over the bubble too: on the bottom row the hand reaches down over its edge.
        addChild(hand, kHandZ);
        _hand = hand;
    }
    addChild(spot, 1);
    _spot = spot;
}

void UIFormTeach::hideSwap() {
    _swap.reset();
    _swapFirst = nullptr;
    _swapSecond = nullptr;
    _spotWorld = engine::Rect();
    if (_spot) _spot->removeFromParent();
    _spot = nullptr;
    if (_hand) _hand->removeFromParent();
    _hand = nullptr;
}

engine::Vec2 UIFormTeach::keepInSpot(const engine::Vec2& world) const {
    // A finger that overshoots the second cell still swaps the two; it can never reach a third,
    // since every point the board sees lies in the framed pair and so does the path between two.
    const float inset = 1.f;
    return engine::Vec2(std::clamp(world.x, _spotWorld.getMinX() + inset, _spotWorld.getMaxX() - inset),
                        std::clamp(world.y, _spotWorld.getMinY() + inset, _spotWorld.getMaxY() - inset));
}

bool UIFormTeach::swapWasMade() const {
    LevelController* level = controller();
    if (!_swap || !level) return false;
    Board* board = level->getCurrentBoard();
    // An accepted swap exchanges the two pieces' cells at once; a refused one never changes them.
    return board && _swapFirst && _swapSecond && board->getCandy(_swap->row1, _swap->col1) == _swapSecond.get() &&
           board->getCandy(_swap->row2, _swap->col2) == _swapFirst.get();
}

void UIFormTeach::confirm() {
    if (_confirmed) return;
    _confirmed = true;
    _touchOn = false;
    _forwarding = false;
    if (_step >= 0) GuideManager::getInstance()->save(_step);
    hideSwap();
    // How the hint leaves is ours: it fades for a moment, then leaves the pop-up stack. It takes
    // no touch meanwhile, and the board behind has its touches back at once.
    if (qc::UIBase* owner = getOwnerForm()) owner->setPassesTouches(true);
    runAction(qc::UIFadeTree::create(kLeaveSeconds, 1.f, 0.f, qc::UIFadeTree::note(this)));
    engine::RefPtr<qc::UIBase> owner(getOwnerForm());
    runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveSeconds), engine::CallFunc::create([owner] {
                                            qc::UIManager* ui = qc::UIManager::getInstance();
                                            for (qc::UIBase* open : ui->getPopUpForms())
                                                if (open == owner.get()) {
                                                    // Only the top hint can be touched, so the
                                                    // newest of the name is this one.
                                                    ui->removePopUpFormByName(kFormName);
                                                    return;
                                                }
                                        })));
}

} // namespace quill
