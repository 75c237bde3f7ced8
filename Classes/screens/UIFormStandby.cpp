/*
 * Prepares a chosen level and starts it. The form works in two stages: initUI() sets up the lives
 * display, then initWithLevelId() picks the level, chooses between two sets of elements for normal
 * and hard, and wires the play button, so the form cannot start a game before that second call.
 * From the tap, play() checks the lives, flyLife() runs the animation, and its landed callback
 * takes the life and changes the scene. Without a life, control goes to openLifeShop() instead.
 */
#include "screens/UIFormStandby.h"

#include <memory>

#include "board/grid/Level.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Sprite.h"
#include "engine/base/Log.h"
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
#include "screens/SceneNumbers.h"
#include "screens/UIFormLifeShop.h"

namespace quill {

namespace {

// Only these three kinds have a picture file of their own, so 30 gives "img/goal_30.png". For
// other kinds the empty result sends showTarget() to the piece art.
std::string goalPictureName(int kind) {
    if (kind == 30 || kind == 80 || kind == 20) return "img/goal_" + std::to_string(kind) + ".png";
    return std::string();
}

// The goal picture's pulse: in after 0.5 s, then breathing forever.
void propsAni(engine::Node* picture) {
    // Zero scale keeps the picture unseen during the 0.5 s delay that opens the sequence.
    picture->setScale(0.f);
    // An endless action cannot be a step of a Sequence, so the intro's last step starts it
    // separately, 2 s in (0.5 + 0.3 + 0.1 + 0.1 + 1.0). The picture runs both actions itself, so
    // the captured pointer is valid when this is called.
    auto breathe = [picture] {
        picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.6f, 1.3f), engine::ScaleTo::create(0.6f, 1.2f), engine::DelayTime::create(0.6f))));
    };
    picture->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.3f, 1.2f),
                                                engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.2f),
                                                engine::DelayTime::create(1.0f), engine::CallFunc::create(breathe)));
}

} // namespace

bool UIFormStandby::initUI() {
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName("UpdateStandyFormUI", this, [this] { refreshLives(); });
    // The lives ticker redraws this twice a second; until its first tick the form data's "Full"
    // would stand there, so the form draws the lives once itself.
    refreshLives();
    FormText::onTap(this, "bt5", [this] { openLifeShop(); });
    return true;
}

// Turns the button's number into the real level number for the selected chapter. The two can
// differ: the title shows the button's number, while loading and stars use _level.
void UIFormStandby::initWithLevelId(int button, bool) {
    _level = NewGameData::getInstance()->getRealityLvBtnNum(button, SelectedChapter);
    LevelManager* levels = LevelManager::getInstance();
    // play() passes no level number to the game scene, so the current level is already set here,
    // when the form is filled, and not at the tap.
    levels->setCurLevel(_level);
    // The level reader hands over a fresh copy; only its hard flag and goals are read here.
    const std::unique_ptr<Level> level(levels->getLevel(_level));
    // An unreadable level counts as normal: title, stars and play button are still set up, and
    // only the goals are left out.
    _hard = level && level->hardMode;
    if (!level) engine::logAt(engine::LogLevel::Warn, "Pre-level form: level %d cannot be read", _level);

    if (qc::UIBase* normal = findElement("or3")) {
        normal->setVisible(!_hard);
        // The set in use is also raised above the hidden one, so the two never share a z order.
        normal->setLocalZOrder(_hard ? -1 : 1);
    }
    if (qc::UIBase* hard = findElement("or15")) {
        hard->setVisible(_hard);
        hard->setLocalZOrder(_hard ? 1 : -1);
    }
    const std::string playButton = _hard ? "bt4" : "bt2";
    FormText::setShown(this, "bt2", !_hard);
    FormText::setShown(this, "bt4", _hard);
    FormText::onTap(this, playButton, [this] { play(); });

    const std::string title = "Level " + std::to_string(button);
    FormText::setText(this, "tb1", title);
    FormText::setText(this, "tb4", title);
    const int stars = levels->getLevelStarCount(_level);
    const char* const normalStars[] = {"or9", "or10", "or11"};
    const char* const hardStars[] = {"or20", "or21", "or22"};
    // With 2 stars, s = 0 and 1 pass stars > s and the third picture is hidden.
    for (int s = 0; s < 3; ++s) FormText::setShown(this, (_hard ? hardStars : normalStars)[s], stars > s);
    if (level) showTarget(_hard ? "tb5" : "tb2", *level);
}

// Adds pictures without clearing the holder, so it should run once per form; a second run would
// stack them.
void UIFormStandby::showTarget(const std::string& holderName, const Level& level) {
    qc::UIBase* holder = findElement(holderName);
    if (!holder) return;
    const auto& goals = level.targets;
    const engine::Size& box = holder->getContentSize();
    // The pictures sit side by side across the holder; two goals keep the 70-unit spread apart.
    const float step = goals.size() == 2 ? 140.f : 110.f;
    // Centres the row: in a 300-wide holder two goals sit at 80 and 220, three at 40, 150 and 260,
    // and one at 150. With no goals the unsigned size() - 1 wraps round, but the loop then does
    // not run and the value is unused.
    const float first = box.width * 0.5f - step * 0.5f * static_cast<float>(goals.size() - 1);
    for (size_t i = 0; i < goals.size(); ++i) {
        const int kind = goals[i].first;
        engine::Sprite* picture = nullptr;
        const std::string file = goalPictureName(kind);
        if (!file.empty()) picture = engine::Sprite::create(file);
        else if (const quill::Element* element = PieceArt::elementOf(kind))
            picture = engine::Sprite::createWithSpriteFrameName("bubbles/" + PieceArt::imageName(element) + ".png");
        // A goal without a picture leaves a gap, because positions follow the goal's index and not
        // the number of pictures drawn.
        if (!picture) continue;
        picture->setPosition(first + step * static_cast<float>(i), box.height * 0.5f);
        holder->addChild(picture, 5);
        propsAni(picture);
    }
}

void UIFormStandby::play() {
    if (_starting) return;
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    // Checked before _starting is set, so the button still works if the life shop does not open.
    if (lives->getLifeNum() < 1 && !lives->isUnLimitLifeType()) {
        openLifeShop();
        return;
    }
    // Blocks further taps during the heart's flight; each would otherwise start another flight and
    // take another life.
    _starting = true;
    // random(3) below is used directly as an index into three voices, so its bound must be
    // excluded. By the same rule this test passes for 3 of 10 values.
    if (Math::random(10) < 3) {
        static const char* const voices[] = {"music/sound_chara_start_1.mp3", "music/sound_chara_start_2.mp3",
                                             "music/sound_chara_start_3.mp3"};
        ProgressHooks::sound(voices[Math::random(3)]);
    }
    // The life is taken and the scene changed in one step after the animation, so no life is spent
    // before the game is about to open.
    flyLife([] {
        qc::SingletonT<LifeManager>::getInstance()->minusLife(1);
        qc::GameStateManager::getInstance()->setGameState(SceneNumber::Game, false);
    });
}

// Calls landed about 1.9 s later (1.1 s flight, 0.8 s pause), or at once when an end point or the
// heart picture is missing, so a lost picture never blocks the start.
void UIFormStandby::flyLife(std::function<void()> landed) {
    qc::UIBase* from = findElement("or33");
    qc::UIBase* to = findElement("or34");
    engine::Sprite* heart = engine::Sprite::create("img/heart.png");
    if (!from || !to || !heart) {
        landed();
        return;
    }
    // Both points go through world space because the heart is a child of the form, while the two
    // elements may have other parents.
    const engine::Vec2 start = convertToNodeSpace(from->convertToWorldSpaceAR(engine::Vec2::ZERO));
    const engine::Vec2 target = convertToNodeSpace(to->convertToWorldSpaceAR(engine::Vec2::ZERO));
    heart->setPosition(start);
    heart->setScale(1.1f);
    addChild(heart, 1000);
    engine::Node* trail = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName("move_vic");
    if (trail) {
        const engine::Size& s = heart->getContentSize();
        // The trail is the heart's child, so this is the middle of the heart in its own
        // coordinates; z -1 draws it behind.
        trail->setPosition(s.width * 0.5f, s.height * 0.5f);
        heart->addChild(trail, -1);
    }
    engine::BezierConfig curve;
    // Both control points coincide, 100 units left of the target at half height, which bends the
    // path. From (400, 200) to (300, 800) the control point is (200, 500).
    curve.controlPoint_1 = engine::Vec2(target.x - 100.f, (start.y + target.y) * 0.5f);
    curve.controlPoint_2 = curve.controlPoint_1;
    curve.endPosition = target;
    heart->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::BezierTo::create(kLifeFlightSeconds, curve)),
        engine::CallFunc::create([this, heart, trail] {
            ProgressHooks::sound("music/sound_lifeusing.mp3");
            if (trail) trail->setVisible(false);
            if (findElement("or32"))
                if (engine::Node* use = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName("heart_use")) {
                    use->setPosition(40.f, 40.f);
                    heart->addChild(use, 100);
                }
        }),
        engine::DelayTime::create(0.8f), engine::CallFunc::create([landed] { landed(); })));
}

void UIFormStandby::refreshLives() {
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    const bool unlimited = lives->isUnLimitLifeType();
    FormText::setShown(this, "tb9", unlimited);
    // Written even while lives are unlimited and the label is hidden, so the number is current
    // when it shows again.
    FormText::setText(this, "tb8", std::to_string(lives->getLifeNum()));
    FormText::setShown(this, "tb8", !unlimited);
    FormText::setText(this, "tb7", lives->getTimeStr());
}

void UIFormStandby::openLifeShop() {
    qc::UIManager* ui = qc::UIManager::getInstance();
    auto* shop = ui->popUpFormByNameTo<UIFormLifeShop>(UIFormLifeShop::kForm, true);
    // If the shop does not open, this form stays up.
    if (!shop) return;
    // The shop takes this form's place and brings it back for the same button when it closes.
    shop->setExitPopStandyForm(true);
    // Kept last, since the form may be destroyed by its removal and must not be used afterwards.
    ui->removePopUpFormByName("standby_1");
}

} // namespace quill
