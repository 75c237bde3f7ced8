// quill::UIFormGame: the in-level panel "battleui_1". Its buttons: "bt1" opens the in-level
// options "settings_2" (only on a settled board), "bt2"-"bt6" use a prop and "bt7"-"bt11" buy one
// (through the play layer's PropButtonBar); "tb2" shows the level's number within its chapter.
// When it is made it starts the level's music, asks for the banner advertisement and reports the
// level start. "updatePropsUI" redraws the prop stock: per prop the buy button, the count and its
// badge, the time-limited count, badge, time and frame. The play layer fills in moves, score, goals
// and the score bar.
// Depends on: qc forms, the play layer (PropButtonBar), GameData/NewGameData (stock, chapters),
// the host bridge (banner), DcUtil (analytics), the run data (music).
#pragma once

#include <memory>

#include "progress/GamePropsType.h"
#include "quillCore/UICustomBase.h"

class GamePlayLayer;
class PropButtonBar;

namespace quill {

class UIFormGame : public qc::UICustomBase {
public:
    UIFormGame();
    ~UIFormGame() override;

    bool initUI() override;
    // Leaving the scene ends the registrations (the prop buttons' click guard with them).
    void onExit() override;
    void playMusic();
    void updatePropsUI();

private:
    void onPropButton(GamePropsType type);

    std::unique_ptr<PropButtonBar> _buttons;
    GamePlayLayer* _buttonsLayer = nullptr; // the layer _buttons was made for
};

} // namespace quill
