/*
 * Implements the node that forms and controls share: lookup by name, enter animations, hit testing
 * and close notification. Lookup starts from an open form found through UIManager, or from a given
 * node, and walks down the child tree one path step at a time. Enter animations recurse over the
 * same tree: an element starts its own motion from its data, then passes the call to its direct
 * UIBase children, and enterActionDuration works out the total length from the same data.
 */
#include "quillCore/UIBase.h"

#include <algorithm>
#include <cstdlib>

#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "quillCore/UIManager.h"

namespace qc {

namespace {

constexpr float kEnterSeconds = 0.35f;
// How far a sliding element starts from its place: a whole design screen, so it comes from
// outside the view whatever its place.
constexpr float kSlideDistance = 1280.f;

// "name" or "name#K".
void splitStep(const std::string& step, std::string* name, int* k) {
    // The last '#' splits the step: "or1#2" gives "or1" and 2. With nothing or a non-digit after
    // it, as in "or1#" or "or1#a", the whole step stays the name and k is 0.
    size_t hash = step.rfind('#');
    *k = 0;
    *name = step;
    if (hash == std::string::npos || hash + 1 >= step.size()) return;
    const std::string digits = step.substr(hash + 1);
    // At most six digits keep the value within int for atoi.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 6) return;
    *name = step.substr(0, hash);
    *k = std::atoi(digits.c_str());
}

// The k-th UIBase named `name` below `node`, depth first in child order.
UIBase* findNth(const engine::Node* node, const std::string& name, int* k) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* ui = dynamic_cast<UIBase*>(child)) {
            if (ui->getName() == name) {
                // The counter is shared through the whole recursion: for "or1#2" the first two
                // matches lower it from 2 to 0 and the third is returned. A match that is passed
                // over is still searched below, so nested elements of the same name count too.
                if (*k == 0) return ui;
                --*k;
            }
        }
        if (UIBase* found = findNth(child, name, k)) return found;
    }
    return nullptr;
}

float subtreeEnterLength(const engine::Node* node) {
    float longest = 0.f;
    if (auto* ui = dynamic_cast<const UIBase*>(node)) {
        // A delay of 0.2 gives 0.55 seconds. The animations run side by side, so the subtree's
        // length is the maximum, not the sum.
        if (const UIElementData* d = ui->getElementData())
            if (d->enter != UIEnterAnimation::None) longest = d->enterDelay + kEnterSeconds;
    }
    for (const engine::Node* child : node->getChildren()) longest = std::max(longest, subtreeEnterLength(child));
    return longest;
}

} // namespace

UIBase::UIBase() { setAnchorPoint(engine::Vec2(0.5f, 0.5f)); }

UIBase* UIBase::create() {
    UIBase* node = new UIBase();
    node->init();
    node->autorelease();
    return node;
}

void UIBase::setElementData(const UIElementData& data) {
    _data = data;
    _hasData = true;
}

UIBase* UIBase::findChildByName(const std::string& formName, const std::string& controlName) {
    UIManager* manager = UIManager::peekInstance();
    if (!manager) return nullptr;
    UIBase* form = manager->getPopUpFormByName(formName);
    // Base layers are tried in index order while no form has been found, so a pop-up of the same
    // name wins.
    for (int layer = 0; !form && layer < UIManager::kBaseLayerCount; ++layer)
        form = manager->getBaseLayerForm(formName, layer);
    return form ? form->findElement(controlName) : nullptr;
}

UIBase* UIBase::findElement(const std::string& nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const engine::Node* at = this;
    UIBase* found = nullptr;
    size_t start = 0;
    while (start <= nameOrPath.size()) {
        size_t slash = nameOrPath.find('/', start);
        std::string step = nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // An empty step fails the lookup: "or7/" leaves start equal to the size, which the loop
        // still admits, and the empty last step gives null.
        if (step.empty()) return nullptr;
        std::string name;
        int k = 0;
        splitStep(step, &name, &k);
        found = findNth(at, name, &k);
        if (!found) return nullptr;
        // The next step searches below this match alone; if it fails there, other elements of the
        // same name are not tried.
        at = found;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return found;
}

UIBase* UIBase::getOwnerForm() {
    for (engine::Node* n = this; n; n = n->getParent()) {
        auto* ui = dynamic_cast<UIBase*>(n);
        // The wrapper is the outermost node named after the form: a form class below it carries
        // the same name.
        if (ui && !ui->getFormName().empty() && ui->getName() == ui->getFormName()) {
            auto* up = dynamic_cast<UIBase*>(ui->getParent());
            if (!up || up->getName() != ui->getName()) return ui;
        }
    }
    return nullptr;
}

void UIBase::beforeRunEnterAction() {
    for (engine::Node* child : getChildren())
        if (auto* ui = dynamic_cast<UIBase*>(child)) ui->beforeRunEnterAction();
}

void UIBase::runEnterAction() {
    runOwnEnterAction();
    for (engine::Node* child : getChildren())
        if (auto* ui = dynamic_cast<UIBase*>(child)) ui->runEnterAction();
}

float UIBase::enterActionDuration() const { return subtreeEnterLength(this); }

void UIBase::runOwnEnterAction() {
    if (!_hasData || _data.enter == UIEnterAnimation::None) return;
    engine::FiniteTimeAction* motion = nullptr;
    const engine::Vec2 place = getPosition();
    // The slide, fade and pop cases set the start state at once rather than inside the action, so
    // a delayed element does not show in its final state first.
    switch (_data.enter) {
    case UIEnterAnimation::FadeIn:
        setOpacity(0);
        motion = engine::FadeTo::create(kEnterSeconds, static_cast<uint8_t>(_data.opacity));
        break;
    case UIEnterAnimation::Pop:
        setScale(0.f);
        motion = engine::EaseBackOut::create(engine::ScaleTo::create(kEnterSeconds, _data.scale));
        break;
    case UIEnterAnimation::FromBottom:
    case UIEnterAnimation::FromTop:
    case UIEnterAnimation::FromLeft:
    case UIEnterAnimation::FromRight: {
        engine::Vec2 from = place;
        if (_data.enter == UIEnterAnimation::FromBottom) from.y -= kSlideDistance;
        if (_data.enter == UIEnterAnimation::FromTop) from.y += kSlideDistance;
        if (_data.enter == UIEnterAnimation::FromLeft) from.x -= kSlideDistance;
        if (_data.enter == UIEnterAnimation::FromRight) from.x += kSlideDistance;
        setPosition(from);
        motion = engine::EaseSineOut::create(engine::MoveTo::create(kEnterSeconds, place));
        break;
    }
    case UIEnterAnimation::None:
        break;
    }
    if (!motion) return;
    if (_data.enterDelay > 0.f)
        runAction(engine::Sequence::create(engine::DelayTime::create(_data.enterDelay), motion));
    else
        runAction(motion);
}

bool UIBase::isShownOnScreen() const {
    if (!isRunning()) return false;
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool UIBase::hitTest(const engine::Vec2& worldPoint) const {
    // In the node's own space the box runs from (0, 0) to the content size; points on its edges
    // count as hits.
    engine::Vec2 p = convertToNodeSpace(worldPoint);
    const engine::Size& s = getContentSize();
    return p.x >= 0.f && p.y >= 0.f && p.x <= s.width && p.y <= s.height;
}

void UIBase::notifyClosed() {
    // Moved out and cleared before the call, so a callback runs once per setting, may set a new
    // one, and is not held by this node while it runs.
    std::function<void()> fn = std::move(_onClose);
    _onClose = nullptr;
    if (fn) fn();
}

void UIBase::onExit() {
    if (UIManager* manager = UIManager::peekInstance()) manager->removeUIRefreshFunctionsByOwner(this);
    engine::Node::onExit();
}

} // namespace qc
