// qc::TeachDataManager: the tutorial step kinds. Each kind (a quill::SceneType; the guide uses
// kind 0) names the teaching form that explains its steps; the start-up registers, per kind, how
// a step of that kind is opened (RuntimeConfigManager::registerTeachType), and the guide opens a
// step through openTeach().
//
// "teachData.bin" (written by tools/datac from content/startup/teach.kinds):
//   ReadJInt16 count (0..64), then per kind: ReadJInt16 kind (0..255, unique),
//   ReadStringUTF8 form name (1..64 bytes).
// A bad entry stops the read there (the kinds before it stay) with one log line.
//
// Depends on: engine logging, qc::InputStream.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace qc {

class TeachDataManager {
public:
    static constexpr int kMaxKinds = 64;
    // Opens the teaching form of (kind, step) named `formName`; false when nothing was shown.
    using TeachOpener = std::function<bool(int kind, int step, const std::string& formName)>;

    static TeachDataManager* getInstance();
    static void destroyInstance(); // test hook

    // A missing file logs "LoadFile :%s Failed!". True only when the whole file was read.
    bool initWithFile(const std::string& path);
    // The teaching form of a kind; "" for a kind the table does not have.
    const std::string& getTeachFormName(int kind) const;
    size_t getKindCount() const { return _forms.size(); }

    void registerTeachType(int kind, TeachOpener opener) { _openers[kind] = std::move(opener); }
    bool isTeachTypeRegistered(int kind) const { return _openers.count(kind) != 0; }
    // False when the kind has no form in the table or no opener.
    bool openTeach(int kind, int step) const;

    TeachDataManager() = default;

private:
    std::map<int, std::string> _forms;
    std::map<int, TeachOpener> _openers;
};

} // namespace qc
