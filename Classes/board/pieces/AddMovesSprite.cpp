// AddMovesSprite: the add-moves piece's destruction and its flight (the flight comes with the obstacle rules).

#include "board/pieces/AddMovesSprite.h"

#include "board/LevelControl.h"

AddMovesSprite* AddMovesSprite::create() { return makePiece<AddMovesSprite>(); }

bool AddMovesSprite::isMovable() { return false; }
bool AddMovesSprite::isBreakable() { return true; }
bool AddMovesSprite::isDropable() { return true; }
bool AddMovesSprite::isDestroyable() { return true; }

void AddMovesSprite::destroy() {
    if (destroyed) return;
    LevelControl* control = LevelControl::getCurrent();
    if (control && !control->isLevelOver()) fly();
    BoxSprite::destroy();
}

void AddMovesSprite::fly() {
    // FIXME: the copy's flight to the score label "tb7" of "battleui_1", its sound and the
    // "particle/+3.plist" burst; until then only the three moves are given.
    if (LevelControl* control = LevelControl::getCurrent()) control->addMoves(3);
}

bool AddMovesSprite::initWithType(CandyAndTargetID newKind, bool fromBoard) {
    (void)fromBoard;
    return BoxSprite::initWithType(newKind);
}
