// quill::UIFormDebrisTip: the found-a-piece notice "collect_3" the win form opens after a level
// that gave a debris. "tb1" counts the pieces of the lantern now on show; "bt1" opens the
// collection "collect_1" in its place, "bt2" closes it (the win form stays for its next press).
// Depends on: qc forms, NewGameData, UIFormDebrisCollect (what is on show).
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormDebrisTip : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "collect_3";
    bool initUI() override;
};

} // namespace quill
