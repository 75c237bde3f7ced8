// BoardInvariants: what must hold on every board of a level after every frame, checked from
// outside by the soak run, the simulator's tools and the tests (never by the game itself):
//   - each cell holds at most one sprite per layer (bottom, piece, top), by the collections;
//   - no sprite stands in a void cell;
//   - every collection entry belongs to its board (its board pointer) and is what the board's
//     cell lookup answers for its cell;
//   - a cell's bottomId/topId agree with the bottom/top sprite at rest there;
//   - no board stays busy (isBusy or a piece in motion) longer than kMaxBusySeconds;
//   - the board's change tracking holds: its motion tally matches its pieces (and gives the board
//     state the cells give), and its version moved whenever anything it stands for changed since
//     the last frame.
// And at the end of a level, once the play layer has gone: nothing of it is left in the scene and
// nobody but the caller still holds its boards.
//
// Depends on: Level, Board, CellInfo, BoxSprite (board/), the engine's nodes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

class Board;
class Level;
namespace engine {
class Node;
}

class BoardInvariants {
public:
    static constexpr float kMaxBusySeconds = 30.f;

    // What is broken on the level's boards now; empty when all holds. Call once per frame:
    // busy time is counted in calls of frameSeconds each.
    std::vector<std::string> checkFrame(Level& level, float frameSeconds);
    // Forgets the busy times (a new level).
    void reset() {
        _busyFrames.fill(0);
        _seen.fill(Seen{});
    }

    // After a level is torn down and a frame has drained the pools: what is left. `boards` are
    // references the caller took to the level's boards before it went.
    static std::vector<std::string> checkTornDown(const engine::Node* scene,
                                                  const std::vector<engine::RefPtr<Board>>& boards);

private:
    // Per slot, the board as the last check saw it: which board, its version and fingerprint.
    struct Seen {
        const Board* board = nullptr;
        unsigned long version = 0;
        uint64_t print = 0;
    };
    std::array<int, 6> _busyFrames{}; // per slot, frames in a row the board has been busy
    std::array<Seen, 6> _seen{};
};
