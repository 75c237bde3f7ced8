// PieceFactory: the kind-to-class table of the three layers.

#include "board/pieces/PieceFactory.h"

#include "board/pieces/AddMovesSprite.h"
#include "board/pieces/BlockBoxSprite.h"
#include "board/pieces/BoardBoxSprite.h"
#include "board/pieces/BombBoxSprite.h"
#include "board/pieces/ChanegColorBallSprite.h"
#include "board/pieces/ColorBoxSprite.h"
#include "board/pieces/Convoyers.h"
#include "board/pieces/CrownBoxSprite.h"
#include "board/pieces/FiveBoxSprite.h"
#include "board/pieces/GoldenFloorBoxSprite.h"
#include "board/pieces/HorizontalBoxSprite.h"
#include "board/pieces/IceBoxSprite.h"
#include "board/pieces/InfectionBlockBoxSprite.h"
#include "board/pieces/InfectionBlockSonSprite.h"
#include "board/pieces/MaskBoxSprite.h"
#include "board/pieces/NoExchangeStickSprite.h"
#include "board/pieces/RockBoxSprite.h"
#include "board/pieces/ShellObstacleSprite.h"
#include "board/pieces/TBoxBoxSprite.h"
#include "board/pieces/TreasureBoxSprite.h"
#include "board/pieces/VerticalBoxSprite.h"

using namespace CandyKind;

namespace {

// The result of initWithType is dropped, so a piece whose set-up returned false is still handed
// back; null comes only from T::create.
template <typename T>
BoxSprite* made(CandyAndTargetID kind) {
    T* piece = T::create();
    if (piece) piece->initWithType(kind);
    return piece;
}

// Rocks, add-moves pieces, infection pieces and conveyors are set up through their second slot.
template <typename T>
BoxSprite* madeFromBoard(CandyAndTargetID kind) {
    // The call goes through T* so that name lookup starts in the piece class, where RockBoxSprite,
    // for example, declares the two-argument form.
    T* piece = T::create();
    if (piece) piece->initWithType(kind, true);
    return piece;
}

IConvoyer* createConvoyer(int kind) {
    switch (kind) {
    case CONVOYER_CR: return ConvoyerBoxSpriteCR::create();
    case CONVOYER_R: return ConvoyerBoxSpriteR::create();
    case CONVOYER_CD: return ConvoyerBoxSpriteCD::create();
    case CONVOYER_D: return ConvoyerBoxSpriteD::create();
    case CONVOYER_CL: return ConvoyerBoxSpriteCL::create();
    case CONVOYER_L: return ConvoyerBoxSpriteL::create();
    case CONVOYER_CU: return ConvoyerBoxSpriteCU::create();
    case CONVOYER_U: return ConvoyerBoxSpriteU::create();
    case CONVOYER_AGAINST_D: return ConvoyerBoxSpriteAgainstD::create();
    case CONVOYER_AGAINST_R: return ConvoyerBoxSpriteAgainstR::create();
    case CONVOYER_AGAINST_U: return ConvoyerBoxSpriteAgainstU::create();
    case CONVOYER_AGAINST_L: return ConvoyerBoxSpriteAgainstL::create();
    case CONVOYER_START_U: return ConvoyerStartBoxSpriteU::create();
    case CONVOYER_START_D: return ConvoyerStartBoxSpriteD::create();
    case CONVOYER_START_L: return ConvoyerStartBoxSpriteL::create();
    case CONVOYER_START_R: return ConvoyerStartBoxSpriteR::create();
    // Null for every other kind lets createBottom use this switch as its test for conveyors.
    default: return nullptr;
    }
}

} // namespace

// Has to agree with createMiddle, where isLineOrBomb is split into isVertical, isHorizontal and
// isBomb. A kind added to one needs adding to the other, or the answer and the piece made no
// longer match.
bool PieceFactory::isMiddleKind(int kind) {
    return isNormalColor(kind) || isBlock(kind) || kind == TREASURE || isLineOrBomb(kind) || kind == FIVE ||
           kind == ROCK || kind == ADD_MOVES || kind == CROWN || isChangeColor(kind) ||
           kind == INFECTION_BLOCK || kind == INFECTION_SON || kind == SHELL;
}

// Uses the same three tests as createTop, so true here means that a class is listed there.
bool PieceFactory::isTopKind(int kind) { return isTBox(kind) || kind == MASK || isStick(kind); }

// isConveyor takes the place of the createConvoyer switch, so a new conveyor kind must be known to
// both.
bool PieceFactory::isBottomKind(int kind) {
    return isBoardBox(kind) || kind == ICE || kind == GOLDEN_FLOOR || isConveyor(kind);
}

BoxSprite* PieceFactory::createMiddle(CandyAndTargetID kind) {
    // Families that span several kinds are tested first, and the switch takes the single ones.
    // Kind 90, a rock, passes the family tests, reaches the switch and is set up with true.
    if (isNormalColor(kind)) return made<ColorBoxSprite>(kind);
    if (isBlock(kind)) return made<BlockBoxSprite>(kind);
    if (isVertical(kind)) return made<VerticalBoxSprite>(kind);
    if (isHorizontal(kind)) return made<HorizontalBoxSprite>(kind);
    if (isBomb(kind)) return made<BombBoxSprite>(kind);
    if (isChangeColor(kind)) return made<ChanegColorBallSprite>(kind);
    switch (kind) {
    case TREASURE: return made<TreasureBoxSprite>(kind);
    case FIVE: return made<FiveBoxSprite>(kind);
    case ROCK: return madeFromBoard<RockBoxSprite>(kind);
    case ADD_MOVES: return madeFromBoard<AddMovesSprite>(kind);
    case CROWN: return made<CrownBoxSprite>(kind);
    case INFECTION_BLOCK: return madeFromBoard<InfectionBlockBoxSprite>(kind);
    // With made this would call the one-argument initWithType, which the class only takes over
    // from BoxSprite, and the appear animation would not start.
    case INFECTION_SON: return madeFromBoard<InfectionBlockSonSprite>(kind);
    case SHELL: return made<ShellObstacleSprite>(kind);
    default: return nullptr;
    }
}

BoxSprite* PieceFactory::createTop(CandyAndTargetID kind) {
    // One class serves all strengths, because the piece lowers its own kind as its layers go.
    if (isTBox(kind)) return made<TBoxBoxSprite>(kind);
    if (kind == MASK) return made<MaskBoxSprite>(kind);
    // All walls share one class too; the kind passed to initWithType tells them apart.
    if (isStick(kind)) return made<NoExchangeStickSprite>(kind);
    return nullptr;
}

BoxSprite* PieceFactory::createBottom(CandyAndTargetID kind) {
    if (isBoardBox(kind)) return made<BoardBoxSprite>(kind);
    if (kind == ICE) return made<IceBoxSprite>(kind);
    if (kind == GOLDEN_FLOOR) return made<GoldenFloorBoxSprite>(kind);
    // The class is picked at run time, so the set-up is written out here instead of going through
    // madeFromBoard, which needs the type when compiling.
    if (IConvoyer* c = createConvoyer(kind)) {
        c->initWithType(kind, true);
        return c;
    }
    return nullptr;
}
