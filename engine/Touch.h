// Touch: one finger. Every location is in world (GL) coordinates: design units, origin at the
// bottom-left of the window. Hosts convert window pixels with Director::convertToGL.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

    // Moves the finger: the current location becomes the previous one.
    void setTouchInfo(int id, const Vec2& location);

private:
    Touch() = default;
    int _id = 0;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

} // namespace engine
