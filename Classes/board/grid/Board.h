// Board: one 9 x 9 playing field. Holds the cells (CellInfo, filled from the level file), the
// pieces standing on it in three ordered collections (floor, piece, cover layer) and in the
// scene graph, and the per-board state the turn rules keep (busy flag, per-move flags, infection
// and conveyor lists, signpost chains, background flags). Sets itself up from its cells when play
// starts: cell backgrounds, pieces, exit markers, rim, cover tiles, link markers.
//
// Lookups by cell (getCandy/getTop/getBottom) go through a per-cell index kept in step with the
// collections; whoever changes a sprite's row or column calls onSpriteMoved so the index follows.
//
// The turn rules on top of that (line finding, swaps, removal, the after-win and leftover
// clearing) are split by concept: BoardMatching.cpp, BoardSwap.cpp, BoardDelete.cpp,
// BoardTargets.cpp.
//
// The board reaches its level (goal credit, piece score, combos, moves, the goal panel) only
// through the LevelControl it is given when it is set up; its pieces reach it through their board.
// Without one (a board outside a level) that work is skipped.
//
// Depends on: engine (Layer, Sprite, actions), CellInfo, BoardTypes, the piece classes
// (PieceFactory), Level (random colours), LevelControl (goal credit, piece score, combos, moves),
// SpecialItemLogic (what a special does when it goes off), the run data (sounds).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/grid/BoardTypes.h"
#include "board/pieces/CandyAndTargetID.h"
#include "board/grid/CellInfo.h"
#include "board/grid/CellSlots.h"
#include "board/pieces/BoxSprite.h" // the lookups below read a sprite's cell inline
#include "engine/Layer.h"
#include "engine/base/RefPtr.h"

class BoxSprite;
class IConvoyer;
class Level;
class LevelControl;
class InteractionController;
class SwapGrid;

class Board : public engine::Layer {
public:
    // Depths of the drawing layers. Cell backgrounds go on the board itself at 3.
    enum BoardZOrder : int {
        ZORDER_CELL_BG = 3,
        ZORDER_EXIT = 4,
        ZORDER_BOTTOM = 5,
        ZORDER_PIECE = 6,
        ZORDER_TOP = 7,
        ZORDER_BG_COVER = 8,
        ZORDER_RIM = 9,
        ZORDER_EFFECT = 10,
        ZORDER_EFFECT_TOP = 11,
    };
    // Sides and corners of a cell for rim pieces; the same values as Location.
    enum BoardDirection : int {
        DIR_UP = Up,
        DIR_DOWN = Down,
        DIR_LEFT = Left,
        DIR_RIGHT = Right,
        DIR_UP_LEFT = UpLeft,
        DIR_UP_RIGHT = UpRight,
        DIR_DOWN_LEFT = DownLeft,
        DIR_DOWN_RIGHT = DownRight,
    };
    // The three piece collections.
    enum SpriteLayer : int { LAYER_BOTTOM = 0, LAYER_PIECE = 1, LAYER_TOP = 2 };

    using SpriteList = std::vector<engine::RefPtr<BoxSprite>>;

    // Every cell: slot 1, zero numbers, no flags, no links.
    static Board* create();
    bool init() override;
    ~Board() override;

    // --- cells ---
    static bool inBoard(int row, int col);
    CellInfo* getCellInfo(int row, int col);
    const CellInfo* getCellInfo(int row, int col) const;
    // A wall between two orthogonal neighbour cells of this board (either side closes it).
    bool hasWallBetween(int row1, int col1, int row2, int col2) const;

    // --- what stands in a cell: the first sprite of the collection there, or null ---
    BoxSprite* getCandy(int row, int col);
    BoxSprite* getTop(int row, int col);
    BoxSprite* getBottom(int row, int col);
    // The floor sprite of the cell is a conveyor (290-297, 2900-2907).
    bool isConvoyerBottom(int row, int col);
    // Highest moveState among the pieces in the 81 cells; 0 when all rest. Answered from the
    // motion tally while every piece stands alone in a cell of the grid, else cell by cell.
    int getBoardState();
    // The same answer, always cell by cell (the invariant checks compare the two).
    int getBoardStateByScan();
    // No cell holds two pieces and no piece is off the grid: the pieces collection then holds
    // exactly as many pieces as there are cells with a piece (a full board: kCellCount of them).
    bool piecesStandAlone() const { return _crowdedCells == 0 && _offGridPieces == 0; }

    // --- change tracking ---
    // Moves on with every change of what the line search, the swap test and the refill read:
    // a sprite joining or leaving a collection or changing its cell, a cell's layers, a sprite's
    // kind or motion state. Equal versions mean an unchanged board (never the other way round:
    // a change and its undoing still move it). Starts at 0 and only grows (clearing for reuse moves it
    // on too, so that the swap picture kept is taken again).
    unsigned long getVersion() const { return _version; }
    // Everything the version stands for, hashed: the checks use it to catch a change the version
    // missed.
    uint64_t contentFingerprint() const;
    // The motion tally, the crowding counts, the pieces awaiting a landing and the empty-cell bits
    // recounted from the collections and the index; equal to what is kept unless something
    // changed behind the board's back.
    bool motionTallyHolds() const;
    // The reports of a sprite's tracked fields (Tracked) to the board that holds it; a cell's
    // layers move the version of the board that owns the cell directly.
    static void onPieceKindChanged(BoxSprite* sprite);
    static void onPieceMotionChanged(BoxSprite* sprite, int before, int after);
    static void onPiecePathRunChanged(BoxSprite* sprite, int before, int after);
    // Pieces of the collection at rest that have walked since their last landing bounce: only
    // while there are some can a landing be due (the refill's landing pass asks).
    int piecesAwaitingLanding() const { return _awaitingLanding; }
    // Direction from piece a to piece b: same row 3 (b to the right) or 2, same column 0 (b above)
    // or 1, otherwise -1.
    static int checkSlideDirection(BoxSprite* a, BoxSprite* b);

    // --- factories: make the sprite, put it in its collection and drawing layer, set its board ---
    BoxSprite* createBoxSprite(CandyAndTargetID kind);
    // The same, standing in the cell (as setPos would put it there): filed once, where it stands.
    BoxSprite* createBoxSprite(CandyAndTargetID kind, int row, int col);
    BoxSprite* createBottomSprite(CandyAndTargetID kind);
    BoxSprite* createTopSprite(CandyAndTargetID kind);
    // A stand-alone picture of a kind (goal flights, change effects), in no collection.
    BoxSprite* createAllTargetCopySprite(CandyAndTargetID kind);

    // Cover layer (ZORDER_TOP) or effect layer (ZORDER_EFFECT): added there and centred on the cell;
    // any other order only positions the node. A void or outside cell leaves the node untouched.
    void addToLayerWithPos(engine::Node* node, int row, int col, BoardZOrder order);
    // The drawing layer of a depth 4-11 (created on first use), or null for another value.
    engine::Node* getLayer(int order);

    // --- collections ---
    const SpriteList& getBottoms() const { return _sprites[LAYER_BOTTOM]; }
    const SpriteList& getPieces() const { return _sprites[LAYER_PIECE]; }
    const SpriteList& getTops() const { return _sprites[LAYER_TOP]; }
    // Re-files a sprite under its current row and column (call after changing them).
    void onSpriteMoved(BoxSprite* sprite);
    // The swap tests' make-believe exchange: two pieces trade their recorded cells so that the
    // line tests see them swapped, and the same call with the same pair trades them back. Nothing
    // is re-filed when each piece stands alone in its cell (the common case: the two cells' index
    // entries trade places); otherwise both are re-filed as a real move would. Between the two
    // calls only lookups may run.
    void exchangeForLineTest(BoxSprite* a, BoxSprite* b);
    // The piece getCandy answers for the cell is the one sprite filed there: a trial exchange of
    // two such cells goes the quick way.
    bool standsAlone(int row, int col) const;
    // The first cell index from `from` on (row 0 first, as the cells are counted) with nothing
    // filed in the piece layer, kCellCount when there is none: the refill visits only these.
    int nextEmptyPieceCell(int from) const;
    // Takes the sprite out of whichever collection holds it; false when none did.
    bool removeFromCollections(BoxSprite* sprite);
    // A piece that walked in through a link: leaves its old board's collections and piece layer
    // and joins this board's, keeping its position on screen to the caller.
    void adoptPiece(BoxSprite* piece);
    bool containsSprite(const BoxSprite* sprite) const;
    // Destruction holds a piece here between its removal from the collections and from the scene.
    void addPendingRemoval(BoxSprite* sprite);
    void removePendingRemoval(BoxSprite* sprite);
    const SpriteList& getPendingRemoval() const { return _pendingRemoval; }

    // --- setting up ---
    // Builds the board's view and pieces from its cells; `control` becomes the board's level
    // control (null: a board outside a level).
    void initBoard(LevelControl* control, InteractionController* interactionController);
    // The level this board is played in, or null; score and goal work is skipped without one.
    LevelControl* getLevelControl() const { return _levelControl; }
    // The level controller hands itself to its boards as soon as it owns them, and takes itself
    // back before it lets them go.
    void setLevelControl(LevelControl* control) { _levelControl = control; }
    // Cover tiles cut from the screen background around the board and over every void cell.
    void drawBGCoverImage();
    void clearBGCoverImage();
    // One chain of cells per drop entrance, cell index order, following the flows (not the links).
    void initSignpost();
    // The hint nudges along every chain at level start.
    void drawSignpost();

    // --- reuse: one board for many positions (the simulator's resolve lays thousands) ---
    // Takes the board back to where the level reader left it, except that it keeps its drawing of
    // the cells (backgrounds, exit marks, rim, cover tiles, link markers), which the next initBoard
    // then does not draw again: every piece and effect leaves the board and the scene with its
    // actions stopped, and the collections, index, tallies, version and the per-move and per-level
    // state start over as on a fresh board. Building those 200-odd drawing nodes again and tearing
    // them down is most of a position's set-up. The board leaves the view if it is in one. Call it
    // once play on the board is over: after its level controller has gone, or just before, with
    // no frame in between (the controller's end then no longer walks the nodes the board keeps).
    // The cells stay as play left them: a caller that wants the file's cells back writes them (the
    // drawing is only right for cells of the same shape: the same void cells, exits and links).
    void clearForReuse();
    // The play state is that of a board the level reader has just made (no piece, effect, action,
    // list entry, tally, flag or level wiring), whether or not its cells are drawn. The checks ask
    // it of a fresh board and of a cleared one.
    bool isClearOfPlay() const { return clearOfPlay(true); }

    // --- matching, swaps and removal ---
    // Pieces that take part in lines: plain colours 1-6, line and bomb specials 50-75 and
    // colour-changing balls 190-195.
    static bool isColorKind(int kind) {
        return CandyKind::isNormalColor(kind) || CandyKind::isLineOrBomb(kind) || CandyKind::isChangeColor(kind);
    }
    // The one line rule: the colour with which p takes part in lines, or 0 when it takes part in
    // none (not a colour kind, not at rest, its cell off the board or not matching: void, a box,
    // an add-moves cover). Two pieces match when both give the same non-zero colour. Every line
    // test asks this: processBoard, the swap test, hasMatch (the reshuffle, the recolouring and
    // the opening fill), the hint and the bot; the swap picture (SwapGrid) keeps its two halves.
    int lineColorOf(const BoxSprite* p) const;
    // Both of a colour kind, both at rest, one colour, both cells matching (lineColorOf).
    bool canMatching(BoxSprite* a, BoxSprite* b);
    bool canMatching(int row1, int col1, int row2, int col2);
    // 0 no, 1 yes, 2 a wall is in the way.
    int canBeSwaped(BoxSprite* a, BoxSprite* b);
    // A wall closes the side of a's cell facing b, or the side of b's cell facing a.
    bool isHaveNoExchangeStick(BoxSprite* a, BoxSprite* b);
    // Outcome of swapping a with b: -1 not allowed, -2 a wall, 3-8 a pair of specials (3/4 a five
    // with a coloured piece, 5 two lines, 6 line and bomb, 7 two bombs, 8 two fives), 1 a makes a
    // line, 2 only b does, 0 no line.
    int canSwapCandy(BoxSprite* a, BoxSprite* b);
    // The player's swap: the bump, the refusal or the accepted swap with its move count.
    void trySwapItem(BoxSprite* a, BoxSprite* b);
    // Each piece goes to the other's cell in 0.2 s; the cells change at once.
    void swap(BoxSprite* a, BoxSprite* b);
    // A refused swap: there in 0.2 s and back in 0.2 s; the cells never change.
    void swapAndSwap(BoxSprite* a, BoxSprite* b);
    // Partner code h + 10 * v of the line group through p (each part only when at least 2), or 0.
    // Fills workGroup (p, its row partners, its column partners) when non-zero.
    int getCanBeBrokenCandys(BoxSprite* p);
    bool hasMatch(int row, int col);
    bool hasMatch();
    // Finds and removes every line group of a board at rest, pass after pass; true when any was.
    bool processBoard();
    // Removes a piece: hits the cover of a covered cell instead, or sets it off (triggerSpecial),
    // stores its score (-1: the current piece score) and destroys it, after a 0.2 s flight when
    // targetIndex (row * 9 + column) is not -1.
    void deleteBoxSprite(BoxSprite* p, int score, bool triggerSpecial, int targetIndex, bool effectFlag,
                         bool doDelete);
    // Sets off p when it is a line, bomb or five special.
    void doSpecialItemLogic(BoxSprite* p);
    // After the win: every special on the board goes off.
    void processAfterWin();
    // No goal of the level can still be served on this board.
    bool isNoTarget();
    // Destroys the first leftover cover or block in cell order; false when there is none.
    bool processNoTarget();

    // --- what the current move did, for the per-move obstacle step (ObstacleLogic) ---
    // An accepted swap; the per-move step runs at the next rest and clears it.
    bool isMoveMade() const { return _moveMade; }
    void markMoveMade() { _moveMade = true; }
    // A rock or an infected piece broke during the move: no rock growth or infection this move.
    bool wasRockBroken() const { return _rockBroken; }
    void markRockBroken() { _rockBroken = true; }
    // An ice broke during the move: no ice spreading this move.
    bool wasIceBroken() const { return _iceBroken; }
    void markIceBroken() { _iceBroken = true; }
    // Colour-changing balls take new colours in the step. Set when a ball is created and after
    // every step (the rule never clears it).
    bool hasChangeColorBalls() const { return _hasChangeColorBalls; }
    // The per-move step is done: the move's flags clear for the next move.
    void finishMoveStep() {
        _hasChangeColorBalls = true;
        _rockBroken = false;
        _iceBroken = false;
        _moveMade = false;
    }

    // --- conveyors (ConveyorLogic does the work) ---
    void initConvoyersData();   // links the belts, boats and waves at level start
    void convoyersWaveRun();
    bool convoyersRun();        // moves every belt one cell; true when anything was set moving
    void drawConveyorRim();     // belt shadows

    // --- dead board, reshuffle and hint (BoardShuffle.cpp, BoardHint.cpp) ---
    // Neighbours the exchange prop may take.
    enum ExchangeDirection : int {
        ExchangeDirection_Left = 0,
        ExchangeDirection_Up = 1,
        ExchangeDirection_Right = 2,
        ExchangeDirection_Down = 3,
    };
    // At rest, and no piece has a valid swap with an orthogonal neighbour.
    bool isNoMatch();
    // The flat picture the swap tests read (SwapGrid), of the board as it stands: the one taken
    // last while the version has not moved since, else a new one. Only lookups and trial
    // exchanges may run while it is used.
    SwapGrid& swapGrid();
    // The picture taken last, current or not; null before the first (the invariant checks
    // compare it with a fresh one).
    const SwapGrid* lastSwapGrid() const { return _swapGrid.get(); }
    // Exchanges the movable coloured pieces pairwise at random (nothing while anything moves).
    void processNoMatch();
    // Flashes the first valid swap: its line group, or the two specials of a combination.
    void showHint();
    // The piece next to p in direction d when that cell exists, is movable and holds a movable
    // piece; null otherwise.
    BoxSprite* getExchangeDirectionBoxSprite(BoxSprite* p, ExchangeDirection d);
    // Reshuffles in a row that left the board dead; reset whenever the dead-board test finds a
    // swap. At kMaxDeadShuffles the next reshuffle deals fresh colours instead.
    int deadShuffleCount = 0;
    static constexpr int kMaxDeadShuffles = 10;

    // The last swapped pair as trySwapItem set it (the special of a line goes where the player's
    // piece went); a member is cleared once its line has made a special.
    BoxSprite* getLastSwapFirst() const { return _lastSwapFirst.get(); }

    // --- props: touch lookup, target marks and effects (BoardProps.cpp) ---
    // The first piece, in the order of the pieces collection, whose bounding box holds the point
    // (board space); the search gives up at a piece that belongs to another board.
    BoxSprite* getTouchBoxSprite(const engine::Vec2& point);
    // The box a finger hits, in the piece's parent space: its bounding box, or for a piece drawn
    // without a picture of its own (headless, missing art) the square of its cell.
    static engine::Rect getTouchBox(BoxSprite* piece);
    bool canUseHammer(BoxSprite* piece); // not a treasure or a colour bomb
    bool canUseCross(BoxSprite* piece);
    bool canUseColor(BoxSprite* piece);  // a coloured piece in a movable cell
    // Target marks on the mark layer, which each draw clears first.
    void drawSingleHammer(BoxSprite* target);
    void drawCrossHammer(BoxSprite* target);
    void drawOneColorHammer(BoxSprite* target);
    void drawExchangeItem(BoxSprite* piece);
    void closePropUseRect();
    engine::Node* getPropMarkLayer(); // created on first use, on the effect layer
    // Types 0-2: the prop's use animation at the target, the board busy meanwhile, then the effect.
    void usePropAfterAni(int propType, BoxSprite* target);
    void useSingleHammer(BoxSprite* target);
    void useCrossHammer(BoxSprite* target);
    void useColorHammer(BoxSprite* target);
    void useRefreshHammer();
    void useExchangeHammer(BoxSprite* first, BoxSprite* second);
    // Called with the prop type at the start of every prop effect, before the board changes: the
    // game above reports and consumes the prop there (the board knows no stock). Empty: skipped.
    std::function<void(int propType)> onPropEffect;

    // --- wiring ---
    // These stay public fields: the level reader fills them once while it builds its boards.
    Level* level = nullptr;          // the level that owns this board (random colours)
    int boardSlot = 0;               // slot in the level's board list
    int boardId = 0;                 // id written in the file
    InteractionController* interactionController = nullptr;

    // --- state kept for the turn rules ---
    // The cells are the level file's data, which the level reader writes and every rule reads and
    // changes in place (floors broken, covers gone); accessors would only wrap the array.
    CellInfo cells[BoardGrid::kRows][BoardGrid::kCols]; // [row][col]
    bool isPlayable = false;   // more than two real cells
    // isBusy and touchEnabled belong to the level controller, which sets them around its pans and
    // board changes; the board itself never reads them, so they are the controller's plain state.
    bool isBusy = false;       // the frame update leaves the board alone while set
    bool touchEnabled = false;
    SpriteList workGroup; // the line group found last: anchor, row partners, column partners
    // Kept by the pieces and the obstacle and conveyor rules that work on this board.
    SpriteList infectionList;                        // infection sources, creation order
    std::vector<engine::RefPtr<IConvoyer>> conveyorList; // creation order
    std::vector<std::vector<CellInfo*>> signposts;   // one chain per drop entrance
    std::array<std::array<bool, BoardGrid::kCols>, BoardGrid::kRows> bgFlags{}; // [row][col]
    int voidCellCount = 0;

protected:
    Board();

private:
    using Filing = BoxSprite::Filing;

    void ensureLayers();
    void addSprite(int layer, BoxSprite* sprite);
    void fileSprite(BoxSprite* sprite);
    void unfileSprite(BoxSprite* sprite);
    inline BoxSprite* lookup(int layer, int row, int col);
    BoxSprite* lookupStale(int layer, int row, int col); // the cell's first sprite has moved on
    void rebuildIndex();
    // A piece of the pieces collection counts in the motion tally by its state.
    void countMotion(int state, int delta);

    // The combination of a pair of specials, 0.2 s after their accepted swap (codes 3-8).
    void doSwapCombination(int code, BoxSprite* a, BoxSprite* b);
    // The removal of one collected group (second half of processBoard).
    void removeGroup(const SpriteList& pieces, BoxSprite* anchor, int code, const SpriteList& treasures);

    void drawRim();
    void drawRimPiece(const char* picture, int row, int col, int side, float rotation);
    void drawLinkMarkers(const CellInfo& target);
    bool isOpenNeighbour(int row, int col) const; // outside or void

    LevelControl* _levelControl = nullptr;
    bool _moveMade = false;
    bool _hasChangeColorBalls = false;
    bool _rockBroken = false;
    bool _iceBroken = false;
    engine::RefPtr<BoxSprite> _lastSwapFirst;
    engine::RefPtr<BoxSprite> _lastSwapSecond;
    // Specials whose group is gone but which appear only 0.2 s later. Their creation pieces are
    // off the board already, so the board reports state 2 for them until they stand in their
    // cells; otherwise a refill could drop a piece into a cell a special is about to take.
    int _pendingSpecials = 0;

    SpriteList _sprites[3];
    std::array<CellSlots, BoardGrid::kCellCount> _cellIndex[3];
    std::array<BoxSprite*, BoardGrid::kCellCount> _cellFirst[3] = {}; // front of each _cellIndex list, or null
    int _awaitingLanding = 0; // see piecesAwaitingLanding
    static bool awaitsLanding(const BoxSprite* piece) { return piece->pathRunCount > 0 && piece->moveState == 0; }
    // Bit i (cell index i; 64 in the first word, 17 in the second): nothing filed in the piece
    // layer's cell. Kept with _cellFirst[LAYER_PIECE] (noteFirst).
    static constexpr uint64_t kLastWordCells = (1ull << (BoardGrid::kCellCount - 64)) - 1;
    uint64_t _emptyPieceCells[2] = {~0ull, kLastWordCells};
    void noteFirst(int layer, int index, BoxSprite* first);
    void allPieceCellsEmpty() {
        _emptyPieceCells[0] = ~0ull;
        _emptyPieceCells[1] = kLastWordCells;
    }
    // The pieces collection at a glance, so that the frame update need not look at 81 cells: how
    // many pieces are in each motion state (kMotionStates and above together in the last), how
    // many cells have more than one piece filed and how many pieces are filed off the grid.
    static constexpr int kMotionStates = 6;
    std::array<int, kMotionStates + 1> _piecesInState{};
    int _crowdedCells = 0;
    int _offGridPieces = 0;
    unsigned long _version = 0;
    unsigned long _nextSeq = 0;
    SpriteList _pendingRemoval;
    // The pair of a trial exchange under way (exchangeForLineTest), null when none, and whether it
    // went the quick way (index entries traded, nothing re-filed).
    BoxSprite* _trialFirst = nullptr;
    BoxSprite* _trialSecond = nullptr;
    bool _trialQuick = false;

    std::unique_ptr<SwapGrid> _swapGrid; // see swapGrid()

    engine::Node* _layers[12] = {}; // by depth 4-11; children of the board
    std::vector<engine::Node*> _coverTiles;
    // Where the cover tiles were cut for: the board's place on screen and the window. Laying them
    // again for the same place would cut the same tiles.
    engine::AffineTransform _coverTransform;
    engine::Size _coverWindow;
    // The drawing of the cells is on the board (initBoard drew it; clearForReuse keeps it). The
    // nodes of it that live next to play's own nodes (cell backgrounds on the board itself, link
    // markers on the effect layers) are listed so that clearing can tell them apart.
    bool _cellsDrawn = false;
    std::vector<engine::RefPtr<engine::Node>> _cellDrawing;
    bool _cellDrawingSorted = true; // in address order (clearing sorts it once)
    // Of the listed drawing, how much stands on each parent that clearing sweeps: the board, its
    // effect layer and its top effect layer (see sweptParent).
    size_t _drawingOnSwept[3] = {};
    bool isCellDrawing(const engine::Node* node) const;
    void noteCellDrawing(engine::Node* node);
    bool isPlayLayer(const engine::Node* node) const;
    int sweptParent(const engine::Node* parent) const;
    // isClearOfPlay; without walkDrawing the drawing is taken as its tallies say it stands (its
    // 250-odd nodes are otherwise never touched: clearing each position asks it so).
    bool clearOfPlay(bool walkDrawing) const;
    size_t layersOn(const engine::Node* parent) const;
};

// The cell lookups run in every line test and fill step, so they stay inline; for the sprites, the
// common case (the first sprite filed under the cell still stands there).
inline BoxSprite* Board::lookup(int layer, int row, int col) {
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(BoardGrid::kRows) ||
        static_cast<unsigned>(col) >= static_cast<unsigned>(BoardGrid::kCols))
        return nullptr;
    BoxSprite* first = _cellFirst[layer][BoardGrid::cellIndex(row, col)];
    if (!first) return nullptr;
    if (first->row == row && first->col == col) return first;
    return lookupStale(layer, row, col);
}

inline bool Board::inBoard(int row, int col) { return BoardGrid::inGrid(row, col); }

inline void Board::noteFirst(int layer, int index, BoxSprite* first) {
    _cellFirst[layer][index] = first;
    if (layer != LAYER_PIECE) return;
    const uint64_t bit = 1ull << (index & 63);
    uint64_t& word = _emptyPieceCells[index >> 6];
    word = first ? word & ~bit : word | bit;
}

inline int Board::nextEmptyPieceCell(int from) const {
    for (int w = from >> 6; w < 2 && from < BoardGrid::kCellCount; ++w, from = w << 6) {
        const uint64_t left = _emptyPieceCells[w] & (~0ull << (from & 63));
        if (left) return (w << 6) + __builtin_ctzll(left);
    }
    return BoardGrid::kCellCount;
}

inline bool Board::standsAlone(int row, int col) const {
    if (!inBoard(row, col)) return false;
    const int i = BoardGrid::cellIndex(row, col);
    const BoxSprite* first = _cellFirst[LAYER_PIECE][i];
    return first && _cellIndex[LAYER_PIECE][i].size() == 1 && first->row == row && first->col == col;
}

inline int Board::lineColorOf(const BoxSprite* p) const {
    if (!isColorKind(p->kind) || p->moveState != 0) return 0;
    const CellInfo* cell = getCellInfo(p->row, p->col);
    return cell && cell->isMatching() ? CandyKind::colorOf(p->kind) : 0;
}
inline CellInfo* Board::getCellInfo(int row, int col) { return inBoard(row, col) ? &cells[row][col] : nullptr; }
inline const CellInfo* Board::getCellInfo(int row, int col) const {
    return inBoard(row, col) ? &cells[row][col] : nullptr;
}

inline BoxSprite* Board::getCandy(int row, int col) { return lookup(LAYER_PIECE, row, col); }
inline BoxSprite* Board::getTop(int row, int col) { return lookup(LAYER_TOP, row, col); }
inline BoxSprite* Board::getBottom(int row, int col) { return lookup(LAYER_BOTTOM, row, col); }

