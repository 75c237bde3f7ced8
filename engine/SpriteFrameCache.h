// Sprite frames by name, loaded from XML property-list atlases (the subset read is documented in
// SpriteFrameCache.cpp next to the reader).
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();  // test hook

    // Adds every frame of the atlas. False (and one log line naming the file and the reason) for
    // a missing or malformed file; then no frame of it is added. A second load of the same file
    // does nothing and answers true.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // The same from the file's text already read; plistFile names it (and its texture's folder).
    bool addSpriteFramesWithText(const std::string& text, const std::string& plistFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_set<std::string> _loadedFiles;
};

} // namespace engine
