// quill::UIFormMinusLifeTip: the warning "life_1" that leaving the level costs a life. "bt1"
// stays (back to the options form or the out-of-moves offer, whichever opened it), "bt2" leaves:
// from the out-of-moves offer to the lose form, from the options form to the levels map.
// Depends on: qc forms, NewGameData, LifeManager, GameData, HostBridge, qc::GameStateManager.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormMinusLifeTip : public qc::UICustomBase {
public:
    bool initUI() override;
    // Wires "bt2" for the out-of-moves case (true) or the options case (false).
    void exitBtn(bool fromMoves);
    bool isFromMoves() const { return _fromMoves; }
    bool isFromOptions() const { return _fromOptions; }

private:
    void stay();
    void refreshLives();
    bool _fromMoves = false;
    bool _fromOptions = false;
};

} // namespace quill
