// Level: one level as read from "export/level_%d.bin": moves, star marks, goals, the colour mix
// of new pieces and up to six boards with their cells and links. Reads the whole file in one pass
// and builds the Board objects with their cells filled in; nothing is drawn until the level
// controller asks each board to set itself up.
//
// The file format has no checks of its own, so the reader checks every limit (counts, board
// ids, cell positions, link ends, colours, file length) and refuses a file that breaks one, with
// one log line naming the file and the reason. A refused level must not be played. Two limits
// keep play itself bounded: at most kMaxTargets goals, and no ring of links without a drop
// entrance (its cells could never be refilled).
//
// Depends on: qc::InputStream, Board, CellInfo, Math (lrand48), engine logging.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/pieces/CandyAndTargetID.h"
#include "engine/base/RefPtr.h"

namespace qc {
class InputStream;
}
namespace Math {
class Rand48Run;
}
class Board;
class CellInfo;

class Level {
public:
    static constexpr int kMaxBoards = 6;
    static constexpr int kMinPoolSize = 100;
    // Far above any real level (weights are 16-bit, a few per colour), low enough that a hostile
    // file cannot make the pool take gigabytes: the reader refuses weights that add up to more.
    // The pool and its colour entries then take at most 5 bytes per entry.
    static constexpr size_t kMaxPoolSize = size_t{1} << 20;
    // Pool draws that may miss the colours before getRandNormalColorId draws from the colour
    // entries alone (see there).
    static constexpr int kPoolRedraws = 32;
    // Goals a level may have (the reader refuses more; see there).
    static constexpr int kMaxTargets = 8;

    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Fills this fresh level from the stream. True: loaded. False: refused (one log line says
    // why); the level is then not usable and holds no boards.
    bool initWithLevelNumber(int levelNumber, qc::InputStream& stream);

    // A colour 1-6 drawn from the pool by its weights (filler zeros are drawn again).
    CandyAndTargetID getRandNormalColorId();
    // The same draw from a run of lrand48 draws (the opening fill's millions).
    CandyAndTargetID getRandNormalColorId(Math::Rand48Run& draws);
    // Every pool entry is a colour: each getRandNormalColorId takes exactly one draw.
    bool isPoolAllColors() const;
    // One draw from the pool without redrawing: a colour, possibly turned into a colour-changing
    // ball (colour + 189) with dropBallPercent chance, or a filler 0 (the board then makes a
    // random colour).
    CandyAndTargetID getDropBoxSpriteId();

    // The goal id translation of the file: 10 -> 131, 50 -> 132, 51 -> 133, 52 -> 134, 53 -> 80.
    static int translateTargetId(int fileId);
    // The inverse (for tools that write level files); ids without a translation come back as they are.
    static int untranslateTargetId(int storedId);

    // hardMode comes from the level progress, which lives above the board library; it installs
    // this query (LevelManager::isHardMode). Without one every level reads as not hard.
    static void setHardModeQuery(std::function<bool(int)> query);
    static void resetHardModeQuery(); // test hook

    // Board of a slot 0-5, or null. boardById goes through boardSlotById.
    Board* getBoard(int slot) const;
    Board* getBoardById(int boardId) const;
    int getSlotOfBoardId(int boardId) const;
    // The slot play starts on: the one holding board id 0 (-1 when there is none).
    int getStartSlot() const { return getSlotOfBoardId(0); }
    int getBoardCount() const;

    // Why the last initWithLevelNumber refused the file (empty after a load).
    const std::string& getRefusal() const { return refusal; }

    // The lists of each slot as the file wrote them (order and repeats kept), for tools that read
    // a level back; play reads the cell flags and links instead.
    struct SlotRecord {
        int presence = 0;     // first word of the board block; 0 = no board
        int boardId = -1;
        std::vector<std::pair<int, int>> entrances; // (column, row)
        std::vector<std::pair<int, int>> exits;     // (column, row)
        int linkPresence = 0; // first word of the link block
        std::vector<std::array<int, 6>> links; // source id, column, row, target id, column, row
    };
    std::array<SlotRecord, kMaxBoards> slotRecords;

    // The record, as the file gives it (ids already translated).
    int levelNumber = 1;
    int headerValue = 0;      // third header word; kept, not used by play
    int headerSkipped[2] = {0, 0}; // first two header words; kept so tools can write them back
    int moveCount = 0;
    int dropBallPercent = 0;  // percent of colour drops that become colour-changing balls
    int colorEntryCount = 0;  // colour records in the file (repeats included)
    std::vector<int> colorPool;     // weighted bag of colour ids, at least 100 entries
    std::map<int, int> colorWeights; // colour id -> weight; a repeated id keeps the last weight
    std::vector<unsigned char> colorEntries; // the colours 1-6 of colorPool, in pool order
    std::array<int, 3> starScores{{0, 0, 0}};
    std::vector<std::pair<int, int>> targets; // (stored id, count), file order
    std::array<int, kMaxBoards> boardSlotById{{-1, -1, -1, -1, -1, -1}};
    std::array<engine::RefPtr<Board>, kMaxBoards> boards;
    bool hardMode = false;

private:
    bool refuse(const std::string& file, const std::string& reason);
    void clearBoards();
    void buildColorPool();
    const CellInfo* findClosedLinkRing() const;
    template <typename Draw>
    CandyAndTargetID drawNormalColor(Draw draw) const;

    std::string refusal;
    static std::function<bool(int)> s_hardModeQuery;
};
