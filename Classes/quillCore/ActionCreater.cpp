/*
 * Turns lists of ActionStep into engine actions: a stored template or a caller's own steps go
 * through build, which asks buildStep for each part and joins the parts in order. Timed steps
 * become engine actions at once, while form steps become call-backs that reach UIManager only when
 * their turn comes. A RunOnControl call-back enters build again one level deeper, which is how
 * nesting is counted. Click texts are parsed into the same step type.
 */
#include "quillCore/ActionCreater.h"

#include <cstdlib>
#include <sstream>

#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/base/Log.h"
#include "quillCore/ActionDataManager.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"

namespace qc {

namespace {

// Wraps the action in the curve asked for; with None the action itself comes back, so it runs at
// even speed.
engine::FiniteTimeAction* eased(engine::ActionInterval* a, ActionStep::Ease ease) {
    switch (ease) {
    case ActionStep::Ease::In: return engine::EaseSineIn::create(a);
    case ActionStep::Ease::Out: return engine::EaseSineOut::create(a);
    case ActionStep::Ease::InOut: return engine::EaseSineInOut::create(a);
    case ActionStep::Ease::BackOut: return engine::EaseBackOut::create(a);
    case ActionStep::Ease::None: break;
    }
    return a;
}

std::string trim(const std::string& s) {
    // Positions are inclusive, hence the + 1: " ab " gives b = 1, e = 2 and a length of 2. A text
    // of blanks alone has no b and becomes empty.
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace

void ActionCreater::init() {
    UIManager* ui = UIManager::getInstance();
    for (const auto& entry : ActionDataManager::getInstance()->getTemplates()) {
        for (const ActionStep& s : entry.second.steps) {
            const bool namesForm = s.kind == ActionStep::Kind::RunForm || s.kind == ActionStep::Kind::PopUpForm ||
                                   s.kind == ActionStep::Kind::RunOnControl;
            // Only logs; the template stays in place and its step is still tried when it runs.
            if (namesForm && !ui->getFormData(s.form))
                engine::logAt(engine::LogLevel::Warn, "game action %d names form %s, which the form data lacks",
                              entry.first, s.form.c_str());
        }
    }
}

engine::Action* ActionCreater::createAction(int id) {
    const ActionTemplate* t = ActionDataManager::getInstance()->getActionTemplate(id);
    if (!t) return nullptr;
    return build(t->steps, t->repeat, 0);
}

bool ActionCreater::runGameAction(engine::Node* node, int id) {
    if (!node) return false;
    engine::Action* a = createAction(id);
    if (!a) return false;
    node->runAction(a);
    return true;
}

engine::Action* ActionCreater::createActionFromSteps(const std::vector<ActionStep>& steps, int repeat) {
    return build(steps, repeat, 0);
}

// Depth is 0 for an action started from outside and grows by one for each RunOnControl step that
// led here; buildStep stores it in the call-backs.
engine::Action* ActionCreater::build(const std::vector<ActionStep>& steps, int repeat, int depth) {
    std::vector<engine::FiniteTimeAction*> parts;
    for (const ActionStep& s : steps)
        if (engine::FiniteTimeAction* a = buildStep(s, depth)) parts.push_back(a);
    if (parts.empty()) return nullptr;
    // The repeat actions below need an ActionInterval. A lone timed step already is one and is
    // used as it is; a lone instant step such as Show or a form call-back is not, so it is wrapped
    // in a Sequence.
    engine::ActionInterval* seq = parts.size() == 1 && dynamic_cast<engine::ActionInterval*>(parts[0])
                                      ? static_cast<engine::ActionInterval*>(parts[0])
                                      : engine::Sequence::create(parts);
    if (repeat < 0) return engine::RepeatForever::create(seq);
    if (repeat > 0) return engine::Repeat::create(seq, static_cast<unsigned int>(repeat));
    return seq;
}

engine::FiniteTimeAction* ActionCreater::buildStep(const ActionStep& s, int depth) {
    using K = ActionStep::Kind;
    const float a = static_cast<float>(s.a), b = static_cast<float>(s.b);
    switch (s.kind) {
    case K::MoveBy: return eased(engine::MoveBy::create(s.seconds, engine::Vec2(a, b)), s.ease);
    case K::MoveTo: return eased(engine::MoveTo::create(s.seconds, engine::Vec2(a, b)), s.ease);
    case K::ScaleTo: return eased(engine::ScaleTo::create(s.seconds, a / 100.f), s.ease);
    case K::FadeTo:
        // Clamped before the cast, since a uint8_t would wrap: 300 would become 44 instead of 255.
        return eased(engine::FadeTo::create(s.seconds, static_cast<uint8_t>(s.a < 0 ? 0 : s.a > 255 ? 255 : s.a)), s.ease);
    case K::RotateBy: return eased(engine::RotateBy::create(s.seconds, a), s.ease);
    case K::Delay: return engine::DelayTime::create(s.seconds);
    case K::Show: return engine::Show::create();
    case K::Hide: return engine::Hide::create();
    default: break;
    }
    // Form steps run when their turn comes; the manager is looked up then, not now.
    const ActionStep step = s;
    // The step is captured as a copy because the call-back runs after this method has returned,
    // when the caller's vector may be gone.
    return engine::CallFunc::create([this, step, depth]() {
        UIManager* ui = UIManager::getInstance();
        switch (step.kind) {
        case K::RunForm: ui->runWithFormByName(step.form, UIManager::MainFormLayerIndex); break;
        case K::PopUpForm: ui->popUpFormByName(step.form, step.a == 1); break;
        case K::ClosePopUp: ui->removePopUpFormByName(step.form); break;
        case K::CloseTopPopUp: ui->removeTopPopUpForm(); break;
        case K::DropForm: ui->removeFormFromLayer(step.form, UIManager::MainFormLayerIndex); break;
        case K::RunOnControl: {
            // The outermost template has depth 0, so its nested ones reach depth 7 at most: a step
            // met there computes 7 + 1 = 8 and is dropped. The number logged is the template that
            // was not started.
            if (depth + 1 >= kMaxNesting) {
                engine::logAt(engine::LogLevel::Warn, "game action %d nested too deep; cut off", step.a);
                break;
            }
            UIBase* target = UIBase::findChildByName(step.form, step.control);
            const ActionTemplate* t = ActionDataManager::getInstance()->getActionTemplate(step.a);
            if (!target || !t) break;
            // The nested action runs on the target on its own; the outer sequence goes on to its
            // next step without waiting for it to end.
            if (engine::Action* act = build(t->steps, t->repeat, depth + 1)) target->runAction(act);
            break;
        }
        default: break;
        }
    });
}

// Returns false at the first part it cannot read, and also when no step was found. On false, out
// may still hold the steps parsed before the bad part, so callers must check the result before
// using it.
bool ActionCreater::parseClickSteps(const std::string& text, std::vector<ActionStep>* out) {
    out->clear();
    std::stringstream all(text);
    std::string part;
    while (std::getline(all, part, ';')) {
        part = trim(part);
        // Empty parts are skipped, so a trailing ';' does no harm.
        if (part.empty()) continue;
        std::istringstream words(part);
        std::string verb, arg, num;
        // Words split at white space, so a form or control name holding a space cannot be written
        // here; words after the third are ignored.
        words >> verb >> arg >> num;
        ActionStep s;
        if (verb == "pop" || verb == "popblur") {
            s.kind = ActionStep::Kind::PopUpForm;
            s.form = arg;
            s.a = verb == "popblur" ? 1 : 0;
        } else if (verb == "close") {
            s.kind = ActionStep::Kind::ClosePopUp;
            s.form = arg;
        } else if (verb == "closetop") {
            s.kind = ActionStep::Kind::CloseTopPopUp;
        } else if (verb == "run") {
            s.kind = ActionStep::Kind::RunForm;
            s.form = arg;
        } else if (verb == "drop") {
            s.kind = ActionStep::Kind::DropForm;
            s.form = arg;
        } else if (verb == "act") {
            // The first slash splits the names: "act Menu/Play 12" gives form "Menu", control
            // "Play" and template 12.
            size_t slash = arg.find('/');
            if (slash == std::string::npos || num.empty()) return false;
            s.kind = ActionStep::Kind::RunOnControl;
            s.form = arg.substr(0, slash);
            s.control = arg.substr(slash + 1);
            s.a = std::atoi(num.c_str());
        } else {
            return false;
        }
        // Every verb but closetop needs a form name, so "pop" alone and "act /Play 3" are both
        // refused.
        if (s.kind != ActionStep::Kind::CloseTopPopUp && s.form.empty()) return false;
        out->push_back(s);
    }
    return !out->empty();
}

} // namespace qc
