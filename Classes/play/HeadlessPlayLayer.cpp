// HeadlessPlayLayer: records the outcomes, then applies the state changes of the play layer.

#include "play/HeadlessPlayLayer.h"

#include "play/LevelController.h"

HeadlessPlayLayer* HeadlessPlayLayer::create() {
    auto* layer = new HeadlessPlayLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // From here the autorelease pool holds the creation reference, so a caller that keeps the
    // layer has to retain it.
    layer->autorelease();
    return layer;
}

void HeadlessPlayLayer::showLowMovesWarning() {
    ++_record.lowMovesWarnings;
    GamePlayLayer::showLowMovesWarning();
}

void HeadlessPlayLayer::playComboAnimation(int count) {
    LevelController* controller = getLevelController();
    // Two groups are passed on but not recorded, three are; once the level is over no count is
    // recorded.
    if (controller && !controller->levelOver && count >= 3) _record.combos.push_back(count);
    GamePlayLayer::playComboAnimation(count);
}

void HeadlessPlayLayer::showWin() {
    ++_record.winShown;
    if (playOutWin) {
        GamePlayLayer::showWin();
    } else if (LevelController* controller = getLevelController()) {
        // The base showWin is skipped here, so the flag is set by hand; it also stops
        // InteractionController::touchBegan from claiming further touches.
        controller->levelOver = true;
    }
}

void HeadlessPlayLayer::processSuperTime() {
    ++_record.superTimeCalls;
    GamePlayLayer::processSuperTime();
}

void HeadlessPlayLayer::showWinLayer() {
    ++_record.winLayerShown;
    GamePlayLayer::showWinLayer();
}

void HeadlessPlayLayer::showMoreForm() {
    ++_record.moreFormShown;
    GamePlayLayer::showMoreForm();
}
