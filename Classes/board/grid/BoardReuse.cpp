// Board: clearing a board for another position while it keeps the drawing of its cells, and the
// check that a board's play state is that of a fresh one.

#include <algorithm>

#include "board/grid/Board.h"
#include "board/matching/SwapGrid.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/IConvoyer.h"
#include "engine/base/Assert.h"

namespace {

// The layers that hold play's own nodes only: pieces, floors, covers, belt shadows.
constexpr int kPlayLayers[] = {Board::ZORDER_BOTTOM, Board::ZORDER_PIECE, Board::ZORDER_TOP};
// The layers where play's effects and the link markers of the cell drawing live side by side.
constexpr int kSharedLayers[] = {Board::ZORDER_EFFECT, Board::ZORDER_EFFECT_TOP};

} // namespace

bool Board::isPlayLayer(const engine::Node* node) const {
    for (int depth : kPlayLayers)
        if (node && _layers[depth] == node) return true;
    return false;
}

// Clearing asks this of every child of the board and its shared layers, so it puts the list in
// address order first; drawing only appends.
bool Board::isCellDrawing(const engine::Node* node) const {
    auto byAddress = [](const engine::RefPtr<engine::Node>& a, const engine::Node* b) { return a.get() < b; };
    if (!_cellDrawingSorted)
        return std::any_of(_cellDrawing.begin(), _cellDrawing.end(), [node](const auto& d) { return d.get() == node; });
    const auto at = std::lower_bound(_cellDrawing.begin(), _cellDrawing.end(), node, byAddress);
    return at != _cellDrawing.end() && at->get() == node;
}

void Board::noteCellDrawing(engine::Node* node) {
    _cellDrawing.emplace_back(node);
    _cellDrawingSorted = false;
    const int swept = sweptParent(node->getParent());
    if (swept >= 0) ++_drawingOnSwept[swept];
}

// 0 for the board, 1 and 2 for the shared layers, -1 for any other parent.
int Board::sweptParent(const engine::Node* parent) const {
    if (!parent) return -1;
    if (parent == this) return 0;
    for (int i = 0; i < 2; ++i)
        if (_layers[kSharedLayers[i]] == parent) return i + 1;
    return -1;
}

size_t Board::layersOn(const engine::Node* parent) const {
    size_t count = 0;
    for (const engine::Node* layer : _layers)
        if (layer && layer->getParent() == parent) ++count;
    return count;
}

void Board::clearForReuse() {
    ENGINE_ASSERT(!_trialFirst, "a board cleared during a trial exchange of the swap test");
    if (!_cellDrawingSorted) {
        std::sort(_cellDrawing.begin(), _cellDrawing.end(),
                  [](const engine::RefPtr<engine::Node>& a, const engine::RefPtr<engine::Node>& b) { return a.get() < b.get(); });
        _cellDrawingSorted = true;
    }
    // Whatever still runs on the board and its layers stops. The board stays where it is (the
    // caller may keep it in the scene for the next position). Only what leaves is cleaned up, each
    // node once, as it goes: the cell drawing runs nothing, and walking its 200-odd nodes for every
    // position would cost more than the rest of the clearing.
    stopAllActions();
    unscheduleAllCallbacks();
    for (engine::Node* layer : _layers)
        if (layer) {
            layer->stopAllActions();
            layer->unscheduleAllCallbacks();
        }

    // The collections first, so that nothing a leaving piece sets off finds it filed here.
    for (SpriteList& layer : _sprites) {
        const SpriteList leaving = std::move(layer);
        layer.clear();
        for (const auto& sprite : leaving) {
            sprite->_filing = Filing();
            // Those in the play layers leave with the layers' children below, in one sweep.
            if (!isPlayLayer(sprite->getParent())) sprite->removeFromParentAndCleanup(true);
        }
    }
    const SpriteList dying = std::move(_pendingRemoval);
    _pendingRemoval.clear();
    for (const auto& sprite : dying) sprite->removeFromParentAndCleanup(true);

    for (int depth : kPlayLayers)
        if (_layers[depth]) _layers[depth]->removeAllChildrenWithCleanup(true);
    // Every child of a swept parent is a layer, listed drawing or play's: when there are no more
    // children than layers and drawing, play left nothing there (most positions leave nothing).
    auto removeAllButDrawing = [this](engine::Node* parent) {
        const int swept = sweptParent(parent);
        if (swept >= 0 && parent->getChildrenCount() == layersOn(parent) + _drawingOnSwept[swept]) return;
        const std::vector<engine::Node*> children = parent->getChildren();
        for (engine::Node* child : children) {
            const bool isLayer = std::find(std::begin(_layers), std::end(_layers), child) != std::end(_layers);
            if (!isLayer && !isCellDrawing(child)) child->removeFromParentAndCleanup(true);
        }
    };
    for (int depth : kSharedLayers)
        if (_layers[depth]) removeAllButDrawing(_layers[depth]);
    removeAllButDrawing(this); // effects laid on the board itself (flashes, stars, particles)

    for (auto& layer : _cellIndex)
        for (CellSlots& list : layer) list.clear();
    for (auto& layer : _cellFirst) layer.fill(nullptr);
    allPieceCellsEmpty();
    _piecesInState.fill(0);
    _awaitingLanding = 0;
    _crowdedCells = 0;
    _offGridPieces = 0;
    // Versions only grow (the controllers compare them); the kept swap picture is of the last
    // position, and the moved version makes it be taken again before it answers.
    ++_version;
    _nextSeq = 0;
    _pendingSpecials = 0;
    _trialFirst = _trialSecond = nullptr;
    _trialQuick = false;
    _lastSwapFirst = nullptr;
    _lastSwapSecond = nullptr;
    _moveMade = false;
    _hasChangeColorBalls = false;
    _rockBroken = false;
    _iceBroken = false;
    _levelControl = nullptr;
    interactionController = nullptr;
    onPropEffect = nullptr;
    isPlayable = false;
    isBusy = false;
    touchEnabled = false;
    deadShuffleCount = 0;
    voidCellCount = 0;
    workGroup.clear();
    infectionList.clear();
    conveyorList.clear();
    signposts.clear();
    for (auto& row : bgFlags) row.fill(false);
    ENGINE_ASSERT(clearOfPlay(false), "a board cleared for reuse still holds play state");
}

bool Board::clearOfPlay(bool walkDrawing) const {
    for (const SpriteList& layer : _sprites)
        if (!layer.empty()) return false;
    for (const auto& layer : _cellIndex)
        for (const CellSlots& list : layer)
            if (list.size() != 0) return false;
    for (const auto& layer : _cellFirst)
        for (const BoxSprite* first : layer)
            if (first) return false;
    for (int i = 0; i < BoardGrid::kCellCount; ++i)
        if (nextEmptyPieceCell(i) != i) return false; // every cell empty in the tally as well
    for (int count : _piecesInState)
        if (count != 0) return false;
    if (_awaitingLanding != 0) return false;
    if (_crowdedCells != 0 || _offGridPieces != 0 || _nextSeq != 0 || _pendingSpecials != 0) return false;
    if (_swapGrid && _swapGrid->isCurrent()) return false;
    if (!_pendingRemoval.empty() || _trialFirst || _trialSecond || _lastSwapFirst || _lastSwapSecond) return false;
    if (_moveMade || _hasChangeColorBalls || _rockBroken || _iceBroken) return false;
    if (_levelControl || interactionController || onPropEffect) return false;
    if (isPlayable || isBusy || touchEnabled || deadShuffleCount != 0 || voidCellCount != 0) return false;
    if (!workGroup.empty() || !infectionList.empty() || !conveyorList.empty() || !signposts.empty()) return false;
    for (const auto& row : bgFlags)
        for (bool flag : row)
            if (flag) return false;
    if (getNumberOfRunningActions() != 0) return false;
    // Nothing of play's on the board or its layers: only the layers and the cell drawing. The
    // drawing is counted where it stands now, so the tally clearing goes by is checked as well.
    size_t drawingOn[3] = {_drawingOnSwept[0], _drawingOnSwept[1], _drawingOnSwept[2]};
    if (walkDrawing) {
        std::fill(std::begin(drawingOn), std::end(drawingOn), 0);
        for (const auto& drawn : _cellDrawing) {
            if (drawn->getNumberOfRunningActions() != 0) return false;
            const int swept = sweptParent(drawn->getParent());
            if (swept >= 0) ++drawingOn[swept];
        }
        for (int i = 0; i < 3; ++i)
            if (drawingOn[i] != _drawingOnSwept[i]) return false;
    }
    for (int depth : kPlayLayers)
        if (_layers[depth] && _layers[depth]->getChildrenCount() != 0) return false;
    // Children are distinct, and the layers and drawing counted are children: equal counts leave
    // room for nothing else.
    auto onlyDrawing = [this, &drawingOn](const engine::Node* parent) {
        return parent->getChildrenCount() == layersOn(parent) + drawingOn[sweptParent(parent)];
    };
    for (int depth : kSharedLayers)
        if (_layers[depth] && !onlyDrawing(_layers[depth])) return false;
    return onlyDrawing(this);
}
