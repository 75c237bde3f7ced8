// GuideManager: which tutorial steps the player has confirmed, and opening the teaching form for
// every unconfirmed step of a level that starts. Steps are the tutorial rows of scene type 0 in
// table order. Depends on: the settings store ("TeachRecord"), the tutorial records, and the
// teaching form through ProgressHooks::openTeachForm.
#pragma once

#include <vector>

class GuideManager {
public:
    static GuideManager* getInstance();
    static void destroyInstance(); // test hook

    void load();
    // Marks the step confirmed and writes the whole record.
    void save(int step);
    bool isPopEnable(int step) const;
    // Opens a teaching form per unconfirmed step of the level, in table order; answers the steps
    // whose form was shown. Nothing is confirmed here: that waits for the form's button.
    std::vector<int> doGuide(int level);

    int getStepCount() const { return static_cast<int>(_confirmed.size()); }

private:
    GuideManager();
    std::vector<int> _confirmed; // 0 or 1 per step
};
