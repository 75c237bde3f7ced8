// Board's conveyor operations, by their board names; the rules live in ConveyorLogic.
#include "board/grid/Board.h"
#include "board/conveyors/ConveyorLogic.h"

void Board::initConvoyersData() { ConveyorLogic::initConvoyersData(this); }
void Board::convoyersWaveRun() { ConveyorLogic::convoyersWaveRun(this); }
bool Board::convoyersRun() { return ConveyorLogic::runConveyors(this); }
void Board::drawConveyorRim() { ConveyorLogic::drawConveyorRim(this); }
