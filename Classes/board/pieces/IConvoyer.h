// IConvoyer: a conveyor belt cell (floor layer, kinds 290-297 and 2900-2907). After every player
// move the board has each conveyor carry its load one cell along the belt; a decorative wave runs
// around every belt from its start pieces. Conveyors are never removed.
//
// The class of a conveyor only fixes where it passes its load and how its belt looks there; both
// follow from the kind, so the table lives here and the sixteen classes (Convoyers.h) add nothing.
// The board-wide order of a belt move (refresh every conveyor, then run every conveyor) is
// ConveyorLogic's; a single conveyor only knows its own cell and the next one.
//
// Depends on: BoxSprite, Board (cells, the pieces on them, the floor layer), PieceArt (the wave
// and running animations).
#pragma once

#include "board/pieces/BoxSprite.h"
#include "engine/base/RefPtr.h"

class CellInfo;

class IConvoyer : public BoxSprite {
public:
    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    // Conveyors stay for the whole level.
    void destroy() override;

    using BoxSprite::initWithType;
    // The board sets conveyors up with true.
    virtual bool initWithType(CandyAndTargetID kind, bool fromBoard);
    // Moves the load one cell along the belt: the piece and the cover recorded by the last
    // disposeData, the boat, and the belt's running animation. The load stays where it is when
    // loadHeld is set or no conveyor follows this one.
    virtual void run();

    // Records the load of this cell and where it goes. With atLevelStart also makes the boat and
    // links this conveyor to the conveyor on its next cell.
    void disposeData(bool atLevelStart);
    // The boat marker "bubbles/chuan.png" on the floor layer.
    void createLeaf();
    // The travelling wave: a new one starts here (start pieces at level start, and the conveyor
    // after a corner), a straight piece carries it to the next cell, a corner plays its turn.
    void createWave();
    void waveRun();
    void setWaveRotate();

    // What the kind fixes. Step: row and column offsets to the cell that receives the load
    // (false for a kind that is no conveyor). Wave: animation number in the set "hailang", -1 for
    // no conveyor.
    static bool stepOfKind(int kind, int* rowStep, int* colStep);
    static int waveAnimationOfKind(int kind);
    static bool isCornerKind(int kind);
    static bool isStartKind(int kind);

    engine::RefPtr<engine::Node> wave;     // the wave currently on this cell (decoration)
    engine::RefPtr<BoxSprite> carriedPiece; // middle-layer piece here at the last refresh
    engine::RefPtr<BoxSprite> carriedCover; // top-layer piece here at the last refresh
    CellInfo* nextCell = nullptr;          // receives the load; null outside the board
    IConvoyer* nextConveyor = nullptr;     // the conveyor on nextCell (the board owns both)
    IConvoyer* previousConveyor = nullptr;
    int nextRow = 0;
    int nextCol = 0;
    float moveTime = 0.6f;     // seconds
    float moveDelay = 0.3f;    // seconds
    float waveMoveTime = 2.0f; // seconds
    float waveFadeTime = 1.5f; // seconds
    engine::RefPtr<engine::Sprite> boat; // "bubbles/chuan.png", rides along the belt
    // Set by the board before run(): this move the load stays, because the belt ends ahead of it
    // (see ConveyorLogic). false = the load moves when a conveyor follows.
    bool loadHeld = false;

protected:
    IConvoyer() = default;
    friend class BoxSprite;

private:
    // The conveyor may still touch its board: false once the board has let go of its layers.
    bool onBoard() const;
    // Ends the wave on this cell: it fades out and goes.
    void fadeOutWave(engine::Node* node);
    // A corner's turning animation is playing on `node`; when it ends the wave fades out and
    // the next conveyor starts a new one.
    void playTurn(engine::Node* node);
};
