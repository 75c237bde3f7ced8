/*
 * Fills one settings record from row 0 of its table; each column number here must match the
 * field's place in the table.
 */
#include "progress/rundata/RDGeneralData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

void RDGeneralData::init() {
    const int t = kTableGeneral, r = 0;
    // Assigning a fresh value resets the record without moving it, so pointers from
    // getGeneralData() stay valid and see the reloaded settings.
    _general = General();
    General& g = _general;
    g.propTargetAni = rd::cellAnim(t, r, 0);
    g.cellMarkAni = rd::cellAnim(t, r, 1);
    g.crossLineAni = rd::cellAnim(t, r, 2);
    g.colorHammerAni = rd::cellAnim(t, r, 3);
    g.winBannerAni = rd::cellAnim(t, r, 4);
    g.exchangeArrowAni = rd::cellAnim(t, r, 5);
    g.mapMusic = rd::cellText(t, r, 6);
    g.levelMusic = rd::cellText(t, r, 7);
    g.ani8 = rd::cellAnim(t, r, 8);
    g.gameUiAni = rd::cellAnim(t, r, 9);
    g.swapFailSound = rd::cellText(t, r, 10);
    g.text11 = rd::cellText(t, r, 11);
    g.noMovesAni = rd::cellAnim(t, r, 12);
    g.ani13 = rd::cellAnim(t, r, 13);
    g.ani14 = rd::cellAnim(t, r, 14);
    g.bonusParticle = rd::cellText(t, r, 15);
    g.streakTexture = rd::cellText(t, r, 16);
    g.text17 = rd::cellText(t, r, 17);
}

} // namespace quill
