// ResultFormsPlayLayer: the game scene's play layer until the full play screen opens the result
// forms itself. A reported win opens "victory_1"; moves used up open the out-of-moves offer
// "more5_1" one second later (whose give-up leads to the lose forms). Everything else is the
// play layer's own.
// FIXME: the play screen's own layer takes this over (and the native "victory_2"/"more5_2"
// choices) when it is built; then the game scene creates that one instead.
// Depends on: GamePlayLayer, qc::UIManager.
#pragma once

#include "play/GamePlayLayer.h"

class ResultFormsPlayLayer : public GamePlayLayer {
public:
    static constexpr float kMoreFormDelay = 1.0f;

    static ResultFormsPlayLayer* create();
    // The per-attempt flags the play screen sets when a level starts: the lose-a-life warning is
    // due once, and the cheaper coin offer of five moves is there once.
    static void onLevelStarted();
    void showWinLayer() override;
    void showMoreForm() override;

private:
    ResultFormsPlayLayer() = default;
    bool _winShown = false;
};
