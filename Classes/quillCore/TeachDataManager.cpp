/*
 * Loads a table from kind number to form name and combines it with openers registered in code to
 * open a step. Loading and registration may come in either order, but openTeach needs both for its
 * kind. Loading again replaces the table and leaves the openers alone.
 */
#include "quillCore/TeachDataManager.h"

#include "engine/base/Log.h"
#include "quillCore/InputStream.h"
#include "quillCore/SingletonT.h"

namespace qc {

TeachDataManager* TeachDataManager::getInstance() { return SingletonT<TeachDataManager>::getInstance(); }

void TeachDataManager::destroyInstance() { SingletonT<TeachDataManager>::destroyInstance(); }

bool TeachDataManager::initWithFile(const std::string& path) {
    // Cleared before the file is opened, so a failed load leaves no names from an earlier table.
    _forms.clear();
    InputStream in(path);
    if (in.invalid()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return false;
    }
    const int count = in.ReadJInt16();
    if (in.hasError() || count < 0 || count > kMaxKinds) {
        engine::log("TeachDataManager: %s refused: kind count %d outside 0..%d", path.c_str(), count, kMaxKinds);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const int kind = in.ReadJInt16();
        std::string form = in.ReadStringUTF8();
        if (in.hasError()) {
            engine::log("TeachDataManager: %s truncated at kind %d of %d", path.c_str(), i, count);
            return false;
        }
        // With kinds 3, 5, 3 the third entry is refused: 3 and 5 stay in the table although the
        // load returns false.
        if (kind < 0 || kind > 255 || _forms.count(kind) || form.empty() || form.size() > 64) {
            engine::log("TeachDataManager: %s refused at entry %d: kind %d repeated, out of range or unnamed",
                        path.c_str(), i, kind);
            return false;
        }
        _forms[kind] = std::move(form);
    }
    if (!in.atEnd()) {
        engine::log("TeachDataManager: %s has %zu bytes after its last kind; ignored", path.c_str(), in.remaining());
        return false;
    }
    return true;
}

const std::string& TeachDataManager::getTeachFormName(int kind) const {
    // Static, so the reference returned for a missing kind outlives the call.
    static const std::string kNone;
    auto it = _forms.find(kind);
    return it == _forms.end() ? kNone : it->second;
}

bool TeachDataManager::openTeach(int kind, int step) const {
    auto form = _forms.find(kind);
    auto opener = _openers.find(kind);
    // An empty std::function can be registered, and calling it would throw, so it counts as no
    // opener.
    if (form == _forms.end() || opener == _openers.end() || !opener->second) return false;
    return opener->second(kind, step, form->second);
}

} // namespace qc
