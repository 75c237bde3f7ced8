// quill::UIFormDebrisReward: a lit lantern's reward "collect_2", opened from the collection.
// "tb1" names the lantern, "or1".."or3" and "tb2".."tb4" show its rewards, "bt1" takes them
// (granted by the debris rule, then shown in the notice) and "bt2" closes without taking.
// Depends on: qc forms, NewGameData, DebrisCollection, DailyRewardNotice.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormDebrisReward : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "collect_2";

    bool initUI() override;
    void initWithSet(int set);
    int getSet() const { return _set; }

private:
    void take();
    int _set = 0; // 1 or 2; 0 until initWithSet
};

} // namespace quill
