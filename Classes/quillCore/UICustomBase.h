// qc::UICustomBase: the base of every form class (quill::UIFormCover, quill::UIFormGame, ...).
// A form class is built by its factory from the creation parameters: construct, initWith(params)
// (which builds the form's controls from the form data under this node), then the class's own
// set-up, by convention initUI(). UICustomBase::create<T> does exactly that:
//
//     class UIFormCover : public qc::UICustomBase {
//     public:
//         bool initUI() override;   // find "bt1" with getChildByName<qc::UIButton>("bt1"), ...
//     };
//     qc::UIManager::getInstance()->registUICustomControlCreateFunc("cover_1", "cover_1",
//         &qc::UICustomBase::create<UIFormCover>);
//
// The form manager puts the object as the only child of a plain wrapper named after the form.
// Depends on: UIBase, CustomControlCreateFuncParameters.
#pragma once

#include "quillCore/CustomControlCreateFuncParameters.h"
#include "quillCore/UIBase.h"

namespace qc {

class UICustomBase : public UIBase {
public:
    // Builds the controls of the parameters' form under this node; false without form data.
    virtual bool initWith(const CustomControlCreateFuncParameters& parameters);
    // The class's own set-up, after the controls exist. False refuses the form.
    virtual bool initUI() { return true; }

    template <typename T>
    static UICustomBase* create(const CustomControlCreateFuncParameters& parameters) {
        static_assert(std::is_base_of<UICustomBase, T>::value, "a form class derives from qc::UICustomBase");
        T* object = new T();
        if (object->initWith(parameters) && object->initUI()) {
            object->autorelease();
            return object;
        }
        object->release();
        return nullptr;
    }

    // The form data pointer in them is only valid during initWith and initUI.
    const CustomControlCreateFuncParameters& getParameters() const { return _parameters; }

private:
    CustomControlCreateFuncParameters _parameters;
};

} // namespace qc
