// quill::RDPropData: the five in-level props (table 3, rows 0-5; row = GamePropsType value; row 3
// has no prop but is kept so that indices line up). Missing rows give empty props.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "quillCore/AnimationID.h"

#include <array>
#include <string>

namespace quill {

class Prop {
public:
    qc::AnimationID icon;       // col 0
    qc::AnimationID useAni;     // col 1, played at the target of a targeted prop
    int priceOne = 0;           // col 2, coins
    int priceThree = 0;         // col 3, coins
    int grantKind = 0;          // col 4, the GamePropsType the prop shop grants
    int value5 = 0;             // col 5, carried
    int value6 = 0;             // col 6, carried
    qc::AnimationID picture7;   // col 7
    qc::AnimationID picture8;   // col 8
    std::string name;           // col 9 when the table has a text column 9
};

class RDPropData : public RDDelegate {
public:
    static constexpr int kCount = 6;
    void init() override;
    const Prop* getPropByType(int i) const;

private:
    std::array<Prop, kCount> _props;
};

} // namespace quill
