/*
 * Moves the player's level progress between memory and the settings store, builds levels from
 * their files and settles a win. load() fills the lists that the getters read, and the setters
 * change memory alone until save() writes it out. getLevel() notes the number it is asked for, and
 * disposeLevelData() later books the win on the level noted as being played. A win also goes
 * through NewGameData, which can push the frontier on when a chapter opens, so saving comes after
 * that.
 */
#include "progress/LevelManager.h"

#include "board/Level.h"
#include "engine/Settings.h"
#include "engine/base/Log.h"
#include "progress/GameData.h"
#include "progress/NewGameData.h"
#include "progress/SavedEncoding.h"
#include "progress/Tools.h"
#include "progress/rundata/RunDataTables.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/InputStream.h"

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<LevelManager>& slot() {
    static std::unique_ptr<LevelManager> instance;
    return instance;
}

} // namespace

LevelManager* LevelManager::getInstance() {
    // The constructor is private, so the object is made with new inside this member;
    // std::make_unique could not reach it.
    if (!slot())
        slot().reset(new LevelManager());
    return slot().get();
}

void LevelManager::destroyInstance() {
    slot().reset();
}

LevelManager::LevelManager() : _levelStars(kLevelCount, 0), _levelScores(kLevelCount, 0) {}

void LevelManager::load() {
    auto* settings = engine::Settings::getInstance();
    _curMaxLevel = settings->getIntegerForKey("CurrentLevel", 1);
    // The frontier moves one level at a time and can stand at most one past the last level; a stored
    // value outside that is damage, and trusting it would make save() write millions of entries.
    if (_curMaxLevel < 1 || _curMaxLevel > _levelCount + 1) {
        engine::logAt(engine::LogLevel::Warn, "LevelManager: \"CurrentLevel\" %d out of range, using %d",
                      _curMaxLevel, _curMaxLevel < 1 ? 1 : _levelCount + 1);
        _curMaxLevel = _curMaxLevel < 1 ? 1 : _levelCount + 1;
    }

    // Takes no more entries than the list holds and the frontier allows. With the frontier at 4, a
    // stored list of six fills entries 0 to 3 only, and levels 5 and 6 keep what they had.
    auto readList = [this, settings](const char* key, std::vector<int>& into) {
        std::vector<int> stored = SavedEncoding::decodeIntList(settings->getStringForKey(key, ""));
        for (size_t i = 0; i < stored.size() && i < into.size() && static_cast<int>(i) < _curMaxLevel; ++i)
            into[i] = stored[i];
    };
    readList("LevelStars", _levelStars);
    readList("LevelScore", _levelScores);

    readHardLevels();
}

void LevelManager::readHardLevels() {
    _hardLevels.clear();
    auto* table = qc::EditorDataManager::getInstance();
    // getString answers "" for a missing table, row or cell and for a cell that is not a text.
    const std::string cell = table->getString(quill::kTableHardLevels, 0, 0);
    for (const auto& piece : Tools::componentsSeparatedByString(cell, ","))
        _hardLevels.push_back(SavedEncoding::toInt(piece));
}

void LevelManager::save() {
    engine::SettingsGroup group;
    auto* settings = engine::Settings::getInstance();
    settings->setIntegerForKey("CurrentLevel", _curMaxLevel);
    // Exactly _curMaxLevel entries are written. At frontier 111, one past the last level, the last
    // entry has no place in the list and goes out as 0; load() drops it again because its lists
    // hold 110.
    auto upToFrontier = [this](const std::vector<int>& list) {
        std::vector<int> out;
        for (int i = 0; i < _curMaxLevel; ++i)
            out.push_back(i < static_cast<int>(list.size()) ? list[i] : 0);
        return out;
    };
    settings->setStringForKey("LevelStars", SavedEncoding::encodeIntList(upToFrontier(_levelStars)));
    settings->setStringForKey("LevelScore", SavedEncoding::encodeIntList(upToFrontier(_levelScores)));
}

Level* LevelManager::getLevel(int levelNumber) {
    if (levelNumber < 1 || levelNumber > _levelCount)
        return nullptr;
    // Set before the file is opened, so a level that then fails to load is still the level being
    // played.
    _curLevel = levelNumber;

    char name[64];
    std::snprintf(name, sizeof name, "export/level_%d.bin", levelNumber);
    qc::InputStream stream(name);
    if (stream.invalid()) {
        engine::logAt(engine::LogLevel::Warn, "LevelManager: %s missing or empty", name);
        return nullptr;
    }
    // Installed before the level is read, so the hard-mode question can be answered during the
    // reading. The query captures nothing and looks the manager up anew each time.
    Level::setHardModeQuery([](int n) { return LevelManager::getInstance()->isHardMode(n); });
    auto level = std::make_unique<Level>();
    if (!level->initWithLevelNumber(levelNumber, stream))
        return nullptr;
    return level.release();
}

int LevelManager::getLevelStarCount(int levelNumber) const {
    if (levelNumber < 1 || levelNumber > static_cast<int>(_levelStars.size()))
        return 0;
    return _levelStars[levelNumber - 1];
}

int LevelManager::getLevelScore(int levelNumber) const {
    if (levelNumber < 1 || levelNumber > static_cast<int>(_levelScores.size()))
        return 0;
    return _levelScores[levelNumber - 1];
}

void LevelManager::setLevelStarCount(int levelNumber, int stars) {
    if (levelNumber < 1 || levelNumber > static_cast<int>(_levelStars.size()))
        return;
    _levelStars[levelNumber - 1] = stars;
}

void LevelManager::setLevelScore(int levelNumber, int score) {
    if (levelNumber < 1 || levelNumber > static_cast<int>(_levelScores.size()))
        return;
    _levelScores[levelNumber - 1] = score;
}

bool LevelManager::isHardMode(int levelNumber) const {
    for (int n : _hardLevels)
        if (n == levelNumber)
            return true;
    return false;
}

LevelManager::WinResult LevelManager::disposeLevelData(int stars, int score) {
    // Frontier, stars, score, debris, chapter and the economy of one win: one commit.
    engine::SettingsGroup group;
    WinResult result;
    const int n = _curLevel;
    auto* chapters = NewGameData::getInstance();

    // Score and stars are stored before the chapter check further down, which reads both: a last
    // level won just now must already count there.
    if (n >= 1 && n <= static_cast<int>(_levelScores.size()) && score > _levelScores[n - 1]) {
        _levelScores[n - 1] = score;
        result.newBestScore = true;
    }

    const int old = getLevelStarCount(n);
    result.previousStars = old;
    if (stars > old) {
        setLevelStarCount(n, stars);
        result.gainedStars = stars - old;
        chapters->setStarFlight(chapters->getCurChapterLvNumByRealLv(n), stars - old, old);
    }

    if (n == _curMaxLevel) {
        // The last level of the selected chapter leaves the frontier where it is; openNewChapter()
        // takes it further. With 20 levels in the first chapter, winning 19 moves it to 20, while
        // winning 20 keeps it at 20 until the chapter opens.
        if (!chapters->isLastOneLevel(-1)) {
            _curMaxLevel = n + 1;
            chapters->setStarsFlying(true);
            result.frontierMoved = true;
        }
        if (chapters->isDebrisCollectLevel(n)) {
            chapters->addNewDebris();
            result.debrisCollected = true;
        }
    }

    result.chapterOpened = chapters->disposeOpenNewChapter();

    // Has to follow the chapter check, since openNewChapter() raises the frontier in memory and
    // leaves the writing to this call.
    save();
    GameData::getInstance()->save(GameDataSaveType::All);
    _loseCount = 0;
    return result;
}
