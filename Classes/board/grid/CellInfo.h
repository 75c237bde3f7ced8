// CellInfo: the static description of one board cell (from the level file) and the predicates
// the board rules ask of it: may pieces move, match, let line effects through, is a wall on a
// side. bottomId and topId are the only fields that change during play (obstacles losing a
// layer write their new id here). Depends on: BoardTypes.
//
// Cells live by value in their Board's 9 x 9 array, so linkFrom/linkTo point into boards that
// the same Level owns; they stay valid for the level's lifetime.
#pragma once

#include "board/grid/BoardTypes.h"
#include "board/grid/Tracked.h"

// A cell's layers changing moves the version of the board that owns the cell (see Board).
inline void cellLayerChanged(unsigned long* version, int, int) { ++*version; }

class CellInfo {
public:
    int boardSlot = 1;     // slot of the board in the level
    int row = 0;           // 0-8, row 0 at the bottom
    int col = 0;           // 0-8, column 0 at the left
    Tracked<int, unsigned long, &cellLayerChanged> bottomId = 0; // floor layer kind; <= 0 none
    Tracked<int, unsigned long, &cellLayerChanged> topId = 0;    // cover layer kind; <= 0 none
    int flowDirection = 0; // 201-204; anything else: no flow
    int pieceId = 0;       // piece at the start; <= 0 none (the opening fill puts one there)
    bool isVoid = false;   // a hole in the board's shape
    bool isSpawner = false;      // drop entrance
    bool isTreasureExit = false; // collection exit for treasures
    CellInfo* linkFrom = nullptr; // the cell whose pieces flow into this one
    CellInfo* linkTo = nullptr;   // the cell this one's pieces flow into

    // Every field but linkTo, which only the link records set. The entrance and exit flags start
    // false; the entrance and exit lists that follow the cells set them.
    void initCellInfo(int slot, int row, int col, bool isVoid, int bottomId, int topId, int flowDirection,
                      int pieceId);

    int index() const { return BoardGrid::cellIndex(row, col); }
    // The board that owns the cell hears of every change of its layers through this counter.
    void reportChangesTo(unsigned long* version) {
        bottomId.reportTo(version);
        topId.reportTo(version);
    }

    // Asked in every line test and fill step: inline.
    bool isMovable() const { return !isVoid && topId != 120 && !isTBox(topId); }  // not void, top not 120 and not 110-113
    bool isMatching() const { return !isVoid && topId != 92 && !isTBox(topId); }  // not void, top not 92 and not 110-113
    bool canPenetrate() const { return !isTBox(topId); } // top not 110-113: line effects pass through
    static bool isTBox(int id) { return id >= 110 && id <= 113; }
    bool isHaveTop() const { return topId > 0; }
    bool hasGoldenFloor() const { return bottomId == 130 || bottomId == 131; }
    bool hasConveyor() const;
    // The cover is a wall piece (200-214) closing that side or corner; false above 7.
    bool isHaveStick(Location location) const;
    bool isHaveStick(int location) const { return isHaveStick(static_cast<Location>(location)); }

    // A wall piece (200-214): a cover that closes sides or corners.
    static bool isStickId(int id) { return id >= 200 && id <= 214; }
    // The wall table: does wall piece `topId` close `location`? False for a non-wall id.
    static bool stickClosesSide(int topId, int location);
    // A wall between two orthogonal neighbours: either closes its side facing the other. False
    // when the two are not orthogonal neighbours on one board.
    static bool hasWallBetween(const CellInfo& a, const CellInfo& b);
    // The side of `from` that faces `to`, or -1 when they are not orthogonal neighbours.
    static int sideFacing(const CellInfo& from, const CellInfo& to);
};
