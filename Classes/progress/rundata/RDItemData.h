// quill::RDItemData: what a reward can be (table 12, rows 0-8; row = ItemType value): the icon
// of reward tips and the labels of the in-level prop panel.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "quillCore/AnimationID.h"

#include <array>
#include <string>
#include <type_traits>

namespace quill {

class Item {
public:
    qc::AnimationID icon;       // col 1
    std::string text;           // col 0, carried
    std::string name;           // col 2, prop panel "tb1"
    std::string description;    // col 3, prop panel "tb2"
    qc::AnimationID panelAni;   // col 4, prop panel "or5"
};

class RDItemData : public RDDelegate {
public:
    static constexpr int kCount = 9;
    void init() override;
    // Takes an ItemType value. The enumeration belongs to the saved state, a layer above, so
    // any enumeration or an int is accepted here.
    const Item* getItemByType(int itemType) const;
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    const Item* getItemByType(E itemType) const {
        return getItemByType(static_cast<int>(itemType));
    }

private:
    std::array<Item, kCount> _items;
};

} // namespace quill
