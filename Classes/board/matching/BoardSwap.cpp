// Board: the player's swap. Whether two pieces may change places and what that would do (the
// outcome codes), the wall bump, the refused swap that goes and comes back, and the accepted swap
// with its move count and, for a pair of specials, their combination 0.2 s later.

#include "board/grid/Board.h"

#include "board/grid/LevelControl.h"
#include "board/specials/SpecialItemLogic.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "progress/rundata/RDGeneralData.h"
#include "progress/rundata/RunDataManager.h"

namespace {

constexpr float kSwapTime = 0.2f; // seconds, one way

// The refused-swap sound is data. Without the general record (or with an empty name) this
// file is played; it is the one our own tables name, so the game sounds the same either way.
const char* const kFallbackSwapFailSound = "sounds/sound_swap_fail.mp3";

std::string swapFailSound() {
    auto* data = quill::RunDataManager::getInstance()->getRunData<quill::RDGeneralData>(
        quill::RunDataManager::Index_General);
    const quill::General* general = data ? data->getGeneralData() : nullptr;
    if (general && !general->swapFailSound.empty()) return general->swapFailSound;
    return kFallbackSwapFailSound;
}

bool isLineSpecial(int kind) { return CandyKind::isVertical(kind) || CandyKind::isHorizontal(kind); }

bool areNeighbours(const BoxSprite* a, const BoxSprite* b) {
    const int dr = a->row - b->row, dc = a->col - b->col;
    return (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
}

// Colour index of a special for its effects: 0-5, -1 for anything else.
int effectColor(int kind) {
    if (CandyKind::isVertical(kind)) return kind - VERTICAL_1;
    if (CandyKind::isHorizontal(kind)) return kind - HORIZONTAL_1;
    if (CandyKind::isBomb(kind)) return kind - BOMB_1;
    return -1;
}

} // namespace

int Board::canBeSwaped(BoxSprite* a, BoxSprite* b) {
    if (!a || !b || a == b || !areNeighbours(a, b)) return 0;
    const CellInfo* ca = getCellInfo(a->row, a->col);
    const CellInfo* cb = getCellInfo(b->row, b->col);
    if (!ca || !cb || !ca->isMovable() || !cb->isMovable()) return 0;
    if (!a->isMovable() || !b->isMovable()) return 0;
    // Touch comes back as soon as the move's obstacle step has run, while a belt may still be
    // carrying its pieces: swapping one of them mid-ride left two pieces in one cell. A piece in
    // motion is not there to be swapped.
    if (a->moveState != 0 || b->moveState != 0) return 0;
    return isHaveNoExchangeStick(a, b) ? 2 : 1;
}

bool Board::isHaveNoExchangeStick(BoxSprite* a, BoxSprite* b) {
    const int direction = checkSlideDirection(a, b);
    if (direction < 0) return false;
    const CellInfo* ca = getCellInfo(a->row, a->col);
    const CellInfo* cb = getCellInfo(b->row, b->col);
    if (!ca || !cb) return false;
    // SlideDirection and Location share the values of the four sides.
    return ca->isHaveStick(direction) || cb->isHaveStick(BoardGrid::oppositeSide(direction));
}

int Board::canSwapCandy(BoxSprite* a, BoxSprite* b) {
    if (!a || !b || !a->isMovable() || !b->isMovable()) return -1;
    const CellInfo* ca = getCellInfo(a->row, a->col);
    const CellInfo* cb = getCellInfo(b->row, b->col);
    if (!ca || !cb || !ca->isMovable() || !cb->isMovable()) return -1;
    if (isHaveNoExchangeStick(a, b)) return -2;

    const int ka = a->kind, kb = b->kind;
    if (ka == FIVE && isColorKind(kb)) return 3;
    if (kb == FIVE && isColorKind(ka)) return 4;
    if (isLineSpecial(ka) && isLineSpecial(kb)) return 5;
    if ((isLineSpecial(ka) && CandyKind::isBomb(kb)) || (CandyKind::isBomb(ka) && isLineSpecial(kb))) return 6;
    if (CandyKind::isBomb(ka) && CandyKind::isBomb(kb)) return 7;
    if (ka == FIVE && kb == FIVE) return 8;

    // Only a test: the recorded cells are exchanged, asked and put back; the nodes never move.
    exchangeForLineTest(a, b);
    int result = 0;
    if (getCanBeBrokenCandys(a) != 0) result = 1;
    else if (getCanBeBrokenCandys(b) != 0) result = 2;
    exchangeForLineTest(a, b);
    return result;
}

void Board::trySwapItem(BoxSprite* a, BoxSprite* b) {
    _lastSwapFirst = a;
    _lastSwapSecond = b;
    const int swappable = canBeSwaped(a, b);
    if (swappable == 0) return;
    if (swappable == 2) {
        a->showSwapEffect();
        a->collideStick(static_cast<SlideDirection>(checkSlideDirection(a, b)));
        return;
    }

    const int code = canSwapCandy(a, b);
    if (code == 0) {
        a->showSwapEffect();
        b->showSwapEffect();
        swapAndSwap(a, b);
        PieceArt::playSound(swapFailSound());
        return;
    }
    if (code < 0) return;
    if (code == 2) {
        // The pair's first piece is the one that makes the line: the special goes there.
        _lastSwapFirst = b;
        _lastSwapSecond = a;
    }

    _moveMade = true;
    LevelControl* control = _levelControl;
    if (control) {
        control->onLevelPlayed();
        control->setPieceScore(10);
    }
    swap(a, b);
    a->showSwapEffect();
    b->showSwapEffect();

    engine::RefPtr<BoxSprite> first(a), second(b);
    runAction(engine::Sequence::create(engine::DelayTime::create(kSwapTime),
                                       engine::CallFunc::create([this, code, first, second] {
                                           if (code >= 3) doSwapCombination(code, first.get(), second.get());
                                           if (LevelControl* lc = _levelControl) lc->reduceMoveCount();
                                       })));
}

void Board::swap(BoxSprite* a, BoxSprite* b) {
    if (!a || !b) return;
    PieceArt::playSound("music/SOUND_BLOCK_MOVE.mp3");
    const int row = a->row, col = a->col;
    a->go(b->row, b->col);
    b->go(row, col);
}

void Board::swapAndSwap(BoxSprite* a, BoxSprite* b) {
    if (!a || !b) return;
    const engine::Vec2 placeA = BoxSprite::cellCenter(a->row, a->col);
    const engine::Vec2 placeB = BoxSprite::cellCenter(b->row, b->col);
    // Busy (1) for the whole 0.4 s so the board is not taken as settled halfway.
    auto there = [](BoxSprite* piece, const engine::Vec2& away, const engine::Vec2& home) {
        piece->moveState = 1;
        piece->runAction(engine::Sequence::create(engine::MoveTo::create(kSwapTime, away),
                                                  engine::MoveTo::create(kSwapTime, home),
                                                  engine::CallFunc::create([piece] { piece->moveState = 0; })));
    };
    there(a, placeB, placeA);
    there(b, placeA, placeB);
}

void Board::doSwapCombination(int code, BoxSprite* a, BoxSprite* b) {
    if (!a || !b) return;
    const int row = a->row, col = a->col;
    // "Without going off": deleted with triggerSpecial false, so only the combination acts.
    auto removeQuietly = [this](BoxSprite* piece) { deleteBoxSprite(piece, -1, false, -1, true, true); };
    switch (code) {
    case 3:
        removeQuietly(a);
        SpecialItemLogic::doFiveItemLogic(this, a->row, a->col, b->kind);
        break;
    case 4:
        removeQuietly(b);
        SpecialItemLogic::doFiveItemLogic(this, b->row, b->col, a->kind);
        break;
    case 5:
        removeQuietly(a);
        removeQuietly(b);
        SpecialItemLogic::doLineAndLineLogicWithEffect(this, row, col, effectColor(a->kind), effectColor(b->kind));
        break;
    case 6:
        SpecialItemLogic::doLineAndBombLogicWithEffect(this, a, b, row, col);
        removeQuietly(a);
        removeQuietly(b);
        break;
    case 7:
        SpecialItemLogic::doBombAndBombLogicWithEffect(this, a);
        removeQuietly(a);
        removeQuietly(b);
        break;
    case 8:
        removeQuietly(a);
        removeQuietly(b);
        SpecialItemLogic::doFiveAndFiveLogic(this, row, col);
        break;
    default: break;
    }
}
