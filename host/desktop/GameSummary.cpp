/*
 * Boils the state of a level down to one hash, one result line and a cell-by-cell listing.
 * finalLine() takes its hash from stateHash(), and all three functions accept a null controller.
 * The hash depends on the order in which values are added, so hashes are comparable only between
 * builds that add the same values in the same order.
 */
#include "GameSummary.h"

#include <cinttypes>
#include <cmath>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "play/LevelController.h"

namespace GameSummary {

namespace {
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    // Feeds the eight bytes of v lowest first by shifting, so the result doesn't depend on the
    // machine's byte order.
    void add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    }
};

// Rounds to the nearest 1/64 so that smaller differences mostly drop out: 10.01 becomes 640.64 and
// then 641.
int64_t fixed(float v) { return static_cast<int64_t>(std::llround(static_cast<double>(v) * 64.0)); }
} // namespace

uint64_t stateHash(LevelController* c) {
    Fnv f;
    if (!c) return f.h;
    f.add(c->score);
    f.add(c->movesLeft);
    f.add(c->currentSlot);
    f.add(c->levelOver);
    f.add(c->afterWinStarted);
    f.add(c->winProcessed);
    for (const LevelTarget& t : c->targets) {
        f.add(t.targetId);
        f.add(t.progress);
    }
    if (!c->level) return f.h;
    for (int slot = 0; slot < Level::kMaxBoards; ++slot) {
        Board* b = c->level->getBoard(slot);
        if (!b) continue;
        f.add(slot);
        const Board::SpriteList* lists[3] = {&b->getBottoms(), &b->getPieces(), &b->getTops()};
        for (const Board::SpriteList* list : lists) {
            // The size goes in first to mark where a layer ends. Pieces follow in list order, so
            // equal boards whose lists are ordered differently can hash differently.
            f.add(static_cast<int64_t>(list->size()));
            for (const auto& p : *list) {
                f.add(p->kind);
                f.add(p->row);
                f.add(p->col);
                f.add(p->moveState);
                f.add(fixed(p->getPositionX()));
                f.add(fixed(p->getPositionY()));
            }
        }
    }
    return f.h;
}

std::string finalLine(LevelController* c, int level, unsigned int frames) {
    char line[256];
    std::snprintf(line, sizeof line, "final frames=%u level=%d score=%d moves=%d over=%d won=%d hash=%016" PRIx64, frames,
                  level, c ? c->score : 0, c ? c->movesLeft : 0, c && c->levelOver ? 1 : 0,
                  c && c->isGoalAttainment() ? 1 : 0, stateHash(c));
    return line;
}

void printBoard(LevelController* c, std::FILE* out) {
    Board* b = c ? c->getCurrentBoard() : nullptr;
    if (!b) return;
    for (int row = 0; row < BoardGrid::kRows; ++row) {
        for (int col = 0; col < BoardGrid::kCols; ++col) {
            engine::Vec2 at = b->convertToWorldSpace(BoxSprite::cellCenter(row, col));
            int kind = -1;
            // A void cell keeps -1 and is not asked for a piece.
            if (!b->cells[row][col].isVoid) {
                BoxSprite* p = b->getCandy(row, col);
                kind = p ? static_cast<int>(p->kind) : 0;
            }
            std::fprintf(out, "cell %d %d %.3f %.3f %d\n", row, col, static_cast<double>(at.x), static_cast<double>(at.y), kind);
        }
    }
}

} // namespace GameSummary
