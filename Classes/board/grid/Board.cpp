// Board: cells, the three piece collections with their per-cell index, the factories and the
// set-up of a board when play starts (backgrounds, pieces, exit markers, rim, cover tiles,
// signposts, link markers).

#include "board/grid/Board.h"

#include <algorithm>

#include "board/grid/Level.h"
#include "board/grid/LevelControl.h"
#include "board/matching/SwapGrid.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/IConvoyer.h"
#include "board/pieces/PieceFactory.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/base/Assert.h"
#include "quillCore/Math.h"

using BoardGrid::cellCenterX;
using BoardGrid::cellCenterY;
using BoardGrid::kCellCount;
using BoardGrid::kCellScale;
using BoardGrid::kCols;
using BoardGrid::kRows;

namespace {

engine::Vec2 centerOf(int row, int col) { return {cellCenterX(col), cellCenterY(row)}; }

bool sameTransform(const engine::AffineTransform& x, const engine::AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Offsets of a side or corner, 38 units from the centre (half a cell).
engine::Vec2 pushToward(int location, float distance) {
    int dr = 0, dc = 0;
    BoardGrid::locationOffset(location, &dr, &dc);
    return {dc * distance, dr * distance};
}

// Rotation of a link marker by its cell's flow: the picture points down for ordinary gravity.
float linkRotation(int flow) {
    switch (flow) {
    case FLOW_UP: return 180.f;
    case FLOW_LEFT: return 90.f;
    case FLOW_RIGHT: return 270.f;
    default: return 0.f;
    }
}

} // namespace

Board::Board() {
    for (auto& rowCells : cells)
        for (CellInfo& cell : rowCells) cell.reportChangesTo(&_version);
}

Board::~Board() {
    // Sprites can outlive the board (an action or a flight still holds them): they report to it
    // no more.
    for (auto& layer : _sprites)
        for (auto& s : layer) s->_filing.holder = nullptr;
}

Board* Board::create() {
    Board* board = new Board();
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool Board::init() {
    if (!engine::Layer::init()) return false;
    // Default cells (slot 1, all numbers 0, no flags, no links) until the level file fills them.
    for (auto& rowCells : cells)
        for (CellInfo& cell : rowCells) cell = CellInfo();
    return true;
}

// --- cells ---

bool Board::hasWallBetween(int row1, int col1, int row2, int col2) const {
    const CellInfo* a = getCellInfo(row1, col1);
    const CellInfo* b = getCellInfo(row2, col2);
    if (!a || !b) return false;
    int side = -1;
    if (row2 == row1 + 1 && col2 == col1) side = Up;
    else if (row2 == row1 - 1 && col2 == col1) side = Down;
    else if (row2 == row1 && col2 == col1 - 1) side = Left;
    else if (row2 == row1 && col2 == col1 + 1) side = Right;
    if (side < 0) return false;
    return a->isHaveStick(side) || b->isHaveStick(BoardGrid::oppositeSide(side));
}

bool Board::isOpenNeighbour(int row, int col) const {
    const CellInfo* cell = getCellInfo(row, col);
    return !cell || cell->isVoid;
}

// --- collections and the per-cell index ---
//
// Each layer keeps, per cell, the sprites filed there in collection order (by sequence number).
// A lookup answers the first of them that still stands in the cell. Sprites join a collection
// only at its end, so sequence order is collection order.

void Board::fileSprite(BoxSprite* sprite) {
    Filing& filing = sprite->_filing;
    filing.row = sprite->row;
    filing.col = sprite->col;
    if (!inBoard(filing.row, filing.col)) {
        if (filing.layer == LAYER_PIECE) ++_offGridPieces;
        return;
    }
    const int index = BoardGrid::cellIndex(filing.row, filing.col);
    CellSlots& list = _cellIndex[filing.layer][index];
    list.insert(CellSlots::Slot{filing.seq, sprite});
    if (filing.layer == LAYER_PIECE && list.size() == 2) ++_crowdedCells;
    noteFirst(filing.layer, index, list.front());
}

void Board::unfileSprite(BoxSprite* sprite) {
    const Filing& filing = sprite->_filing;
    if (!inBoard(filing.row, filing.col)) {
        if (filing.layer == LAYER_PIECE) --_offGridPieces;
        return;
    }
    const int index = BoardGrid::cellIndex(filing.row, filing.col);
    CellSlots& list = _cellIndex[filing.layer][index];
    const bool wasCrowded = list.size() >= 2;
    list.erase(sprite);
    if (filing.layer == LAYER_PIECE && wasCrowded && list.size() < 2) --_crowdedCells;
    noteFirst(filing.layer, index, list.front());
}

void Board::countMotion(int state, int delta) {
    const int bucket = state >= 0 && state < kMotionStates ? state : kMotionStates;
    _piecesInState[static_cast<size_t>(bucket)] += delta;
}

void Board::onPieceKindChanged(BoxSprite* sprite) {
    if (Board* holder = sprite->_filing.holder) ++holder->_version;
}

void Board::onPieceMotionChanged(BoxSprite* sprite, int before, int after) {
    Board* holder = sprite->_filing.holder;
    if (!holder) return;
    ++holder->_version;
    if (sprite->_filing.layer != LAYER_PIECE) return;
    holder->countMotion(before, -1);
    holder->countMotion(after, +1);
    if (sprite->pathRunCount > 0) holder->_awaitingLanding += (after == 0) - (before == 0);
}

void Board::onPiecePathRunChanged(BoxSprite* sprite, int before, int after) {
    Board* holder = sprite->_filing.holder;
    if (!holder || sprite->_filing.layer != LAYER_PIECE || sprite->moveState != 0) return;
    holder->_awaitingLanding += (after > 0) - (before > 0);
}

void pieceKindChanged(BoxSprite* piece, CandyAndTargetID, CandyAndTargetID) { Board::onPieceKindChanged(piece); }
void pieceMotionChanged(BoxSprite* piece, int before, int after) { Board::onPieceMotionChanged(piece, before, after); }
void piecePathRunChanged(BoxSprite* piece, int before, int after) { Board::onPiecePathRunChanged(piece, before, after); }

void Board::addSprite(int layer, BoxSprite* sprite) {
    ENGINE_ASSERT(!sprite->_filing.holder, "a sprite joins a board's collections while another holds it");
    _sprites[layer].emplace_back(sprite);
    Filing& filing = sprite->_filing;
    filing.holder = this;
    filing.layer = layer;
    filing.seq = _nextSeq++;
    fileSprite(sprite);
    if (layer == LAYER_PIECE) {
        countMotion(sprite->moveState, +1);
        if (awaitsLanding(sprite)) ++_awaitingLanding;
    }
    ++_version;
}

void Board::onSpriteMoved(BoxSprite* sprite) {
    ENGINE_ASSERT(!_trialFirst, "a sprite moved during a trial exchange of the swap test");
    const Filing& filing = sprite->_filing;
    if (filing.holder != this) return;
    if (filing.row == sprite->row && filing.col == sprite->col) return;
    unfileSprite(sprite);
    fileSprite(sprite);
    ++_version;
}

void Board::exchangeForLineTest(BoxSprite* a, BoxSprite* b) {
    const bool goingBack = _trialFirst != nullptr;
    ENGINE_ASSERT(!goingBack || (a == _trialFirst && b == _trialSecond) || (a == _trialSecond && b == _trialFirst),
                  "a trial exchange is undone with another pair than it was made with");
    const bool inGrid = inBoard(a->row, a->col) && inBoard(b->row, b->col);
    const int ia = inGrid ? BoardGrid::cellIndex(a->row, a->col) : 0;
    const int ib = inGrid ? BoardGrid::cellIndex(b->row, b->col) : 0;
    auto& first = _cellFirst[LAYER_PIECE];
    const auto& lists = _cellIndex[LAYER_PIECE];
    // Going out, the quick way needs each piece to be the one sprite filed in its cell; coming
    // back takes the way the exchange went.
    const bool quick = goingBack ? _trialQuick
                                 : inGrid && ia != ib && lists[ia].size() == 1 && lists[ib].size() == 1 &&
                                       first[ia] == a && first[ib] == b;
    std::swap(a->row, b->row);
    std::swap(a->col, b->col);
    if (goingBack) {
        _trialFirst = _trialSecond = nullptr;
    } else {
        _trialFirst = a;
        _trialSecond = b;
        _trialQuick = quick;
    }
    if (quick) {
        // A lookup of either cell answers the piece that now stands there; the lists and entries
        // keep the real filing, which the trade back makes true again.
        std::swap(first[ia], first[ib]);
        return;
    }
    // Re-filed as a move; with the trial mark cleared for the two calls so that they may.
    BoxSprite* const keepFirst = _trialFirst;
    _trialFirst = nullptr;
    onSpriteMoved(a);
    onSpriteMoved(b);
    _trialFirst = keepFirst;
}

SwapGrid& Board::swapGrid() {
    if (!_swapGrid) _swapGrid = std::make_unique<SwapGrid>(*this);
    else if (!_swapGrid->isCurrent()) _swapGrid->retake();
    return *_swapGrid;
}

bool Board::removeFromCollections(BoxSprite* sprite) {
    Filing& filing = sprite->_filing;
    if (filing.holder != this) return false;
    const int layer = filing.layer;
    // Sprites only ever join a collection at its end, each with the next sequence number: the
    // list is in sequence order, and the sprite is found by its number (while it still has it).
    SpriteList& list = _sprites[layer];
    const auto at = std::lower_bound(list.begin(), list.end(), filing.seq,
                                     [](const engine::RefPtr<BoxSprite>& held, unsigned long seq) { return held->_filing.seq < seq; });
    ENGINE_ASSERT(at != list.end() && at->get() == sprite, "a filed sprite is missing from its collection");
    unfileSprite(sprite);
    if (layer == LAYER_PIECE) {
        countMotion(sprite->moveState, -1);
        if (awaitsLanding(sprite)) --_awaitingLanding;
    }
    filing = Filing();
    ++_version;
    if (at != list.end() && at->get() == sprite) list.erase(at); // may release the last collection hold; the scene graph usually has another
    return true;
}

bool Board::containsSprite(const BoxSprite* sprite) const { return sprite->_filing.holder == this; }

void Board::rebuildIndex() {
    for (auto& layer : _cellIndex)
        for (auto& list : layer) list.clear();
    for (auto& layer : _cellFirst) layer.fill(nullptr);
    allPieceCellsEmpty();
    _crowdedCells = 0;
    _offGridPieces = 0;
    for (int layer = 0; layer < 3; ++layer)
        for (auto& s : _sprites[layer]) fileSprite(s.get());
    ++_version;
}

BoxSprite* Board::lookupStale(int layer, int row, int col) {
    // A sprite moved without onSpriteMoved. The release build re-files everything once and
    // answers again; in development that is a fault in whoever moved it.
    ENGINE_ASSERT(false, "a sprite changed its cell without Board::onSpriteMoved");
    rebuildIndex();
    for (const CellSlots::Slot& slot : _cellIndex[layer][BoardGrid::cellIndex(row, col)])
        if (slot.sprite->row == row && slot.sprite->col == col) return slot.sprite;
    return nullptr;
}

bool Board::isConvoyerBottom(int row, int col) {
    BoxSprite* bottom = getBottom(row, col);
    return bottom && CandyKind::isConveyor(bottom->kind);
}

int Board::getBoardState() {
    // While every piece of the collection stands alone in a grid cell, the pieces the 81 cell
    // lookups find are exactly the collection: the tally answers. Otherwise cell by cell.
    if (_crowdedCells != 0 || _offGridPieces != 0 || _piecesInState[kMotionStates] != 0) return getBoardStateByScan();
    int state = 0;
    for (int s = kMotionStates - 1; s > 0; --s)
        if (_piecesInState[static_cast<size_t>(s)] > 0) {
            state = s;
            break;
        }
    // A special still to appear counts as its creation piece would: becoming a special (2).
    if (_pendingSpecials > 0) state = std::max(state, 2);
    return state;
}

int Board::getBoardStateByScan() {
    // Cell by cell, as the rule reads: what stands in each of the 81 cells (a piece on its way to
    // another board, filed outside the grid, does not count).
    int state = 0;
    const auto& first = _cellFirst[LAYER_PIECE];
    for (int row = 0, i = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col, ++i) {
            BoxSprite* piece = first[i];
            if (!piece) continue;
            if (piece->row != row || piece->col != col) piece = lookupStale(LAYER_PIECE, row, col);
            if (piece && piece->moveState > state) state = piece->moveState;
        }
    if (_pendingSpecials > 0) state = std::max(state, 2);
    return state;
}

bool Board::motionTallyHolds() const {
    std::array<int, kMotionStates + 1> counts{};
    int crowded = 0, offGrid = 0, awaiting = 0;
    for (const auto& held : _sprites[LAYER_PIECE]) {
        const int state = held->moveState;
        ++counts[static_cast<size_t>(state >= 0 && state < kMotionStates ? state : kMotionStates)];
        if (!inBoard(held->_filing.row, held->_filing.col)) ++offGrid;
        if (awaitsLanding(held.get())) ++awaiting;
    }
    for (const CellSlots& list : _cellIndex[LAYER_PIECE]) crowded += list.size() >= 2 ? 1 : 0;
    // The empty-cell bits say what the index's first entries say.
    for (int i = 0; i < kCellCount; ++i)
        if ((nextEmptyPieceCell(i) == i) != (_cellFirst[LAYER_PIECE][static_cast<size_t>(i)] == nullptr)) return false;
    return counts == _piecesInState && crowded == _crowdedCells && offGrid == _offGridPieces &&
           awaiting == _awaitingLanding;
}

uint64_t Board::contentFingerprint() const {
    // Each sprite of the three collections (identity, kind, cell, motion) in collection order and
    // each cell's layers. The just-moved marks are left out: they only matter once a line is
    // found, and a piece that walked has changed cell.
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t h = 1469598103934665603ull;
    for (const SpriteList& layer : _sprites)
        for (const auto& held : layer) {
            const BoxSprite* p = held.get();
            h = (h ^ reinterpret_cast<uintptr_t>(p)) * kPrime;
            const uint64_t packed = (static_cast<uint64_t>(static_cast<uint32_t>(p->kind.get())) << 32) ^
                                    (static_cast<uint64_t>(p->row & 0xff) << 24) ^
                                    (static_cast<uint64_t>(p->col & 0xff) << 16) ^
                                    static_cast<uint64_t>(p->moveState & 0xffff);
            h = (h ^ packed) * kPrime;
        }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const CellInfo& cell = cells[r][c];
            h = (h ^ ((static_cast<uint64_t>(static_cast<uint32_t>(cell.topId)) << 32) ^
                      static_cast<uint32_t>(cell.bottomId))) *
                kPrime;
        }
    return h;
}

int Board::checkSlideDirection(BoxSprite* a, BoxSprite* b) {
    if (!a || !b) return -1;
    if (a->row == b->row) return a->col < b->col ? SLIDE_RIGHT : SLIDE_LEFT;
    if (a->col == b->col) return a->row < b->row ? SLIDE_UP : SLIDE_DOWN;
    return -1;
}

void Board::adoptPiece(BoxSprite* piece) {
    if (!piece) return;
    engine::RefPtr<BoxSprite> hold(piece);
    if (piece->board && piece->board != this) piece->board->removeFromCollections(piece);
    else if (piece->board == this) removeFromCollections(piece);
    // Actions keep running: the walk that brought the piece here continues on this board.
    if (piece->getParent()) piece->removeFromParentAndCleanup(false);
    addSprite(LAYER_PIECE, piece);
    getLayer(ZORDER_PIECE)->addChild(piece);
    piece->board = this;
}

void Board::addPendingRemoval(BoxSprite* sprite) {
    if (sprite) _pendingRemoval.emplace_back(sprite);
}

void Board::removePendingRemoval(BoxSprite* sprite) {
    for (auto it = _pendingRemoval.begin(); it != _pendingRemoval.end(); ++it)
        if (it->get() == sprite) {
            _pendingRemoval.erase(it);
            return;
        }
}

// --- drawing layers ---

void Board::ensureLayers() {
    // Created in the order the layers were first laid out; the depth alone decides the drawing order.
    static const int kOrder[] = {ZORDER_BOTTOM, ZORDER_PIECE, ZORDER_TOP, ZORDER_EXIT,
                                 ZORDER_EFFECT, ZORDER_BG_COVER, ZORDER_RIM, ZORDER_EFFECT_TOP};
    for (int depth : kOrder) {
        if (_layers[depth]) continue;
        engine::Layer* layer = engine::Layer::create();
        layer->setContentSize(engine::Size(kCols * BoardGrid::kCellSize, kRows * BoardGrid::kCellSize));
        addChild(layer, depth);
        _layers[depth] = layer;
    }
}

engine::Node* Board::getLayer(int order) {
    if (order < ZORDER_EXIT || order > ZORDER_EFFECT_TOP) return nullptr;
    // Every piece made asks for its layer: once they stand, no walk over all eight.
    if (engine::Node* made = _layers[order]) return made;
    ensureLayers();
    return _layers[order];
}

void Board::addToLayerWithPos(engine::Node* node, int row, int col, BoardZOrder order) {
    const CellInfo* cell = getCellInfo(row, col);
    if (!node || !cell || cell->isVoid) return;
    if (order == ZORDER_TOP || order == ZORDER_EFFECT) getLayer(order)->addChild(node);
    node->setPosition(centerOf(row, col));
}

// --- factories ---

BoxSprite* Board::createBoxSprite(CandyAndTargetID kind) { return createBoxSprite(kind, -1, -1); }

// A cell outside the grid (-1, -1) leaves the piece where a new one stands (row 0, column 0, its
// node where it was made) for the caller to place.
BoxSprite* Board::createBoxSprite(CandyAndTargetID kind, int row, int col) {
    if (kind == RANDOM_COLOR) {
        // A board outside a level (tests, tools) draws evenly from the six colours.
        kind = level ? level->getRandNormalColorId() : static_cast<CandyAndTargetID>(Math::random(1, 7));
    }
    BoxSprite* piece = PieceFactory::createMiddle(kind);
    if (!piece) return nullptr;
    piece->board = this;
    if (inBoard(row, col)) {
        piece->row = row;
        piece->col = col;
        piece->setPosition(BoxSprite::cellCenter(row, col));
    }
    addSprite(LAYER_PIECE, piece);
    getLayer(ZORDER_PIECE)->addChild(piece);
    if (CandyKind::isChangeColor(kind)) _hasChangeColorBalls = true;
    if (kind == INFECTION_BLOCK) infectionList.emplace_back(piece);
    return piece;
}

namespace {
void creditGoldenFloor(LevelControl* control) {
    if (!control) return;
    control->onCandyAcquired(GOLDEN_FLOOR);
    control->updateTargetInfo();
}
} // namespace

BoxSprite* Board::createBottomSprite(CandyAndTargetID kind) {
    if (!PieceFactory::isBottomKind(kind)) return nullptr;
    if (kind == GOLDEN_FLOOR) creditGoldenFloor(_levelControl);
    BoxSprite* piece = PieceFactory::createBottom(kind);
    if (!piece) return nullptr;
    piece->board = this;
    addSprite(LAYER_BOTTOM, piece);
    getLayer(ZORDER_BOTTOM)->addChild(piece);
    if (auto* conveyor = dynamic_cast<IConvoyer*>(piece)) conveyorList.emplace_back(conveyor);
    return piece;
}

BoxSprite* Board::createTopSprite(CandyAndTargetID kind) {
    BoxSprite* piece = PieceFactory::createTop(kind);
    if (!piece) return nullptr;
    piece->board = this;
    addSprite(LAYER_TOP, piece);
    getLayer(ZORDER_TOP)->addChild(piece);
    return piece;
}

BoxSprite* Board::createAllTargetCopySprite(CandyAndTargetID kind) {
    if (kind == INFECTION_BLOCK || kind == INFECTION_SON) return nullptr;
    if (kind == RANDOM_COLOR)
        kind = level ? level->getRandNormalColorId() : static_cast<CandyAndTargetID>(Math::random(1, 7));
    if (PieceFactory::isMiddleKind(kind)) return PieceFactory::createMiddle(kind);
    const bool bottomCopy = CandyKind::isBoardBox(kind) || kind == ICE || kind == GOLDEN_FLOOR;
    if (bottomCopy) {
        if (kind == GOLDEN_FLOOR) creditGoldenFloor(_levelControl);
        return PieceFactory::createBottom(kind);
    }
    if (CandyKind::isTBox(kind) || kind == MASK) return PieceFactory::createTop(kind);
    return nullptr;
}

// --- setting up ---

void Board::initBoard(LevelControl* control, InteractionController* interactionCtl) {
    _levelControl = control;
    interactionController = interactionCtl;
    ensureLayers();

    // A board cleared for reuse keeps the drawing of its cells: only the pieces are laid again.
    const bool drawCells = !_cellsDrawn;
    voidCellCount = 0;
    bool parity = true; // runs on across rows: with nine columns this gives a checkerboard
    for (int i = 0; i < kCellCount; ++i, parity = !parity) {
        const int row = i / kCols;
        const int col = i % kCols;
        CellInfo& cell = cells[row][col];
        if (cell.isVoid) {
            ++voidCellCount;
        } else {
            engine::Sprite* bg = drawCells ? engine::Sprite::create(parity ? "img/B1.png" : "img/B2.png") : nullptr;
            if (bg) {
                bg->setScale(kCellScale);
                bg->setPosition(centerOf(row, col));
                addChild(bg, ZORDER_CELL_BG);
                noteCellDrawing(bg);
            }
            if (cell.pieceId > 0) createBoxSprite(static_cast<CandyAndTargetID>(cell.pieceId), row, col);
            if (cell.bottomId > 0)
                if (BoxSprite* s = createBottomSprite(static_cast<CandyAndTargetID>(cell.bottomId))) {
                    s->setPos(row, col);
                    onSpriteMoved(s);
                }
            if (cell.topId > 0)
                if (BoxSprite* s = createTopSprite(static_cast<CandyAndTargetID>(cell.topId))) {
                    s->setPos(row, col);
                    onSpriteMoved(s);
                }
            if (cell.linkFrom && drawCells) drawLinkMarkers(cell);
        }
        if (cell.isTreasureExit && drawCells) {
            if (engine::Sprite* mark = engine::Sprite::create("img/blocks.png")) {
                mark->setScale(kCellScale);
                mark->setPosition(centerOf(row, col));
                getLayer(ZORDER_EXIT)->addChild(mark);
            }
        }
    }
    isPlayable = (kCellCount - voidCellCount) > 2;

    if (drawCells) drawRim();
    _cellsDrawn = true;
    drawConveyorRim();
    initConvoyersData();
    _lastSwapFirst = nullptr;
    _lastSwapSecond = nullptr;
    touchEnabled = true;
    for (auto& r : bgFlags) r.fill(false);
}

void Board::drawRimPiece(const char* picture, int row, int col, int side, float rotation) {
    engine::Sprite* piece = engine::Sprite::create(picture);
    if (!piece) return;
    piece->setScale(kCellScale);
    piece->setPosition(centerOf(row, col) + pushToward(side, BoardGrid::kCellSize / 2));
    piece->setRotation(rotation);
    getLayer(ZORDER_RIM)->addChild(piece);
}

void Board::drawRim() {
    // Edge strips turn with their side; the picture is drawn for the top edge.
    static const float kStripRotation[4] = {0.f, 180.f, 270.f, 90.f}; // Up, Down, Left, Right
    struct Corner {
        int location, sideA, sideB;
        float outer, inner;
    };
    static const Corner kCorners[4] = {
        {UpLeft, Up, Left, 0.f, 90.f},
        {UpRight, Up, Right, 90.f, 180.f},
        {DownLeft, Down, Left, 270.f, 0.f},
        {DownRight, Down, Right, 180.f, 270.f},
    };
    auto open = [this](int row, int col, int location) {
        int dr = 0, dc = 0;
        BoardGrid::locationOffset(location, &dr, &dc);
        return isOpenNeighbour(row + dr, col + dc);
    };
    for (int i = 0; i < kCellCount; ++i) {
        const int row = i / kCols;
        const int col = i % kCols;
        if (!cells[row][col].isVoid) {
            for (int side = Up; side <= Right; ++side)
                if (open(row, col, side)) drawRimPiece("img/100_10.png", row, col, side, kStripRotation[side]);
            for (const Corner& k : kCorners)
                if (open(row, col, k.sideA) && open(row, col, k.sideB) && open(row, col, k.location))
                    drawRimPiece("img/10_10_1.png", row, col, k.location, k.outer);
        } else {
            for (const Corner& k : kCorners)
                if (!open(row, col, k.sideA) && !open(row, col, k.sideB))
                    drawRimPiece("img/10_10_2.png", row, col, k.location, k.inner);
        }
    }
}

void Board::drawLinkMarkers(const CellInfo& target) {
    const CellInfo* source = target.linkFrom;
    if (!source) return;
    // FIXME: the particle groups "get_out"/"get_in" and the element animations 231/230 come from
    // the framework's particle and animation players; until they exist the markers are plain
    // nodes carrying those names, at the place and turn the effects will take.
    // Each marker is listed as cell drawing by the board whose layer holds it.
    auto place = [](Board* owner, engine::Node* parent, const CellInfo& cell, int side, const char* name, int element) {
        if (!parent) return;
        engine::Node* marker = engine::Node::create();
        marker->setName(name);
        marker->setTag(element);
        marker->setPosition(centerOf(cell.row, cell.col) + pushToward(side, 30.f));
        marker->setRotation(linkRotation(cell.flowDirection));
        parent->addChild(marker);
        owner->noteCellDrawing(marker);
    };
    // Pieces enter the target through the side opposite its flow and leave the source through
    // the side its flow points at.
    const int entry = BoardGrid::oppositeSide(BoardGrid::flowExitSide(target.flowDirection));
    place(this, getLayer(ZORDER_EFFECT), target, entry, "get_out", 231);
    Board* sourceBoard = (level ? level->getBoard(source->boardSlot) : nullptr);
    if (!sourceBoard) sourceBoard = this;
    place(sourceBoard, sourceBoard->getLayer(ZORDER_EFFECT_TOP), *source, BoardGrid::flowExitSide(source->flowDirection), "get_in",
          230);
}

void Board::drawBGCoverImage() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::AffineTransform place = getNodeToWorldTransform();
    // Tiles already cut for this very place and window are the tiles this would cut (a board
    // reused for another position is drawn where it was).
    if (!_coverTiles.empty() && sameTransform(place, _coverTransform) && win.width == _coverWindow.width &&
        win.height == _coverWindow.height)
        return;
    clearBGCoverImage();
    _coverTransform = place;
    _coverWindow = win;
    const std::string picture = "img/gamebg.jpg";
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
    // The picture covers the whole window; a tile shows the part of it that lies under the tile.
    const float sx = (texture && win.width > 0) ? texture->getPixelsWide() / win.width : 1.f;
    const float sy = (texture && win.height > 0) ? texture->getPixelsHigh() / win.height : 1.f;
    const float half = BoardGrid::kCellSize / 2;
    auto lay = [&](float x, float y) {
        const engine::Vec2 world = convertToWorldSpace(engine::Vec2(x, y));
        const engine::Rect rect((world.x - half) * sx, (win.height - world.y - half) * sy, BoardGrid::kCellSize * sx,
                                BoardGrid::kCellSize * sy);
        engine::Sprite* tile = engine::Sprite::create(picture, rect);
        if (!tile) return;
        tile->setScale(sx > 0 ? 1.f / sx : 1.f, sy > 0 ? 1.f / sy : 1.f);
        tile->setPosition(x, y);
        getLayer(ZORDER_BG_COVER)->addChild(tile);
        _coverTiles.push_back(tile);
    };
    const float below = -half, above = kRows * BoardGrid::kCellSize + half;
    const float left = -half, right = kCols * BoardGrid::kCellSize + half;
    for (int c = 0; c < kCols; ++c) lay(cellCenterX(c), below);
    for (int c = 0; c < kCols; ++c) lay(cellCenterX(c), above);
    for (int r = 0; r < kRows; ++r) lay(left, cellCenterY(r));
    for (int r = 0; r < kRows; ++r) lay(right, cellCenterY(r));
    for (int i = 0; i < kCellCount; ++i)
        if (cells[i / kCols][i % kCols].isVoid) lay(cellCenterX(i % kCols), cellCenterY(i / kCols));
}

void Board::clearBGCoverImage() {
    for (engine::Node* tile : _coverTiles) tile->removeFromParent();
    _coverTiles.clear();
}

void Board::initSignpost() {
    signposts.clear();
    for (int i = 0; i < kCellCount; ++i) {
        CellInfo* cell = &cells[i / kCols][i % kCols];
        if (!cell->isSpawner) continue;
        std::vector<CellInfo*> chain{cell};
        bool seen[kCellCount] = {};
        seen[i] = true;
        // A loop of flows, or a cell without a flow code, would keep the walk going for ever:
        // it stops at a cell already in the chain and at a cell without flow.
        for (;;) {
            int dr = 0, dc = 0;
            if (!BoardGrid::flowOffset(cell->flowDirection, &dr, &dc)) break;
            const int r = cell->row + dr, c = cell->col + dc;
            CellInfo* next = getCellInfo(r, c);
            if (!next || next->isVoid || seen[BoardGrid::cellIndex(r, c)]) break;
            seen[BoardGrid::cellIndex(r, c)] = true;
            chain.push_back(next);
            cell = next;
        }
        signposts.push_back(std::move(chain));
    }
}

void Board::drawSignpost() {
    for (const auto& chain : signposts) {
        for (size_t k = 1; k <= chain.size(); ++k) {
            const CellInfo* cell = chain[k - 1];
            const int row = cell->row, col = cell->col, flow = cell->flowDirection;
            engine::Vec2 nudge;
            switch (flow) {
            case FLOW_LEFT: nudge = {10.f, 0.f}; break;
            case FLOW_RIGHT: nudge = {-10.f, 0.f}; break;
            case FLOW_UP: nudge = {0.f, 10.f}; break;
            case FLOW_DOWN: nudge = {0.f, -10.f}; break;
            default: break;
            }
            auto fire = engine::CallFunc::create([this, row, col, nudge]() {
                BoxSprite* piece = getCandy(row, col);
                if (!piece || !piece->isMovable()) return;
                piece->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::MoveBy::create(0.2f, nudge)),
                                                          engine::EaseSineIn::create(engine::MoveBy::create(0.2f, -nudge))));
            });
            runAction(engine::Sequence::create(engine::DelayTime::create(1.5f + 0.15f * k), fire));
        }
    }
}
