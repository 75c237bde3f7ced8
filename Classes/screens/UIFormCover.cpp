#include "screens/UIFormCover.h"

#include "engine/base/Log.h"
#include "progress/GameData.h"
#include "progress/LifeManager.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/ParticleGroup.h"
#include "quillCore/SingletonT.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UIProgressBar.h"
#include "screens/LoadResourceProcessor.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/SceneNumbers.h"

namespace quill {

bool UIFormCover::initUI() {
    if (auto* play = getChildByName<qc::UIButton>("bt1")) {
        play->setVisible(false);
        play->setTouchEndedCallback([](qc::UIButton*) { RuntimeConfigManager::getInstance()->enterToNextScene(&continueFromCover); });
    }
    if (auto* glowHost = getChildByName<qc::UIBase>("or7")) {
        if (engine::Node* glow = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName("yingguang")) {
            // The group emits around its own origin: put that in the middle of the element.
            const engine::Size& box = glowHost->getContentSize();
            glow->setPosition(box.width * 0.5f, box.height * 0.5f);
            glowHost->addChild(glow, 10);
        }
    }
    if (auto* bar = getChildByName<qc::UIProgressBar>("or5")) bar->setPercent(0.f);
    // Started from the form's own node so that the loader goes with the cover when it leaves.
    LoadResourceProcessor::start(
        this,
        [this](size_t done, size_t total) {
            if (auto* bar = getChildByName<qc::UIProgressBar>("or5"))
                bar->setPercent(total ? 100.f * static_cast<float>(done) / static_cast<float>(total) : 100.f);
        },
        [this] { onLoadingDone(); });
    return true;
}

void UIFormCover::onLoadingDone() {
    _loadingDone = true;
    if (auto* play = getChildByName<qc::UIButton>("bt1")) play->setVisible(true);
    if (auto* bar = getChildByName<qc::UIProgressBar>("or5")) bar->setVisible(false);
    // The bar's caption, where the form has one, goes with the bar.
    if (auto* caption = getChildByName<qc::UIBase>("tb1")) caption->setVisible(false);
}

void UIFormCover::continueFromCover() {
    GameData* data = GameData::getInstance();
    if (!data->isNewPlayer()) {
        qc::GameStateManager::getInstance()->setGameState(SceneNumber::Main, false);
        return;
    }
    qc::SingletonT<LifeManager>::getInstance()->minusLife(1);
    data->disposeNewPlayerFirstStart();
    qc::GameStateManager::getInstance()->setGameState(SceneNumber::Game, false);
}

} // namespace quill

