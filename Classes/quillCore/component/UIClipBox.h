// qc::UIClipBox (kind 20): a box whose children show only inside its rectangle. The renderer is
// told the box's window rectangle before the children are drawn and forgets it after, so both
// backends agree (headless draws nothing at all).
#pragma once

#include "quillCore/UIBase.h"

namespace qc {

class UIClipBox : public UIBase {
public:
    static UIClipBox* createWithData(const UIElementData& data);
    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

private:
    bool _clipping = true;
};

} // namespace qc
