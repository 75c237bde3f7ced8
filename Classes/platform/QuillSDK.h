// QuillSDK: the glue between the host's answers and the game. One callback slot per kind of
// answer plus two listener maps; the native entry points (NativeEntries) queue each answer to the
// engine's main thread, where the matching on...() below hands it to the slot.
//
// A slot holds one callable: the form that registered last receives the result. Forms overwrite
// a slot when they open and do not clear it when they close, so a late answer still reaches the
// callback of a form that has gone. A callback must therefore keep alive whatever it touches
// (capture an engine::RefPtr, or look the form up by name) instead of holding a raw pointer.
// An unset slot is skipped.
//
// Main thread only. A callback may replace any slot, or add or remove listeners, while it runs.
#pragma once

#include <functional>
#include <map>
#include <string>

class QuillSDK {
public:
    using PaymentCallback = std::function<void(int status, int payId)>;
    using PaymentListener = std::function<void(bool success)>;
    using RewardAdCallback = std::function<void(bool, int rewardId)>;
    using RewardListener = std::function<void()>;
    using AdEventCallback = std::function<void(int, const std::string&)>;
    using AdLoadCallback = std::function<void(const std::string&, bool)>;
    using SnsCallback = std::function<void(int, bool, int)>;
    using LeaderBoardCallback = std::function<void(bool, bool, const std::string&, const std::string&)>;
    using ServerCallback = std::function<void(int, bool, const std::string&)>;
    using TextCallback = std::function<void(const std::string&)>;

    static PaymentCallback paymentCallback_;
    static std::map<int, PaymentListener> paymentListeners_; // payId -> used once, then removed
    static RewardAdCallback rewardAdCallback_;
    static std::map<int, RewardListener> rewardListeners_; // rewardId -> used once, then removed
    static AdEventCallback adshowdCallback_;
    static AdEventCallback adclickedCallback_;
    static AdEventCallback adclosedCallback_;
    static AdLoadCallback adloadCallback_;
    static SnsCallback snsCallback_;
    static LeaderBoardCallback leaderBoardCallback_;
    static ServerCallback serverCallback_;
    static ServerCallback cacheCallback_;
    static TextCallback paymentErrorCallback_;
    static TextCallback receiveBillPricesCallback_;
    static bool hasNotch_; // false until the form framework asks the host once

    // The work of each native entry point, run on the main thread.
    static void onPayResult(int payId, int status);              // "pr"
    static void onRewardResult(bool finished, int rewardId);     // "rr"
    static void onAdShown(int kind, const std::string& tag);     // "aws"
    static void onAdClicked(int kind, const std::string& tag);   // "awc"
    static void onAdClosed(int kind, const std::string& tag);    // "awd"
    static void onAdLoaded(const std::string& tag, bool loaded); // "lar"
    static void onSns(int a, bool b, int c);                     // "sns"
    static void onLeaderBoard(bool a, bool b, const std::string& c, const std::string& d); // "lb"
    static void onServer(int a, bool b, const std::string& c);   // "sr"
    static void onCache(int a, bool b, const std::string& c);    // "url"
    static void onPaymentError(const std::string& text);         // "pe"
    static void onBillPrices(const std::string& text);           // "ps"

    // The form framework's notch query: asks the host the first time, then answers the kept value.
    static bool queryHasNotch();

    // Test hook: empties every slot and map and forgets the notch answer.
    static void reset();

private:
    static bool notchAsked_;
};
