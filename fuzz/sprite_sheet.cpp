// A sprite sheet (property list of frames) through the sprite-frame cache.
#include "FuzzSupport.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    {
        engine::AutoreleasePool pool;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithText(fuzz::textOf(data, size), "fuzz/sheet.plist");
    }
    engine::SpriteFrameCache::destroyInstance();
    return 0;
}
