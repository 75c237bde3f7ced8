/*
 * Draws one of three pictures, remembers its name for getShownPicture and sets the visibility of
 * all three; an absent one is skipped.
 */
#include "screens/UIFormNetLoading.h"

#include "quillCore/Math.h"

namespace quill {

bool UIFormNetLoading::initUI() {
    static const char* const kPictures[3] = {"or3", "or4", "or5"};
    const int chosen = Math::random(0, 3);
    _shown = kPictures[chosen];
    for (int i = 0; i < 3; ++i)
        if (auto* picture = getChildByName<qc::UIBase>(kPictures[i])) picture->setVisible(i == chosen);
    return true;
}

} // namespace quill

