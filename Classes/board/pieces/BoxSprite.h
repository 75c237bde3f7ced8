// BoxSprite: everything that stands on a board cell (coloured pieces, specials, obstacles in the
// three layers, conveyors). The board asks a piece what it allows through the four virtual
// answers; the piece carries its own motion (path walk, landing bounce, wall bump), its effects
// and its destruction (score, goal credit, the flight of a copy to the goal panel, removal).
//
// Depends on: engine (sprite, actions), quill::Element (run-data element records), Board (the
// piece's cells and collections), LevelControl (score and goals).
//
// Lifetime: made by a static create (auto-released), held by the board's collections and the
// scene graph, set up by initWithType, placed by setPos. Between destruction and removal from the
// scene the board's pending-removal list keeps one extra reference, so actions still running on
// the piece never outlive it.
#pragma once

#include "board/pieces/CandyAndTargetID.h"
#include "board/grid/PathPos.h"
#include "board/grid/PathQueue.h"
#include "board/grid/Tracked.h"
#include "engine/Sprite.h"

#include <vector>

class Board;
class BoxSprite;
class LevelControl;
namespace quill {
class Element;
}

// The reports of a piece's tracked fields to the board that holds it (see Tracked).
void pieceKindChanged(BoxSprite* piece, CandyAndTargetID before, CandyAndTargetID after);
void pieceMotionChanged(BoxSprite* piece, int before, int after);
void piecePathRunChanged(BoxSprite* piece, int before, int after);

// Direction of a refused swap: 0 up (towards the higher row), 1 down, 2 left (lower column), 3 right.
enum SlideDirection : int {
    SLIDE_UP = 0,
    SLIDE_DOWN = 1,
    SLIDE_LEFT = 2,
    SLIDE_RIGHT = 3,
};

class BoxSprite : public engine::Sprite {
public:
    // A cell is 76 units square; the centre of (row, col) lies at (col * 76 + 38, row * 76 + 38).
    static constexpr float CELL_SIZE = 76.f;
    static constexpr float PIECE_SCALE = 0.76f;
    static engine::Vec2 cellCenter(int row, int col) {
        return {col * CELL_SIZE + CELL_SIZE / 2, row * CELL_SIZE + CELL_SIZE / 2};
    }

    static BoxSprite* create();

    // Virtual slots, in this order.
    virtual bool isMovable();     // swap, fall and slide, receive ice, entrance hint nudge
    virtual bool isBreakable();   // removed by line, bomb and double-colour-bomb effects
    virtual bool isDropable();    // answered by every class; no board rule reads it
    virtual bool isDestroyable(); // the single and cross hammers may target it
    virtual void destroy();
    virtual void playOpenEffect();
    virtual void showPathFindingEffect();
    virtual bool initWithType(CandyAndTargetID kind);

    void setPos(int row, int col);
    // The swap's move: 0.2 s to the centre of (row, col).
    void go(int row, int col);
    bool addNextPt(const PathPos& step);
    void goNextPt();
    void upspring();
    void collideStick(SlideDirection direction);
    void showSwapEffect();
    void showChangeEffect(CandyAndTargetID newKind);
    void showDeadEffect();
    void showDeadSound();

    // The piece record, in declaration order. Public: the board rules read and write it freely;
    // the motion state and the kind report every change to the board that holds the piece.
    // moveState: 0 idle, 1 single move, 2 flying to its end, 3 claimed, 4 walking, 5 waiting to fire
    Tracked<int, BoxSprite, &pieceMotionChanged> moveState = 0;
    PathQueue pathPoints;             // cells still to walk
    Tracked<CandyAndTargetID, BoxSprite, &pieceKindChanged> kind = RANDOM_COLOR;
    int scoreValue = 0;               // 10 after initWithType
    int row = 0;                      // row 0 at the bottom
    int col = 0;                      // column 0 at the left
    engine::Vec2 lastPosition;        // node position when the last path step was queued
    Tracked<int, BoxSprite, &piecePathRunChanged> pathRunCount = 0; // walks since the last landing bounce
    bool justMoved = false;           // set by every walk, cleared by the match pass
    bool countsForGoals = true;       // false: destruction scores but credits no goal
    bool randomDeathVariant = true;   // death animation picks one of three at random
    const quill::Element* element = nullptr;
    Board* board = nullptr;           // changes when a path crosses to another board
    // The level this piece is played in, through its board; null off a board or outside a level.
    LevelControl* levelControl() const;
    float hideDelay = 0.f;            // seconds between hiding and removal (effects set 0.3)
    bool destroyed = false;           // set first thing in destruction; never repeated
    bool showEffects = true;          // false: no death animation, particles or sound

protected:
    BoxSprite() {
        moveState.reportTo(this);
        kind.reportTo(this);
        pathRunCount.reportTo(this);
    }

    // Zero-initialised construction + engine init + autorelease, shared by every class's create().
    template <typename T>
    static T* makePiece() {
        T* piece = new T();
        if (!piece->engine::Sprite::init()) {
            delete piece;
            return nullptr;
        }
        piece->autorelease();
        return piece;
    }

private:
    friend class Board;
    // Where the board that holds the sprite filed it in its per-cell index; only Board reads and
    // writes this. holder null: in no board's collections.
    struct Filing {
        Board* holder = nullptr;
        int layer = -1;
        unsigned long seq = 0; // collection order: sprites only ever join at the end
        int row = 0;           // the cell the sprite is filed under
        int col = 0;
    };
    Filing _filing;
};
