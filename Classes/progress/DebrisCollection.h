// DebrisCollection: how the ten debris are shown as two sets of five, when a set's completion is
// shown ("DebrisCompleteType1", "DebrisCompleteType2") and granting a completed set's reward.
// Depends on: the settings store, NewGameData (debris count, rewards, hints), GameData (grants),
// ProgressHooks (the prop tip).
#pragma once

#include <vector>

class DebrisCollection {
public:
    static constexpr int kPiecesPerSet = 5;

    // Set 1 with 0..5 debris, set 2 with 6..10; the pieces shown in that set.
    static int shownSet(int debris);
    static int shownPieces(int debris);
    // Set 1 is complete at 5 debris or more, set 2 at 10 or more.
    static bool isSetComplete(int set, int debris);

    // The completion of a set is shown once: answers true the first time (and writes the flag).
    static bool takeCompletionShow(int set);
    // Grants a completed set's reward once (stored under index set - 1): answers the (item, count)
    // pairs granted, empty when the set is not complete, already rewarded, or the tip failed.
    static std::vector<std::pair<int, int>> grantSetReward(int set);
    // Hints due when the debris form opens; each one shown is marked done.
    static std::vector<int> takeDebrisHints();
};
