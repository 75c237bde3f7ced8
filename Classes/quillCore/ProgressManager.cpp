/*
 * Builds progress segments around a picture's sprite and passes a score to the start segment of
 * the chain, if one is set.
 */
#include "quillCore/ProgressManager.h"

#include "engine/Sprite.h"

qc::IProgress* ProgressManager::create(qc::ProgressType type, const std::string& picture, int low, int high,
                                       qc::IProgress::Completion onFull) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    // Any type other than ProgressRadial gives a bar.
    if (type == qc::ProgressRadial) return qc::RadialProgress::create(sprite, low, high, std::move(onFull));
    return qc::BarProgress::create(sprite, low, high, std::move(onFull));
}

void ProgressManager::Run(int score) {
    if (_start) _start->handlerMessage(score);
}
