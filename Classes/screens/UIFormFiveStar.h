// quill::UIFormFiveStar: the rating form "like_1", reached from the rating prompt's own button.
// The player picks one to five stars ("st1".."st5"; "or10".."or14" show the choice, five at
// first) and confirms with "bt1": the choice is kept as the rating stars, the rating group
// saved, and the host's rating page opened; the form then closes.
// Depends on: qc forms, GameData, ADs, HostBridge.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormFiveStar : public qc::UICustomBase {
public:
    static constexpr int kMaxStars = 5;

    bool initUI() override;
    void chooseStars(int stars);
    int getChosenStars() const { return _stars; }

private:
    void confirm();
    int _stars = kMaxStars;
};

} // namespace quill
