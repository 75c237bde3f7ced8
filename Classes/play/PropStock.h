// PropStock: the player's in-level props as the board's prop effects and the prop buttons see
// them: whether the player holds one (stock or a time-limited copy), and what every prop effect
// does first — its statistics event ("item_use_1" ... "item_use_6"), one copy consumed (a
// time-limited one while there is any, else the stock) and the player-classification event.
//
// Depends on: GameData, PlayerClassify, ProgressHooks (the statistics reports).
#pragma once

#include "progress/GamePropsType.h"

namespace PropStock {

// The statistics event of a prop's use, or null for a value without a prop.
const char* useEventName(GamePropsType type);
bool hasProp(GamePropsType type);
// Reports, consumes and classifies, in that order. A prop with nothing left (not reachable
// through the panel) reports and classifies but leaves the stock at 0.
void consumeForEffect(GamePropsType type);

} // namespace PropStock
