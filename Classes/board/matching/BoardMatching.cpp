// Board: line finding and the removal of line groups. A pass collects the groups of the resting
// pieces in cell order (a longer group absorbs a shorter one it overlaps), then removes them one
// by one: it places and picks the special a group makes, scores the pieces, lays golden-floor
// marks and collects treasures on exits. Passes repeat until one finds nothing.

#include "board/grid/Board.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "board/grid/LevelControl.h"
#include "board/matching/LineFinder.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

// A group as processBoard collects it.
struct LineGroup {
    Board::SpriteList pieces; // anchor first, then row partners, then column partners
    engine::RefPtr<BoxSprite> anchor;
    int code = 0; // h + 10 * v
    int weight() const { return code % 10 + code / 10; }
    bool contains(const BoxSprite* piece) const {
        for (const auto& p : pieces)
            if (p.get() == piece) return true;
        return false;
    }
};

// Every pass that removes something leaves fewer resting pieces or fewer cover layers, so the
// passes end on their own; this bound only keeps a broken board from hanging the frame.
constexpr int kMaxPasses = 200;

int pieceScoreNow(LevelControl* control) { return control ? control->getPieceScore() : 10; }

// The sound of a removal at a combo count (7 and above share one), named once rather than written
// out with every group.
void playComboSound(int comboCount) {
    static const std::string kNames[] = {
        "sounds/sound_gems_die_1.mp3", "sounds/sound_gems_die_2.mp3", "sounds/sound_gems_die_3.mp3",
        "sounds/sound_gems_die_4.mp3", "sounds/sound_gems_die_5.mp3", "sounds/sound_gems_die_6.mp3",
        "sounds/sound_gems_die_7.mp3",
    };
    if (comboCount >= 1) {
        PieceArt::playSound(kNames[std::min(comboCount, 7) - 1]);
        return;
    }
    // A count taken below zero (a shape counted twice, reduced again) still names its sound.
    char sound[48];
    std::snprintf(sound, sizeof sound, "sounds/sound_gems_die_%d.mp3", comboCount);
    PieceArt::playSound(sound);
}

bool groupHas(const Board::SpriteList& pieces, const BoxSprite* piece) {
    if (!piece) return false;
    for (const auto& p : pieces)
        if (p.get() == piece) return true;
    return false;
}

} // namespace

bool Board::canMatching(BoxSprite* a, BoxSprite* b) {
    if (!a || !b) return false;
    const int color = lineColorOf(a);
    return color != 0 && lineColorOf(b) == color;
}

bool Board::canMatching(int row1, int col1, int row2, int col2) {
    return canMatching(getCandy(row1, col1), getCandy(row2, col2));
}

namespace {

// lineColorOf's half that belongs to the piece's kind: the colour a colour kind takes part in lines
// with, 0 for every other kind, and kTreasureMark for a treasure (which makes a group of its own on
// an exit). Every colour kind lies below kKindTableSize.
constexpr int kKindTableSize = 256;
constexpr int8_t kTreasureMark = -1;
static_assert(COLOR_6 < kKindTableSize && BOMB_6 < kKindTableSize && CHANGE_COLOR_6 < kKindTableSize &&
                  TREASURE < kKindTableSize,
              "a kind the line search looks for lies outside the kind table");
struct KindColors {
    int8_t color[kKindTableSize];
    KindColors() {
        for (int kind = 0; kind < kKindTableSize; ++kind)
            color[kind] = static_cast<int8_t>(Board::isColorKind(kind) ? CandyKind::colorOf(kind) : 0);
        ENGINE_ASSERT(color[TREASURE] == 0, "a treasure has a line colour");
        color[TREASURE] = kTreasureMark;
    }
    int of(int kind) const { return static_cast<unsigned>(kind) < kKindTableSize ? color[kind] : 0; }
};
const KindColors kKindColors;

// A pass of processBoard reads the board from a snapshot taken before it collects its groups,
// since nothing moves or leaves the board until they are all collected.
struct PassGrid {
    // Cell values lie on rows kStride wide, after kLead cells and before two rows more, all 0:
    // the run tests read two cells on and two cells back without bounds.
    static constexpr int kStride = 16;
    static constexpr int kLead = 2 * kStride;
    static constexpr int kSize = kLead + kStride * (BoardGrid::kRows + 2) + 2;
    static int at(int row, int col) { return kLead + row * kStride + col; }

    BoxSprite* pieces[BoardGrid::kCellCount];
    int8_t colors[kSize] = {};
    BoxSprite* piece(int row, int col) const { return pieces[BoardGrid::cellIndex(row, col)]; }
    int color(int row, int col) const { return colors[at(row, col)]; }

    // Some row or column holds three cells in a row of one colour, or some cell a treasure mark.
    // Most passes (the one that ends the search among them) find neither, so this is asked first,
    // in one sweep over the rows.
    bool hasRunOrTreasure() const {
        unsigned any = 0;
        for (int i = kLead; i < kLead + BoardGrid::kRows * kStride; ++i) {
            const int8_t c = colors[i];
            const bool across = (c == colors[i + 1]) & (c == colors[i + 2]);
            const bool up = (c == colors[i + kStride]) & (c == colors[i + 2 * kStride]);
            any |= static_cast<unsigned>(((c != 0) & (across | up)) | (c < 0));
        }
        return any != 0;
    }

    // Some cell of the row is marked in `marks` (laid out as the colours).
    static bool anyInRow(const uint8_t marks[kSize], int row) {
        uint64_t half[2];
        std::memcpy(half, &marks[at(row, 0)], sizeof half);
        return (half[0] | half[1]) != 0;
    }

    // inRun[at(row, col)] (only the rows of the board are set): the cell lies in a row or column
    // run of three or more of one colour, that is in three cells in a row of one colour. With line
    // colours these are exactly the cells for which the line finder answers a non-zero code, so
    // the pass asks it only there.
    void markRuns(uint8_t inRun[kSize]) const {
        uint8_t across[kSize] = {}, up[kSize] = {}; // three in a row start here
        for (int i = kLead; i < kLead + BoardGrid::kRows * kStride; ++i) {
            const int8_t c = colors[i];
            across[i] = (c != 0) & (c == colors[i + 1]) & (c == colors[i + 2]);
            up[i] = (c != 0) & (c == colors[i + kStride]) & (c == colors[i + 2 * kStride]);
        }
        for (int i = kLead; i < kLead + BoardGrid::kRows * kStride; ++i)
            inRun[i] = across[i] | across[i - 1] | across[i - 2] | up[i] | up[i - kStride] | up[i - 2 * kStride];
    }
};

} // namespace

int Board::getCanBeBrokenCandys(BoxSprite* p) {
    if (!p) return 0;
    return linefinder::findLine(linefinder::LiveCells{*this}, p->row, p->col, p, lineColorOf(p), &workGroup);
}

bool Board::hasMatch(int row, int col) {
    BoxSprite* p = getCandy(row, col);
    if (!p) return false;
    return linefinder::findLine(linefinder::LiveCells{*this}, row, col, p, lineColorOf(p), nullptr) != 0;
}

bool Board::hasMatch() {
    for (int i = 0; i < kCellCount; ++i) {
        BoxSprite* p = getCandy(i / kCols, i % kCols);
        if (p && isColorKind(p->kind) && hasMatch(i / kCols, i % kCols)) return true;
    }
    return false;
}

bool Board::processBoard() {
    bool removedAny = false;
    LevelControl* control = _levelControl;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        std::vector<LineGroup> groups;
        SpriteList treasures;
        PassGrid grid;
        // First the colours by kind alone, which lineColorOf only ever turns to 0 (a piece in
        // motion, a cell that does not match): without a run among them there is none among the
        // line colours either, and most passes end there.
        for (int row = 0; row < BoardGrid::kRows; ++row) {
            BoxSprite** pieces = &grid.pieces[BoardGrid::cellIndex(row, 0)];
            int8_t* colors = &grid.colors[PassGrid::at(row, 0)];
            for (int col = 0; col < kCols; ++col) {
                BoxSprite* s = getCandy(row, col);
                pieces[col] = s;
                if (s) colors[col] = kKindColors.of(s->kind);
            }
        }
        if (!grid.hasRunOrTreasure()) break;
        // Then lineColorOf's other half. A resting treasure on an exit makes a group of its own.
        bool treasureSeen = false, treasureOut = false;
        for (int row = 0, i = 0; row < BoardGrid::kRows; ++row)
            for (int col = 0; col < kCols; ++col, ++i) {
                int8_t& color = grid.colors[PassGrid::at(row, col)];
                if (color == 0) continue;
                const BoxSprite* s = grid.pieces[i];
                if (color == kTreasureMark) {
                    treasureSeen = true;
                    treasureOut = treasureOut || (cells[row][col].isTreasureExit && s->moveState == 0);
                    color = 0;
                } else if (s->moveState != 0 || !cells[row][col].isMatching()) {
                    color = 0;
                }
            }
        // Without a run or a treasure out no cell makes a group: the pass would collect none.
        if (!grid.hasRunOrTreasure() && !treasureOut) break;
        uint8_t inRun[PassGrid::kSize];
        grid.markRuns(inRun);
        for (int row = 0; row < BoardGrid::kRows; ++row) {
            // Only a piece in a run or a treasure takes part in the collection.
            if (!treasureSeen && !PassGrid::anyInRow(inRun, row)) continue;
            for (int col = 0; col < kCols; ++col) {
                const int i = BoardGrid::cellIndex(row, col);
                const bool lined = inRun[PassGrid::at(row, col)] != 0;
                if (!lined && !treasureSeen) continue;
                BoxSprite* p = grid.pieces[i];
                if (!p) continue;
                if (p->kind == TREASURE) treasures.emplace_back(p);
                const bool treasureExit = p->kind == TREASURE && cells[row][col].isTreasureExit;
                if (!lined && !treasureExit) continue;
                SpriteList pieces;
                int code = 0;
                if (lined) {
                    // The group's own list is filled in place of workGroup, which the removal that
                    // follows the collection sets first.
                    pieces.reserve(kCols + BoardGrid::kRows - 1);
                    code = linefinder::findLine(grid, row, col, p, grid.color(row, col), &pieces);
                }
                ENGINE_ASSERT(!lined || code != 0, "a cell in a run of three has no line");
                if (treasureExit) {
                    pieces.clear();
                    pieces.emplace_back(p);
                    code = 2;
                }
                if ((code % 10 < 2 && code / 10 < 2) || p->moveState != 0) continue;

                LineGroup group;
                group.pieces = std::move(pieces);
                group.anchor = p;
                group.code = code;
                bool dropped = false;
                for (const auto& piece : group.pieces) {
                    for (size_t g = 0; g < groups.size(); ++g) {
                        if (!groups[g].contains(piece.get())) continue;
                        if (groups[g].weight() >= group.weight()) {
                            dropped = true;
                        } else {
                            groups.erase(groups.begin() + static_cast<long>(g));
                        }
                        break; // collected groups never share a piece, so one holds it at most
                    }
                    if (dropped) break;
                }
                if (dropped) continue;
                groups.push_back(std::move(group));
                if (control) control->addCombo();
            }
        }
        if (groups.empty()) break;
        for (const LineGroup& group : groups) removeGroup(group.pieces, group.anchor.get(), group.code, treasures);
        removedAny = true;
        if (pass + 1 == kMaxPasses) {
            engine::logAt(engine::LogLevel::Warn, "Board: line removal stopped after %d passes on board %d", kMaxPasses,
                          boardId);
            ENGINE_ASSERT(false, "processBoard kept finding lines: a removal removed nothing");
        }
    }
    for (const auto& piece : getPieces()) piece->justMoved = false;
    return removedAny;
}

void Board::removeGroup(const SpriteList& pieces, BoxSprite* anchor, int code, const SpriteList& treasures) {
    LevelControl* control = _levelControl;
    workGroup = pieces;
    const int lengthV = code / 10 + 1;
    const int lengthH = code % 10 + 1;

    // Where the special appears: where the player's piece went, else where a falling piece
    // landed, else at the anchor.
    engine::RefPtr<BoxSprite> creation;
    if (groupHas(workGroup, _lastSwapFirst.get())) {
        creation = _lastSwapFirst;
        _lastSwapFirst = nullptr;
    } else if (groupHas(workGroup, _lastSwapSecond.get())) {
        creation = _lastSwapSecond;
        _lastSwapSecond = nullptr;
    } else if (!anchor->justMoved) {
        creation = anchor;
        for (const auto& p : workGroup)
            if (p->justMoved) creation = p;
    } else {
        creation = anchor;
    }

    const int color = CandyKind::colorOf(creation->kind);
    int special = 0;
    if (lengthV >= 5 || lengthH >= 5) special = FIVE;
    else if (lengthV >= 3 && lengthH >= 3) special = BOMB_1 + color - 1;
    else if (lengthV == 4) special = HORIZONTAL_1 + color - 1;
    else if (lengthH == 4) special = VERTICAL_1 + color - 1;
    // Such a shape may have been counted twice while the groups were collected.
    if (lengthV >= 3 && lengthH >= 3 && control) control->reduceCombo();
    // A bomb or line needs the creation piece's colour; without one the group only clears.
    if (special != FIVE && color == 0) special = 0;

    if (control && control->getComboCount() != 0) playComboSound(control->getComboCount());

    bool onGold = false;
    for (const auto& p : workGroup) {
        const CellInfo* cell = getCellInfo(p->row, p->col);
        onGold = onGold || (cell && cell->bottomId == GOLDEN_FLOOR);
    }
    if (onGold)
        for (const auto& p : workGroup) {
            CellInfo* cell = getCellInfo(p->row, p->col);
            if (cell && cell->bottomId != GOLDEN_FLOOR && !CandyKind::isConveyor(cell->bottomId))
                cell->bottomId = GOLDEN_FLOOR_PENDING;
        }

    // A treasure away from an exit ignores this.
    for (const auto& treasure : treasures) treasure->destroy();

    // Pieces are taken off the end of the group; a copy, since deletions may set off effects
    // that look for groups again.
    const SpriteList group = workGroup;
    const int size = static_cast<int>(group.size());
    if (special == 0) {
        int total = 0;
        for (int n = 0; n < size; ++n) {
            BoxSprite* piece = group[size - 1 - n].get();
            total += pieceScoreNow(control);
            int score = 0;
            if (size == 3) score = (n == 1) ? total : 0; // the middle of the line carries the score
            else score = (n == size - 1) ? total : 0;
            deleteBoxSprite(piece, score, true, -1, true, true);
        }
        return;
    }

    const int creationRow = creation->row, creationCol = creation->col;
    const int creationIndex = BoardGrid::cellIndex(creationRow, creationCol);
    for (int n = size - 1; n >= 0; --n) {
        BoxSprite* piece = group[n].get();
        const CellInfo* cell = getCellInfo(piece->row, piece->col);
        if (cell && !cell->isMovable()) {
            // Under a box or a mask: the cover takes the hit and the piece stays. This holds for
            // the creation piece too; no special is made then.
            deleteBoxSprite(piece, 0, true, -1, true, true);
        } else if (piece == creation.get()) {
            piece->moveState = 2;
            PieceArt::playSound(PieceArt::deathSound(PieceArt::elementOf(special)));
            piece->showChangeEffect(static_cast<CandyAndTargetID>(special));
            deleteBoxSprite(piece, -1, true, -1, true, true);
            const CandyAndTargetID made = static_cast<CandyAndTargetID>(special);
            ++_pendingSpecials;
            runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f), engine::CallFunc::create([this, made, creationRow, creationCol] {
                    --_pendingSpecials;
                    BoxSprite* fresh = createBoxSprite(made);
                    if (!fresh) return;
                    fresh->setPos(creationRow, creationCol);
                    LevelControl* lc = _levelControl;
                    if (lc && lc->isAfterWinStarted()) deleteBoxSprite(fresh, -1, true, -1, true, true);
                })));
        } else if (piece->kind < 11) {
            deleteBoxSprite(piece, pieceScoreNow(control), true, creationIndex, true, true);
        } else {
            piece->moveState = 3;
            engine::RefPtr<BoxSprite> hold(piece);
            const float delay = CandyKind::isBomb(piece->kind) ? 0.3f : 0.1f;
            runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, hold] {
                                                   deleteBoxSprite(hold.get(), 0, true, -1, true, true);
                                               })));
        }
    }
}
