// LoadResourceProcessor: the cover's loading of the resource lists. start() builds a frame loader
// over every list of ResourceManager in the order plist, music, png, jpg, skeleton (files in list
// order) and runs it under `parent`.
// Depends on: ResourceManager, ResourceFrameLoader.
#pragma once

#include "screens/ResourceFrameLoader.h"

class LoadResourceProcessor {
public:
    static std::vector<ResourceFrameLoader::Entry> collectFiles(const ResourceManager& lists);
    // The loader started (null when it completed at once, having no files).
    static ResourceFrameLoader* start(engine::Node* parent, ResourceFrameLoader::Progress progress,
                                      ResourceFrameLoader::Completion completion);
};
