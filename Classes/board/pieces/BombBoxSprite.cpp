// BombBoxSprite: the bomb's sound and the scene shake before the coloured destruction.

#include "board/pieces/BombBoxSprite.h"

#include "board/pieces/PieceArt.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "quillCore/Math.h"

namespace {

constexpr float kShakeLength = 0.3f; // seconds

// One shake at a time: a bomb that goes off while the scene still shakes only restarts the clock,
// so the position and scale put back at the end are the scene's own, not a shaken one.
struct Shake {
    engine::Scene* scene = nullptr; // compared only; the director owns the scene
    engine::Vec2 position;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float elapsed = 0.f;
};

Shake& shakeState() {
    static Shake shake;
    return shake;
}

} // namespace

BombBoxSprite* BombBoxSprite::create() { return makePiece<BombBoxSprite>(); }

bool BombBoxSprite::initWithType(CandyAndTargetID newKind) {
    const bool ok = ColorBoxSprite::initWithType(newKind);
    bombFlag = 1;
    return ok;
}

void BombBoxSprite::destroy() {
    if (destroyed) return;
    randomDeathVariant = false;
    if (showEffects) {
        PieceArt::playSound("music/SOUND_BLOCK_EXPLOSION_BOMB.mp3");
        shakeScene();
    }
    ColorBoxSprite::destroy();
}

void BombBoxSprite::shakeScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    Shake& shake = shakeState();
    if (shake.scene == scene && scene->isScheduled("updateShake")) {
        shake.elapsed = 0.f;
        return;
    }
    shake.scene = scene;
    shake.position = scene->getPosition();
    shake.scaleX = scene->getScaleX();
    shake.scaleY = scene->getScaleY();
    shake.elapsed = 0.f;
    scene->schedule(
        [scene](float dt) {
            Shake& s = shakeState();
            s.elapsed += dt;
            if (s.elapsed < kShakeLength) {
                float x = static_cast<float>(Math::random(1, 4));
                float y = static_cast<float>(Math::random(1, 5));
                // Heads is a draw of 0.
                if (Math::random(0, 2) == 0) {
                    x = -x;
                    if (Math::random(0, 2) == 0) y = -y;
                }
                scene->setPosition(x, y);
                return;
            }
            scene->setPosition(s.position);
            scene->setScale(s.scaleX, s.scaleY);
            s.scene = nullptr;
            scene->unschedule("updateShake");
        },
        "updateShake");
}
