// qc::UIFadeTree: fades a whole form. The engine's opacity is each node's own (not passed on to
// children), so the form's opacities are noted once while it is fully shown and this action
// scales them all together; a fade to full gives back exactly the noted values, however often a
// fade is cut short by the opposite one.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/IntervalActions.h"
#include "engine/Node.h"
#include "engine/base/RefPtr.h"

namespace qc {

class UIFadeTree : public engine::ActionInterval {
public:
    using Noted = std::vector<std::pair<engine::RefPtr<engine::Node>, uint8_t>>;
    static constexpr int kTag = 0x4654;

    // Every node of the subtree with its opacity now.
    static std::shared_ptr<Noted> note(engine::Node* root);
    // Applies `factor` (0..1) of the noted opacities.
    static void apply(const Noted& noted, float factor);

    // Fades from the current factor (`from`) to `to`, both 0..1 of the noted opacities.
    static UIFadeTree* create(float duration, float from, float to, std::shared_ptr<Noted> noted);
    void update(float t) override;
    float currentFactor() const { return _current; }

private:
    float _from = 0.f, _to = 1.f, _current = 0.f;
    std::shared_ptr<Noted> _noted;
};

} // namespace qc
