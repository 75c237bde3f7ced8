// quill::UIFormWin: the win form "victory_1". The stars of the play appear one by one from
// "or4", the score and a new-best badge show, the result is applied through the level progress
// (best score, stars, frontier, debris, chapters, save) and reported; the life the attempt took
// comes back. "bt1" goes on to the map (which opens the next level's pre-level form), "bt2" plays
// the level again for a life; a debris this win collected is announced first. Level 10 asks for
// a rating once.
// Depends on: qc forms, LevelManager, NewGameData, GameData, LifeManager, DcUtil, LevelResult,
// RuntimeConfigManager, Math.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormWin : public qc::UICustomBase {
public:
    static constexpr int kRatingLevel = 10;

    bool initUI() override;
    void displayStartsAni(int first);
    void popRate();
    void DataRecord();
    bool isNewChapter() const { return _newChapter; }
    int getStarsShown() const { return _stars; }

protected:
    void wireButtons();
    // Both win forms end alike: the attempt's life back, the level counted.
    static void giveBackLife();
    void onContinue();
    void onPlayAgain();
    bool announceDebris();

    bool _newChapter = false;
    bool _leaving = false;
    int _stars = 0;
};

} // namespace quill
