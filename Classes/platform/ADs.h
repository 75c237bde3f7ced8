// ADs: the advertisement facade. Paces full-screen advertisements (at least 10 s after the last
// advertisement mark), shows rewarded videos behind the loading form "loading_2", and shows the
// advertisement that greets a player coming back after more than a minute away.
//
// The advertisement mark is shared by advertisements and background entries: the return
// advertisement measures the time away from the later of the two, and an advertisement that
// sends the app to the background within a second of being shown (it took the screen) does not
// count as the player leaving.
//
// Times are seconds since the epoch with microseconds, from the game clock. Main thread only.
// Depends on: HostBridge, AdForms, PlayerClassify (purchase history), engine Director/Scheduler.
#pragma once

#include <memory>
#include <string>

// Placement tags passed to the host.
namespace AdTag {
constexpr const char* PassLevel = "passlevel";   // full-screen after a level
constexpr const char* PassLevel1 = "passlevel1"; // full-screen after a level, second choice
constexpr const char* PassVideo = "passvideo";   // video after a level
constexpr const char* Start = "start";           // full-screen on starting a level
constexpr const char* HomeCustom = "homecustom"; // the return advertisement
constexpr const char* FreeVideo = "freevideo";   // rewarded video offered in the forms
constexpr const char* Native = "native";         // native advertisements on the native result forms
} // namespace AdTag

class ADs {
public:
    static constexpr double kMinFullAdGap = 10.0;       // seconds between full-screen advertisements
    static constexpr double kReturnAdThreshold = 60.0;  // seconds away before the return advertisement
    static constexpr double kQuickReturnWindow = 1.0;   // seconds: a background this soon after the mark
    static constexpr float kReturnAdDelay = 0.02f;      // seconds from the loading form to the advertisement
    static constexpr const char* kReturnAdTag = AdTag::HomeCustom;

    static ADs* getInstance();
    static void destroyInstance(); // test hook

    ~ADs();

    // A full-screen advertisement for tag after delay seconds (a one-shot call named "showAds";
    // a second request before it ran replaces the first). Dropped when it comes within 10 s of
    // the advertisement mark.
    void showAds(const std::string& tag, float delay);
    // A rewarded video behind the loading form: after the form's countdown the video is shown if
    // the host has one ready, otherwise the notice "tips_2". The reward arrives through "rr".
    void showRewardADWithLoading(const std::string& tag, int rewardId);
    // The foreground handler's step: may show the return advertisement; clears the
    // went-to-background flag.
    void enterForeground();
    // The background handler's record: the mark becomes now unless it is less than a second old
    // (then the quick-return flag is set instead); sets the went-to-background flag.
    void enterBackground();

    // The native result forms set this while they show a native advertisement.
    void setNativeBannerShown(bool shown) { _nativeBannerShown = shown; }
    bool isNativeBannerShown() const { return _nativeBannerShown; }

    double getAdMark() const { return _adMark; }
    // An advertisement the facade does not pace itself (a native banner, a rating) was shown.
    void markAdNow() { _adMark = now(); }
    bool isQuickReturn() const { return _quickReturn; }
    bool hasWentToBackground() const { return _wentToBackground; }
    bool isAdLoading() const { return _adLoading; }

    static double now();

private:
    ADs() = default;
    void runShowAds(const std::string& tag);
    void onRewardLoadingEnd(const std::string& tag, int rewardId);
    void onReturnLoadingEnd();

    double _adMark = 0.0;           // seconds since the epoch; 0 = never
    bool _quickReturn = false;
    bool _wentToBackground = false;
    bool _nativeBannerShown = false;
    bool _adLoading = false;        // a loading form is counting down to an advertisement
};
