// quill::UIFormLose: the lose form "failure_1": the goals left, the score, retry for a life
// (the life shop without one) and, our addition, "bt2" back to the levels map so that a player
// without lives is never held on the form. The loss is counted and reported; after repeated
// losses a player who never paid may be offered the super props gift "bundle_4".
// Depends on: qc forms, LevelManager, LifeManager, NewGameData, GameData, PlayerClassify, DcUtil,
// LevelResult, PopFormQueue, RuntimeConfigManager, Math.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormLose : public qc::UICustomBase {
public:
    bool initUI() override;
    void disPlayTargetUI(const std::string& holder);
    void popGift();
    void DataRecord();

protected:
    // Creation up to the report of the loss, shared by both lose forms.
    void initCommon(float goalSpread);
    void retry();
    void toMap();
    bool _leaving = false;
};

} // namespace quill
