// quill::RDShopData: the coin shop goods (table 8, rows 0-5). Column 4 is not read.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "quillCore/AnimationID.h"

#include <array>
#include <string>

namespace quill {

class GoodsInfo {
public:
    std::string title;        // col 0
    std::string price;        // col 1, shown verbatim
    qc::AnimationID image;    // col 2
    std::string description;  // col 3
    int coins = 0;            // col 5
};

class RDShopData : public RDDelegate {
public:
    static constexpr int kCount = 6;
    void init() override;
    // Rows outside 0-5 answer the empty goods.
    const std::string& getTitleName(int i) const { return goods(i).title; }
    const std::string& getPrice(int i) const { return goods(i).price; }
    const qc::AnimationID& getImage(int i) const { return goods(i).image; }
    const std::string& getDescription(int i) const { return goods(i).description; }
    int getCoinsNumber(int i) const { return goods(i).coins; }
    const GoodsInfo& goods(int i) const;

private:
    std::array<GoodsInfo, kCount> _goods;
};

} // namespace quill
