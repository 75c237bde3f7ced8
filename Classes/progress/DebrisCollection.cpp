/*
 * Splits one running debris count into two sets and hands out what belongs to a full set. The
 * static methods keep no state of their own: the count, reward marks and hint switches are in
 * NewGameData, and the marks for completions already shown are in the settings store.
 */
#include "progress/DebrisCollection.h"

#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/NewGameData.h"
#include "progress/ProgressHooks.h"
#include "quillCore/SingletonT.h"

int DebrisCollection::shownSet(int debris) {
    return debris <= kPiecesPerSet ? 1 : 2;
}

// A count of 5 shows 5 pieces of set 1, while 7 shows 2 pieces of set 2.
int DebrisCollection::shownPieces(int debris) {
    if (debris < 0)
        return 0;
    return debris <= kPiecesPerSet ? debris : debris - kPiecesPerSet;
}

bool DebrisCollection::isSetComplete(int set, int debris) {
    if (set == 1)
        return debris >= kPiecesPerSet;
    if (set == 2)
        return debris >= 2 * kPiecesPerSet;
    return false;
}

bool DebrisCollection::takeCompletionShow(int set) {
    if (set != 1 && set != 2)
        return false;
    auto* data = qc::SingletonT<NewGameData>::getInstance();
    // Checked before the flag is touched, so asking too early does not use up the one showing.
    if (!isSetComplete(set, data->getCurDebrisCount()))
        return false;
    const char* key = set == 1 ? "DebrisCompleteType1" : "DebrisCompleteType2";
    auto* s = engine::Settings::getInstance();
    if (s->getBoolForKey(key, false))
        return false;
    s->setBoolForKey(key, true);
    return true;
}

std::vector<std::pair<int, int>> DebrisCollection::grantSetReward(int set) {
    engine::SettingsGroup group;
    std::vector<std::pair<int, int>> granted;
    auto* data = qc::SingletonT<NewGameData>::getInstance();
    // Also turns away any set other than 1 or 2, which keeps the index set - 1 below at 0 or 1.
    if (!isSetComplete(set, data->getCurDebrisCount()))
        return granted;
    const bool rewarded = set == 1 ? data->isGetAllDebris_1Reward() : data->isGetAllDebris_2Reward();
    if (rewarded)
        return granted;
    for (const auto& reward : data->getDebrisCompleteRewardsDataVec(set - 1)) {
        // The tip comes before the grant, so an item whose tip fails is not added.
        if (!ProgressHooks::showRewardTip(static_cast<int>(reward.type), reward.count))
            return granted;
        GameData::getInstance()->setItem(reward.type, reward.count);
        granted.emplace_back(static_cast<int>(reward.type), reward.count);
    }
    if (set == 1)
        data->setGetAllDebris_1Reward(true);
    else
        data->setGetAllDebris_2Reward(true);
    return granted;
}

std::vector<int> DebrisCollection::takeDebrisHints() {
    std::vector<int> hints;
    auto* data = qc::SingletonT<NewGameData>::getInstance();
    for (int type = 0; type < 2; ++type) {
        if (!data->isPopDebrisTeachEnable(static_cast<DebristeachType>(type)))
            continue;
        // Switched off as it is collected, so the next call leaves this hint out unless it is
        // enabled again.
        data->setDebrisTeach(static_cast<DebristeachType>(type), false);
        hints.push_back(type);
    }
    return hints;
}
