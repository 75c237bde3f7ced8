/*
 * Turns the bytes of a file into animation sets and answers look-ups on them. Loading parses into
 * local data and replaces the shared catalogue only on success; the look-ups then go through an
 * index by name or by class id into one vector. The pointers handed out point into that vector, so
 * a later successful load invalidates them.
 */
#include "quillCore/SceneCommonDataManager.h"

#include "engine/FileUtils.h"
#include "engine/base/Log.h"
#include "quillCore/InputStream.h"
#include "quillCore/SingletonT.h"

namespace qc {

namespace {

// Turns a missing set or a number out of range into null, so the look-ups can pass their result on
// unchecked; a set of three animations accepts 0 to 2.
const AnimationFrames* at(const AnimationSetData* set, int number) {
    if (!set || number < 0 || static_cast<size_t>(number) >= set->animations.size()) return nullptr;
    return &set->animations[static_cast<size_t>(number)];
}

} // namespace

SceneCommonDataManager* SceneCommonDataManager::getInstance() {
    return SingletonT<SceneCommonDataManager>::getInstance();
}

void SceneCommonDataManager::destroyInstance() { SingletonT<SceneCommonDataManager>::destroyInstance(); }

bool SceneCommonDataManager::initWithFile(const std::string& name) {
    return initWithBytes(engine::FileUtils::getInstance()->getDataFromFile(name), name);
}

bool SceneCommonDataManager::initWithBytes(std::vector<unsigned char> bytes, const std::string& name) {
    if (bytes.empty()) {
        engine::logAt(engine::LogLevel::Error, "LoadFile :%s Failed!", name.c_str());
        return false;
    }
    InputStream in = InputStream::fromBytes(std::move(bytes));
    std::vector<AnimationSetData> sets;
    std::string error;
    if (!AnimationSetFormat::read(in, sets, error)) {
        engine::logAt(engine::LogLevel::Error, "SceneCommonDataManager: %s refused (%s)", name.c_str(), error.c_str());
        return false;
    }
    _sets = std::move(sets);
    // Both indexes hold positions in _sets, so they must be rebuilt whenever it is replaced.
    _byName.clear();
    _byClass.clear();
    for (size_t i = 0; i < _sets.size(); ++i) {
        _byName[_sets[i].name] = i;
        // A set with a negative class id can be found by name only.
        if (_sets[i].classId >= 0) _byClass[_sets[i].classId] = i;
    }
    return true;
}

const AnimationSetData* SceneCommonDataManager::getAnimationSet(const std::string& name) const {
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : &_sets[found->second];
}

const AnimationSetData* SceneCommonDataManager::getAnimationSetByClass(int classId) const {
    auto found = _byClass.find(classId);
    return found == _byClass.end() ? nullptr : &_sets[found->second];
}

const AnimationFrames* SceneCommonDataManager::getAnimation(const AnimationID& id) const {
    if (id.isEmpty()) return nullptr;
    return at(getAnimationSetByClass(id.animClassId), id.actionIndex);
}

const AnimationFrames* SceneCommonDataManager::getAnimation(const std::string& setName, int number) const {
    return at(getAnimationSet(setName), number);
}

} // namespace qc
