// GamePlayLayer, the ends of a level: the combo celebration, the win banner, the after-win
// clearing, the end-of-level bonus, the result forms and the out-of-moves offer.

#include <algorithm>
#include <vector>

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/ColorBoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "progress/GameData.h"
#include "progress/NewGameData.h"
#include "progress/rundata/RDComboData.h"
#include "progress/rundata/RDGeneralData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/GlobleConfig.h"
#include "quillCore/Math.h"
#include "quillCore/SoundManager.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"

namespace {

constexpr float kBannerDelay = 0.5f;      // seconds from the win to its banner
constexpr float kWinLayerDelay = 0.3f;    // seconds from the end of the bonus to the result form
constexpr int kComboZ = 500;
constexpr int kBannerZ = 200;
constexpr int kBonusParticleZ = 101;
constexpr int kBonusBurstZ = 13;

const quill::General* general() {
    auto* data = quill::RunDataManager::getInstance()->getRunData<quill::RDGeneralData>(quill::RunDataManager::Index_General);
    return data ? data->getGeneralData() : nullptr;
}

engine::Vec2 worldOf(engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void openForm(const char* name) {
    qc::UIManager* ui = qc::UIManager::getInstance();
    // Headless runs have no form data: the result is the controller's state alone.
    if (!ui->getFormData(name) || ui->isPopUpFormExit(name)) return;
    if (!ui->popUpFormByName(name, true)) engine::logAt(engine::LogLevel::Warn, "Play: the form %s could not open", name);
}

// Removal of a node whose own call-back may still be running goes through the main-thread queue.
void removeLater(engine::Node* node) {
    engine::RefPtr<engine::Node> hold(node);
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([hold] { hold->removeFromParent(); });
}

} // namespace

void GamePlayLayer::showLowMovesWarning() {
    // "or20" is also the name of the first prop's count badge: the warning is the one in its holder.
    qc::UIBase* hud = getHudForm();
    qc::UIBase* warning = hud ? hud->findElement("lowmoves/or20") : nullptr;
    if (!warning) return;
    warning->setVisible(true);
    warning->runEnterAction();
}

void GamePlayLayer::playComboAnimation(int count) {
    if (!_controller || _controller->levelOver || count < 3) return;
    _controller->comboCount = 0;
    auto* combos = quill::RunDataManager::getInstance()->getRunData<quill::RDComboData>(quill::RunDataManager::Index_Combo);
    const quill::Combo* combo = combos ? combos->getComboByType(std::min(count, 7) - 3) : nullptr;
    if (!combo) return;
    PieceArt::playSound(combo->sound);
    engine::Node* animation = PieceArt::createAnimation(combo->bannerAni);
    if (!animation) return;
    // The screen's centre, 200 units down, wherever the board has moved this layer.
    const qc::GlobleConfig* screen = qc::GlobleConfig::getInstance();
    animation->setPosition(convertToNodeSpace(engine::Vec2(screen->designHalfWidth, screen->designHalfHeight - 200.f)));
    addChild(animation, kComboZ);
    engine::Node* played = animation;
    PieceArt::playOnce(animation, [played] { removeLater(played); });
}

void GamePlayLayer::showWin() {
    if (!_controller) return;
    qc::SoundManager::getInstance()->setMusicVolume(0.5f);
    PieceArt::playSound("music/sound_battlevic.mp3");
    _controller->levelOver = true;
    setAllTouchEnable(false);
    scheduleOnce([this](float) { showWinBanner(); }, kBannerDelay, "GamePlayLayer::winBanner");
}

void GamePlayLayer::showWinBanner() {
    qc::UIBase* hud = getHudForm();
    const quill::General* g = general();
    engine::Node* banner = hud && g ? PieceArt::createAnimation(g->winBannerAni) : nullptr;
    if (!banner) {
        // No banner to watch: the clearing follows at once.
        processAfterWin();
        return;
    }
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    banner->setPosition(hud->convertToNodeSpace(engine::Vec2(screen.width * 0.5f, screen.height * 0.6f)));
    hud->addChild(banner, kBannerZ);
    GamePlayLayer* self = this;
    engine::Node* shown = banner;
    PieceArt::playOnce(banner, [self, shown] {
        if (_instance == self) self->processAfterWin();
        removeLater(shown);
    });
}

void GamePlayLayer::processAfterWin() {
    if (!_controller) return;
    if (Board* board = _controller->getCurrentBoard()) board->processAfterWin();
    _controller->afterWinStarted = true;
}

// The end-of-level bonus: each move left sends a light streak from the moves label to a normal
// piece, which becomes a line special and goes off a little later.
void GamePlayLayer::processSuperTime() {
    if (!_controller || _bonusStarted) return;
    Board* board = _controller->getCurrentBoard();
    if (!board) {
        _controller->winProcessed = true;
        return;
    }
    _bonusStarted = true;
    std::vector<engine::RefPtr<BoxSprite>> candidates;
    for (const auto& p : board->getPieces())
        if (p && !p->destroyed && CandyKind::isNormalColor(p->kind)) candidates.push_back(p);
    const int n = std::min(_controller->movesLeft, static_cast<int>(candidates.size()));

    qc::UIBase* hud = getHudForm();
    qc::UIBase* moves = hud ? hud->findElement("tb4") : nullptr;
    const quill::General* g = general();
    if (moves && g && n > 0 && !g->bonusParticle.empty()) {
        if (engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(g->bonusParticle)) {
            particle->setPosition(hud->convertToNodeSpace(worldOf(moves)));
            hud->addChild(particle, kBonusParticleZ);
            particle->runAction(engine::Sequence::create(engine::DelayTime::create(n * kBonusStep),
                                                         engine::RemoveSelf::create()));
        }
    }

    for (int step = 0; step < n; ++step) {
        const int pick = Math::random(0, static_cast<int>(candidates.size()));
        engine::RefPtr<BoxSprite> piece = candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        piece->moveState = 2;
        runAction(engine::Sequence::create(engine::DelayTime::create(step * kBonusStep),
                                           engine::CallFunc::create([this, piece, step, n] {
                                               convertBonusPiece(piece.get(), step, n);
                                           })));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(n * kBonusStep + kBonusStep),
                                       engine::CallFunc::create([this] {
                                           if (!_controller) return;
                                           if (Board* b = _controller->getCurrentBoard()) b->processAfterWin();
                                           _controller->winProcessed = true;
                                       })));
}

void GamePlayLayer::convertBonusPiece(BoxSprite* piece, int g, int n) {
    if (!_controller) return;
    _controller->reduceMoveCount();
    engine::RefPtr<BoxSprite> hold(piece);
    // The piece becomes a line special when the streak arrives; without the panel there is no
    // streak, and it does so after the streak's time all the same.
    auto arrive = [this, hold, g, n] {
        BoxSprite* p = hold.get();
        if (!_controller || p->destroyed || !p->board) return;
        Board* board = p->board;
        if (engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create("particle/shencheng.plist")) {
            burst->setPosition(p->getPosition());
            burst->setAutoRemoveOnFinish(true);
            if (p->getParent()) p->getParent()->addChild(burst, kBonusBurstZ);
        }
        const int offset = Math::random(0, 2) == 0 ? VERTICAL_1 - COLOR_1 : HORIZONTAL_1 - COLOR_1;
        auto* colour = dynamic_cast<ColorBoxSprite*>(p);
        BoxSprite* special =
            colour ? colour->changeBoxSprite(static_cast<CandyAndTargetID>(p->kind + offset), true) : nullptr;
        if (!special) return;
        special->moveState = 5;
        engine::RefPtr<BoxSprite> fired(special);
        engine::RefPtr<Board> home(board);
        special->runAction(engine::Sequence::create(
            engine::DelayTime::create((n - g) * kBonusStep + kBonusStep), engine::CallFunc::create([fired, home] {
                BoxSprite* s = fired.get();
                if (s->destroyed) return;
                s->moveState = 0;
                home->deleteBoxSprite(s, -1, true, -1, true, true);
            })));
    };

    qc::UIBase* hud = getHudForm();
    qc::UIBase* moves = hud ? hud->findElement("tb4") : nullptr;
    const quill::General* gen = general();
    if (moves && gen) {
        if (engine::MotionStreak* streak =
                engine::MotionStreak::create(10.f, 5.f, 20.f, engine::Color3B(255, 255, 255), gen->streakTexture)) {
            streak->setPosition(hud->convertToNodeSpace(worldOf(moves)));
            hud->addChild(streak, kBonusParticleZ);
            const engine::Vec2 to = hud->convertToNodeSpace(worldOf(piece));
            streak->runAction(engine::Sequence::create(engine::MoveTo::create(kBonusStep, to),
                                                       engine::CallFunc::create(arrive), engine::RemoveSelf::create()));
            return;
        }
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kBonusStep), engine::CallFunc::create(arrive)));
}

void GamePlayLayer::showWinLayer() {
    // The controller reports the end of the win once; a second report must not stack a form.
    if (_winLayerShown) return;
    _winLayerShown = true;
    GameData::getInstance()->popAD();
    scheduleOnce(
        [this](float) {
            qc::UIManager* ui = qc::UIManager::getInstance();
            if (ui->isPopUpFormExit("option2")) ui->removePopUpFormByName("option2");
            PieceArt::playSound("music/sound_victory.mp3");
            qc::SoundManager::getInstance()->setMusicVolume(0.1f);
            openForm(GameData::getInstance()->isPopNativeADEnable() ? "victory_2" : "victory_1");
            setAllTouchEnable(true);
        },
        kWinLayerDelay, "GamePlayLayer::winLayer");
}

void GamePlayLayer::showMoreForm() {
    if (!_controller) return;
    _controller->levelOver = true;
    _controller->setBoardTouchEnable(false);
    NewGameData::getInstance()->setMinusLifeTipPending(true);
    scheduleOnce(
        [this](float) {
            // The video offer at most once a level, and only with a video ready to play.
            if (!_videoMoreFormOffered && _setup.rewardVideoReady && _setup.rewardVideoReady()) {
                _videoMoreFormOffered = true;
                openForm("more5_2");
            } else {
                openForm("more5_1");
            }
        },
        kMoreFormDelay, "GamePlayLayer::moreForm");
}
