// HeadlessPlayLayer: a play layer that draws nothing and remembers what the level controller told
// it, for the simulator and the tests; everything else is the real play screen (without the
// panel there is nothing to draw). A win is recorded when the goals are reached (showWin);
// out of moves when the more-moves offer would open. Depends on: GamePlayLayer.
#pragma once

#include <vector>

#include "play/GamePlayLayer.h"

class HeadlessPlayLayer : public GamePlayLayer {
public:
    static HeadlessPlayLayer* create();

    struct Record {
        int winShown = 0;           // showWin calls
        int moreFormShown = 0;      // showMoreForm calls
        int lowMovesWarnings = 0;   // five-moves-left warnings
        int superTimeCalls = 0;
        int winLayerShown = 0;
        std::vector<int> combos;    // counts passed to playComboAnimation that were celebrated
    };
    const Record& record() const { return _record; }
    bool won() const { return _record.winShown > 0; }
    bool outOfMoves() const { return _record.moreFormShown > 0 && _record.winShown == 0; }

    // false (default): the win stops at showWin, as the simulator wants it; true: the after-win
    // clearing, the bonus and the result follow as on the play screen.
    bool playOutWin = false;

    void showLowMovesWarning() override;
    void playComboAnimation(int count) override;
    void showWin() override;
    void processSuperTime() override;
    void showWinLayer() override;
    void showMoreForm() override;

private:
    Record _record;
};
