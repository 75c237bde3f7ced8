// qc::UIManager: the form manager. For now it holds the named refresh registry through which the
// economy tells open forms to redraw ("updateCoinUI", "updatePropsUI", ...): a map from event
// name to a map from owner to one callable. Forms, pop-ups and the form data tables plug in here
// as they are built.
// Depends on: nothing beyond the standard library.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace qc {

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

class UIManager {
public:
    using RefreshFunction = std::function<void()>;

    static UIManager* getInstance();
    static void destroyInstance(); // test hook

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

private:
    UIManager() = default;
    std::map<std::string, std::map<const void*, RefreshFunction>> _refresh;
};

} // namespace qc
