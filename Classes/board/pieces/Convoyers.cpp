// The conveyor classes' factories.

#include "board/pieces/Convoyers.h"

// Makes one empty object per conveyor class through makePiece. No factory passes a kind, and
// IConvoyer looks up step, corner and wave from the piece's kind, so a conveyor behaves by the
// kind it is set up with through initWithType and not by its class.
ConvoyerBoxSpriteCR* ConvoyerBoxSpriteCR::create() { return makePiece<ConvoyerBoxSpriteCR>(); }
ConvoyerBoxSpriteR* ConvoyerBoxSpriteR::create() { return makePiece<ConvoyerBoxSpriteR>(); }
ConvoyerBoxSpriteCD* ConvoyerBoxSpriteCD::create() { return makePiece<ConvoyerBoxSpriteCD>(); }
ConvoyerBoxSpriteD* ConvoyerBoxSpriteD::create() { return makePiece<ConvoyerBoxSpriteD>(); }
ConvoyerBoxSpriteCL* ConvoyerBoxSpriteCL::create() { return makePiece<ConvoyerBoxSpriteCL>(); }
ConvoyerBoxSpriteL* ConvoyerBoxSpriteL::create() { return makePiece<ConvoyerBoxSpriteL>(); }
ConvoyerBoxSpriteCU* ConvoyerBoxSpriteCU::create() { return makePiece<ConvoyerBoxSpriteCU>(); }
ConvoyerBoxSpriteU* ConvoyerBoxSpriteU::create() { return makePiece<ConvoyerBoxSpriteU>(); }
ConvoyerBoxSpriteAgainstD* ConvoyerBoxSpriteAgainstD::create() { return makePiece<ConvoyerBoxSpriteAgainstD>(); }
ConvoyerBoxSpriteAgainstR* ConvoyerBoxSpriteAgainstR::create() { return makePiece<ConvoyerBoxSpriteAgainstR>(); }
ConvoyerBoxSpriteAgainstU* ConvoyerBoxSpriteAgainstU::create() { return makePiece<ConvoyerBoxSpriteAgainstU>(); }
ConvoyerBoxSpriteAgainstL* ConvoyerBoxSpriteAgainstL::create() { return makePiece<ConvoyerBoxSpriteAgainstL>(); }
// The four start classes are built like the rest; a wave begins on them because isStartKind finds
// the start flag in IConvoyer's table, not because of anything done here.
ConvoyerStartBoxSpriteU* ConvoyerStartBoxSpriteU::create() { return makePiece<ConvoyerStartBoxSpriteU>(); }
ConvoyerStartBoxSpriteD* ConvoyerStartBoxSpriteD::create() { return makePiece<ConvoyerStartBoxSpriteD>(); }
ConvoyerStartBoxSpriteL* ConvoyerStartBoxSpriteL::create() { return makePiece<ConvoyerStartBoxSpriteL>(); }
ConvoyerStartBoxSpriteR* ConvoyerStartBoxSpriteR::create() { return makePiece<ConvoyerStartBoxSpriteR>(); }
