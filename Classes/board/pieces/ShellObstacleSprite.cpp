// ShellObstacleSprite: one hit; moves like a piece but never forms lines.

#include "board/pieces/ShellObstacleSprite.h"

#include "board/pieces/PieceArt.h"

// Lets the shell move, fall and break, with all four rules answering true, and adds its own sound
// ahead of the base teardown.
ShellObstacleSprite* ShellObstacleSprite::create() { return makePiece<ShellObstacleSprite>(); }

bool ShellObstacleSprite::isMovable() { return true; }
bool ShellObstacleSprite::isBreakable() { return true; }
bool ShellObstacleSprite::isDropable() { return true; }
bool ShellObstacleSprite::isDestroyable() { return true; }

bool ShellObstacleSprite::initWithType(CandyAndTargetID newKind) { return BoxSprite::initWithType(newKind); }

void ShellObstacleSprite::destroy() {
    // Without this test a repeated call would play the sound again.
    if (destroyed) return;
    PieceArt::playSound("music/SOUND_METAL_BLOCK_BREAK.mp3");
    BoxSprite::destroy();
}
