// qc::UIManager: the form manager. It holds the form and control data, builds forms and single
// controls by name, shows forms on the base layers of the running scene and keeps the pop-up
// stack above them, and keeps the named refresh registry through which the economy tells open
// forms to redraw ("updateCoinUI", "updatePropsUI", ...).
//
// Per scene: the scene calls initUISystem(its node) after resetSceneState(); the root then holds
// the base layers (z 0..3) and the pop-up layer (z 100). The pop-up stack keeps its newest entry
// last; at most kMaxVisiblePopUps of the newest are visible, the ones below fade out over 1.0 s
// and come back with a 1.0 s fade-in when the stack shrinks.
//
// Depends on: engine (nodes, actions, scheduler), UIBase, UICustomBase, the form data readers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "quillCore/CustomControlCreateFuncParameters.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIControlDataReader.h"
#include "quillCore/UIFormData.h"

namespace engine {
class Node;
class LayerColor;
} // namespace engine

namespace qc {

class UICustomBase;

// The named refresh events the game raises; forms register under these names.
namespace UIRefreshEvent {
constexpr const char* UpdateCoin = "updateCoinUI";
constexpr const char* UpdateProps = "updatePropsUI";
constexpr const char* UpdateLifeMainForm = "UpdateLifeMainFormUI";
constexpr const char* UpdateLifeShopForm = "UpdateLifeShopFormUI";
constexpr const char* UpdateMinusLifeTipForm = "UpdateMinusLifrTipFormUI";
constexpr const char* UpdateStandyForm = "UpdateStandyFormUI";
constexpr const char* UpdateMapSaleProducts = "UpdateMapSaleProducts";
constexpr const char* UpdateNativeForm = "UpdateNativeForm";
constexpr const char* UpdateBagProps = "UpdateBagPropsUI";
constexpr const char* UpdateDailyTaskPointTip = "UpdateDailyTaskPointTip";
constexpr const char* UpdateDebrisRewardPointTip = "UpdateDebrisRewardPointTip";
constexpr const char* UpdateDoubleAward = "UpdateDoubleAward";
constexpr const char* RegisterMoreRewardAD = "RegisterMoreRewardAD";
constexpr const char* ClosePopUpForm = "ClosePopUpForm";
} // namespace UIRefreshEvent

// How createUIControlByName builds a control taken out of another form.
struct UIControlCreateDetails {
    bool withChildren = true;   // the element's descendants come along
    bool keepPosition = false;  // false: placed at (0, 0) for the caller to put where it wants
};

class UIManager {
public:
    using RefreshFunction = std::function<void()>;
    // Builds one control of a kind from its element data (not its children); null refuses it.
    using ControlCreateFunc = std::function<UIBase*(const UIElementData&)>;
    // Builds a form class object; null refuses the form.
    using CustomCreateFunc = std::function<UICustomBase*(const CustomControlCreateFuncParameters&)>;

    static constexpr int MainFormLayerIndex = 0;
    static constexpr int kBaseLayerCount = 4;
    static constexpr int kPopUpLayerZ = 100;
    // Two keeps a notice readable over the shop or offer it came from while deeper pop-ups step
    // back; a third would stack three dimmed panels on a phone screen.
    static constexpr size_t kMaxVisiblePopUps = 2;
    static constexpr float kPopUpFadeSeconds = 1.0f;

    static UIManager* getInstance();
    static void destroyInstance(); // test hook
    // The instance when there is one (nodes leaving the scene at teardown must not make one).
    static UIManager* peekInstance();

    // --- scenes ---
    // Makes `root` the root of the form system for the current scene: base layers and pop-up layer
    // are added under it. A root given again keeps its layers.
    void initUISystem(engine::Node* root);
    engine::Node* getRootNode() const { return _root.get(); }
    // The per-scene reset a new scene starts with: no pop-ups, no refresh registrations, no
    // forms on base layers, no root.
    void resetSceneState();

    // --- forms ---
    // Creates the form with its enter action and shows it on a base layer (replacing a form of
    // the same name there). Null when the name is not in the data or there is no root.
    UIBase* runWithFormByName(const std::string& name, int layer = MainFormLayerIndex);
    // Builds a form; null when the name is not in the form data or its class refuses it. A form
    // built ahead with precreateFormByName is handed out instead (once).
    UIBase* createFormByName(const std::string& name, bool runEnterAction = true);
    // Builds a form now (without its enter action) for the next createFormByName of that name in
    // this scene; false when it cannot be built.
    bool precreateFormByName(const std::string& name);
    // Creates the form with its enter action and pushes it on the pop-up stack, on top of
    // everything. `blur`: when no pop-up was open, a dimmed veil covers the screen behind.
    UIBase* popUpFormByName(const std::string& name, bool blur = false);
    // The form itself when it is a T, else its first child when that is a T, else null.
    template <typename T>
    T* popUpFormByNameTo(const std::string& name, bool blur = false) {
        return castForm<T>(popUpFormByName(name, blur));
    }
    template <typename T>
    T* getFormByName(const std::string& name, int layer = MainFormLayerIndex) const {
        return castForm<T>(getBaseLayerForm(name, layer));
    }
    UIBase* getBaseLayerForm(const std::string& name, int layer = MainFormLayerIndex) const;
    // Drops a base-layer form (the "drop a cached form" step).
    void removeFormFromLayer(const std::string& name, int layer = MainFormLayerIndex);

    // Removes the newest open pop-up of that name from the stack at once and detaches it on the
    // next engine step. None open: nothing happens.
    void removePopUpFormByName(const std::string& name);
    void removeTopPopUpForm();
    bool isPopUpFormExit(const std::string& name) const;
    UIBase* getPopUpFormByName(const std::string& name) const;  // the newest
    size_t getPopUpFormCount() const { return _popUps.size(); }
    // Pop-ups oldest first.
    std::vector<UIBase*> getPopUpForms() const;
    // Every open form's name: base layers (layer order) then pop-ups (oldest first).
    std::vector<std::string> getOpenFormNames() const;

    // --- single controls from another form's data ---
    template <typename T>
    T* createUIControlByName(const std::string& formName, const std::string& controlName,
                             const UIControlCreateDetails& details = UIControlCreateDetails()) {
        return dynamic_cast<T*>(createUIControl(formName, controlName, details));
    }
    UIBase* createUIControl(const std::string& formName, const std::string& controlName,
                            const UIControlCreateDetails& details = UIControlCreateDetails());

    // --- refresh registry ---
    // Stores fn under (event, owner). A second registration for the same owner and event is
    // ignored, so a form that registers on every redraw keeps its first callable.
    void registerUIRefreshFunctionWithName(const std::string& event, const void* owner, RefreshFunction fn);
    // Calls every callable of the event in ascending owner order. A callable may register or
    // remove registrations while this runs: an owner removed during the pass is not called, one
    // added during the pass waits for the next raise.
    void callUIRefreshFunctionsWithName(const std::string& event);
    // A form's registrations end when it leaves the scene.
    void removeUIRefreshFunctionsByOwner(const void* owner);
    void removeUIRefreshFunctionWithName(const std::string& event, const void* owner);
    // Part of the per-scene reset: a new scene starts with no registrations.
    void clearUIRefreshFunctions() { _refresh.clear(); }
    bool hasUIRefreshFunction(const std::string& event, const void* owner) const;

    // --- creation registries ---
    // The standard control kinds are registered when the manager is made; registering a kind
    // again replaces its factory.
    void registerUIControlCreateFunc(int kind, ControlCreateFunc fn);
    void registUICustomControlCreateFunc(const std::string& formName, const std::string& elementName,
                                         CustomCreateFunc fn);
    bool hasCustomControlCreateFunc(const std::string& formName, const std::string& elementName) const;
    // One control (no children) by its kind's factory, with the data's place, size, anchor,
    // scale, visibility and opacity; a kind without a factory becomes a plain box.
    UIBase* createControl(const UIElementData& data, const std::string& formName) const;
    // Every element of `form` built under `target` (top elements directly, the rest under their
    // parents). An element its factory refuses is left out with its subtree.
    void buildElements(const UIFormData& form, engine::Node* target) const;
    // Element `index` of `form` and (when asked) its subtree; null when refused.
    UIBase* buildSubtree(const UIFormData& form, int index, bool withChildren) const;

    // --- data ---
    // Replace the tables with the file's (start-up reads "UI/uiform.bin" then "UI/uicontrol.bin").
    // A file that cannot be opened logs "LoadFile :%s Failed!" and leaves the tables empty.
    bool initUIDataWithFile(const std::string& path);
    bool initUIControlDataWithFile(const std::string& path);
    const UIFormData* getFormData(const std::string& name) const;
    std::vector<std::string> getFormNames() const;  // in file order
    const std::vector<std::string>& getAnimationList() const { return _animations; }
    // A form's box: the design resolution (720 x 1280 unless the director was given another).
    engine::Size getFormSize() const;

private:
    UIManager();

    template <typename T>
    static T* castForm(UIBase* form) {
        if (!form) return nullptr;
        if (T* self = dynamic_cast<T*>(static_cast<engine::Node*>(form))) return self;
        if (form->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<T*>(form->getChildren().front());
    }

    struct PopUp {
        engine::RefPtr<UIBase> form;
        bool hidden = false;  // faded out below the visibility cap
        // The form's opacities while it was fully shown, noted at its first fade-out.
        std::shared_ptr<std::vector<std::pair<engine::RefPtr<engine::Node>, uint8_t>>> noted;
    };
    void applyVisibilityCap();
    void detachLater(UIBase* form);
    void flushDetaching();
    void updateVeil();
    void joinControlData();
    bool isOnPopUpStack(const UIBase* form) const;
    void addPopUpTouchBlocker(UIBase* form);

    engine::RefPtr<engine::Node> _root;
    std::vector<engine::RefPtr<engine::Node>> _baseLayers;
    engine::RefPtr<engine::Node> _popUpLayer;
    engine::RefPtr<engine::LayerColor> _veil;  // null unless a blurred pop-up is open
    std::vector<PopUp> _popUps;
    std::map<std::string, engine::RefPtr<UIBase>> _precreated;
    std::vector<engine::RefPtr<UIBase>> _detaching;  // closed pop-ups waiting for the next step
    bool _detachQueued = false;
    int _nextPopUpZ = 0;

    std::map<std::string, std::map<const void*, RefreshFunction>> _refresh;
    std::map<int, ControlCreateFunc> _controlFactories;
    std::map<std::pair<std::string, std::string>, CustomCreateFunc> _customFactories;

    std::map<std::string, UIFormData> _forms;
    std::vector<std::string> _formOrder;
    std::vector<std::string> _animations;
    UIControlFile _controls;  // joined onto _forms whenever either file is read
};

} // namespace qc
