// Level: the level file reader. Layout (all big-endian): header words, star scores, goals,
// colour weights, the drop-ball percent, six board blocks and six link blocks. The reader checks
// every count, id and position against the format's limits and refuses the file at the first
// break, so nothing downstream ever sees a board id, cell or link that does not exist.

#include "board/grid/Level.h"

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
// Far above any real level (weights are 16-bit, a few per colour), low enough that a hostile file
// cannot make the pool take gigabytes.
constexpr size_t kMaxPoolSize = 1u << 20;

std::string format(const char* fmt, int a, int b = 0, int c = 0) {
    char buf[160];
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
    return true;
}

CandyAndTargetID Level::getRandNormalColorId() {
    // A loaded level always holds a colour (the reader refuses one without); an unloaded one
    // answers colour 1 rather than drawing from nothing.
    bool any = false;
    for (int v : colorPool) any = any || CandyKind::isNormalColor(v);
    if (!any) return COLOR_1;
    for (;;) {
        const int v = colorPool[static_cast<size_t>(Math::rand48()) % colorPool.size()];
        if (CandyKind::isNormalColor(v)) return static_cast<CandyAndTargetID>(v);
    }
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
