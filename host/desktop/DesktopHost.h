// DesktopHost: the host application on the desktop, in the same process. It answers every
// method of the host class (HostMethods) through engine::HostCalls and sends its answers back
// through the native entries, exactly as the phone's Java side would:
//   - advertisements are simulated on screen: a full-screen one counts down 3 s and closes
//     ("aws" when shown, "awd" when closed); a rewarded video counts down 5 s and then earns its
//     reward ("rr"), or the player closes it early and it earns nothing;
//   - a purchase asks the player: "Buy" succeeds (status 0), "Fail" fails (1), "Cancel" gives up
//     (2); a scripted answer for the next purchase skips the question;
//   - configuration values come from a settings file (DesktopHostConfig);
//   - banners, rating, links and quitting are logged; "onQuit" asks the app to quit.
// Every advertisement is always "ready".
//
// Script commands (the UI driver forwards lines starting with "host"): "host purchase
// ok|fail|cancel" and "host video finish|cancel" set the answer of the next purchase or video.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DesktopHostConfig.h"

class DesktopHostOverlay;

class DesktopHost {
public:
    static constexpr int kFullAdSeconds = 3;
    static constexpr int kVideoSeconds = 5;
    enum PayStatus { PaySucceeded = 0, PayFailed = 1, PayCancelled = 2 };
    enum class NextPurchase { Ask, Ok, Fail, Cancel };
    enum class NextVideo { Ask, Finish, Cancel };

    DesktopHost();
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The app's launch: registers every host method with the configuration from
    // RESOURCES/host/desktop_host.cfg, wires the platform layer in and reads the network settings.
    void start(const std::string& resourceDir, std::function<void()> quit);
    // The app's tear-down, before the director goes: the HTTP worker first (it posts to the
    // director), then the platform layer and the registrations.
    void stop();
    // The life-cycle handlers' advertisement steps: the background record at once, the return
    // advertisement queued to the main thread.
    static void enterBackground();
    static void enterForeground();

    // Registers every host method; configFile may be "" (every value unavailable).
    void install(const std::string& configFile);
    // Removes the registrations (the app's tear-down).
    void uninstall();

    // False for a line that is not a host command or has a bad argument (with a log line).
    bool handleScriptCommand(const std::string& line);
    void setNextPurchase(NextPurchase answer) { _nextPurchase = answer; }
    void setNextVideo(NextVideo answer) { _nextVideo = answer; }

    DesktopHostConfig& config() { return _config; }
    // What the host did, one line per call ("pay 3 -> asked"), for tests and the log.
    const std::vector<std::string>& journal() const { return _journal; }
    // The overlay on screen, or null.
    DesktopHostOverlay* overlay() const;

    std::function<void()> onQuit; // "onQuit"

private:
    void showFullAd(const std::string& tag);
    void showRewardAd(const std::string& tag, int rewardId);
    void pay(int payId);
    void answerPurchase(int payId, int status);
    bool putOnScreen(DesktopHostOverlay* overlay);
    void note(const std::string& line);

    DesktopHostConfig _config;
    NextPurchase _nextPurchase = NextPurchase::Ask;
    NextVideo _nextVideo = NextVideo::Ask;
    bool _videoReady = true; // "hasRewardAd"; "host video none" makes it false until the next video answer
    std::vector<std::string> _journal;
    bool _installed = false;
};
