// qc::UIBase: every form and every control is one. It is an engine node that knows its element
// name (the form name for a form), the form it belongs to and the element data it was built from.
// Forms, controls and form classes find each other by these names; nothing keeps pointers to
// another form beyond a call.
//
// A form is a UIBase whose element name is the form name. With a registered form class its single
// child is the class object (a UICustomBase); without one it holds its controls directly.
//
// Depends on: engine Node, UIFormData.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/Node.h"
#include "quillCore/UIFormData.h"

namespace qc {

class UIBase : public engine::Node {
public:
    static UIBase* create();

    // The control `controlName` of the newest open form named `formName` (pop-ups newest first,
    // then the base layers). `controlName` may be a path through nested elements ("or7/bt1") and
    // a step may pick the K-th (from 0, in tree order) of several of one name ("or1#2"). Null when
    // either is not there.
    static UIBase* findChildByName(const std::string& formName, const std::string& controlName);

    // The first element of that name below this node (depth first, in child order), or a path as
    // above; null when none. T may be given with or without the pointer: getChildByName<UIButton>
    // and getChildByName<UIButton*> both answer a UIButton*.
    template <typename T>
    std::remove_pointer_t<T>* getChildByName(const std::string& name) const {
        return dynamic_cast<std::remove_pointer_t<T>*>(findElement(name));
    }
    UIBase* findElement(const std::string& nameOrPath) const;

    const std::string& getElementName() const { return getName(); }
    const std::string& getFormName() const { return _formName; }
    void setFormName(const std::string& formName) { _formName = formName; }
    // The element data this node was built from (null for nodes made in code).
    const UIElementData* getElementData() const { return _hasData ? &_data : nullptr; }
    void setElementData(const UIElementData& data);

    // The form this node belongs to: the nearest ancestor (or itself) whose element name is its
    // form name; null for a loose node.
    UIBase* getOwnerForm();

    // Enter action hooks. beforeRunEnterAction runs once the form is built, before it is shown;
    // runEnterAction plays the enter animations of the form data on every element. A form
    // forwards both to its form class.
    virtual void beforeRunEnterAction();
    virtual void runEnterAction();
    // The longest enter animation of this subtree, delays included (seconds).
    float enterActionDuration() const;

    // Called by the form manager once the element's children from the form data are built.
    virtual void onChildrenBuilt() {}

    // Whether this control and every ancestor are visible (what a player can see).
    bool isShownOnScreen() const;
    // Whether a touch at this world point lands inside the control's box.
    bool hitTest(const engine::Vec2& worldPoint) const;

    // An open pop-up takes every touch its own controls leave, so nothing behind it reacts; a form
    // that only points at things behind it (a tutorial hint) lets them through instead.
    void setPassesTouches(bool passes) { _passesTouches = passes; }
    bool isPassingTouches() const { return _passesTouches; }

    // Called once when the form leaves the pop-up stack (closed by code or by a step).
    void setCloseCallback(std::function<void()> fn) { _onClose = std::move(fn); }
    void notifyClosed();

    // A form's refresh registrations end when it leaves the scene.
    void onExit() override;

    UIBase();

protected:
    // Enter animation of this element alone, from its data.
    void runOwnEnterAction();

private:
    std::string _formName;
    UIElementData _data;
    bool _hasData = false;
    bool _passesTouches = false;
    std::function<void()> _onClose;
};

} // namespace qc
