// Table numbers of "gamedata.bin" (position in the file, from 0) and typed cell reads shared by
// the run-data records. Tables not listed here are not read by the game.
// Depends on: qc::EditorDataManager, qc::AnimationID.
#pragma once

#include "quillCore/AnimationID.h"
#include "quillCore/EditorDataManager.h"

#include <string>

namespace quill {

enum RunDataTable : int {
    kTableElement = 0,
    kTableTeach = 2,
    kTableProp = 3,
    kTableGeneral = 4,
    kTableCombo = 5,
    kTableEffect = 6,
    kTableDailyBonus = 7,
    kTableShop = 8,
    kTableHardLevels = 9,     // read by the level progress
    kTableItem = 12,
    kTableMapChapter = 19,
    kTableTask1 = 20,
    kTableTask2 = 21,
    kTableDebrisReward = 22,
    kTableStarBox = 23,       // read by the star boxes
    kTableStarBoxReward = 24, // read by the star boxes
    kTableDebrisLevel = 25,
    kTableNewEffect = 26,
};

namespace rd {

inline qc::EditorDataManager& store() { return *qc::EditorDataManager::getInstance(); }
inline int cellInt(int t, int r, int c) { return store().getValue<int>(t, r, c); }
inline std::string cellText(int t, int r, int c) { return store().getString(t, r, c); }
inline qc::AnimationID cellAnim(int t, int r, int c) { return qc::AnimationID::fromList(store().getVector<int>(t, r, c)); }
inline int rowCount(int t) { return store().getDataCountByType(t); }

} // namespace rd

} // namespace quill
