/*
 * Builds the win screen in one pass and then waits for a tap. initUI reads the stars and score of
 * the finished attempt, applies them to the level progress and gives the life back, so both button
 * handlers start from the updated state. The stars then appear by themselves through timed
 * actions. Either handler sets _leaving before it changes scene, so that later taps do nothing.
 */
#include "screens/UIFormWin.h"

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "platform/DcUtil.h"
#include "progress/GameData.h"
#include "progress/GameDataSaveType.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/ProgressHooks.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/Math.h"
#include "quillCore/ParticleGroup.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "screens/FormText.h"
#include "screens/LevelResult.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/SceneNumbers.h"

namespace quill {

bool UIFormWin::initUI() {
    if (Math::random(10) < 3)
        ProgressHooks::sound(Math::random(2) == 0 ? "music/sound_chara_win_1.mp3" : "music/sound_chara_win_2.mp3");
    _stars = LevelResult::stars();
    displayStartsAni(4);

    LevelManager* levels = LevelManager::getInstance();
    const int level = levels->getCurLevel();
    const int score = LevelResult::score();
    FormText::setText(this, "tb2", std::to_string(score));
    // The old best has to be read before the new score is stored below. The test is strict: with a
    // best of 5000, a score of 5000 gets no badge and 5001 does.
    const bool newBest = levels->getLevelScore(level) < score;
    FormText::setShown(this, "or8", newBest);
    if (newBest) levels->setLevelScore(level, score);
    popRate();

    const LevelManager::WinResult result = levels->disposeLevelData(_stars, score);
    _newChapter = result.chapterOpened;
    levels->resetLoseCount();
    wireButtons();
    DataRecord();
    giveBackLife();
    GameData::getInstance()->addPlayLevelCount();
    return true;
}

void UIFormWin::wireButtons() {
    FormText::onTap(this, "bt1", [this] { onContinue(); });
    FormText::onTap(this, "bt2", [this] { onPlayAgain(); });
}

void UIFormWin::giveBackLife() {
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    if (!lives->isUnLimitLifeType()) lives->addLife(1, false);
}

void UIFormWin::displayStartsAni(int first) {
    for (int i = 0; i < _stars; ++i) {
        // With first = 4 and three stars this looks up or4, or5 and or6; an element the form lacks
        // is skipped.
        qc::UIBase* star = findElement("or" + std::to_string(first + i));
        if (!star) continue;
        // Star i appears (i + 1) * 0.3 + 0.3 seconds after the call, so three stars come at 0.6,
        // 0.9 and 1.2 seconds.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create((i + 1) * 0.3f), engine::DelayTime::create(0.3f), engine::Show::create(),
            engine::CallFunc::create([star] {
                if (auto* sparkle = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName("stars")) {
                    const engine::Size& s = star->getContentSize();
                    sparkle->setPosition(s.width * 0.5f, s.height * 0.5f);
                    star->addChild(sparkle, 10);
                }
            })));
    }
    if (_stars >= 1 && _stars <= 3) ProgressHooks::sound("music/sound_vicstar_" + std::to_string(_stars) + ".mp3");
}

void UIFormWin::popRate() {
    GameData* data = GameData::getInstance();
    if (LevelManager::getInstance()->getCurLevel() != kRatingLevel || !data->isDisplayRateForm()) return;
    scheduleOnce([](float) { qc::UIManager::getInstance()->popUpFormByName("5star", true); }, 0.5f, "winRate");
    // The flag is cleared and saved as soon as the popup is scheduled, not when it opens, so
    // winning this level again does not ask twice.
    data->setDisplayRateForm(false);
    data->save(GameDataSaveType::Rating);
}

void UIFormWin::DataRecord() { DcUtil::finishLevel(LevelManager::getInstance()->getCurLevel()); }

// True means the tap was spent on showing the debris form and the caller must stop. Clearing the
// flag lets a later tap through.
bool UIFormWin::announceDebris() {
    NewGameData* chapters = NewGameData::getInstance();
    if (!chapters->isNewDebris()) return false;
    qc::UIManager::getInstance()->popUpFormByName("collect_3", true);
    ProgressHooks::sound("music/sound_collection.mp3");
    chapters->setNewDebris(false);
    return true;
}

void UIFormWin::onContinue() {
    if (_leaving) return;
    NewGameData* chapters = NewGameData::getInstance();
    const int pending = chapters->getPendingStandbyBtn();
    // The whole || chain is the condition: a pending 5 becomes 6, but zero, a negative value, a
    // last level or a newly opened chapter gives -1.
    chapters->setPendingStandbyBtn(pending <= 0 || chapters->isLastOneLevel(pending) || _newChapter ? -1 : pending + 1);
    if (announceDebris()) return;
    _leaving = true;
    RuntimeConfigManager::getInstance()->enterToNextScene(
        [] { qc::GameStateManager::getInstance()->setGameState(SceneNumber::LevelsMap, false); });
}

void UIFormWin::onPlayAgain() {
    // _leaving is tested first, so a tap during the scene change cannot use up the announcement.
    if (_leaving || announceDebris()) return;
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    // The life given back by the win pays for the next attempt; without one the shop opens.
    if (lives->getLifeNum() < 1 && !lives->isUnLimitLifeType()) {
        qc::UIManager::getInstance()->popUpFormByName("life_3", true);
        return;
    }
    _leaving = true;
    if (!lives->isUnLimitLifeType()) lives->minusLife(1);
    RuntimeConfigManager::getInstance()->enterToNextScene(
        [] { qc::GameStateManager::getInstance()->setGameState(SceneNumber::Game, false); });
}

} // namespace quill
