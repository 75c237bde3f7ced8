/*
 * Turns form data into node trees and shows them on the base layers or on a pop-up stack. Both
 * ways of showing a form go through createFormByName, which hands out a prebuilt form, asks a
 * registered form class, or builds the elements one by one through the control factories. The data
 * has to be loaded and initUISystem called before a form can be shown. A closed pop-up leaves the
 * stack at once, but its node is detached by a call queued on the scheduler. The refresh registry
 * stands apart and shares only the per-scene reset.
 */
#include "quillCore/UIManager.h"

#include <cassert>
#include <memory>
#include <vector>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/InstantActions.h"
#include "engine/LayerColor.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "quillCore/UICustomBase.h"
#include "quillCore/UIFadeTree.h"
#include "quillCore/UIFormDataReader.h"
#include "quillCore/UIStandardControls.h"

namespace qc {

namespace {
// The one place that owns the manager. Being a function-local static, it is made on first use,
// whatever the order of static initialisation.
std::unique_ptr<UIManager>& slot() {
    static std::unique_ptr<UIManager> instance;
    return instance;
}

// Out of 255, so the veil is black at about 59 percent.
constexpr uint8_t kVeilOpacity = 150;
} // namespace

// After destroyInstance the next call here makes a fresh manager with no data, root or
// registrations beyond the standard controls.
UIManager* UIManager::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new UIManager());
    return s.get();
}

UIManager* UIManager::peekInstance() { return slot().get(); }

void UIManager::destroyInstance() { slot().reset(); }

// The slot is still empty while this runs, so the registration gets `this`; a getInstance() call
// from inside it would start building another manager.
UIManager::UIManager() { registerStandardUIControls(this); }

// The fallback replaces both sides together: a resolution of 0 x 1280 gives 720 x 1280, as does a
// missing director.
engine::Size UIManager::getFormSize() const {
    engine::Director* d = engine::Director::peekInstance();
    engine::Size s = d ? d->getDesignResolutionSize() : engine::Size();
    if (s.width <= 0.f || s.height <= 0.f) s = engine::Size(720.f, 1280.f);
    return s;
}

// --- scenes ---

void UIManager::initUISystem(engine::Node* root) {
    if (!root) return;
    // Giving the same root again changes nothing, while a different one goes through the full
    // reset below. That reset also clears the refresh registrations, so callables registered
    // before the switch are gone.
    if (_root.get() == root && _popUpLayer) return;
    if (_root) resetSceneState();
    _root = root;
    _baseLayers.clear();
    // The layer index doubles as its z-order, so forms on layer 3 are drawn over those on layer 0.
    for (int i = 0; i < kBaseLayerCount; ++i) {
        engine::Node* layer = engine::Node::create();
        layer->setName("UIBaseLayer" + std::to_string(i));
        root->addChild(layer, i);
        _baseLayers.emplace_back(layer);
    }
    engine::Node* popUps = engine::Node::create();
    popUps->setName("UIPopUpLayer");
    root->addChild(popUps, kPopUpLayerZ);
    _popUpLayer = popUps;
}

// This lets go of references but takes nodes out of no parent except as releasing them does. The
// list of pop-ups waiting to be detached is left alone, so a flush already queued still finds
// them. With the stack empty, the touch blockers of old pop-ups stop taking touches.
void UIManager::resetSceneState() {
    _precreated.clear();
    _popUps.clear();
    _veil = nullptr;
    _baseLayers.clear();
    _popUpLayer = nullptr;
    _root = nullptr;
    _nextPopUpZ = 0;
    clearUIRefreshFunctions();
}

// --- forms ---

bool UIManager::precreateFormByName(const std::string& name) {
    // Asking twice before the form is used keeps the first one built.
    if (_precreated.count(name)) return true;
    UIBase* form = createFormByName(name, false);
    if (!form) return false;
    // The map's reference keeps the form alive after the autorelease pool lets go of it.
    _precreated[name] = form;
    return true;
}

UIBase* UIManager::createFormByName(const std::string& name, bool runEnterAction) {
    auto cached = _precreated.find(name);
    if (cached != _precreated.end()) {
        // Built ahead (a heavy form shown later in the scene); it is handed out once.
        // The caller gets it as a new form: owned by the autorelease pool until it is attached.
        UIBase* form = cached->second.get();
        // Retained before the erase, because the map may hold the last reference; autorelease then
        // balances the retain.
        form->retain();
        form->autorelease();
        _precreated.erase(cached);
        // beforeRunEnterAction is not called here, as it already ran when the form was built.
        if (runEnterAction) form->runEnterAction();
        return form;
    }
    const UIFormData* data = getFormData(name);
    if (!data) {
        engine::logAt(engine::LogLevel::Warn, "form %s is not in the form data", name.c_str());
        return nullptr;
    }
    UIBase* wrapper = UIBase::create();
    wrapper->setName(name);
    wrapper->setFormName(name);
    wrapper->setAnchorPoint(engine::Vec2::ZERO);
    wrapper->setPosition(engine::Vec2::ZERO);
    wrapper->setContentSize(getFormSize());
    // A form class is registered with the form name in both halves of the key. An empty callable
    // counts as none, and the form is then built from its elements.
    auto custom = _customFactories.find({name, name});
    if (custom != _customFactories.end() && custom->second) {
        CustomControlCreateFuncParameters parameters;
        parameters.formName = name;
        parameters.elementName = name;
        parameters.form = data;
        UICustomBase* object = custom->second(parameters);
        if (!object) {
            engine::logAt(engine::LogLevel::Warn, "form class of %s refused to build", name.c_str());
            return nullptr;
        }
        wrapper->addChild(object);
    } else {
        buildElements(*data, wrapper);
    }
    // Called once the tree is complete, and also when the enter action itself is not wanted, as
    // for a prebuilt form.
    wrapper->beforeRunEnterAction();
    if (runEnterAction) wrapper->runEnterAction();
    return wrapper;
}

UIBase* UIManager::runWithFormByName(const std::string& name, int layer) {
    // Before initUISystem there are no base layers, so even layer 0 is refused.
    if (layer < 0 || layer >= static_cast<int>(_baseLayers.size())) {
        engine::logAt(engine::LogLevel::Warn, "runWithFormByName %s: no base layer %d (form system not set up?)",
                      name.c_str(), layer);
        return nullptr;
    }
    // Built before the old form is removed, so a failure leaves the old one on screen. The removal
    // then has to precede addChild, since it goes by name and would take out the new form too.
    UIBase* form = createFormByName(name, true);
    if (!form) return nullptr;
    removeFormFromLayer(name, layer);
    _baseLayers[static_cast<size_t>(layer)]->addChild(form);
    return form;
}

UIBase* UIManager::getBaseLayerForm(const std::string& name, int layer) const {
    if (layer < 0 || layer >= static_cast<int>(_baseLayers.size())) return nullptr;
    return dynamic_cast<UIBase*>(_baseLayers[static_cast<size_t>(layer)]->getChildByName(name));
}

// Removes every child of that name, not just the first, so no duplicate stays behind under the new
// form.
void UIManager::removeFormFromLayer(const std::string& name, int layer) {
    if (layer < 0 || layer >= static_cast<int>(_baseLayers.size())) return;
    engine::Node* l = _baseLayers[static_cast<size_t>(layer)].get();
    while (engine::Node* old = l->getChildByName(name)) l->removeChild(old);
}

void UIManager::addPopUpTouchBlocker(UIBase* form) {
    // An open pop-up takes every touch that its own controls leave, so nothing behind it reacts.
    // Its controls are drawn above it and so are asked first.
    auto* blocker = engine::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [this, form](engine::Touch*, engine::Event*) {
        // The stack test comes first because it only compares the address; the form is called into
        // only once it is known to be held by the stack. A closed form fails this test
        // immediately, so it stops taking touches before it is detached.
        return isOnPopUpStack(form) && form->isVisible() && !form->isPassingTouches();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, form);
}

UIBase* UIManager::popUpFormByName(const std::string& name, bool blur) {
    if (!_popUpLayer) {
        engine::logAt(engine::LogLevel::Warn, "popUpFormByName %s: the form system is not set up", name.c_str());
        return nullptr;
    }
    UIBase* form = createFormByName(name, true);
    if (!form) return nullptr;
    // Only the first pop-up of an empty stack can bring the veil, and the veil then belongs to the
    // stack, not to that form. If blurred A opens, then B, and A closes, the veil stays until B
    // closes too.
    if (blur && _popUps.empty() && !_veil) {
        // No real blur in our renderers: a dimmed veil over the screen behind does its work.
        const engine::Size s = getFormSize();
        // Three times the form box, shifted by one box: for 720 x 1280 it covers -720 to 1440
        // across and -1280 to 2560 up, so screen areas outside the design box are dimmed too.
        engine::LayerColor* veil = engine::LayerColor::create(engine::Color4B(0, 0, 0, kVeilOpacity), s.width * 3.f,
                                                              s.height * 3.f);
        veil->setPosition(-s.width, -s.height);
        _popUpLayer->addChild(veil, 0);
        _veil = veil;
    }
    // The counter only rises until the scene reset, so a new pop-up lies above any that are fading
    // or waiting to be detached. The first gets 1, just above the veil at 0.
    _nextPopUpZ += 1;
    _popUpLayer->addChild(form, _nextPopUpZ);
    addPopUpTouchBlocker(form);
    _popUps.push_back(PopUp{form, false, nullptr});
    // Runs after the push so that the new form counts: a third pop-up sends the first one into its
    // fade-out.
    applyVisibilityCap();
    return form;
}

bool UIManager::isOnPopUpStack(const UIBase* form) const {
    for (const PopUp& p : _popUps)
        if (p.form.get() == form) return true;
    return false;
}

// Brings each pop-up to the state its place in the stack calls for; it must run after every push
// or removal.
void UIManager::applyVisibilityCap() {
    const size_t n = _popUps.size();
    for (size_t i = 0; i < n; ++i) {
        PopUp& p = _popUps[i];
        // With a cap of 2 and n = 3, index 0 is hidden (0 + 2 < 3) while 1 and 2 are shown. It is
        // written as a sum because n - 2 would wrap round for an unsigned n below 2.
        const bool show = i + kMaxVisiblePopUps >= n;
        // Forms already in the wanted state are skipped, so a fade under way is not restarted each
        // time the stack changes.
        if (show == !p.hidden) continue;
        UIBase* form = p.form.get();
        float current = 1.f;
        if (auto* running = dynamic_cast<UIFadeTree*>(form->getActionByTag(UIFadeTree::kTag)))
            current = running->currentFactor();
        else if (p.hidden)
            current = 0.f;
        // Stopping the old fade first keeps two of them from writing the same opacities. It also
        // drops the Hide step of an unfinished fade-out, which would otherwise blank a form that
        // is coming back.
        form->stopAllActionsByTag(UIFadeTree::kTag);
        if (!show) {
            // Noted once, while the opacities are still untouched; noting again after a fade could
            // record dimmed values as the full ones.
            if (!p.noted) p.noted = UIFadeTree::note(form);
            p.hidden = true;
            // Hide comes after the fade, and the form's touch blocker checks visibility, so a form
            // below the cap gives up touches only when its fade-out has ended.
            auto* fade = engine::Sequence::create(UIFadeTree::create(kPopUpFadeSeconds, current, 0.f, p.noted),
                                                  engine::Hide::create());
            fade->setTag(UIFadeTree::kTag);
            form->runAction(fade);
        } else {
            p.hidden = false;
            // A finished fade-out has left the form invisible, so it must be shown again or the
            // fade-in would not be seen.
            form->setVisible(true);
            if (!p.noted) continue;
            auto* fade = UIFadeTree::create(kPopUpFadeSeconds, current, 1.f, p.noted);
            form->runAction(fade);
        }
    }
}

void UIManager::detachLater(UIBase* form) {
    // The manager holds the form until then, not the queued call: a queue dropped at teardown
    // must not be the last owner of a node.
    _detaching.emplace_back(form);
    // Several pop-ups closed before the flush share one queued call.
    if (_detachQueued) return;
    _detachQueued = true;
    // The call captures nothing and looks the manager up when it runs, so one destroyed in the
    // meantime is neither touched nor made again.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([]() {
        if (UIManager* m = peekInstance()) m->flushDetaching();
    });
}

// The flag is cleared and the list swapped out before any node is removed. If a removal closes
// another pop-up, that one goes into the emptied list and queues its own call, leaving the vector
// being walked unchanged.
void UIManager::flushDetaching() {
    _detachQueued = false;
    std::vector<engine::RefPtr<UIBase>> forms;
    forms.swap(_detaching);
    // A form may have lost its parent since it was queued, for instance when its layer's children
    // were removed.
    for (auto& form : forms)
        if (form->getParent()) form->removeFromParent();
}

// Walks from the newest entry down; `i-- > 0` tests before it decrements, so the unsigned index
// stops correctly at 0 and an empty stack is skipped.
void UIManager::removePopUpFormByName(const std::string& name) {
    for (size_t i = _popUps.size(); i-- > 0;) {
        if (_popUps[i].form->getName() != name) continue;
        // This reference keeps the form alive once its stack entry is erased, up to and including
        // notifyClosed.
        engine::RefPtr<UIBase> form = _popUps[i].form;
        _popUps.erase(_popUps.begin() + static_cast<std::ptrdiff_t>(i));
        detachLater(form.get());
        updateVeil();
        applyVisibilityCap();
        // Told last, when the stack, veil and visibility are settled, so whatever reacts to it
        // sees the form as closed. The return follows at once because such a reaction may change
        // the stack and make the index stale.
        form->notifyClosed();
        return;
    }
}

// The same steps in the same order as removal by name, applied to the newest entry.
void UIManager::removeTopPopUpForm() {
    if (_popUps.empty()) return;
    engine::RefPtr<UIBase> form = _popUps.back().form;
    _popUps.pop_back();
    detachLater(form.get());
    updateVeil();
    applyVisibilityCap();
    form->notifyClosed();
}

void UIManager::updateVeil() {
    if (_popUps.empty() && _veil) {
        _veil->removeFromParent();
        _veil = nullptr;
    }
}

bool UIManager::isPopUpFormExit(const std::string& name) const { return getPopUpFormByName(name) != nullptr; }

UIBase* UIManager::getPopUpFormByName(const std::string& name) const {
    for (size_t i = _popUps.size(); i-- > 0;)
        if (_popUps[i].form->getName() == name) return _popUps[i].form.get();
    return nullptr;
}

// The pointers are not retained by the list, so they are good only as long as something else holds
// the forms.
std::vector<UIBase*> UIManager::getPopUpForms() const {
    std::vector<UIBase*> out;
    for (const PopUp& p : _popUps) out.push_back(p.form.get());
    return out;
}

// Children of a base layer that are not UIBase are left out, and so are pop-ups closed but not yet
// detached.
std::vector<std::string> UIManager::getOpenFormNames() const {
    std::vector<std::string> out;
    for (const auto& layer : _baseLayers)
        for (engine::Node* child : layer->getChildren())
            if (dynamic_cast<UIBase*>(child)) out.push_back(child->getName());
    for (const PopUp& p : _popUps) out.push_back(p.form->getName());
    return out;
}

// --- building ---

UIBase* UIManager::createControl(const UIElementData& data, const std::string& formName) const {
    UIBase* node = nullptr;
    auto factory = _controlFactories.find(data.kind);
    if (factory != _controlFactories.end() && factory->second) {
        node = factory->second(data);
        // A null from a factory means refusal, unlike a missing factory, which falls through to a
        // plain UIBase.
        if (!node) return nullptr;
    } else {
        node = UIBase::create();
    }
    node->setName(data.name);
    node->setFormName(formName);
    node->setElementData(data);
    node->setAnchorPoint(engine::Vec2(data.anchorX, data.anchorY));
    // The size is applied only when both sides are positive: 100 x 0 leaves the node with the size
    // its factory gave it.
    if (data.width > 0.f && data.height > 0.f) node->setContentSize(engine::Size(data.width, data.height));
    node->setPosition(engine::Vec2(data.x, data.y));
    node->setScale(data.scale);
    node->setVisible(data.visible);
    node->setOpacity(static_cast<uint8_t>(data.opacity));
    return node;
}

// `built` is indexed like the form's elements, so a parentIndex finds its node directly. That
// needs descendantsOf to list parents before their children, since an empty parent slot makes the
// child be skipped.
UIBase* UIManager::buildSubtree(const UIFormData& form, int index, bool withChildren) const {
    if (index < 0 || static_cast<size_t>(index) >= form.elements.size()) return nullptr;
    std::vector<UIBase*> built(form.elements.size(), nullptr);
    UIBase* root = createControl(form.elements[static_cast<size_t>(index)], form.name);
    if (!root) return nullptr;
    built[static_cast<size_t>(index)] = root;
    std::vector<UIBase*> order{root};
    if (withChildren) {
        for (int i : form.descendantsOf(index)) {
            const UIElementData& e = form.elements[static_cast<size_t>(i)];
            UIBase* parent = built[static_cast<size_t>(e.parentIndex)];
            if (!parent) continue;  // its parent was refused
            UIBase* node = createControl(e, form.name);
            // The slot stays null, so the whole subtree of a refused element falls out through the
            // parent test above.
            if (!node) continue;
            parent->addChild(node, e.z);
            built[static_cast<size_t>(i)] = node;
            order.push_back(node);
        }
    }
    // Children first, so a box that lays out its children sees them laid out themselves.
    for (size_t i = order.size(); i-- > 0;) order[i]->onChildrenBuilt();
    return root;
}

// One pass is enough because parents come earlier in the list than their children. `target`
// receives the top elements but gets no onChildrenBuilt call from here.
void UIManager::buildElements(const UIFormData& form, engine::Node* target) const {
    std::vector<UIBase*> built(form.elements.size(), nullptr);
    std::vector<UIBase*> order;
    for (size_t i = 0; i < form.elements.size(); ++i) {
        const UIElementData& e = form.elements[i];
        engine::Node* parent = target;
        if (e.parentIndex >= 0) {
            parent = built[static_cast<size_t>(e.parentIndex)];
            if (!parent) continue;
        }
        UIBase* node = createControl(e, form.name);
        if (!node) continue;
        parent->addChild(node, e.z);
        built[i] = node;
        order.push_back(node);
    }
    // Reverse creation order: for A, its child B and B's child C, the calls go to C, B, then A.
    for (size_t i = order.size(); i-- > 0;) order[i]->onChildrenBuilt();
}

UIBase* UIManager::createUIControl(const std::string& formName, const std::string& controlName,
                                   const UIControlCreateDetails& details) {
    const UIFormData* form = getFormData(formName);
    if (!form) return nullptr;
    int index = form->indexOf(controlName);
    if (index < 0) return nullptr;
    UIBase* node = buildSubtree(*form, index, details.withChildren);
    // Kept positions are still in the space of the element's parent in its own form.
    if (node && !details.keepPosition) node->setPosition(engine::Vec2::ZERO);
    return node;
}

// --- refresh registry ---

void UIManager::registerUIRefreshFunctionWithName(const std::string& event, const void* owner, RefreshFunction fn) {
    // An empty std::function throws when called, so it is kept out of the registry here.
    if (!fn) return;
    _refresh[event].emplace(owner, std::move(fn));
}

void UIManager::callUIRefreshFunctionsWithName(const std::string& event) {
    auto it = _refresh.find(event);
    if (it == _refresh.end()) return;
    // The owners are copied first because a callable may erase entries and invalidate iterators
    // into the map. An owner that is removed and registered again during the pass is called with
    // its new callable.
    std::vector<const void*> owners;
    owners.reserve(it->second.size());
    for (const auto& entry : it->second) owners.push_back(entry.first);
    for (const void* owner : owners) {
        // Looked up again each time: the previous callable may have changed the registry.
        auto byEvent = _refresh.find(event);
        // The event's entry disappears with its last registration, so nobody is left to call.
        if (byEvent == _refresh.end()) return;
        auto found = byEvent->second.find(owner);
        if (found == byEvent->second.end()) continue;
        RefreshFunction fn = found->second; // a copy survives the callable unregistering itself
        fn();
    }
}

// The owner is used purely as a key and never dereferenced. Events left without registrations are
// erased, and the loop goes on from the iterator that erase returns.
void UIManager::removeUIRefreshFunctionsByOwner(const void* owner) {
    for (auto it = _refresh.begin(); it != _refresh.end();) {
        it->second.erase(owner);
        if (it->second.empty())
            it = _refresh.erase(it);
        else
            ++it;
    }
}

void UIManager::removeUIRefreshFunctionWithName(const std::string& event, const void* owner) {
    auto it = _refresh.find(event);
    if (it == _refresh.end()) return;
    it->second.erase(owner);
    if (it->second.empty()) _refresh.erase(it);
}

bool UIManager::hasUIRefreshFunction(const std::string& event, const void* owner) const {
    auto it = _refresh.find(event);
    return it != _refresh.end() && it->second.count(owner) != 0;
}

// --- registries ---

void UIManager::registerUIControlCreateFunc(int kind, ControlCreateFunc fn) { _controlFactories[kind] = std::move(fn); }

// Registering the same pair again replaces the earlier callable. To supply a whole form's class,
// pass the form name for both arguments, as that is the key createFormByName looks up.
void UIManager::registUICustomControlCreateFunc(const std::string& formName, const std::string& elementName,
                                                CustomCreateFunc fn) {
    _customFactories[{formName, elementName}] = std::move(fn);
}

bool UIManager::hasCustomControlCreateFunc(const std::string& formName, const std::string& elementName) const {
    return _customFactories.count({formName, elementName}) != 0;
}

// --- data ---

bool UIManager::initUIDataWithFile(const std::string& path) {
    // The tables are replaced whatever the result, so a file that breaks partway leaves its
    // readable forms in place and a missing one empties them. Pointers obtained earlier from
    // getFormData are invalid afterwards.
    UIFormFile file;
    bool ok = UIFormDataReader::readFile(path, &file);
    _forms = std::move(file.forms);
    _formOrder = std::move(file.formOrder);
    _animations = std::move(file.animations);
    joinControlData();
    return ok;
}

bool UIManager::initUIControlDataWithFile(const std::string& path) {
    bool ok = UIControlDataReader::readFile(path, &_controls);
    // Joined after either load, so the two files can be read in either order; freshly read forms
    // also need the control data joined to them again.
    joinControlData();
    return ok;
}

void UIManager::joinControlData() {
    // Waits until both tables have content, so the first of the two loads joins nothing.
    if (!_forms.empty() && !_controls.empty()) UIControlDataReader::join(_controls, &_forms);
}

// The pointer leads into the manager's own table and is good until the form data is loaded again.
const UIFormData* UIManager::getFormData(const std::string& name) const {
    auto it = _forms.find(name);
    return it == _forms.end() ? nullptr : &it->second;
}

std::vector<std::string> UIManager::getFormNames() const { return _formOrder; }

} // namespace qc
