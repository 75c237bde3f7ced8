// ItemType: what a reward, gift or purchase grants. 0 is coins; k in 1..6 is the prop whose
// GamePropsType value is k - 1 (its picture is prop record k - 1; coins use "img/coin.png").
#pragma once

enum class ItemType : int {
    Coins = 0,
    PropItem1 = 1,
    PropItem2 = 2,
    PropItem3 = 3,
    PropItem4 = 4, // GamePropsType 3: granting it changes no count
    PropItem5 = 5,
    PropItem6 = 6,
};
