// StarBoxProgress: the map's star boxes. Each box of the star-box table needs its own stars beyond
// those spent on the boxes before it; opening the current box draws one item from the weighted
// star-reward table. Depends on: the table store (tables 23 and 24), NewGameData (stars of the
// opened chapters, the per-box keys), GameData (the grant), ProgressHooks (tip, report).
#pragma once

class StarBoxProgress {
public:
    struct State {
        int box = -1;    // row of the current box, -1 past the last row
        int counted = 0; // stars counted toward it
        int need = 0;    // stars it needs, 0 past the last row
        bool ready = false;
    };

    // Walks the boxes with S = the stars collected in the opened chapters.
    static State current();
    // Draws r in 0..99 and answers the item (ItemType value) of the first reward row whose running
    // weight sum reaches r; coins when none does.
    static int drawReward();
    static int rewardForDraw(int r);
    // Opens the current box when it is ready: one unit of the drawn item, the tip, the box closed,
    // "starchest" reported. Answers the item, or -1 when no box was ready.
    static int openBox();
};
