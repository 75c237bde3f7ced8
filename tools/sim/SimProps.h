// SimProps: a prop used headless the way a player uses it: one of the prop is given to the
// player, the HUD's prop button is pressed, the board is touched through the engine's touch
// dispatch (a tap on the target, or a drag from the first cell to the second for the exchange),
// then the panel's use button is pressed, or its cancel button when the touch did not make the
// choice asked for.
//
// Depends on: SimGame, the play layer's prop path (PropButtonBar, GamePlayLayer), GameData.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sim {

class SimGame;

struct PropRequest {
    int type = 0;                          // GamePropsType: 0, 1, 2, 4 or 5
    std::vector<std::pair<int, int>> cells; // (row, col): one for 0-2, none for 4, two for 5
};

struct PropOutcome {
    PropRequest prop;
    bool accepted = false; // the prop was used (its effect started; one was consumed)
};

// "TYPE[,R,C[,R2,C2]]" with the cell count the type takes; false for anything else.
bool parsePropRequest(const std::string& text, PropRequest* out);
PropOutcome useProp(SimGame& game, const PropRequest& request);
// The outcomes as the JSON array of the run command's "props".
std::string propsJson(const std::vector<PropOutcome>& outcomes);

} // namespace sim
