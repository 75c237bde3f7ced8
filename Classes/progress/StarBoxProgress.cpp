/*
 * Works out the current star box afresh on each call from the total of collected stars and the box
 * table; no position is kept here. A box already reached is passed over only when its reward can
 * no longer be taken, and its stars are then subtracted. Opening a box uses that result, draws an
 * item by weight, grants it and then closes the box.
 */
#include "engine/Settings.h"
#include "progress/StarBoxProgress.h"

#include "progress/GameData.h"
#include "progress/NewGameData.h"
#include "progress/ProgressHooks.h"
#include "progress/rundata/RunDataTables.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/Math.h"
#include "quillCore/SingletonT.h"

StarBoxProgress::State StarBoxProgress::current() {
    auto* table = qc::EditorDataManager::getInstance();
    auto* chapters = qc::SingletonT<NewGameData>::getInstance();
    State state;
    int stars = chapters->getAlreadyGetStarsCount();
    const int rows = table->getDataCountByType(quill::kTableStarBox);
    // With needs of 10 and 20 and 25 stars, an already opened box 0 takes 10, and box 1 shows 15
    // of 20.
    for (int row = 0; row < rows; ++row) {
        const int need = table->getValue<int>(quill::kTableStarBox, row, 0);
        if (stars < need) {
            state = {row, stars, need, false};
            return state;
        }
        if (chapters->isEnableGetStarReward(row)) {
            state = {row, need, need, true};
            return state;
        }
        stars -= need;
    }
    // Past the last row box stays -1 and counted holds the stars left over.
    state.counted = stars;
    return state;
}

int StarBoxProgress::drawReward() {
    return rewardForDraw(Math::random(0, 100));
}

int StarBoxProgress::rewardForDraw(int r) {
    auto* table = qc::EditorDataManager::getInstance();
    int sum = 0;
    const int rows = table->getDataCountByType(quill::kTableStarBoxReward);
    for (int row = 0; row < rows; ++row) {
        sum += table->getValue<int>(quill::kTableStarBoxReward, row, 1);
        // With weights 30 and 70, a draw of 30 takes the first row and 31 the second.
        if (sum >= r)
            return table->getValue<int>(quill::kTableStarBoxReward, row, 0);
    }
    return static_cast<int>(ItemType::Coins);
}

int StarBoxProgress::openBox() {
    engine::SettingsGroup group;
    const State state = current();
    if (!state.ready)
        return -1;
    const int item = drawReward();
    GameData::getInstance()->setItem(static_cast<ItemType>(item), 1);
    ProgressHooks::showRewardTip(item, 1);
    // current() ended on isEnableGetStarReward(state.box), which remembered that box's key.
    qc::SingletonT<NewGameData>::getInstance()->cancleEnableGetStarReward();
    ProgressHooks::report("starchest");
    return item;
}
