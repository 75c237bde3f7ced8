// The shops' part of the form-class registry: the coin, life and prop shops, the gift packs, the
// return and new-version gifts, the bag and the reward notice; and the hooks through which the
// lower layers open them (the play screen's prop shop, the progress rules' reward notice).
#pragma once

namespace quill {

void registerShopForms();

} // namespace quill
