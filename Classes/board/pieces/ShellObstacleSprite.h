// ShellObstacleSprite: Shell (410): moves and falls like a piece, never forms lines; one hit; a goal kind.
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class ShellObstacleSprite : public BoxSprite {
public:
    static ShellObstacleSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    ShellObstacleSprite() = default;
    friend class BoxSprite;
};
