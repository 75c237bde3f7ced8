// quill::ShopPurchase: a purchasing form's side of real-money purchases. The buy button asks the
// host to "pay" for an id; the host's answer comes back later, once, to whichever callable holds
// QuillSDK::paymentCallback_. The form installs its own callable when it is created and again with
// every request, so the answer goes to the form that asked even when a form opened after it took
// the slot in between.
//
// An answer grants only when it matches a request of this form that is still open: an id nobody
// asked for, a second answer for the same request, or an answer arriving after the form left the
// scene grants nothing (logged). A non-zero status ends the request without a grant, so the player
// can try again.
//
// A form that leaves while its callable still holds the slot puts back the one it displaced: the
// out-of-moves form below a coin shop must hear the answer to its own purchase once the shop has
// closed, or a paid revival would be lost.
// Depends on: QuillSDK, HostBridge.
#pragma once

#include <functional>
#include <memory>
#include <set>

namespace quill {

class ShopPurchase {
public:
    using Grant = std::function<void(int payId)>;

    // `grant` runs on a successful answer to one of this form's requests; it may close the form.
    explicit ShopPurchase(Grant grant);
    ~ShopPurchase();
    ShopPurchase(const ShopPurchase&) = delete;
    ShopPurchase& operator=(const ShopPurchase&) = delete;

    void install();
    void request(int payId);
    // The form left the scene: later answers grant nothing.
    void close();
    bool isPending(int payId) const;

private:
    struct State {
        bool open = true;
        std::set<int> pending;
        Grant grant;
        std::function<void(int, int)> displaced; // the slot's callable before this form's
    };
    // The callable this form puts in the slot; it keeps the state, never the form, alive.
    struct Answer {
        std::shared_ptr<State> state;
        void operator()(int status, int payId) const;
    };
    bool holdsSlot() const;
    std::shared_ptr<State> _state;
};

} // namespace quill
