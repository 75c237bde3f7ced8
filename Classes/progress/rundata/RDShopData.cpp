/*
 * Loads the shop rows into a fixed array; the header's field getters all read through goods().
 */
#include "progress/rundata/RDShopData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

namespace {
const GoodsInfo kNoGoods;
}

void RDShopData::init() {
    const int t = kTableShop;
    for (int r = 0; r < kCount; ++r) {
        GoodsInfo g;
        g.title = rd::cellText(t, r, 0);
        g.price = rd::cellText(t, r, 1);
        g.image = rd::cellAnim(t, r, 2);
        g.description = rd::cellText(t, r, 3);
        g.coins = rd::cellInt(t, r, 5);
        _goods[r] = g;
    }
}

// Returning a shared empty record for a bad index lets those getters return references without
// checking.
const GoodsInfo& RDShopData::goods(int i) const {
    if (i < 0 || i >= kCount) return kNoGoods;
    return _goods[static_cast<size_t>(i)];
}

} // namespace quill
