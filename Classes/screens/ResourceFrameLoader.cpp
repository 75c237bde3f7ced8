/*
 * Loads a list of resource files from a scheduled callback, one file per call, and reports when
 * all are done. start hangs the loader under a parent and schedules step, which hands one entry to
 * loadOne; that picks the cache by the entry's kind. The index _next is both the position in the
 * list and the number of files done.
 */
#include "screens/ResourceFrameLoader.h"

#include "engine/TextureCache.h"
#include "quillCore/ParticleDataManager.h"
#include "quillCore/SkeletonDataManager.h"
#include "quillCore/SoundManager.h"

ResourceFrameLoader* ResourceFrameLoader::create(std::vector<Entry> files, Progress progress, Completion completion) {
    auto* loader = new ResourceFrameLoader();
    if (!loader->init()) {
        delete loader;
        return nullptr;
    }
    loader->_files = std::move(files);
    loader->_progress = std::move(progress);
    loader->_completion = std::move(completion);
    loader->autorelease();
    return loader;
}

// With no files or no parent the completion runs before start returns, so the caller must have its
// own state ready by then.
void ResourceFrameLoader::start(engine::Node* parent) {
    if (_files.empty() || !parent) {
        finish();
        return;
    }
    parent->addChild(this);
    schedule([this](float dt) { step(dt); }, "ResourceFrameLoader");
}

void ResourceFrameLoader::loadOne(const Entry& entry) {
    const std::string& file = entry.second;
    switch (entry.first) {
    case ResourceManager::Plist: qc::ParticleDataManager::getInstance()->addParticleTemplateWithFile(file); break;
    case ResourceManager::Music: qc::SoundManager::getInstance()->preload(file); break;
    case ResourceManager::Png:
    case ResourceManager::Jpg: engine::TextureCache::getInstance()->addImage(file); break;
    case ResourceManager::Skeleton: qc::SkeletonDataManager::getInstance()->initWithFile(file); break;
    default: break;
    }
}

void ResourceFrameLoader::step(float) {
    if (_finished) return;
    if (_next < _files.size()) {
        loadOne(_files[_next]);
        ++_next;
        if (_progress) _progress(_next, _files.size());
    }
    // With three files, the third call reports 3 of 3 and finishes at once, without an extra
    // frame.
    if (_next >= _files.size()) finish();
}

void ResourceFrameLoader::finish() {
    if (_finished) return;
    _finished = true;
    // Held until the call-back is done: it may remove the node this loader hangs under.
    retain();
    unschedule("ResourceFrameLoader");
    // Moved to a local so that the callback and what it captured are released when finish returns,
    // not when the node dies.
    Completion completion = std::move(_completion);
    if (completion) completion();
    if (getParent()) removeFromParent();
    release();
}
