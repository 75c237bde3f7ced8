// quill::UIFormStandby: the pre-level form "standby_1". initWithLevelId(button, _) makes the
// button's level the one being played and shows its number, best stars and goals, normal or
// hard; the play button takes a life (flown from the lives row to the title) and switches to
// the game scene, or with no life left opens the life shop "life_3". Lives show through
// "UpdateStandyFormUI".
// Depends on: qc forms, NewGameData, LevelManager, LifeManager, PieceArt, GameFunction, Math.
#pragma once

#include "quillCore/UICustomBase.h"

class Level;

namespace quill {

class UIFormStandby : public qc::UICustomBase {
public:
    static constexpr float kLifeFlightSeconds = 1.1f;

    bool initUI() override;
    void initWithLevelId(int button, bool unused);
    int getLevel() const { return _level; }
    bool isHard() const { return _hard; }

private:
    void showTarget(const std::string& holder, const Level& level);
    void play();
    void flyLife(std::function<void()> landed);
    void refreshLives();
    void openLifeShop();

    int _level = 0;
    bool _hard = false;
    bool _starting = false;
};

} // namespace quill
