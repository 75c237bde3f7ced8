// GamePropsType: the in-level props. The player's stock is indexed by these values 0..5 (3 is a
// slot without a prop of its own); 7 means "no prop" wherever a prop kind is optional.
#pragma once

enum GamePropsType : int {
    PropSingleHammer = 0,
    PropCrossHammer = 1,
    PropColorHammer = 2,
    PropSlot3 = 3, // holds a count but no prop uses it
    PropRefresh = 4,
    PropExchange = 5,
    PropSlot6 = 6,
    PropNone = 7,
};
