// PropButtonBar: what the HUD's prop buttons do, for the HUD form to call ("bt2"-"bt6" and the
// buy buttons "bt7"-"bt11" with their prop type). A press acts only while all touches are on or
// the board is settled; while a panel or shop opened by an earlier press is still open
// (propClickGuard) it does nothing. The guard takes the play layer's answer and is cleared by the
// refresh event "ClosePopUpForm".
//
// Depends on: GamePlayLayer, LevelController, qc::UIManager.
#pragma once

#include "progress/GamePropsType.h"

class GamePlayLayer;

class PropButtonBar {
public:
    explicit PropButtonBar(GamePlayLayer* layer);
    ~PropButtonBar();
    PropButtonBar(const PropButtonBar&) = delete;
    PropButtonBar& operator=(const PropButtonBar&) = delete;

    // The HUD button of a prop: the answer of GamePlayLayer::onClickPropsBtn, or 0 when the press
    // was not taken.
    int clickPropBtn(GamePropsType type);
    // Button name ("bt2"-"bt11") to prop type; PropNone for any other name.
    static GamePropsType propOfButton(const char* name);

    int propClickGuard = 0;

private:
    GamePlayLayer* _layer;
};
