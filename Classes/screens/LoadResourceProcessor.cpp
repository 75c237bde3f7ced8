/*
 * Flattens the resource lists into one run of kind and file pairs and hands it, with the caller's
 * callbacks, to a frame loader.
 */
#include "screens/LoadResourceProcessor.h"

std::vector<ResourceFrameLoader::Entry> LoadResourceProcessor::collectFiles(const ResourceManager& lists) {
    std::vector<ResourceFrameLoader::Entry> files;
    // Goes through the kinds by number, so reordering the enum changes the loading order.
    for (int k = 0; k < ResourceManager::KindCount; ++k) {
        const auto kind = static_cast<ResourceManager::Kind>(k);
        for (const std::string& file : lists.getFiles(kind)) files.emplace_back(kind, file);
    }
    return files;
}

ResourceFrameLoader* LoadResourceProcessor::start(engine::Node* parent, ResourceFrameLoader::Progress progress,
                                                  ResourceFrameLoader::Completion completion) {
    auto files = collectFiles(*ResourceManager::getInstance());
    // Noted before the move below, which takes the files out of this vector.
    const bool any = !files.empty();
    ResourceFrameLoader* loader = ResourceFrameLoader::create(std::move(files), std::move(progress), std::move(completion));
    if (!loader) return nullptr;
    loader->start(parent);
    return any ? loader : nullptr;
}
