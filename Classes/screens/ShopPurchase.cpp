/*
 * Routes payment answers through a state object that can outlive the form. A request records its
 * id, claims the callback slot and then calls the host; the answer takes the id out again and may
 * run the grant; close gives the slot back and empties the state. The form and its Answer share
 * that state, so a late answer reads open as false and never touches the form.
 */
#include "screens/ShopPurchase.h"

#include "engine/base/Log.h"
#include "platform/HostBridge.h"
#include "platform/QuillSDK.h"

namespace quill {

ShopPurchase::ShopPurchase(Grant grant) : _state(std::make_shared<State>()) { _state->grant = std::move(grant); }

ShopPurchase::~ShopPurchase() { close(); }

void ShopPurchase::Answer::operator()(int status, int payId) const {
    if (!state->open) {
        engine::log("Shop: purchase answer %d for id %d after its form closed, nothing granted", status, payId);
        return;
    }
    auto it = state->pending.find(payId);
    if (it == state->pending.end()) {
        engine::log("Shop: purchase answer %d for id %d that this form did not ask for, ignored", status, payId);
        return;
    }
    // Erased before the status is read or the grant runs, so after request(7) a first answer (0,
    // 7) grants and a second one finds no id.
    state->pending.erase(it);
    if (status != 0) {
        engine::log("Shop: purchase %d ended with status %d, nothing granted", payId, status);
        return;
    }
    // Copied: the grant may close the form, which clears the state's callable.
    Grant grant = state->grant;
    if (grant) grant(payId);
}

bool ShopPurchase::holdsSlot() const {
    const Answer* answer = QuillSDK::paymentCallback_.target<Answer>();
    return answer && answer->state == _state;
}

void ShopPurchase::install() {
    // Without this test a second install would save the form's own Answer as the displaced
    // callable, and close would then put that back.
    if (holdsSlot()) return;
    _state->displaced = std::move(QuillSDK::paymentCallback_);
    QuillSDK::paymentCallback_ = Answer{_state};
}

void ShopPurchase::request(int payId) {
    // The id and the callable are in place before the host is called, so even an answer given
    // during pay finds its request.
    _state->pending.insert(payId);
    install();
    HostBridge::pay(payId);
}

void ShopPurchase::close() {
    if (holdsSlot()) QuillSDK::paymentCallback_ = std::move(_state->displaced);
    _state->displaced = nullptr;
    _state->open = false;
    _state->pending.clear();
    _state->grant = nullptr;
}

bool ShopPurchase::isPending(int payId) const { return _state->pending.count(payId) != 0; }

} // namespace quill
