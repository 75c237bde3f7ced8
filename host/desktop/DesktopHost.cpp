// DesktopHost; see DesktopHost.h. Depends on: engine HostCalls and Director, the platform's
// HostMethods and NativeEntries, DesktopHostOverlay, DesktopHostConfig.
#include "DesktopHost.h"

#include <sstream>

#include "DesktopHostOverlay.h"
#include "engine/Director.h"
#include "engine/HostCalls.h"
#include "engine/HttpClient.h"
#include "engine/Scheduler.h"
#include "engine/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "platform/HostMethods.h"
#include "platform/ADs.h"
#include "platform/NativeEntries.h"
#include "platform/Network.h"
#include "platform/PlatformSetup.h"

namespace {

constexpr int kOverlayZ = 100000; // above every form
const char* const kOverlayName = "DesktopHostOverlay";
// The journal loses its older half at this length, so a long session cannot grow it without end.
constexpr size_t kJournalLimit = 1000;

using engine::HostArgs;
using engine::HostValue;

// A missing argument or one of another type reads as "", so handlers need not check what they were
// passed. The reference points into the arguments or to the static empty string; code that runs
// later must copy it, as the overlay callbacks do with their tag.
const std::string& str(const HostArgs& a, size_t i) {
    static const std::string kEmpty;
    const std::string* s = i < a.size() ? std::get_if<std::string>(&a[i]) : nullptr;
    return s ? *s : kEmpty;
}

// The same leniency for numbers: a missing or non-integer argument reads as 0.
int num(const HostArgs& a, size_t i) {
    const int* n = i < a.size() ? std::get_if<int>(&a[i]) : nullptr;
    return n ? *n : 0;
}

} // namespace

DesktopHost::DesktopHost() = default;

// Does nothing after stop(), since uninstall() checks _installed; it matters for an object that
// was only installed.
DesktopHost::~DesktopHost() { uninstall(); }

void DesktopHost::note(const std::string& line) {
    if (_journal.size() >= kJournalLimit) {
        // With 1000 lines held, the oldest 500 go in one move and the new line makes 501. Dropping
        // one line per call would shift the whole vector every time.
        _journal.erase(_journal.begin(), _journal.begin() + kJournalLimit / 2);
        engine::logAt(engine::LogLevel::Debug, "DesktopHost: journal full, older half dropped");
    }
    _journal.push_back(line);
    engine::logAt(engine::LogLevel::Info, "DesktopHost: %s", line.c_str());
}

void DesktopHost::start(const std::string& resourceDir, std::function<void()> quit) {
    // Stored before the handlers are registered, so a quit request finds it from the first call
    // on.
    onQuit = std::move(quit);
    // The folder must end in a slash, as nothing is put between the two parts. An empty folder
    // gives an empty name, and install() then loads no settings.
    install(resourceDir.empty() ? std::string() : resourceDir + "host/desktop_host.cfg");
    PlatformSetup::install();
    // Comes after install(), so the configuration handler is already registered when the network
    // settings are read.
    Network::getInstance()->initConfig();
}

void DesktopHost::stop() {
    engine::HttpClient::destroyInstance();
    PlatformSetup::uninstall();
    uninstall();
}

void DesktopHost::enterBackground() { ADs::getInstance()->enterBackground(); }

void DesktopHost::enterForeground() {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [] { ADs::getInstance()->enterForeground(); });
}

void DesktopHost::install(const std::string& configFile) {
    if (!configFile.empty()) _config.loadFile(configFile);
    engine::HostCalls* host = engine::HostCalls::getInstance();
    // Handlers are registered under this one class name, and uninstall() must use the same one to
    // remove them.
    const char* cls = HostMethods::kHostClass;
    auto on = [&](const HostMethods::Method& m, engine::HostHandler h) { host->registerMethod(cls, m.name, std::move(h)); };
    // Makes a handler that only writes its call to the journal: the name, a space, then the
    // arguments joined by commas, such as "trackEvent start,3,true". It keeps the bare pointer to
    // the name, so pass string literals only.
    auto logOnly = [this](const char* name) {
        return [this, name](const HostArgs& a) {
            std::string line = name;
            for (size_t i = 0; i < a.size(); ++i) {
                line += i ? "," : " ";
                if (const auto* s = std::get_if<std::string>(&a[i])) line += *s;
                else if (const auto* n = std::get_if<int>(&a[i])) line += std::to_string(*n);
                else line += std::get<bool>(a[i]) ? "true" : "false";
            }
            note(line);
            return HostValue();
        };
    };
    auto ready = [](const HostArgs&) { return HostValue(true); };

    on(HostMethods::kShowFullAd, [this](const HostArgs& a) { showFullAd(str(a, 0)); return HostValue(); });
    on(HostMethods::kHasFull, ready);
    // The flag is read at each call, so a script can change the answer while the game runs.
    on(HostMethods::kHasRewardAd, [this](const HostArgs&) { return HostValue(_videoReady); });
    on(HostMethods::kShowRewardAd, [this](const HostArgs& a) { showRewardAd(str(a, 0), num(a, 1)); return HostValue(); });
    on(HostMethods::kHasNative, ready);
    // Logged like the other banner calls, but this one must answer true, where the plain logging
    // handler returns an empty value; hence the wrapper.
    on(HostMethods::kShowNativeBanner, [log = logOnly("showNativeBanner")](const HostArgs& a) {
        log(a);
        return HostValue(true);
    });
    on(HostMethods::kCloseNativeBanner, logOnly("closeNativeBanner"));
    on(HostMethods::kShowBanner, logOnly("showBanner"));
    on(HostMethods::kCloseBanner, logOnly("closeBanner"));
    on(HostMethods::kCloseDeliciousIconAd, logOnly("closeDeliciousIconAd"));
    on(HostMethods::kPay, [this](const HostArgs& a) { pay(num(a, 0)); return HostValue(); });
    on(HostMethods::kGetConfig, [this](const HostArgs& a) { return HostValue(_config.value(num(a, 0))); });
    on(HostMethods::kTrackEvent, logOnly("trackEvent"));
    on(HostMethods::kRate, logOnly("rate"));
    on(HostMethods::kClickUrl, logOnly("clickUrl"));
    on(HostMethods::kHasNotch, [](const HostArgs&) { return HostValue(false); });
    on(HostMethods::kOnQuit, [this](const HostArgs&) {
        note("onQuit");
        // The callback is public and may be empty, as it is when install() is used without
        // start().
        if (onQuit) onQuit();
        return HostValue();
    });
    _installed = true;
}

void DesktopHost::uninstall() {
    if (!_installed) return;
    _installed = false;
    engine::HostCalls* host = engine::HostCalls::getInstance();
    for (size_t i = 0; i < HostMethods::count(); ++i) host->unregisterMethod(HostMethods::kHostClass, HostMethods::all()[i].name);
    // An overlay still on screen holds callbacks that capture this object, so it has to go before
    // the object does.
    if (DesktopHostOverlay* o = overlay()) o->removeFromParent();
}

bool DesktopHost::handleScriptCommand(const std::string& line) {
    std::istringstream in(line);
    std::string word, what, answer, extra;
    in >> word >> what >> answer;
    // Reading a fourth word must fail, so "host video finish now" is refused. Missing words stay
    // empty and match none of the answers below.
    bool ok = word == "host" && !(in >> extra);
    if (ok && what == "purchase" && (answer == "ok" || answer == "fail" || answer == "cancel")) {
        _nextPurchase = answer == "ok" ? NextPurchase::Ok : answer == "fail" ? NextPurchase::Fail : NextPurchase::Cancel;
    } else if (ok && what == "video" && (answer == "finish" || answer == "cancel")) {
        _nextVideo = answer == "finish" ? NextVideo::Finish : NextVideo::Cancel;
        // Arming an answer also ends an earlier "none", or the game would be told that no video is
        // ready and might never ask for it.
        _videoReady = true;
    } else if (ok && what == "video" && answer == "none") {
        _videoReady = false;
    } else {
        // Lines that are not for the host are turned down silently, so the caller can try them
        // elsewhere; only a bad host command is logged.
        if (word == "host")
            engine::logAt(engine::LogLevel::Warn,
                          "DesktopHost: \"%s\" refused: host purchase ok|fail|cancel or host video finish|cancel|none",
                          line.c_str());
        return false;
    }
    return true;
}

// Looks in the running scene only, so an overlay belonging to a scene that has been replaced no
// longer counts as being on screen.
DesktopHostOverlay* DesktopHost::overlay() const {
    engine::Director* d = engine::Director::peekInstance();
    engine::Scene* scene = d ? d->getRunningScene() : nullptr;
    return scene ? dynamic_cast<DesktopHostOverlay*>(scene->getChildByName(kOverlayName)) : nullptr;
}

// One overlay at a time, as one screen shows one advertisement: a request while one is up is
// answered as the phone's host answers a busy screen (a video closes unwatched, a purchase
// fails).
bool DesktopHost::putOnScreen(DesktopHostOverlay* overlay) {
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = d->getRunningScene();
    // On false nothing has been attached, and each caller decides what the game is told instead.
    if (!overlay || !scene || this->overlay()) return false;
    overlay->setName(kOverlayName);
    scene->addChild(overlay, kOverlayZ);
    return true;
}

void DesktopHost::showFullAd(const std::string& tag) {
    auto* o = DesktopHostOverlay::create("Advertisement: " + tag, kFullAdSeconds, {},
                                         [this, tag](int) {
                                             note("full ad closed " + tag);
                                             // The first argument tells the two kinds of
                                             // advertisement apart: 0 here, 1 for a video. The
                                             // closing report is sent however the overlay ended.
                                             // If the screen was busy, neither the shown nor the
                                             // closed report is sent.
                                             NativeEntries::awd(0, tag);
                                         });
    if (!putOnScreen(o)) {
        note("showFullAd " + tag + " -> screen busy");
        return;
    }
    note("showFullAd " + tag);
    NativeEntries::aws(0, tag);
}

void DesktopHost::showRewardAd(const std::string& tag, int rewardId) {
    const NextVideo scripted = _nextVideo;
    // A scripted answer holds for one video; it is cleared before anything else happens, so the
    // next request asks again.
    _nextVideo = NextVideo::Ask;
    auto finish = [this, tag, rewardId](bool watched) {
        note("video " + tag + " " + std::to_string(rewardId) + (watched ? " -> watched" : " -> closed early"));
        // The reward goes out before the closing report, and only for a video watched to the end.
        // All three ways out of this method pass through here, so each video is reported closed
        // once.
        if (watched) NativeEntries::rr(true, rewardId);
        NativeEntries::awd(1, tag);
    };
    if (scripted != NextVideo::Ask) {
        // A script decides at once: the answers arrive in the next frame.
        finish(scripted == NextVideo::Finish);
        return;
    }
    auto* o = DesktopHostOverlay::create("Video: " + tag, kVideoSeconds, {"Close"},
                                         [finish](int button) { finish(button == DesktopHostOverlay::kCountdownEnded); });
    if (!putOnScreen(o)) {
        // A busy screen counts as closed early: the game gets the closing report without a shown
        // one, and no reward.
        finish(false);
        return;
    }
    note("showRewardAd " + tag + " " + std::to_string(rewardId));
    NativeEntries::aws(1, tag);
}

void DesktopHost::pay(int payId) {
    const NextPurchase scripted = _nextPurchase;
    // One purchase per scripted answer, as with videos.
    _nextPurchase = NextPurchase::Ask;
    if (scripted != NextPurchase::Ask) {
        answerPurchase(payId, scripted == NextPurchase::Ok ? PaySucceeded : scripted == NextPurchase::Fail ? PayFailed : PayCancelled);
        return;
    }
    auto* o = DesktopHostOverlay::create("Buy item " + std::to_string(payId) + "?", 0, {"Buy", "Fail", "Cancel"},
                                         [this, payId](int button) {
                                             // Buttons are numbered in the order of the list
                                             // above: 0 buys, 1 fails, and any other number counts
                                             // as cancelled. Reordering the labels means changing
                                             // this mapping too.
                                             answerPurchase(payId, button == 0 ? PaySucceeded
                                                                   : button == 1 ? PayFailed
                                                                                 : PayCancelled);
                                         });
    if (!putOnScreen(o)) {
        // The game gets an answer even if the question cannot be shown, so it is not left waiting
        // for the purchase.
        answerPurchase(payId, PayFailed);
        return;
    }
    note("pay " + std::to_string(payId) + " -> asked");
}

// Scripted, asked and refused purchases all end here, which keeps the journal line and the answer
// to the game together.
void DesktopHost::answerPurchase(int payId, int status) {
    note("pay " + std::to_string(payId) + " -> status " + std::to_string(status));
    NativeEntries::pr(payId, status);
}
