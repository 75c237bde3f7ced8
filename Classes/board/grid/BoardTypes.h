// BoardTypes: the coordinates every board rule shares. Cells are (row, column), both 0-8, row 0
// at the bottom and column 0 at the left; iteration goes by cell index row * 9 + column. Location
// names the eight neighbours and doubles as the side or corner of a cell (walls, rim pieces) and
// as a direction of movement. No dependencies.
#pragma once

enum Location : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7,
};

// The fifth word of a cell record: where pieces in the cell move. Any other value means no flow.
enum FlowDirection : int {
    FLOW_LEFT = 201,  // toward column - 1
    FLOW_RIGHT = 202, // toward column + 1
    FLOW_UP = 203,    // toward row + 1
    FLOW_DOWN = 204,  // toward row - 1, ordinary gravity
};

namespace BoardGrid {

constexpr int kRows = 9;
constexpr int kCols = 9;
constexpr int kCellCount = kRows * kCols;
constexpr float kCellSize = 76.f;   // units; the playing area is 684 square
constexpr float kCellScale = 0.76f; // every cell picture is drawn at this scale

inline int cellIndex(int row, int col) { return row * kCols + col; }
inline bool inGrid(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }
inline float cellCenterX(int col) { return col * kCellSize + kCellSize / 2; }
inline float cellCenterY(int row) { return row * kCellSize + kCellSize / 2; }

// Row and column offsets of a neighbour; false for a value that is no Location.
inline bool locationOffset(int location, int* dRow, int* dCol) {
    static const int rows[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static const int cols[8] = {0, 0, -1, 1, -1, 1, -1, 1};
    if (location < 0 || location > 7) return false;
    *dRow = rows[location];
    *dCol = cols[location];
    return true;
}

inline bool isFlowCode(int flow) { return flow >= FLOW_LEFT && flow <= FLOW_DOWN; }

// Offsets of the cell a flow moves pieces into; false (and no offsets) for a cell without flow.
inline bool flowOffset(int flow, int* dRow, int* dCol) {
    switch (flow) {
    case FLOW_LEFT: *dRow = 0; *dCol = -1; return true;
    case FLOW_RIGHT: *dRow = 0; *dCol = 1; return true;
    case FLOW_UP: *dRow = 1; *dCol = 0; return true;
    case FLOW_DOWN: *dRow = -1; *dCol = 0; return true;
    default: return false;
    }
}

// The side of a cell through which its flow takes pieces out (FLOW_DOWN leaves through Down).
inline int flowExitSide(int flow) {
    switch (flow) {
    case FLOW_LEFT: return Left;
    case FLOW_RIGHT: return Right;
    case FLOW_UP: return Up;
    case FLOW_DOWN: return Down;
    default: return -1;
    }
}

inline int oppositeSide(int side) {
    switch (side) {
    case Up: return Down;
    case Down: return Up;
    case Left: return Right;
    case Right: return Left;
    default: return -1;
    }
}

} // namespace BoardGrid
