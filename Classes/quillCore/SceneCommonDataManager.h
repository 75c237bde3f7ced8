// qc::SceneCommonDataManager: the scene data shared by every scene. For this game that is the
// animation catalogue: animation sets by name, and by animation class id for the references of
// the data tables (qc::AnimationID). Loaded once at start-up from "Scene/scene.config".
// Depends on: qc::AnimationSetData (format and reader), qc::AnimationID, engine FileUtils, Log.
#pragma once

#include "quillCore/AnimationID.h"
#include "quillCore/AnimationSetData.h"

#include <map>
#include <string>
#include <vector>

namespace qc {

class SceneCommonDataManager {
public:
    static SceneCommonDataManager* getInstance();
    static void destroyInstance(); // test hook

    // Replaces the catalogue with the file's. A missing file logs "LoadFile :%s Failed!"; a
    // malformed one is refused whole with one line naming the file and the reason. Either way
    // the catalogue loaded before stays as it was, and the answer is false.
    bool initWithFile(const std::string& name);
    bool initWithBytes(std::vector<unsigned char> bytes, const std::string& name);

    const AnimationSetData* getAnimationSet(const std::string& name) const;
    const AnimationSetData* getAnimationSetByClass(int classId) const;
    // The animation an id names: the set of its class id, at its action index. Null for the
    // empty reference and for anything the catalogue does not hold.
    const AnimationFrames* getAnimation(const AnimationID& id) const;
    const AnimationFrames* getAnimation(const std::string& setName, int number) const;
    size_t getSetCount() const { return _sets.size(); }

private:
    std::vector<AnimationSetData> _sets;
    std::map<std::string, size_t> _byName;
    std::map<int, size_t> _byClass;
};

} // namespace qc
