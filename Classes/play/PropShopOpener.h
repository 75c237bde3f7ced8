// PropShopOpener: how the play screen opens the prop shop "itemshop_1" for a prop the player has
// none of. The shop's form class lives in the screens, above this layer, so the screens fill the
// hook at start-up; without it (the simulator, the bot) the form opens as its data draws it.
// Depends on: qc::UIManager, GamePropsType.
#pragma once

#include <functional>

#include "progress/GamePropsType.h"

namespace PropShopOpener {

constexpr const char* kForm = "itemshop_1";

// Pops the shop up for `type`; false when it could not be shown.
std::function<bool(GamePropsType type)>& hook();
bool open(GamePropsType type);

} // namespace PropShopOpener
