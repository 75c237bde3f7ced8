// Board's per-move obstacle operations, by their board names; the rules live in ObstacleLogic.
#include "board/grid/Board.h"
#include "board/obstacles/ObstacleLogic.h"

void Board::doSpecilBoxSpriteLogic() { ObstacleLogic::doSpecilBoxSpriteLogic(*this); }
bool Board::makeNewRock() { return ObstacleLogic::makeNewRock(*this); }
bool Board::makeIceNeighbour() { return ObstacleLogic::makeIceNeighbour(*this); }
void Board::makeNewInfection() { ObstacleLogic::makeNewInfection(*this); }
void Board::disposeChangeColorBalls() { ObstacleLogic::disposeChangeColorBalls(*this); }
BoxSprite* Board::changeColorSprite(BoxSprite* p, CandyAndTargetID kind) { return ObstacleLogic::changeColorSprite(*this, p, kind); }
