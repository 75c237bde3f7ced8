// LevelManager: the player's way through the numbered levels — the highest unlocked level, best
// stars and scores per level, the level being played, the hard levels and the run of losses.
// Opens level files for the level controller and applies a won level to the saved progress.
// Depends on: the settings store, the run-data table store (hard levels), Level (board/),
// NewGameData (chapters, debris, star flight) and GameData (saving everything after a win).
#pragma once

#include <string>
#include <vector>

class Level;

class LevelManager {
public:
    static constexpr int kLevelCount = 110;

    static LevelManager* getInstance();
    static void destroyInstance(); // test hook

    void load();
    // "CurrentLevel", then "LevelStars", then "LevelScore".
    void save();

    // A fresh level built from "export/level_%d.bin", owned by the caller; null for a number outside
    // 1..level count (the level being played is then left alone), a missing or empty file, or a file
    // the level reader refuses.
    Level* getLevel(int levelNumber);

    int getLevelCount() const { return _levelCount; }

    // The highest unlocked level ("CurrentLevel").
    int getCurMaxLevel() const { return _curMaxLevel; }
    void setCurMaxLevel(int level) { _curMaxLevel = level; }
    void addCurMaxLevel() { ++_curMaxLevel; }

    // The level being played: set by getLevel and by the pre-level form.
    int getCurLevel() const { return _curLevel; }
    void setCurLevel(int level) { _curLevel = level; }

    // 0 for a number below 1 or beyond the list.
    int getLevelStarCount(int levelNumber) const;
    int getLevelScore(int levelNumber) const;
    // In memory only; written by save(). Ignored outside the list.
    void setLevelStarCount(int levelNumber, int stars);
    void setLevelScore(int levelNumber, int score);

    bool isHardMode(int levelNumber) const;
    const std::vector<int>& getHardLevels() const { return _hardLevels; }

    // What applying a win changed, for the win forms.
    struct WinResult {
        bool newBestScore = false;
        int gainedStars = 0; // stars above the previous best, 0 when none
        int previousStars = 0;
        bool frontierMoved = false;
        bool debrisCollected = false;
        bool chapterOpened = false;
    };
    // Applies a won level (the level being played) with the stars earned and the score reached:
    // best score, stars, frontier, debris, chapter opening, save, losses back to 0 — in that order.
    WinResult disposeLevelData(int stars, int score);

    // Consecutive losses (not saved): +1 per lose form, 0 after a win or the super props offer.
    void addLoseCount() { ++_loseCount; }
    int getLoseCount() const { return _loseCount; }
    void resetLoseCount() { _loseCount = 0; }

private:
    LevelManager();
    void readHardLevels();

    int _levelCount = kLevelCount;
    int _curMaxLevel = 1;         // highest unlocked level
    std::vector<int> _levelStars; // entry n - 1 for level n; 0 = not won
    std::vector<int> _levelScores;
    int _curLevel = 1; // level being played
    std::vector<int> _hardLevels;
    int _loseCount = 0;
};
