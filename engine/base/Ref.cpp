// Reference counting; see Ref.h.
#include "engine/base/Ref.h"

namespace engine {

// A plain, non-atomic count drives the object's lifetime, and the release() that brings it to zero
// deletes the object.
Ref::~Ref() = default;

} // namespace engine
