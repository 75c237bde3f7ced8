// The small enumerations and records of the second saved store (NewGameData): task kinds, chapter
// indices, debris hints, daily-task reward kinds, and the chapter and debris-reward records that
// are copied in from the data tables at start-up.
#pragma once

#include "progress/ItemType.h"
#include "quillCore/AnimationID.h"

#include <string>

enum DailyTaskType : int {
    DailyTask1 = 0, // clear a number of pieces of one kind
    DailyTask2 = 1, // use a prop of one kind a number of times
};

// Chapter index from 0; only chapters 0..5 take part in the chapter arithmetic.
enum ChapterType : int {
    Chapter1 = 0,
    Chapter2 = 1,
    Chapter3 = 2,
    Chapter4 = 3,
    Chapter5 = 4,
    Chapter6 = 5,
    SelectedChapter = -1, // "the selected chapter" where an operation accepts it
};

enum DebristeachType : int {
    DebrisTeach1 = 0,
    DebrisTeach2 = 1,
};

// The reward of a daily task: a prop record index 0..3; -1 while not yet drawn.
enum CANBUY_TYPE : int {
    CANBUY_NONE = -1,
    CANBUY_0 = 0,
    CANBUY_1 = 1,
    CANBUY_2 = 2,
    CANBUY_3 = 3,
};

struct DebrisCompleteReward {
    ItemType type = ItemType::Coins;
    int count = 0;
};

namespace quill {

struct chapterElement {
    int id = 0;
    std::string name;
    qc::AnimationID bigImg;
    int levelBtnNum = 20;  // level buttons in the chapter
    qc::AnimationID smallImg;
    qc::AnimationID lockImg;
    int unlockStarNum = 0; // stars needed to open it
    std::string unlockDes;
};

struct collectDebrisRewardElement {
    int key = 0;
    int item[3] = {0, 0, 0};  // ItemType values
    int count[3] = {0, 0, 0};
};

} // namespace quill
