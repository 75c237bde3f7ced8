// Level: the level file reader. Layout (all big-endian): header words, star scores, goals,
// colour weights, the drop-ball percent, six board blocks and six link blocks. The reader checks
// every count, id and position against the format's limits and refuses the file at the first
// break, so nothing downstream ever sees a board id, cell or link that does not exist.

#include "board/grid/Level.h"

#include <cstdint>
#include <cstdio>

#include "board/grid/Board.h"
#include "board/grid/CellInfo.h"
#include "engine/base/Log.h"
#include "quillCore/InputStream.h"
#include "quillCore/Math.h"

std::function<bool(int)> Level::s_hardModeQuery;

namespace {

constexpr int kCellWords = 5;
constexpr int kLinkWords = 6;

std::string format(const char* fmt, int a, int b = 0, int c = 0) {
    char buf[240];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

bool validPosition(int col, int row) { return BoardGrid::inGrid(row, col); }

} // namespace

Level::Level() = default;

Level::~Level() { clearBoards(); }

void Level::setHardModeQuery(std::function<bool(int)> query) { s_hardModeQuery = std::move(query); }

void Level::resetHardModeQuery() { s_hardModeQuery = nullptr; }

int Level::translateTargetId(int fileId) {
    switch (fileId) {
    case 10: return TARGET_SCORE;
    case 50: return TARGET_VERTICAL;
    case 51: return TARGET_HORIZONTAL;
    case 52: return TARGET_BOMB;
    case 53: return FIVE;
    default: return fileId;
    }
}

int Level::untranslateTargetId(int storedId) {
    switch (storedId) {
    case TARGET_SCORE: return 10;
    case TARGET_VERTICAL: return 50;
    case TARGET_HORIZONTAL: return 51;
    case TARGET_BOMB: return 52;
    case FIVE: return 53;
    default: return storedId;
    }
}

void Level::clearBoards() {
    // Links point across boards; cut them all before any board goes so no cell is left
    // pointing into a freed board.
    for (auto& board : boards) {
        if (!board) continue;
        for (auto& rowCells : board->cells)
            for (CellInfo& cell : rowCells) {
                cell.linkFrom = nullptr;
                cell.linkTo = nullptr;
            }
        board->level = nullptr;
    }
    for (auto& board : boards) board = nullptr;
    boardSlotById.fill(-1);
}

bool Level::refuse(const std::string& file, const std::string& reason) {
    refusal = reason;
    engine::logAt(engine::LogLevel::Warn, "%s: %s", file.c_str(), reason.c_str());
    clearBoards();
    return false;
}

void Level::buildColorPool() {
    colorPool.clear();
    for (const auto& [color, weight] : colorWeights)
        for (int i = 0; i < weight; ++i) colorPool.push_back(color); // nothing for weight <= 0
    while (colorPool.size() < static_cast<size_t>(kMinPoolSize)) colorPool.push_back(0);
    colorEntries.clear();
    for (int v : colorPool)
        if (CandyKind::isNormalColor(v)) colorEntries.push_back(static_cast<unsigned char>(v));
}

bool Level::initWithLevelNumber(int number, qc::InputStream& in) {
    levelNumber = number;
    refusal.clear();
    std::string file = in.filename();
    if (file.empty()) file = format("level_%d.bin", number);
    else if (auto slash = file.find_last_of('/'); slash != std::string::npos) file = file.substr(slash + 1);
    auto truncated = [&](const char* where) {
        return refuse(file, std::string("file ends early, in ") + where);
    };

    if (in.invalid()) return refuse(file, "file is missing or empty");

    headerSkipped[0] = in.ReadJInt16();
    headerSkipped[1] = in.ReadJInt16();
    headerValue = in.ReadJInt16();
    moveCount = in.ReadJInt16();
    for (int& s : starScores) s = in.ReadJInt32();
    if (in.hasError()) return truncated("the header");

    const int targetCount = in.ReadJInt16();
    if (in.hasError()) return truncated("the goal count");
    if (targetCount < 0) return refuse(file, format("goal count %d is negative", targetCount));
    // Every credit walks the goals once per goal, so thousands of goals would make play crawl;
    // the goal panel has room for a handful in its one row.
    if (targetCount > kMaxTargets)
        return refuse(file, format("goal count %d is more than the %d the goal panel can show", targetCount, kMaxTargets));
    // Each goal record is 8 bytes; refuse a count the file cannot hold before reading any.
    if (in.remaining() < static_cast<size_t>(targetCount) * 8) return truncated("the goals");
    targets.clear();
    hardMode = false;
    for (int i = 0; i < targetCount; ++i) {
        const int id = in.ReadJInt32();
        const int count = in.ReadJInt32();
        targets.emplace_back(translateTargetId(id), count);
        hardMode = s_hardModeQuery ? s_hardModeQuery(number) : false;
    }

    colorEntryCount = in.ReadJInt16();
    if (in.hasError()) return truncated("the colour count");
    if (colorEntryCount < 0) return refuse(file, format("colour count %d is negative", colorEntryCount));
    if (in.remaining() < static_cast<size_t>(colorEntryCount) * 4) return truncated("the colour weights");
    colorWeights.clear();
    for (int i = 0; i < colorEntryCount; ++i) {
        const int color = in.ReadJInt16();
        const int weight = in.ReadJInt16();
        // The pool may hold kinds other than the six colours: an entrance then drops that kind
        // (a treasure, say) when it draws it. A weight of 0 or less adds nothing to the pool.
        colorWeights[color] = weight;
    }
    bool anyColor = false;
    size_t poolSize = 0;
    for (const auto& [color, weight] : colorWeights) {
        anyColor = anyColor || (CandyKind::isNormalColor(color) && weight > 0);
        if (weight > 0) poolSize += static_cast<size_t>(weight);
    }
    // The random colour draw redraws until it meets a colour 1-6, so it needs one to find.
    if (!anyColor) return refuse(file, "no colour 1-6 has a weight above 0");
    if (poolSize > kMaxPoolSize)
        return refuse(file, format("colour weights add up to %d, more than the pool can hold", static_cast<int>(poolSize)));
    buildColorPool();

    dropBallPercent = in.ReadJInt16();
    if (in.hasError()) return truncated("the drop-ball percent");

    clearBoards();
    for (SlotRecord& record : slotRecords) record = SlotRecord();

    for (int slot = 0; slot < kMaxBoards; ++slot) {
        SlotRecord& record = slotRecords[slot];
        record.presence = in.ReadJInt16();
        if (in.hasError()) return truncated("a board block");
        if (record.presence == 0) continue;

        const int id = in.ReadJInt16();
        if (in.hasError()) return truncated("a board block");
        if (id < 0 || id >= kMaxBoards) return refuse(file, format("board in slot %d has id %d, not 0-5", slot, id));
        if (boardSlotById[id] >= 0)
            return refuse(file, format("board in slot %d repeats id %d of slot %d", slot, id, boardSlotById[id]));
        record.boardId = id;

        if (in.remaining() < static_cast<size_t>(BoardGrid::kCellCount) * kCellWords * 2)
            return truncated("the cells");
        Board* board = Board::create();
        if (!board) return refuse(file, "board could not be made");
        boards[slot] = board;
        board->level = this;
        board->boardSlot = slot;
        board->boardId = id;
        // Rows top first, each row left to right.
        for (int row = BoardGrid::kRows - 1; row >= 0; --row) {
            for (int col = 0; col < BoardGrid::kCols; ++col) {
                const int present = in.ReadJInt16();
                const int piece = in.ReadJInt16();
                const int bottom = in.ReadJInt16();
                const int top = in.ReadJInt16();
                const int flow = in.ReadJInt16();
                board->cells[row][col].initCellInfo(slot, row, col, present == 0, bottom, top, flow, piece);
            }
        }

        for (int list = 0; list < 2; ++list) {
            const char* what = list == 0 ? "entrance" : "exit";
            const int count = in.ReadJInt16();
            if (in.hasError()) return truncated(list == 0 ? "the entrance count" : "the exit count");
            if (count < 0) return refuse(file, std::string(what) + format(" count %d is negative", count));
            if (in.remaining() < static_cast<size_t>(count) * 4)
                return truncated(list == 0 ? "the entrances" : "the exits");
            auto& out = list == 0 ? record.entrances : record.exits;
            for (int i = 0; i < count; ++i) {
                const int col = in.ReadJInt16();
                const int row = in.ReadJInt16();
                if (!validPosition(col, row))
                    return refuse(file, std::string(what) + format(" %d of slot %d is at column %d", i, slot, col) +
                                            format(", row %d, outside the board", row));
                out.emplace_back(col, row);
                CellInfo& cell = board->cells[row][col];
                if (list == 0) cell.isSpawner = true;
                else cell.isTreasureExit = true;
            }
        }
        boardSlotById[id] = slot;
    }
    if (boardSlotById[0] < 0) return refuse(file, "the file defines no board with id 0, where play starts");

    for (int slot = 0; slot < kMaxBoards; ++slot) {
        SlotRecord& record = slotRecords[slot];
        record.linkPresence = in.ReadJInt16();
        if (in.hasError()) return truncated("a link block");
        if (record.linkPresence == 0) {
            // A board whose link block is empty would be dropped while links read earlier may
            // already point into it; the format requires the block, so such a file is refused.
            if (boards[slot]) return refuse(file, format("link block of slot %d is empty but the slot holds a board", slot));
            continue;
        }
        const int count = in.ReadJInt16();
        if (in.hasError()) return truncated("a link count");
        if (count < 0) return refuse(file, format("link count %d of slot %d is negative", count, slot));
        if (in.remaining() < static_cast<size_t>(count) * kLinkWords * 2) return truncated("the links");
        for (int i = 0; i < count; ++i) {
            std::array<int, kLinkWords> w;
            for (int& v : w) v = in.ReadJInt16();
            record.links.push_back(w);
            for (int end = 0; end < 2; ++end) {
                const int id = w[end * 3];
                if (id < 0 || id >= kMaxBoards || boardSlotById[id] < 0)
                    return refuse(file, format("link %d names board %d, which the file does not define", i, id));
                if (!validPosition(w[end * 3 + 1], w[end * 3 + 2]))
                    return refuse(file, format("link %d has a cell at column %d, row %d, outside the board", i,
                                               w[end * 3 + 1], w[end * 3 + 2]));
            }
            // A cell linked to itself would hand its pieces back to itself for ever.
            if (w[0] == w[3] && w[1] == w[4] && w[2] == w[5])
                return refuse(file, format("link %d joins a cell to itself", i));
            CellInfo& source = boards[boardSlotById[w[0]]]->cells[w[2]][w[1]];
            CellInfo& target = boards[boardSlotById[w[3]]]->cells[w[5]][w[4]];
            source.linkTo = &target;
            target.linkFrom = &source;
        }
    }
    if (const CellInfo* cell = findClosedLinkRing())
        return refuse(file, format("links through cell column %d, row %d of board %d form a ring with no drop entrance: "
                                   "cells emptied there could never be refilled",
                                   cell->col, cell->row, boards[cell->boardSlot]->boardId));
    return true;
}

// An empty cell fed by a link takes its piece from the link's source and from nowhere else, unless
// it is a drop entrance (the entrance comes first). So cells whose links run in a ring with no
// entrance on it can only pass their pieces round: every piece cleared there leaves a hole for
// good. Such a ring is found by following linkFrom from every cell (each cell has at most one);
// the first cell of a ring without an entrance is returned.
const CellInfo* Level::findClosedLinkRing() const {
    constexpr int kCells = kMaxBoards * BoardGrid::kCellCount;
    auto key = [](const CellInfo* c) { return c->boardSlot * BoardGrid::kCellCount + c->index(); };
    // 0 = not seen, 1 = on the walk now, 2 = done.
    std::array<unsigned char, kCells> state{};
    for (const auto& board : boards) {
        if (!board) continue;
        for (auto& rowCells : board->cells)
            for (const CellInfo& start : rowCells) {
                if (state[static_cast<size_t>(key(&start))] != 0) continue;
                const CellInfo* c = &start;
                while (c && state[static_cast<size_t>(key(c))] == 0) {
                    state[static_cast<size_t>(key(c))] = 1;
                    c = c->linkFrom;
                }
                if (c && state[static_cast<size_t>(key(c))] == 1) {
                    // c is on a ring found by this walk: go round it once.
                    bool entrance = false;
                    const CellInfo* r = c;
                    do {
                        entrance = entrance || r->isSpawner;
                        r = r->linkFrom;
                    } while (r != c);
                    if (!entrance) return c;
                }
                for (c = &start; c && state[static_cast<size_t>(key(c))] == 1; c = c->linkFrom)
                    state[static_cast<size_t>(key(c))] = 2;
            }
    }
    return nullptr;
}

template <typename Draw>
CandyAndTargetID Level::drawNormalColor(Draw draw) const {
    // A loaded level always holds a colour (the reader refuses one without); an unloaded one
    // answers colour 1 rather than drawing from nothing.
    if (colorEntries.empty() || colorPool.empty()) return COLOR_1;
    // Redrawing from the whole pool until a colour comes up is the rule, and every game played so
    // far depends on its exact draws; but a pool that is nearly all filler would redraw for ever.
    // After kPoolRedraws misses the colour is drawn from the colour entries alone. Both ways pick
    // each colour entry with the same chance, so the weights hold, and a pool of any reasonable
    // mix never gets that far (half filler misses 32 times once in four billion draws). Draws are
    // below 2^31 and the pool below 2^21 entries, so 32-bit remainders are the same as the rule's.
    const uint32_t poolSize = static_cast<uint32_t>(colorPool.size());
    for (int tries = 0; tries < kPoolRedraws; ++tries) {
        const int v = colorPool[static_cast<uint32_t>(draw()) % poolSize];
        if (CandyKind::isNormalColor(v)) return static_cast<CandyAndTargetID>(v);
    }
    return static_cast<CandyAndTargetID>(colorEntries[static_cast<uint32_t>(draw()) % colorEntries.size()]);
}

CandyAndTargetID Level::getRandNormalColorId() { return drawNormalColor([] { return Math::rand48(); }); }

CandyAndTargetID Level::getRandNormalColorId(Math::Rand48Run& draws) {
    return drawNormalColor([&draws] { return draws.next(); });
}

bool Level::isPoolAllColors() const {
    if (colorEntries.empty() || colorPool.empty()) return false;
    for (int v : colorPool)
        if (!CandyKind::isNormalColor(v)) return false;
    return true;
}

CandyAndTargetID Level::getDropBoxSpriteId() {
    if (colorPool.empty()) return RANDOM_COLOR;
    const int v = colorPool[static_cast<size_t>(Math::rand48()) % colorPool.size()];
    if (CandyKind::isNormalColor(v) && Math::rand48() % 100 < dropBallPercent)
        return static_cast<CandyAndTargetID>(v + 189);
    return static_cast<CandyAndTargetID>(v);
}

Board* Level::getBoard(int slot) const {
    if (slot < 0 || slot >= kMaxBoards) return nullptr;
    return boards[slot].get();
}

int Level::getSlotOfBoardId(int boardId) const {
    if (boardId < 0 || boardId >= kMaxBoards) return -1;
    return boardSlotById[boardId];
}

Board* Level::getBoardById(int boardId) const { return getBoard(getSlotOfBoardId(boardId)); }

int Level::getBoardCount() const {
    int n = 0;
    for (const auto& b : boards) n += b ? 1 : 0;
    return n;
}
