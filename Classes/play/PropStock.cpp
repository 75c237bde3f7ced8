/*
 * Answers whether a prop is held and carries out the bookkeeping of one use. Both work on
 * GameData, which keeps time-limited copies apart from the plain stock.
 */
#include "play/PropStock.h"

#include "engine/base/Log.h"
#include "progress/GameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "quillCore/SingletonT.h"

namespace PropStock {

const char* useEventName(GamePropsType type) {
    switch (type) {
    case PropSingleHammer: return "item_use_1";
    case PropCrossHammer: return "item_use_2";
    case PropColorHammer: return "item_use_3";
    case PropRefresh: return "item_use_5";
    case PropExchange: return "item_use_6";
    default: return nullptr;
    }
}

bool hasProp(GamePropsType type) {
    GameData* data = GameData::getInstance();
    return data->getProp(type) > 0 || !data->getTimeLimitPropByType(type).empty();
}

// A type without an event name returns before anything is reported or consumed.
void consumeForEffect(GamePropsType type) {
    const char* event = useEventName(type);
    if (!event) return;
    ProgressHooks::report(event);
    GameData* data = GameData::getInstance();
    // The call both tries and takes a time-limited copy, and the stock is touched only when it
    // answers false. With a stock of 3, a use leaves 3 if a timed copy was taken and 2 if not.
    if (!data->useTimeLimitPropByType(type)) {
        const int left = data->getProp(type);
        // The panel opens only for a prop the player holds; a use without one must not run the
        // stock below zero.
        if (left > 0) data->setProp(type, left - 1);
        else engine::logAt(engine::LogLevel::Warn, "PropStock: prop %d used with none left", static_cast<int>(type));
    }
    qc::SingletonT<PlayerClassify>::getInstance()->StartCheckEventByType(ClassifyEventUseProp, -1);
}

} // namespace PropStock
