// The standard control kinds, registered with a form manager when it is made. Kinds the game's
// forms do not use (skill buttons, joysticks, sliders, rich text, edit boxes, flow and shrink
// panels, video boxes, check-box groups) are plain boxes that hold their children.
#pragma once

namespace qc {

class UIManager;

void registerStandardUIControls(UIManager* manager);

} // namespace qc
