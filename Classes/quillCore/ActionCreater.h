// qc::ActionCreater: turns game action templates into engine actions and runs them on nodes.
// Form steps act through the form manager when their turn in the sequence comes; a template that
// runs a template on a control of a form (RunOnControl) finds the control at that moment and skips
// the step when the form or control is not open. Templates nested deeper than 8 are cut off with
// a log line, so a template that names itself cannot loop for ever.
// Depends on: engine actions, ActionDataManager, UIManager, UIBase.
#pragma once

#include <string>
#include <vector>

#include "quillCore/ActionTemplate.h"
#include "quillCore/SingletonT.h"

namespace engine {
class Node;
class FiniteTimeAction;
class Action;
} // namespace engine

namespace qc {

class ActionCreater : public SingletonT<ActionCreater> {
public:
    static constexpr int kMaxNesting = 8;

    // Start-up hook after ActionDataManager has read its file (checks the templates' form steps
    // once and logs those naming forms the form data lacks).
    void init();
    // The template's steps as one action (a sequence, repeated as the template says); null for
    // a number that is not there or a template without steps.
    engine::Action* createAction(int id);
    // Runs template `id` on `node`; false when there is none.
    bool runGameAction(engine::Node* node, int id);
    // Steps given in code (a control's click steps).
    engine::Action* createActionFromSteps(const std::vector<ActionStep>& steps, int repeat = 0);
    // Parses click steps of the form data: "pop NAME", "popblur NAME", "close NAME", "closetop",
    // "run NAME", "drop NAME", "act FORM/CONTROL N", separated by ';'.
    static bool parseClickSteps(const std::string& text, std::vector<ActionStep>* out);

private:
    engine::Action* build(const std::vector<ActionStep>& steps, int repeat, int depth);
    engine::FiniteTimeAction* buildStep(const ActionStep& step, int depth);
    int _nesting = 0;
};

} // namespace qc
