/*
 * Builds the world the saved-state tests run in. SetUp() and TearDown() wipe every manager around
 * a fresh environment, while restart() drops only what a process would lose and loads again from
 * the same store. Time moves through the game clock and frames through the director, independently
 * of each other. installTables() packs small tables into bytes and hands them to
 * EditorDataManager, where they stay until resetGame().
 */
#include "StateFixture.h"
#include "support/TestHelpers.h"

#include "engine/Director.h"
#include "engine/GameClock.h"
#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/GameDataHooks.h"
#include "progress/LevelManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "support/FrameStepper.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {
// Only these events reach _events; one raised under another name goes unrecorded.
const char* const kEvents[] = {"updateCoinUI", "updatePropsUI", "UpdateBagPropsUI", "UpdateDailyTaskPointTip"};
}

void StateTest::SetUp() {
    setenv("TZ", "UTC", 1);
    tzset();
    // Clears managers left by earlier code before the new environment exists, so none of them
    // carries state into this test.
    resetGame();
    _env = std::make_unique<lftest::TestEnvironment>();
    setNow(at(2026, 3, 2, 12));
}

void StateTest::TearDown() {
    // The managers go first, while the engine they use is still there.
    resetGame();
    _env.reset();
}

void StateTest::resetGame() {
    // NewGameData holds a schedule on the director, so it goes before the director does.
    NewGameData::destroyInstance();
    GameData::destroyInstance();
    LevelManager::destroyInstance();
    qc::SingletonT<PlayerClassify>::destroyInstance();
    SuperDiscountGiftConfig::destroyInstance();
    TimeSystem::destroyInstance();
    qc::UIManager::destroyInstance();
    qc::EditorDataManager::destroyInstance();
    GameDataHooks::reset();
    ProgressHooks::reset();
}

// Data tables and hooks survive, unlike in resetGame(), so a test can install them once and
// restart many times. _events is not emptied either.
void StateTest::restart() {
    NewGameData::destroyInstance();
    GameData::destroyInstance();
    LevelManager::destroyInstance();
    qc::SingletonT<PlayerClassify>::destroyInstance();
    SuperDiscountGiftConfig::destroyInstance();
    TimeSystem::destroyInstance();
    qc::UIManager::destroyInstance();
    // Closed after the managers and before the loads, so these read what was really saved and not
    // values cached in the old store.
    engine::Settings::destroyInstance();
    GameData::getInstance()->load();
    LevelManager::getInstance()->load();
    NewGameData::getInstance()->load();
    // The registrations went away with the old UIManager. They are renewed after the loads, so
    // events raised during loading are not recorded.
    recordEvents();
}

int64_t StateTest::at(int year, int month, int day, int hour, int minute, int second) {
    return lftest::utcSeconds(year, month, day, hour, minute, second);
}

// The clock counts in microseconds: 1 second is 1000000.
void StateTest::setNow(int64_t seconds) { engine::GameClock::setFixed(seconds * 1000000); }
void StateTest::advance(int64_t seconds) { engine::GameClock::advance(seconds * 1000000); }
int StateTest::now() { return static_cast<int>(engine::GameClock::nowSeconds()); }

void StateTest::runFrames(int frames) {
    lftest::FrameStepper stepper;
    stepper.step(frames);
}

void StateTest::recordEvents() {
    auto* ui = qc::UIManager::getInstance();
    for (const char* name : kEvents) {
        std::string event = name;
        // The name is captured by copy because the local string ends with each loop pass, long
        // before the event is raised.
        ui->registerUIRefreshFunctionWithName(event, this, [this, event] { _events.push_back(event); });
    }
}

namespace {

// Numbers are written high byte first: 22 becomes 00 16 in hex. Only the low 16 bits are kept, so
// counts and text lengths must stay below 65536.
void put16(std::vector<unsigned char>& out, int v) {
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
    out.push_back(static_cast<unsigned char>(v & 0xff));
}

void put32(std::vector<unsigned char>& out, int v) {
    // Shifting the unsigned form keeps negative cells well defined: -1 becomes four ff bytes.
    const unsigned int u = static_cast<unsigned int>(v);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>((u >> shift) & 0xff));
}

void putString(std::vector<unsigned char>& out, const std::string& s) {
    put16(out, static_cast<int>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

} // namespace

bool installTables(const std::vector<TableContent>& tables) {
    int count = 0;
    // A table is found by its position, so the gaps must be written too: indexes 19, 22 and 25
    // make 26 tables, 23 of them empty.
    for (const auto& t : tables) count = std::max(count, t.index + 1);
    // Returns null for a gap; if an index is given twice, the first entry wins.
    auto find = [&](int index) -> const TableContent* {
        for (const auto& t : tables)
            if (t.index == index) return &t;
        return nullptr;
    };
    std::vector<unsigned char> bytes;
    put16(bytes, count);
    for (int i = 0; i < count; ++i) {
        const TableContent* t = find(i);
        putString(bytes, "t" + std::to_string(i));
        put16(bytes, t ? static_cast<int>(t->kinds.size()) : 0);
        if (t) {
            for (int kind : t->kinds) {
                put16(bytes, kind);
                put16(bytes, 0);
            }
        }
    }
    put16(bytes, 0);
    for (int i = 0; i < count; ++i) {
        const TableContent* t = find(i);
        put16(bytes, t ? static_cast<int>(t->rows.size()) : 0);
        if (!t) continue;
        for (const auto& row : t->rows) {
            put16(bytes, 0); // no links
            put16(bytes, static_cast<int>(t->kinds.size()));
            for (size_t c = 0; c < t->kinds.size(); ++c) {
                // A row shorter than its columns is filled up with 0 or empty text, and cells
                // beyond the last column are ignored.
                const auto cell = c < row.size() ? row[c] : std::make_pair(0, std::string());
                if (t->kinds[c] == 0)
                    putString(bytes, cell.second);
                else
                    put32(bytes, cell.first);
            }
        }
    }
    return qc::EditorDataManager::getInstance()->initGameDataWithBytes(bytes, "gamedata.bin");
}
