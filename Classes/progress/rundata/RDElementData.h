// quill::RDElementData: the piece and obstacle look-up (table 0), one quill::Element per kind.
// A later row with the same kind replaces the earlier one. Depends on: the table store.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "quillCore/AnimationID.h"

#include <map>
#include <string>

namespace quill {

class Element {
public:
    std::string imageName;         // col 0; frame "bubbles/<name>.png"
    qc::AnimationID idleAni;       // col 1
    qc::AnimationID deathAni;      // col 2
    int value = 0;                 // col 3, carried
    std::string sound;             // col 4
    qc::AnimationID appearAni;     // col 5
    int kind = 0;                  // col 6, a CandyAndTargetID value; the key
    std::string deathParticle;     // col 7, particle group name
    std::string secondName;        // col 8, carried
    qc::AnimationID pathFindingAni; // col 9
};

class RDElementData : public RDDelegate {
public:
    void init() override;
    const Element* getElementByType(int kind) const;
    const std::map<int, Element>& getElements() const { return _elements; }

private:
    std::map<int, Element> _elements;
};

} // namespace quill
