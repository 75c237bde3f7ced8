/*
 * Fills one corner of a form with either a gift element or an advertisement that the host draws
 * over it. display makes the choice, registers the form for the bought event and, on the
 * advertisement path, turns the area's box into screen pixels for the host. close undoes the
 * banner flag and the host banner that display set up.
 */
#include "screens/NativeAdOrGift.h"

#include <cmath>

#include "platform/ADs.h"
#include "platform/HostBridge.h"
#include "quillCore/Math.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"
#include "screens/StartupConfig.h"

namespace NativeAdOrGift {

bool display(qc::UIBase* form, const Elements& elements, bool forceGift) {
    // The random draw comes first in the expression, so one number is taken from the generator
    // even when forceGift already settles the result.
    const bool gift = Math::random(2) == 0 || forceGift;
    // The handler keeps its own copy of elements because the event can come long after display
    // returned. Only the pointers are copied, so the names must outlive the form, as string
    // literals do.
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName(kBoughtEvent, form,
                                                                   [form, elements] { hideGift(form, elements); });
    FormText::setShown(form, elements.gift, gift);
    if (gift) return true;
    qc::UIBase* area = form->findElement(elements.adArea);
    if (!area) return false;
    // The host draws in screen pixels: the area's box in the design space, then adapted.
    const engine::Size& size = area->getContentSize();
    const engine::Vec2 origin = area->convertToWorldSpace(engine::Vec2(0.f, 0.f));
    const engine::Vec2 corner = area->convertToWorldSpace(engine::Vec2(size.width, size.height));
    // Both corners are converted, so scaling above the area is included: an area 200 wide shown at
    // scale 0.5 gives corner.x - origin.x = 100.
    const engine::Rect design(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y);
    const engine::Rect screen = StartupConfig::getInstance()->convertToAdaptiveRect(design);
    ADs* ads = ADs::getInstance();
    ads->setNativeBannerShown(true);
    ads->markAdNow();
    // What the host answers does not matter: the form works the same with or without it.
    HostBridge::showNativeBanner(AdTag::Native, static_cast<int>(std::lround(screen.origin.x)),
                                 static_cast<int>(std::lround(screen.origin.y)),
                                 static_cast<int>(std::lround(screen.size.width)),
                                 static_cast<int>(std::lround(screen.size.height)), kLayout);
    return false;
}

void hideGift(qc::UIBase* form, const Elements& elements) {
    FormText::setShown(form, elements.adArea, false);
    FormText::setShown(form, elements.gift, false);
    FormText::setShown(form, elements.bought, true);
}

void close() {
    ADs::getInstance()->setNativeBannerShown(false);
    HostBridge::closeNativeBanner(AdTag::Native);
}

} // namespace NativeAdOrGift
