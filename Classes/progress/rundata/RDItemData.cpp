/*
 * Loads the nine item rows into a fixed array, so an item type serves directly as the index.
 */
#include "progress/rundata/RDItemData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

void RDItemData::init() {
    const int t = kTableItem;
    for (int r = 0; r < kCount; ++r) {
        Item item;
        item.icon = rd::cellAnim(t, r, 1);
        item.text = rd::cellText(t, r, 0);
        item.name = rd::cellText(t, r, 2);
        item.description = rd::cellText(t, r, 3);
        item.panelAni = rd::cellAnim(t, r, 4);
        _items[r] = item;
    }
}

// The enum overload in the header also ends here, so this one range check covers both.
const Item* RDItemData::getItemByType(int itemType) const {
    if (itemType < 0 || itemType >= kCount) return nullptr;
    return &_items[static_cast<size_t>(itemType)];
}

} // namespace quill
