// quill::UIFormDebrisCollect: the debris collection "collect_1", opened by the main menu's debris
// button and from the found-a-piece notice. The ten pieces make two lanterns of five: "tb1" names
// the lantern shown, "or1".."or5" light its pieces, "tb2" counts them. A lantern whose reward is
// still to be taken is shown full, with its completion banner "or6" the first time and the claim
// button "bt1" (the reward form "collect_2"). Due hints open over it in the notice "collect_4".
// The form redraws on "UpdateDebrisRewardPointTip"; "bt2" closes it.
// Depends on: qc forms, NewGameData, DebrisCollection, UIFormDebrisReward.
#pragma once

#include <string>
#include <vector>

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormDebrisCollect : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "collect_1";
    static constexpr const char* kHintForm = "collect_4";

    // What the form shows for `collected` debris and the two sets' rewarded flags.
    struct View {
        int set = 1;        // the lantern shown, 1 or 2
        int pieces = 0;     // its pieces lit, 0..5
        int claimable = 0;  // the set whose reward can be taken now, 0 for none
    };
    static View viewFor(int collected, bool set1Rewarded, bool set2Rewarded);
    static std::string hintText(int hint);

    bool initUI() override;
    void refresh();

private:
    void showHints(const std::vector<int>& hints);
    View _view;
};

} // namespace quill
