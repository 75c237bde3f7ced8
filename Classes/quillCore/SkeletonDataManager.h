// qc::SkeletonDataManager: the skeletons by name. The game names a skeleton as a file would be
// named ("new_effects"); the name is looked up here, never turned into a path. The file is read
// on the first look-up unless initWithFile ran before (no start-up step loads it).
// Depends on: qc::SkeletonData (format and reader), engine FileUtils, Log.
#pragma once

#include "quillCore/SkeletonData.h"

#include <map>
#include <string>
#include <vector>

namespace qc {

class SkeletonDataManager {
public:
    static constexpr const char* kDefaultFile = "Skeleton/skeletons.bin";

    static SkeletonDataManager* getInstance();
    static void destroyInstance(); // test hook

    // Replaces the skeletons with the file's. A missing file logs "LoadFile :%s Failed!"; a
    // malformed one is refused whole with one line naming the file and the reason; either way
    // the skeletons loaded before stay and the answer is false.
    bool initWithFile(const std::string& name);
    bool initWithBytes(std::vector<unsigned char> bytes, const std::string& name);

    // Null when no skeleton has the name.
    const SkeletonData* findSkeleton(const std::string& name);

private:
    bool _tried = false; // a load was attempted, so a missing file is reported once
    std::map<std::string, SkeletonData> _skeletons;
};

} // namespace qc
