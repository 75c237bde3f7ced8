/*
 * Sets up boards for specials tests and records when their pieces go. patternLevel lays chosen
 * cells over the line-free pattern, and DestroyWatch notes the pieces standing at its
 * construction. Its frame count advances only through its own step and stepFor; stepping the
 * scenario directly leaves it behind.
 */
#include "support/SpecialsTestSupport.h"

namespace spectest {

LevelBuilder patternLevel(const std::vector<Put>& puts, const std::vector<int>& colours) {
    LevelBuilder b;
    b.setMoves(20).addGoal(6, 500);
    for (int c : colours) b.addColor(c, 20);
    LevelBoard& board = b.addBoard(0, 0);
    playtest::fillPattern(board);
    for (const Put& p : puts) {
        LevelCell& cell = board.cell(p.row, p.col);
        cell.piece = p.piece;
        cell.bottom = p.bottom;
        cell.top = p.top;
    }
    return b;
}

DestroyWatch::DestroyWatch(Board& board) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (BoxSprite* p = board.getCandy(r, c)) _pieces[{r, c}] = p;
}

void DestroyWatch::step(playtest::PlayScenario& s) {
    s.step(1);
    ++_frame;
    // Pieces are followed, not cells: one that falls before it is destroyed is still recorded
    // under its starting cell.
    for (const auto& [cell, piece] : _pieces)
        if (piece->destroyed && !_frames.count(cell)) _frames[cell] = _frame;
}

void DestroyWatch::stepFor(playtest::PlayScenario& s, int frames) {
    for (int i = 0; i < frames; ++i) step(s);
}

int DestroyWatch::frameOf(int row, int col) const {
    auto it = _frames.find({row, col});
    // -1 also covers a cell that held no piece at construction.
    return it == _frames.end() ? -1 : it->second;
}

BoxSprite* DestroyWatch::piece(int row, int col) const {
    auto it = _pieces.find({row, col});
    return it == _pieces.end() ? nullptr : it->second.get();
}

} // namespace spectest
