/*
 * Plays a short burst of coins built from engine actions, and scales pictures to boxes. The burst
 * hangs under one holder node that the coins move relative to, and the holder removes itself when
 * they are done, so a caller may ignore the returned node. The two helpers share no state.
 */
#include "screens/CommonTools.h"

#include <algorithm>
#include <cmath>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "quillCore/Math.h"
#include "quillCore/UIManager.h"
#include "screens/UIFormPropTip.h"

namespace quill {

engine::Node* CommonTools::getCoinEffect() {
    engine::Node* parent = qc::UIManager::getInstance()->getRootNode();
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent) return nullptr;
    engine::Node* burst = engine::Node::create();
    const engine::Size screen = qc::UIManager::getInstance()->getFormSize();
    burst->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    parent->addChild(burst, 10000);
    for (int i = 0; i < kBurstCoins; ++i) {
        engine::Sprite* coin = engine::Sprite::create(UIFormPropTip::coinPicture());
        if (!coin) continue;
        // An even ring, each coin a little further or nearer than its neighbours.
        const float angle = 6.2831853f * static_cast<float>(i) / kBurstCoins;
        // The angle splits the full circle evenly: coin 3 of 10 flies at 6.283 * 3 / 10 = 1.885
        // radians, or 108 degrees. The random part only lengthens the flight beyond 140 units.
        const float reach = 140.f + static_cast<float>(Math::random(0, 80));
        coin->setScale(0.6f);
        burst->addChild(coin);
        // Both halves of the spawn last 0.7 s: the coin moves throughout, while the fade waits
        // 0.35 s and takes the other 0.35 s.
        coin->runAction(engine::Spawn::create(
            engine::EaseSineOut::create(
                engine::MoveTo::create(kBurstSeconds, engine::Vec2(std::cos(angle) * reach, std::sin(angle) * reach))),
            engine::Sequence::create(engine::DelayTime::create(kBurstSeconds * 0.5f),
                                     engine::FadeOut::create(kBurstSeconds * 0.5f))));
    }
    // The holder outlives the coins' actions by 0.05 s, so no coin is cut off before it has faded.
    burst->runAction(engine::Sequence::create(engine::DelayTime::create(kBurstSeconds + 0.05f),
                                              engine::RemoveSelf::create()));
    return burst;
}

void CommonTools::fitToBox(engine::Node* picture, engine::Node* holder) {
    if (!picture || !holder) return;
    const engine::Size& own = picture->getContentSize();
    const engine::Size& box = holder->getContentSize();
    // An empty picture would divide by zero and an empty box would scale it to nothing, so the
    // scale is left as it was.
    if (own.width <= 0.f || own.height <= 0.f || box.width <= 0.f || box.height <= 0.f) return;
    // The smaller ratio keeps both sides inside: a 200 x 100 picture in a 100 x 100 box gets
    // min(0.5, 1) = 0.5 and shows as 100 x 50.
    picture->setScale(std::min(box.width / own.width, box.height / own.height));
}

} // namespace quill
