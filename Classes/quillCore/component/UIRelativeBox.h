// qc::UIRelativeBox (kind 21): a box spanning the visible screen whose children keep their
// distance to an edge rather than to the 720 x 1280 design frame: property "dock" on a child =
// top, bottom, left, right, center, topleft, topright, bottomleft or bottomright. On a screen
// taller than the design a HUD bar docked at the top stays at the top. Children without "dock"
// keep their design places, centred like the rest of the form.
#pragma once

#include "quillCore/UIBase.h"

namespace qc {

class UIRelativeBox : public UIBase {
public:
    static UIRelativeBox* createWithData(const UIElementData& data);
    // Places the box over the visible screen and every docked child by its edge.
    void relayout();
    void onChildrenBuilt() override { relayout(); }
};

} // namespace qc
