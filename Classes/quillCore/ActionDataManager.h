// qc::ActionDataManager: the game action templates of "gameaction.bin", by number.
//
// Layout (big-endian; numbers ReadJInt16, strings ReadStringUTF8):
//   count T (0..4096) of templates, then per template:
//     its number (0..32767, each at most once), repeat (-1 forever, 0 once, n times), a count S
//     (0..256) of steps, then per step: kind (ActionStep::Kind, 1..14), duration in milliseconds
//     (0..30000), value a, value b, ease (0..4), a form name and a control name (either may be
//     empty)
// A break (end of data, a value out of range, a number given twice) stops the reading: the
// templates read whole before it are kept and one line is logged. A file that cannot be opened
// logs "LoadFile :%s Failed!".
// Depends on: InputStream, ActionTemplate, engine logging.
#pragma once

#include <map>
#include <string>

#include "quillCore/ActionTemplate.h"
#include "quillCore/SingletonT.h"

namespace qc {

class InputStream;

class ActionDataManager : public SingletonT<ActionDataManager> {
public:
    static constexpr int kMaxTemplates = 4096;
    static constexpr int kMaxSteps = 256;
    static constexpr int kMaxMillis = 30000;

    bool initWithFile(const std::string& path);
    bool initWithStream(InputStream& in, const std::string& label);
    // Null for a number that is not there.
    const ActionTemplate* getActionTemplate(int id) const;
    const std::map<int, ActionTemplate>& getTemplates() const { return _templates; }
    // A template made in code (tests, tools).
    void addTemplate(const ActionTemplate& t) { _templates[t.id] = t; }
    void clear() { _templates.clear(); }

private:
    std::map<int, ActionTemplate> _templates;
};

} // namespace qc
