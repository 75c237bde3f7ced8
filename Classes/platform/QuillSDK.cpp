// QuillSDK; see QuillSDK.h. Each slot is copied before it is called: a callback that opens a
// form replaces the slot it is running from, and the running callable must stay alive until it
// returns. A listener is taken out of its map before it runs, so it is used once even when it
// registers a new listener for the same id.
#include "platform/QuillSDK.h"

#include "platform/HostBridge.h"

QuillSDK::PaymentCallback QuillSDK::paymentCallback_;
std::map<int, QuillSDK::PaymentListener> QuillSDK::paymentListeners_;
QuillSDK::RewardAdCallback QuillSDK::rewardAdCallback_;
std::map<int, QuillSDK::RewardListener> QuillSDK::rewardListeners_;
QuillSDK::AdEventCallback QuillSDK::adshowdCallback_;
QuillSDK::AdEventCallback QuillSDK::adclickedCallback_;
QuillSDK::AdEventCallback QuillSDK::adclosedCallback_;
QuillSDK::AdLoadCallback QuillSDK::adloadCallback_;
QuillSDK::SnsCallback QuillSDK::snsCallback_;
QuillSDK::LeaderBoardCallback QuillSDK::leaderBoardCallback_;
QuillSDK::ServerCallback QuillSDK::serverCallback_;
QuillSDK::ServerCallback QuillSDK::cacheCallback_;
QuillSDK::TextCallback QuillSDK::paymentErrorCallback_;
QuillSDK::TextCallback QuillSDK::receiveBillPricesCallback_;
bool QuillSDK::hasNotch_ = false;
bool QuillSDK::notchAsked_ = false;

namespace {

template <typename Fn, typename... Args>
void fire(const Fn& slot, Args&&... args) {
    Fn callback = slot;
    if (callback) callback(std::forward<Args>(args)...);
}

template <typename Map>
typename Map::mapped_type takeListener(Map& listeners, int id) {
    auto it = listeners.find(id);
    if (it == listeners.end()) return {};
    typename Map::mapped_type listener = std::move(it->second);
    listeners.erase(it);
    return listener;
}

} // namespace

void QuillSDK::onPayResult(int payId, int status) {
    fire(paymentCallback_, status, payId);
    if (PaymentListener listener = takeListener(paymentListeners_, payId)) listener(status == 0);
}

// The slot always hears true: the host sends "rr" only for a video that earned its reward (a
// closed or failed video arrives, if at all, through "awd"), and the forms grant on this call.
void QuillSDK::onRewardResult(bool /*finished*/, int rewardId) {
    fire(rewardAdCallback_, true, rewardId);
    if (RewardListener listener = takeListener(rewardListeners_, rewardId)) listener();
}

void QuillSDK::onAdShown(int kind, const std::string& tag) { fire(adshowdCallback_, kind, tag); }
void QuillSDK::onAdClicked(int kind, const std::string& tag) { fire(adclickedCallback_, kind, tag); }
void QuillSDK::onAdClosed(int kind, const std::string& tag) { fire(adclosedCallback_, kind, tag); }
void QuillSDK::onAdLoaded(const std::string& tag, bool loaded) { fire(adloadCallback_, tag, loaded); }
void QuillSDK::onSns(int a, bool b, int c) { fire(snsCallback_, a, b, c); }

void QuillSDK::onLeaderBoard(bool a, bool b, const std::string& c, const std::string& d) {
    fire(leaderBoardCallback_, a, b, c, d);
}

void QuillSDK::onServer(int a, bool b, const std::string& c) { fire(serverCallback_, a, b, c); }
void QuillSDK::onCache(int a, bool b, const std::string& c) { fire(cacheCallback_, a, b, c); }
void QuillSDK::onPaymentError(const std::string& text) { fire(paymentErrorCallback_, text); }
void QuillSDK::onBillPrices(const std::string& text) { fire(receiveBillPricesCallback_, text); }

bool QuillSDK::queryHasNotch() {
    if (!notchAsked_) {
        notchAsked_ = true;
        hasNotch_ = HostBridge::hasNotch();
    }
    return hasNotch_;
}

void QuillSDK::reset() {
    paymentCallback_ = nullptr;
    paymentListeners_.clear();
    rewardAdCallback_ = nullptr;
    rewardListeners_.clear();
    adshowdCallback_ = nullptr;
    adclickedCallback_ = nullptr;
    adclosedCallback_ = nullptr;
    adloadCallback_ = nullptr;
    snsCallback_ = nullptr;
    leaderBoardCallback_ = nullptr;
    serverCallback_ = nullptr;
    cacheCallback_ = nullptr;
    paymentErrorCallback_ = nullptr;
    receiveBillPricesCallback_ = nullptr;
    hasNotch_ = false;
    notchAsked_ = false;
}
