// quill::RDGeneralData: the single row of general settings (table 4): prop marks, music, the
// refused-swap sound, the no-moves animation and the end-of-level bonus assets.
// Columns the game reads only for display keep a name saying what our tables put there.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "quillCore/AnimationID.h"

#include <string>

namespace quill {

class General {
public:
    qc::AnimationID propTargetAni;   // 0: single hammer target, cross hammer centre, exchange mark
    qc::AnimationID cellMarkAni;     // 1: carried; our tables put the common cell mark here
    qc::AnimationID crossLineAni;    // 2: line mark of the cross hammer
    qc::AnimationID colorHammerAni;  // 3: mark of the colour hammer
    qc::AnimationID winBannerAni;    // 4: carried; our tables put the win banner here
    qc::AnimationID exchangeArrowAni; // 5: second mark of the exchange prop
    std::string mapMusic;            // 6: main menu and levels map, looped
    std::string levelMusic;          // 7: during a level, looped
    qc::AnimationID ani8;            // 8: carried
    qc::AnimationID gameUiAni;       // 9: placed on the in-level interface when it is built
    std::string swapFailSound;       // 10: refused swap
    std::string text11;              // 11: carried
    qc::AnimationID noMovesAni;      // 12: shown before a dead board is reshuffled
    qc::AnimationID ani13;           // 13: carried
    qc::AnimationID ani14;           // 14: carried
    std::string bonusParticle;       // 15: end-of-level bonus particle file
    std::string streakTexture;       // 16: carried; our tables put the bonus streak texture here
    std::string text17;              // 17: carried
};

class RDGeneralData : public RDDelegate {
public:
    void init() override;
    const General* getGeneralData() const { return &_general; }

private:
    General _general;
};

} // namespace quill
