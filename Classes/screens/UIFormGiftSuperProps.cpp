/*
 * Closes the host's icon advertisement, then has the base class wire buying.
 */
#include "screens/UIFormGiftSuperProps.h"

#include "platform/HostBridge.h"

namespace quill {

bool UIFormGiftSuperProps::initUI() {
    HostBridge::closeDeliciousIconAd();
    wireBuy("bt1");
    return true;
}

} // namespace quill
