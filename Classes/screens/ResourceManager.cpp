/*
 * Reads a JSON list of resource files and keeps the names in one vector per kind.
 * loadResourceConfig fetches and decodes the bytes, then loadResourceConfigFromText parses them
 * and appends the entries that pass its checks. Successive loads add up until clear is called, and
 * the limit per kind counts names from earlier loads too.
 */
#include "screens/ResourceManager.h"

#include <memory>

#include <rapidjson/document.h>

#include "engine/FileUtils.h"
#include "engine/base/Log.h"
#include "quillCore/FileEncryptManager.h"
#include "quillCore/PackedPath.h"

namespace {
// The static is built on first use, so the slot is ready whatever the order of static
// initialisation. After destroyInstance the next getInstance makes a new object, and pointers to
// the old one are no longer valid.
std::unique_ptr<ResourceManager>& slot() {
    static std::unique_ptr<ResourceManager> instance;
    return instance;
}
} // namespace

ResourceManager* ResourceManager::getInstance() {
    if (!slot()) slot() = std::make_unique<ResourceManager>();
    return slot().get();
}

void ResourceManager::destroyInstance() { slot().reset(); }

// The keys must stay in the order of the Kind enum, since the kind is the index. A value out of
// range, KindCount included, gives an empty string.
const char* ResourceManager::kindKey(Kind kind) {
    static const char* const keys[KindCount] = {"plist", "music", "png", "jpg", "skeleton"};
    return kind >= 0 && kind < KindCount ? keys[kind] : "";
}

size_t ResourceManager::getTotalFileCount() const {
    size_t n = 0;
    for (const auto& list : _files) n += list.size();
    return n;
}

void ResourceManager::clear() {
    for (auto& list : _files) list.clear();
}

bool ResourceManager::loadResourceConfig(const std::string& path) {
    std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return false;
    }
    bytes = qc::FileEncryptManager::getInstance()->decode(std::move(bytes), path);
    return loadResourceConfigFromText(std::string(bytes.begin(), bytes.end()), path);
}

bool ResourceManager::loadResourceConfigFromText(const std::string& text, const std::string& name) {
    rapidjson::Document doc;
    // Iterative: the default parser recurses once per nesting level, and a list of 200,000 '['
    // ran the main thread out of stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // The object test is required before FindMember, which rapidjson allows on objects only; a
    // well-formed top-level array is therefore refused here.
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("ResourceManager: %s is not a JSON object; no files added", name.c_str());
        return false;
    }
    for (int k = 0; k < KindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        auto member = doc.FindMember(kindKey(kind));
        if (member == doc.MemberEnd() || !member->value.IsArray()) continue;
        std::vector<std::string>& list = _files[kind];
        for (const auto& entry : member->value.GetArray()) {
            if (!entry.IsString()) {
                engine::log("ResourceManager: %s: an entry of \"%s\" is not a file name; skipped", name.c_str(),
                            kindKey(kind));
                continue;
            }
            // Built with the explicit length, so a name holding a NUL character reaches the path
            // check whole instead of being cut short.
            std::string file(entry.GetString(), entry.GetStringLength());
            if (!qc::isSafePackedPath(file)) {
                engine::log("ResourceManager: %s: \"%s\" names no packed file; skipped", name.c_str(), kindKey(kind));
                continue;
            }
            // Tested after the other checks, so skipped entries use up no room. The break ends
            // this kind only; the next kind is still read.
            if (list.size() >= kMaxFilesPerKind) {
                engine::log("ResourceManager: %s: \"%s\" holds more than %zu files; the rest are dropped", name.c_str(),
                            kindKey(kind), kMaxFilesPerKind);
                break;
            }
            list.push_back(std::move(file));
        }
    }
    return true;
}
