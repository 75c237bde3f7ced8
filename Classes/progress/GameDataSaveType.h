// GameDataSaveType: which group of keys GameData::save writes. Values not listed are not used and
// write nothing.
#pragma once

enum class GameDataSaveType : int {
    All = 0,            // everything saveAll writes
    Gold = 1,           // "Gold"
    Props = 2,          // "BoosterCount"
    Rating = 4,         // "PointStarNum", then "IsDisplayRateForm"
    NewPlayer = 9,      // "IsNewPlayer"
    NewVersionGift = 14 // "NewVerGiftGet"
};
