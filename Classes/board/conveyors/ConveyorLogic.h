// ConveyorLogic: the board side of the conveyor belts. At level start it draws the belt shadows,
// links every conveyor to the next one, gives each its boat and starts the waves at the start
// pieces; after each player move it moves every load one cell along its belt, all at once.
//
// Depends on: Board (the conveyor list, cells, floor layer), IConvoyer (the per-cell work),
// PieceArt (the belt sound).
#pragma once

class Board;

class ConveyorLogic {
public:
    // Level start: disposeData(true) for every conveyor in list order, then convoyersWaveRun.
    static void initConvoyersData(Board* board);
    // Every start piece (2904-2907), in list order, starts a wave.
    static void convoyersWaveRun(Board* board);
    // After a player move. A board without conveyors does nothing, not even the sound. Otherwise
    // every conveyor records its load before any of them runs, so each load goes exactly one cell
    // whatever the list order; then the belt sound plays. True when a piece or cover was set
    // moving (the board is then busy for moveDelay + moveTime).
    static bool runConveyors(Board* board);
    // Level start: shadows between neighbouring straight belt cells.
    static void drawConveyorRim(Board* board);

private:
    // Decides which loads stay this move (IConvoyer::loadHeld), see the .cpp.
    static void holdLoadsAtBeltEnds(Board* board);
};
