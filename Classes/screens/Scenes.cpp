#include "screens/Scenes.h"

#include <cmath>

#include "board/grid/Board.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Sprite.h"
#include "engine/base/Log.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "play/LevelStart.h"
#include "progress/GuideManager.h"
#include "progress/LevelManager.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/SoundManager.h"
#include "quillCore/UIManager.h"
#include "screens/BackKey.h"
#include "screens/ResultFormsPlayLayer.h"
#include "screens/StartupConfig.h"
#include "screens/UIFormTeach.h"

namespace quill {

namespace {
std::string& startError() {
    static std::string error;
    return error;
}
} // namespace

CoverScene* CoverScene::create() {
    auto* scene = new CoverScene();
    if (scene->initWithFormName("cover_1")) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

MainScene* MainScene::create() {
    auto* scene = new MainScene();
    if (scene->initWithFormName("main_1")) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool MainScene::initScene() {
    BackKey::attachQuitOnBack(this);
    return true;
}

LevelsMapScene* LevelsMapScene::create() {
    auto* scene = new LevelsMapScene();
    if (scene->initWithFormName("levels_1")) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

const std::string& GameScene::lastStartError() { return startError(); }

GameScene* GameScene::create() {
    startError().clear();
    auto* scene = new GameScene();
    if (scene->initWithFormName(StartupConfig::getInstance()->getGameFormName())) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool GameScene::initScene() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    if (engine::Sprite* bg = engine::Sprite::create("img/gamebg.jpg")) {
        const engine::Size& s = bg->getContentSize();
        if (s.width > 0.f && s.height > 0.f) bg->setScale(std::max(visible.width / s.width, visible.height / s.height));
        bg->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        addChild(bg, -10);
    }
    _playLayer = ResultFormsPlayLayer::create();
    if (!_playLayer) return false;
    addChild(_playLayer, -1);
    _level = LevelManager::getInstance()->getCurLevel();
    std::string error;
    if (!LevelStart::startLevel(_playLayer, _level, &error)) {
        startError() = error;
        engine::log("GameScene: %s", error.c_str());
        _playLayer->deleteLevelController();
        return false;
    }
    placeBoardInView();
    ResultFormsPlayLayer::onLevelStarted();
    // FIXME: the play screen asks for the guide itself (initTeach) once its goal introduction
    // has gone; until then the level asks as soon as it is set up. Asking twice opens nothing new.
    GuideManager::getInstance()->doGuide(_level);
    BackKey::attachHandler(this, [] {
        // The back key pauses: it opens the options, or closes them again (resume). While any
        // other form is up (an offer, a result) the key waits for that form's own buttons.
        qc::UIManager* ui = qc::UIManager::getInstance();
        if (ui->isPopUpFormExit("settings_2")) {
            ui->removePopUpFormByName("settings_2");
            return;
        }
        // A tutorial hint is no form of its own for the key: the level still pauses over it.
        size_t others = 0;
        for (qc::UIBase* open : ui->getPopUpForms())
            if (open->getName() != UIFormTeach::kFormName) ++others;
        if (others == 0) ui->popUpFormByName("settings_2", true);
    });
    startLevelMusic();
    return true;
}

void GameScene::startLevelMusic() {
    // FIXME: the play screen's panel starts the level's music when it is created; until that panel
    // is a form class of its own, the scene that stands in for it does.
    auto* data = quill::RunDataManager::getInstance()->getRunData<quill::RDGeneralData>(
        quill::RunDataManager::Index_General);
    const quill::General* general = data ? data->getGeneralData() : nullptr;
    if (general) qc::SoundManager::getInstance()->playMusic(general->levelMusic, true, 1.f);
}

void GameScene::placeBoardInView() {
    LevelController* controller = _playLayer->getLevelController();
    Board* board = controller ? controller->getCurrentBoard() : nullptr;
    if (!board) return;
    // Every board takes the same place when the view is on it: the view offset of its slot
    // cancels the slot's offset in the boards node. The board scales about the middle of its
    // layer, so its playing area is found through its transform rather than from its position.
    const float side = BoardGrid::kCols * BoardGrid::kCellSize;
    engine::Rect r = board->getNodeToParentTransform().applyToRect(engine::Rect(0.f, 0.f, side, side));
    r.origin.x += LevelController::viewX(controller->currentSlot);
    r.origin.y += LevelController::viewY(controller->currentSlot);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float areaTop = visible.height - kPanelHeight;
    const float x = visible.width * 0.5f - (r.origin.x + r.size.width * 0.5f);
    const float y = areaTop * 0.5f - (r.origin.y + r.size.height * 0.5f);
    _playLayer->setPosition(std::round(x), std::round(y));
}

LoadingScene* LoadingScene::create() {
    auto* scene = new LoadingScene();
    if (scene->initWithFormName("loading_1")) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool LoadingScene::initScene() {
    // The continuation is set by the wrapper after creation, so it is looked up when the wait
    // is over, not captured now.
    runAction(engine::Sequence::create(engine::DelayTime::create(kContinueDelay), engine::CallFunc::create([this] {
        if (_continuation) {
            auto continuation = _continuation;
            continuation();
        }
    })));
    return true;
}

} // namespace quill
