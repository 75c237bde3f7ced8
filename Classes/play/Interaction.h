// Interaction: what an input mode hands to the interaction controller when it has made its choice:
// the first piece and, for a swap or an exchange, the second (empty for one-target props).
#pragma once

#include "engine/base/RefPtr.h"

class BoxSprite;

struct Interaction {
    engine::RefPtr<BoxSprite> first;
    engine::RefPtr<BoxSprite> second;
};
