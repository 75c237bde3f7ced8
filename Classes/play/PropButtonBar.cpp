/*
 * Passes HUD prop presses to the play layer and blocks further ones while an earlier press still
 * has something open. The layer's answer is stored in propClickGuard, and the ClosePopUpForm
 * refresh event sets it back to 0.
 */
#include "play/PropButtonBar.h"

#include <cstring>

#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "quillCore/UIManager.h"

PropButtonBar::PropButtonBar(GamePlayLayer* layer) : _layer(layer) {
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName(qc::UIRefreshEvent::ClosePopUpForm, this,
                                                                    [this] { propClickGuard = 0; });
}

// The registered callback captures this, so it has to be removed before the object goes.
PropButtonBar::~PropButtonBar() { qc::UIManager::getInstance()->removeUIRefreshFunctionsByOwner(this); }

int PropButtonBar::clickPropBtn(GamePropsType type) {
    if (!_layer) return 0;
    LevelController* c = _layer->getLevelController();
    if (!_layer->isAllTouchEnabled() && !(c && c->isSettled)) return 0;
    if (propClickGuard) return 0;
    // A zero answer leaves the bar open for the next press; any other value blocks it.
    propClickGuard = _layer->onClickPropsBtn(type);
    return propClickGuard;
}

// Use and buy names share a row, so "bt3" and "bt8" both give PropCrossHammer.
GamePropsType PropButtonBar::propOfButton(const char* name) {
    static const struct {
        const char* use;
        const char* buy;
        GamePropsType type;
    } kButtons[] = {{"bt2", "bt7", PropSingleHammer},
                    {"bt3", "bt8", PropCrossHammer},
                    {"bt4", "bt9", PropColorHammer},
                    {"bt5", "bt10", PropRefresh},
                    {"bt6", "bt11", PropExchange}};
    if (!name) return PropNone;
    for (const auto& b : kButtons)
        if (std::strcmp(name, b.use) == 0 || std::strcmp(name, b.buy) == 0) return b.type;
    return PropNone;
}
