// PAY_ID: the purchase ids asked of the host's "pay". 6, 7, 8, 9 and 12 are the once-limited offers
// whose availability NewGameData keeps.
#pragma once

enum PAY_ID : int {
    PAY_COINS_1 = 1,
    PAY_COINS_2 = 2,
    PAY_COINS_3 = 3,
    PAY_COINS_4 = 4,
    PAY_COINS_5 = 5,
    PAY_SMALL_GIFT = 6,
    PAY_BIG_GIFT = 7,
    PAY_REVIVAL_GIFT = 8,
    PAY_SUPER_REVIVAL_GIFT = 9,
    PAY_SUPER_PROPS_GIFT = 12,
    PAY_UNLIMITED_LIFE = 13,
    PAY_SUPER_DISCOUNT_GIFT = 14,
};
