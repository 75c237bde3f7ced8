// ResourceFrameLoader: loads a list of files one per frame, so that the picture and the progress
// bar on screen keep drawing while the files come in. After each file it calls the progress
// callback (files done, files in all); after the last it stops, calls the completion callback and
// removes itself. With no files it completes in start(), at once.
//
// Loading by kind: "plist" into the particle-template cache (qc::ParticleDataManager), "music"
// preloaded by the sound manager, "png" and "jpg" into the engine's texture cache, "skeleton"
// into the skeleton cache (qc::SkeletonDataManager). A file that fails is logged by its loader and
// counts as done: a missing picture must not keep the play button hidden.
// Depends on: engine (Node, scheduler, TextureCache), qc (ParticleDataManager, SoundManager,
// SkeletonDataManager), ResourceManager (the kinds).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "screens/ResourceManager.h"

class ResourceFrameLoader : public engine::Node {
public:
    using Progress = std::function<void(size_t done, size_t total)>;
    using Completion = std::function<void()>;
    using Entry = std::pair<ResourceManager::Kind, std::string>;

    static ResourceFrameLoader* create(std::vector<Entry> files, Progress progress, Completion completion);

    // Adds the loader under `parent` and starts it (or completes at once with no files).
    void start(engine::Node* parent);
    size_t getLoadedCount() const { return _next; }
    size_t getTotalCount() const { return _files.size(); }

    static void loadOne(const Entry& entry);

private:
    ResourceFrameLoader() = default;
    void step(float dt);
    void finish();

    std::vector<Entry> _files;
    size_t _next = 0;
    Progress _progress;
    Completion _completion;
    bool _finished = false;
};
