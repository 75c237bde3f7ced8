// BlockBoxSprite: a hit takes one layer; the last one destroys the block.

#include "board/pieces/BlockBoxSprite.h"

#include "board/pieces/PieceArt.h"

BlockBoxSprite* BlockBoxSprite::create() { return makePiece<BlockBoxSprite>(); }

bool BlockBoxSprite::isMovable() { return false; }
bool BlockBoxSprite::isBreakable() { return true; }
bool BlockBoxSprite::isDropable() { return true; }
bool BlockBoxSprite::isDestroyable() { return true; }

bool BlockBoxSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void BlockBoxSprite::destroy() {
    if (destroyed) return;
    PieceArt::playSound("music/SOUND_BREAK_SLATE.mp3");
    // One layer per hit, in place: kind 12 becomes 11 and the same object waits for the next hit.
    // Kind 10 has no layer left and falls through to BoxSprite::destroy(). The return keeps a
    // weakened block from being destroyed as well.
    if (kind > BLOCK_1 && kind <= BLOCK_4) {
        showDeadEffect();
        initWithType(static_cast<CandyAndTargetID>(kind - 1));
        return;
    }
    BoxSprite::destroy();
}
