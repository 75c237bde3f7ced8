// CandyAndTargetID: the one integer enumeration for piece kinds, goal kinds and the pre-level
// "three more moves" prop, with the small range helpers every board rule needs (colour of a
// kind, which family a value belongs to). No dependencies.
//
// The values are stored in level files, so they never change. Values not listed create no piece.
#pragma once

enum CandyAndTargetID : int {
    // Replaced at creation by a colour drawn from the level's colour pool.
    RANDOM_COLOR = 0,

    COLOR_1 = 1,
    COLOR_2 = 2,
    COLOR_3 = 3,
    COLOR_4 = 4,
    COLOR_5 = 5,
    COLOR_6 = 6,

    // Blocks, one value per remaining strength: 13 takes four hits.
    BLOCK_1 = 10,
    BLOCK_2 = 11,
    BLOCK_3 = 12,
    BLOCK_4 = 13,

    // Board boxes under a piece, by remaining strength.
    BOARD_BOX_1 = 20,
    BOARD_BOX_2 = 21,
    BOARD_BOX_3 = 22,

    TREASURE = 30,
    ICE = 40,

    VERTICAL_1 = 50,
    VERTICAL_2 = 51,
    VERTICAL_3 = 52,
    VERTICAL_4 = 53,
    VERTICAL_5 = 54,
    VERTICAL_6 = 55,

    HORIZONTAL_1 = 60,
    HORIZONTAL_2 = 61,
    HORIZONTAL_3 = 62,
    HORIZONTAL_4 = 63,
    HORIZONTAL_5 = 64,
    HORIZONTAL_6 = 65,

    BOMB_1 = 70,
    BOMB_2 = 71,
    BOMB_3 = 72,
    BOMB_4 = 73,
    BOMB_5 = 74,
    BOMB_6 = 75,

    // Colour bomb; also a goal kind (level-file goal 53 is read as 80).
    FIVE = 80,

    ROCK = 90,
    ADD_MOVES = 92,
    CROWN = 100,

    // Boxes over a cell, by remaining strength.
    TBOX_1 = 110,
    TBOX_2 = 111,
    TBOX_3 = 112,
    TBOX_4 = 113,

    MASK = 120,

    // Creating a golden floor counts as collecting one 130.
    GOLDEN_FLOOR = 130,
    // In a cell's bottom value: gold pending, laid when the piece on it is destroyed.
    GOLDEN_FLOOR_PENDING = 131,
    // As a goal kind: reach a score (level-file goal 10).
    TARGET_SCORE = 131,
    TARGET_VERTICAL = 132,   // level-file goal 50
    TARGET_HORIZONTAL = 133, // level-file goal 51
    TARGET_BOMB = 134,       // level-file goal 52

    PLUS_THREE_MOVES = 140,

    CHANGE_COLOR_1 = 190,
    CHANGE_COLOR_2 = 191,
    CHANGE_COLOR_3 = 192,
    CHANGE_COLOR_4 = 193,
    CHANGE_COLOR_5 = 194,
    CHANGE_COLOR_6 = 195,

    // Walls, named by the sides they close (corners follow where two walled sides meet).
    STICK_LEFT = 200,
    STICK_UP = 201,
    STICK_RIGHT = 202,
    STICK_DOWN = 203,
    STICK_DOWN_LEFT = 204,
    STICK_UP_LEFT = 205,
    STICK_UP_RIGHT = 206,
    STICK_DOWN_RIGHT = 207,
    STICK_UP_DOWN_LEFT = 208,
    STICK_UP_LEFT_RIGHT = 209,
    STICK_UP_DOWN_RIGHT = 210,
    STICK_DOWN_LEFT_RIGHT = 211,
    STICK_LEFT_RIGHT = 212,
    STICK_UP_DOWN = 213,
    STICK_ALL = 214,
    STICK_FIRST = STICK_LEFT,
    STICK_LAST = STICK_ALL,

    INFECTION_BLOCK = 280,
    INFECTION_SON = 281,

    // Conveyors, named after their classes: C = corner, the letter = where the load goes.
    CONVOYER_CR = 290,
    CONVOYER_R = 291,
    CONVOYER_CD = 292,
    CONVOYER_D = 293,
    CONVOYER_CL = 294,
    CONVOYER_L = 295,
    CONVOYER_CU = 296,
    CONVOYER_U = 297,

    SHELL = 410,

    // Corners turning the other way.
    CONVOYER_AGAINST_D = 2900,
    CONVOYER_AGAINST_R = 2901,
    CONVOYER_AGAINST_U = 2902,
    CONVOYER_AGAINST_L = 2903,
    // First cell of a belt; the decorative wave starts here.
    CONVOYER_START_U = 2904,
    CONVOYER_START_D = 2905,
    CONVOYER_START_L = 2906,
    CONVOYER_START_R = 2907,
};

namespace CandyKind {

inline bool isNormalColor(int kind) { return kind >= COLOR_1 && kind <= COLOR_6; }
inline bool isVertical(int kind) { return kind >= VERTICAL_1 && kind <= VERTICAL_6; }
inline bool isHorizontal(int kind) { return kind >= HORIZONTAL_1 && kind <= HORIZONTAL_6; }
inline bool isBomb(int kind) { return kind >= BOMB_1 && kind <= BOMB_6; }
inline bool isLineOrBomb(int kind) { return kind >= VERTICAL_1 && kind <= BOMB_6 && kind % 10 <= 5; }
inline bool isChangeColor(int kind) { return kind >= CHANGE_COLOR_1 && kind <= CHANGE_COLOR_6; }
inline bool isBlock(int kind) { return kind >= BLOCK_1 && kind <= BLOCK_4; }
inline bool isBoardBox(int kind) { return kind >= BOARD_BOX_1 && kind <= BOARD_BOX_3; }
inline bool isTBox(int kind) { return kind >= TBOX_1 && kind <= TBOX_4; }
inline bool isStick(int kind) { return kind >= STICK_FIRST && kind <= STICK_LAST; }
inline bool isConveyor(int kind) {
    return (kind >= CONVOYER_CR && kind <= CONVOYER_U) || (kind >= CONVOYER_AGAINST_D && kind <= CONVOYER_START_R);
}

// Colour of a kind, 0 for none. Specials and colour-changing balls carry their colour in the
// last digit: 50 -> 1, 65 -> 6, 190 -> 1. The rule covers the whole band 50-75; the unused
// values inside it (56-59, 66-69) are never pieces, so what they give is never seen.
inline int colorOf(int kind) {
    if (isNormalColor(kind)) return kind;
    if ((kind >= VERTICAL_1 && kind <= BOMB_6) || isChangeColor(kind)) return kind % 10 + 1;
    return 0;
}
inline bool hasColor(int kind) { return colorOf(kind) != 0; }

} // namespace CandyKind
