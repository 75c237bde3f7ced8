// PlayHud: the desktop's stand-in for the in-level panel until the play screen's form exists: a
// bar at the top with the level, the score and the moves left, the goals as their pictures
// ("img/goal_%d.png") with what is still to collect (the score goal shows score / target), a thin
// score bar along the bar's foot with a mark for each of the three star scores (lit once reached),
// and a banner when the level is won or out of moves. It reads the level controller every frame and
// changes a label only when its text changes. Depends on: LevelController, the engine's nodes.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

class GamePlayLayer;
namespace engine {
class Label;
class LayerColor;
}

class PlayHud : public engine::Node {
public:
    static constexpr float kBarHeight = 170.f;  // design units, along the top of the screen

    // `visibleSize`: the design area on screen (the bar goes along its top).
    static PlayHud* create(GamePlayLayer* layer, int levelNumber, const engine::Size& visibleSize);

    void update(float dt) override;
    // The one line a console would show: "Level 1  Score 120  Moves 18  Goals 3:12 5:8".
    std::string statusLine() const;

private:
    PlayHud() = default;
    bool initWith(GamePlayLayer* layer, int levelNumber, const engine::Size& visibleSize);
    engine::Label* makeLabel(float size);
    void buildGoals();
    void buildScoreBar();
    void updateScoreBar(int score);
    void setText(engine::Label* label, const std::string& text);

    GamePlayLayer* _layer = nullptr;  // the play layer outlives the HUD (both in one scene)
    int _level = 1;
    engine::Size _visible;
    engine::Label* _levelLabel = nullptr;
    engine::Label* _scoreLabel = nullptr;
    engine::Label* _movesLabel = nullptr;
    std::vector<engine::Label*> _goalLabels;
    bool _goalsBuilt = false;
    engine::LayerColor* _scoreFill = nullptr;
    std::vector<engine::LayerColor*> _starMarks;
    std::vector<int> _starScores;  // the three marks, ascending; empty until the level is known
    float _scoreBarWidth = 0.f;
    int _shownScore = -1;
    engine::LayerColor* _banner = nullptr;
    engine::Label* _bannerLabel = nullptr;
};
