// SimGame: the headless engine, level loading, the settle loop, the player's swap and the state
// report.

#include "SimGame.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "play/HeadlessPlayLayer.h"
#include "play/LevelStart.h"
#include "play/LevelController.h"
#include "progress/LevelManager.h"
#include "quillCore/InputStream.h"
#include "support/BoardPrinter.h"
#include "support/TestEnvironment.h"

namespace sim {

namespace {

constexpr size_t kMaxLevelFileBytes = 4u << 20;
// 600 s at 60 frames a second gives 36000 frames, the bound of each wait loop below.
constexpr int kMaxWaitFrames = static_cast<int>(kMaxWaitSeconds * 60.0);

// Nine digits at most: 999999999 still fits a 32-bit int, so the atoi calls that follow this test
// cannot overflow. A longer run of digits does not count as a number.
bool allDigits(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    for (char ch : s)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

// N of a file named level_N.bin (any folder), else 0.
int numberFromFileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string prefix = "level_", suffix = ".bin";
    // Asks for at least one character between prefix and suffix, which also keeps the length
    // passed to substr positive. For level_12.bin that is 12 - 6 - 4 = 2 characters from position
    // 6, "12"; level_.bin gives 0.
    if (name.size() <= prefix.size() + suffix.size()) return 0;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return allDigits(digits) ? std::atoi(digits.c_str()) : 0;
}

// The 81 cells of every board make up most of a state: their numbers go straight into the text,
// with no string made for each one (the golden replays hash the state of every game they play).
void appendInt(std::string& out, long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void appendKind(std::string& out, const BoxSprite* sprite) {
    if (sprite) appendInt(out, static_cast<int>(sprite->kind));
    else out += "null";
}

} // namespace

// --- SimWorld ---

SimWorld::SimWorld(const std::string& resourceDir) : _env(std::make_unique<lftest::TestEnvironment>(resourceDir)) {
    // Nobody reads the sound record here, and over thousands of games it would only grow.
    engine::AudioEngine::setRecording(false);
    // Results are the same either way; LANTERNFALL_SIM_NO_SKIP=1 steps every frame, to show it.
    if (const char* off = std::getenv("LANTERNFALL_SIM_NO_SKIP")) _skipQuiet = std::string(off) != "1";
    _scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(_scene);
}

// Defined in this file because the header only forward-declares TestEnvironment, and unique_ptr
// needs the complete type to delete it.
SimWorld::~SimWorld() { _env.reset(); }

void SimWorld::setWatched(bool watched) { engine::Director::getInstance()->setWatched(watched); }

// The director gets the same 1/60 s each time, however long the frame really took, so simulated
// time depends on the number of steps alone.
void SimWorld::step() {
    engine::Director::getInstance()->mainLoop(kFrame);
    ++_frames;
}

int SimWorld::skipQuiet(int maxFrames) {
    if (!_skipQuiet || maxFrames <= 0) return 0;
    const int skipped = engine::Director::getInstance()->skipQuietFrames(kFrame, maxFrames);
    _frames += static_cast<unsigned long>(skipped);
    _skipped += static_cast<unsigned long>(skipped);
    return skipped;
}

void SimWorld::advance(int frames) {
    while (frames > 0) {
        step();
        --frames;
        frames -= skipQuiet(frames);
    }
}

// --- level argument ---

bool parseLevelArgument(const std::string& arg, LevelSource* out, std::string* error) {
    *out = LevelSource();
    out->name = arg;
    // Digits win over a file of the same name: a level file called 12 has to be given with a
    // folder, such as ./12.
    if (allDigits(arg)) {
        out->number = std::atoi(arg.c_str());
        return true;
    }
    std::ifstream in(arg, std::ios::binary);
    if (!in) {
        *error = "cannot open level file " + arg;
        return false;
    }
    std::vector<unsigned char> bytes;
    char buffer[65536];
    // The last read usually comes up short and puts the stream in a failed state, yet gcount still
    // tells what arrived. The bytes are therefore appended before the loop tests the stream again:
    // a file of 70000 bytes comes in as 65536 and then 4464.
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        // Tested before the append, so the vector does not grow past the limit; a file of exactly
        // 4194304 bytes is still taken.
        if (bytes.size() + static_cast<size_t>(got) > kMaxLevelFileBytes) {
            *error = "level file " + arg + " is larger than 4 MB";
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    // An empty vector is how SimGame::load recognises a level asked for by number, so an empty
    // file must be refused here or it would load a built level instead.
    if (bytes.empty()) {
        *error = "level file " + arg + " is empty";
        return false;
    }
    out->bytes = std::move(bytes);
    out->number = numberFromFileName(arg);
    return true;
}

// --- SimGame ---

SimGame::SimGame(SimWorld& world) : _world(world) {}

// The controller is deleted through the layer, so that call comes before the layer leaves the
// scene; the pointer is not used afterwards. The world has to outlive the game, since the layer
// hangs in its scene.
SimGame::~SimGame() {
    if (_layer) {
        _layer->deleteLevelController();
        _layer->removeFromParent();
    }
}

// Seeds before the level is read, so that random draws made while loading or starting already
// follow the seed.
bool SimGame::load(const LevelSource& source, long seed, std::string* error) {
    _seed = seed;
    srand48(seed);
    _levelNumber = source.number;
    Level* level = nullptr;
    if (source.bytes.empty()) {
        level = LevelManager::getInstance()->getLevel(source.number);
        if (!level) {
            *error = "level " + std::to_string(source.number) + " cannot be loaded (missing, out of range or refused)";
            return false;
        }
    } else {
        level = new Level();
        qc::InputStream stream = qc::InputStream::fromBytes(source.bytes);
        // Until adopt is called the new level belongs to this function: a refused one is deleted
        // here, after its reason has been copied into the message.
        if (!level->initWithLevelNumber(source.number, stream)) {
            *error = "level file " + source.name + " refused: " + level->getRefusal();
            delete level;
            return false;
        }
    }
    return adopt(level, error);
}

bool SimGame::adopt(Level* level, std::string* error) {
    if (!level) {
        *error = "no level";
        return false;
    }
    // The level's own number replaces the one from the source, and is what the report shows.
    _levelNumber = level->levelNumber;
    _layer = HeadlessPlayLayer::create();
    _world.scene()->addChild(_layer);
    // If this fails, the layer stays in the scene and the destructor removes it; over() is then
    // true because there is no controller.
    _controller = LevelStart::createController(_layer, level, error);
    return _controller != nullptr;
}

// The frame that runs a move's obstacle step counts as settled for the controller, but the belt
// move and an infection flight it sets off (and the lines they make) still belong to that move:
// the board is at rest only when the controller is settled and nothing on the board moves.
bool SimGame::atRest() const {
    // Reads the controller without a null test, so a level must have been adopted first;
    // waitAtRest makes sure of that before it calls.
    if (!_controller->isStarted() || !_controller->isSettled) return false;
    Board* b = board();
    return !b || (!b->isBusy && b->getBoardState() == 0);
}

bool SimGame::start(std::string* error, bool openingFill) {
    if (!LevelStart::begin(_controller, openingFill, error)) return false;
    for (int i = 0; i < kMaxWaitFrames;) {
        _world.step();
        ++i;
        if (_controller->isStarted() && _controller->isSettled) return true;
        i += _world.skipQuiet(kMaxWaitFrames - i);
    }
    _timedOut = true;
    *error = "the start-up did not settle";
    return false;
}

bool SimGame::waitSettled() {
    if (!_controller || _timedOut) return false;
    for (int i = 0; i < kMaxWaitFrames;) {
        _world.step();
        ++i;
        if (_controller->isStarted() && _controller->isSettled) return true;
        i += _world.skipQuiet(kMaxWaitFrames - i);
    }
    _timedOut = true;
    return false;
}

// At rest on two frames in a row: the frame that runs a move's obstacle step ends at rest, but
// what the step did (a colour-changing ball recoloured, a rock grown) can leave the board dead,
// and only the next frame reshuffles it. A frame whose update found the board at rest and left
// it so is the rest the player would see.
bool SimGame::waitAtRest() {
    if (!_controller || _timedOut) return false;
    bool before = atRest();
    for (int i = 0; i < kMaxWaitFrames;) {
        _world.step();
        ++i;
        const bool now = atRest();
        if (before && now) return true;
        before = now;
        // Only a wait that is not over may pass quiet frames: in them it stays not over.
        if (!now) i += _world.skipQuiet(kMaxWaitFrames - i);
    }
    _timedOut = true;
    return false;
}

bool SimGame::won() const { return _layer && _layer->won(); }

bool SimGame::outOfMoves() const { return _layer && _layer->outOfMoves(); }

// Gives one outcome per request, in the same order. Once the level is over the waits are skipped
// and the remaining requests come back with asked false.
std::vector<SwapOutcome> SimGame::playSwaps(const std::vector<SwapRequest>& swaps) {
    std::vector<SwapOutcome> outcomes;
    for (const SwapRequest& request : swaps) {
        if (!over()) waitAtRest();
        outcomes.push_back(swap(request));
    }
    if (!over()) waitAtRest();
    return outcomes;
}

// The null test has to come before isStarted. A game that has not started also counts as over, so
// swap refuses it.
bool SimGame::over() const {
    return _timedOut || !_controller || !_controller->isStarted() || won() || outOfMoves();
}

// Asked of the controller on each call rather than kept, as a level can hold several boards.
Board* SimGame::board() const { return _controller ? _controller->getCurrentBoard() : nullptr; }

SwapOutcome SimGame::swap(const SwapRequest& request) {
    SwapOutcome outcome;
    outcome.swap = request;
    Board* b = board();
    // Touch starts only on a settled board that takes touches, in the normal swap mode.
    if (over() || !b || !_controller->isSettled || _controller->levelOver || !b->touchEnabled ||
        _controller->interactionMode != PropNone)
        return outcome;
    if (!Board::inBoard(request.r1, request.c1) || !Board::inBoard(request.r2, request.c2)) return outcome;
    BoxSprite* first = b->getCandy(request.r1, request.c1);
    BoxSprite* second = b->getCandy(request.r2, request.c2);
    outcome.asked = true;
    // Both answers, this code and the neighbour test below, are taken before trySwapItem, which
    // can change the board they describe. An empty cell still gets its code reported, but no swap
    // is tried.
    outcome.code = b->canSwapCandy(first, second);
    if (!first || !second) return outcome;
    const bool neighbours = b->canBeSwaped(first, second) == 1;
    // Tried even when the pieces are not neighbours or the code is 0, as a drag would; accepted is
    // worked out from the two earlier answers, not from this call.
    b->trySwapItem(first, second);
    outcome.accepted = neighbours && outcome.code > 0;
    if (outcome.accepted) ++_accepted;
    return outcome;
}

// --- state report ---

std::string stateJson(const SimGame& game, const std::vector<SwapOutcome>& swaps,
                      const std::vector<PropOutcome>* props) {
    LevelController* c = game.controller();
    std::string out;
    out.reserve(16384);
    out += "{\"level\":" + std::to_string(game.levelNumber());
    out += ",\"seed\":" + std::to_string(game.seed());
    out += ",\"score\":" + std::to_string(c ? c->score : 0);
    out += ",\"movesLeft\":" + std::to_string(c ? c->movesLeft : 0);
    out += std::string(",\"won\":") + (game.won() ? "true" : "false");
    out += std::string(",\"outOfMoves\":") + (game.outOfMoves() ? "true" : "false");
    out += std::string(",\"timeout\":") + (game.timedOut() ? "true" : "false");
    out += ",\"targets\":[";
    if (c) {
        for (size_t i = 0; i < c->targets.size(); ++i) {
            const LevelTarget& t = c->targets[i];
            if (i) out += ',';
            out += "{\"id\":" + std::to_string(t.targetId) + ",\"required\":" + std::to_string(t.required) +
                   ",\"progress\":" + std::to_string(t.progress) + "}";
        }
    }
    out += "],\"swaps\":[";
    for (size_t i = 0; i < swaps.size(); ++i) {
        const SwapOutcome& s = swaps[i];
        if (i) out += ',';
        out += "{\"from\":[" + std::to_string(s.swap.r1) + "," + std::to_string(s.swap.c1) + "],\"to\":[" +
               std::to_string(s.swap.r2) + "," + std::to_string(s.swap.c2) + "],\"code\":" +
               (s.asked ? std::to_string(s.code) : std::string("null")) +
               ",\"accepted\":" + (s.accepted ? "true" : "false") + "}";
    }
    out += "]";
    if (props) out += ",\"props\":" + propsJson(*props);
    out += ",\"boards\":[";
    bool firstBoard = true;
    if (c && c->level) {
        for (int slot = 0; slot < Level::kMaxBoards; ++slot) {
            Board* b = c->level->getBoard(slot);
            if (!b) continue;
            if (!firstBoard) out += ',';
            firstBoard = false;
            out += "{\"slot\":" + std::to_string(slot) + ",\"id\":" + std::to_string(b->boardId) + ",\"cells\":[";
            for (int i = 0; i < BoardGrid::kCellCount; ++i) {
                const int row = i / BoardGrid::kCols, col = i % BoardGrid::kCols;
                const CellInfo& cell = b->cells[row][col];
                if (i) out += ',';
                out += "{\"row\":";
                appendInt(out, row);
                out += ",\"col\":";
                appendInt(out, col);
                out += cell.isVoid ? ",\"void\":true,\"piece\":" : ",\"void\":false,\"piece\":";
                appendKind(out, b->getCandy(row, col));
                out += ",\"bottom\":";
                appendKind(out, b->getBottom(row, col));
                out += ",\"top\":";
                appendKind(out, b->getTop(row, col));
                out += ",\"bottomId\":";
                appendInt(out, cell.bottomId);
                out += ",\"topId\":";
                appendInt(out, cell.topId);
                out += '}';
            }
            out += "]}";
        }
    }
    out += "]}";
    return out;
}

// The swap list is passed empty, so the way a state was reached does not count, but level and seed
// are part of the text and do. Bytes are taken unsigned to avoid sign extension, and the product
// wraps modulo 2^64.
uint64_t stateHash(const SimGame& game) {
    const std::string text = stateJson(game, {});
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char ch : text) {
        hash ^= ch;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Empty when there is no controller or level. Each board ends in a newline, added only if the
// printer left it out, so the next heading starts on its own line.
std::string stateText(const SimGame& game) {
    LevelController* c = game.controller();
    std::string out;
    if (!c || !c->level) return out;
    for (int slot = 0; slot < Level::kMaxBoards; ++slot) {
        Board* b = c->level->getBoard(slot);
        if (!b) continue;
        out += "board slot " + std::to_string(slot) + " id " + std::to_string(b->boardId) + "\n";
        out += BoardPrinter::pieces(*b);
        if (!out.empty() && out.back() != '\n') out += '\n';
    }
    return out;
}

} // namespace sim
