// quill::UIFormNetLoading: the loading form "loading_1" between scenes. It shows one of its three
// pictures "or3", "or4", "or5", picked uniformly at random (lrand48), and hides the other two.
// Depends on: qc forms (UICustomBase), Math.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormNetLoading : public qc::UICustomBase {
public:
    bool initUI() override;
    // "or3", "or4" or "or5": the picture shown.
    const char* getShownPicture() const { return _shown; }

private:
    const char* _shown = "";
};

} // namespace quill

