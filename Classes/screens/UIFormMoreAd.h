// quill::UIFormMoreAd: the out-of-moves offer "more5_2", shown instead of the coin offer while a
// rewarded video is ready: five moves for watching the video ("bt4"), the revival offers for
// money ("bt1" id 8, "bt2" id 9) as on "more5_1", or give up ("bt3"). A video watched to the end
// raises "RegisterMoreRewardAD", whose handler adds the moves and closes the form; one broken
// off leaves the form as it was.
// Depends on: UIFormMore (the shared offer steps), ADs, QuillSDK, qc::SoundManager, GameData.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormMoreAd : public qc::UICustomBase {
public:
    static constexpr const char* kRewardEvent = "RegisterMoreRewardAD";

    bool initUI() override;

private:
    void disPlayTargetUI();
};

} // namespace quill
