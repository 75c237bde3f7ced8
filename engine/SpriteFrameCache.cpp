// Sprite frames by name; see SpriteFrameCache.h.
//
// Atlas files are XML property lists (Plist.h) of this shape, which is all that is read:
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>NAME</key>                       one entry per frame, NAME as looked up later
//       <dict>
//         <key>frame</key>      <string>{{x,y},{w,h}}</string>   required; pixels, origin top-left
//         <key>rotated</key>    <true/> | <false/>               optional, default false
//         <key>offset</key>     <string>{x,y}</string>            optional, default {0,0}
//         <key>sourceSize</key> <string>{w,h}</string>            optional, default the frame size
//       </dict>
//     </dict>
//     <key>metadata</key>
//     <dict><key>textureFileName</key><string>atlas.png</string></dict>
//   </dict>
// The texture is looked up beside the atlas file; without metadata it is the atlas name with
// ".png" for ".plist". The newer key names textureRect, textureRotated, spriteOffset and
// spriteSourceSize are accepted as synonyms. A frame without a readable rectangle, a negative
// size or a non-dictionary entry refuses the whole file.
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
SpriteFrameCache* s_instance = nullptr;

// Reads the numbers of "{{a,b},{c,d}}" or "{a,b}" in order; false unless exactly `count` finite
// numbers are there.
constexpr float kMaxCoordinate = 1048576.f;

bool readNumbers(const std::string& text, float* out, int count) {
    int n = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // Rectangles and offsets are pixels of a texture: a number beyond kMaxCoordinate is no
        // picture's, and left in it would overflow the int conversions of drawing.
        if (end == p || !std::isfinite(v) || std::fabs(v) > kMaxCoordinate || n >= count) return false;
        out[n++] = v;
        p = end;
    }
    return n == count;
}

const PlistValue* findEither(const PlistValue& dict, const char* a, const char* b) {
    const PlistValue* v = dict.find(a);
    return v ? v : dict.find(b);
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_instance) s_instance = new SpriteFrameCache();
    return s_instance;
}

void SpriteFrameCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    if (_loadedFiles.count(plistFile)) return true;
    std::string text = FileUtils::getInstance()->getStringFromFile(plistFile);
    if (text.empty()) {
        logAt(LogLevel::Warn, "SpriteFrameCache: %s refused: missing or empty file", plistFile.c_str());
        return false;
    }
    return addSpriteFramesWithText(text, plistFile);
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& text, const std::string& plistFile) {
    if (_loadedFiles.count(plistFile)) return true;
    PlistValue root;
    std::string why;
    if (!parsePlist(text, &root, &why)) {
        logAt(LogLevel::Warn, "SpriteFrameCache: %s refused: %s", plistFile.c_str(), why.c_str());
        return false;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || frames->type != PlistValue::Type::DICT) {
        logAt(LogLevel::Warn, "SpriteFrameCache: %s refused: no \"frames\" dictionary", plistFile.c_str());
        return false;
    }
    std::string textureName;
    if (const PlistValue* meta = root.find("metadata"))
        if (const PlistValue* tex = meta->find("textureFileName")) textureName = tex->asString();
    if (textureName.empty()) {
        textureName = plistFile;
        size_t dot = textureName.find_last_of('.');
        if (dot != std::string::npos && textureName.find('/', dot) == std::string::npos) textureName.erase(dot);
        textureName += ".png";
    } else if (textureName.find('/') == std::string::npos) {
        textureName = directoryOf(plistFile) + textureName;
    }

    // Check everything first so that a bad entry adds nothing.
    struct Parsed {
        std::string name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size source;
    };
    std::vector<Parsed> parsed;
    for (const auto& entry : frames->dict) {
        const PlistValue& f = entry.second;
        if (f.type != PlistValue::Type::DICT) {
            logAt(LogLevel::Warn, "SpriteFrameCache: %s refused: frame \"%s\" is not a dictionary", plistFile.c_str(),
                  entry.first.c_str());
            return false;
        }
        float r[4];
        const PlistValue* frameKey = findEither(f, "frame", "textureRect");
        if (!frameKey || !readNumbers(frameKey->asString(), r, 4) || r[2] < 0.f || r[3] < 0.f) {
            logAt(LogLevel::Warn, "SpriteFrameCache: %s refused: frame \"%s\" has no valid rectangle",
                  plistFile.c_str(), entry.first.c_str());
            return false;
        }
        Parsed p{entry.first, Rect(r[0], r[1], r[2], r[3]), false, Vec2::ZERO, Size(r[2], r[3])};
        if (const PlistValue* rot = findEither(f, "rotated", "textureRotated")) p.rotated = rot->asBool();
        float v[2];
        if (const PlistValue* off = findEither(f, "offset", "spriteOffset")) {
            if (!readNumbers(off->asString(), v, 2)) {
                logAt(LogLevel::Warn, "SpriteFrameCache: %s refused: frame \"%s\" has a bad offset", plistFile.c_str(),
                      entry.first.c_str());
                return false;
            }
            p.offset = Vec2(v[0], v[1]);
        }
        if (const PlistValue* src = findEither(f, "sourceSize", "spriteSourceSize")) {
            if (!readNumbers(src->asString(), v, 2) || v[0] < 0.f || v[1] < 0.f) {
                logAt(LogLevel::Warn, "SpriteFrameCache: %s refused: frame \"%s\" has a bad source size",
                      plistFile.c_str(), entry.first.c_str());
                return false;
            }
            p.source = Size(v[0], v[1]);
        }
        parsed.push_back(p);
    }
    for (const Parsed& p : parsed) {
        SpriteFrame* frame = SpriteFrame::create(textureName, p.rect, p.rotated, p.offset, p.source);
        addSpriteFrame(frame, p.name);
    }
    _loadedFiles.insert(plistFile);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    return _loadedFiles.count(plistFile) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _loadedFiles.clear();
}

} // namespace engine
