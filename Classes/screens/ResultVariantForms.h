// The form classes of the result forms' variants: the native win and lose forms, the video
// out-of-moves offer and the rating form, registered in one call.
// Depends on: qc::UIManager.
#pragma once

namespace qc {
class UIManager;
}

namespace quill {

void registerResultVariants(qc::UIManager* ui);

} // namespace quill
