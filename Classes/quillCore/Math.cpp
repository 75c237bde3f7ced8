#include "quillCore/Math.h"

#include "engine/GameClock.h"

#include <cstdlib>

namespace Math {

void randomize() { srand48(static_cast<long>(engine::GameClock::nowMicros())); }

void randomize(long seed) { srand48(seed); }

int random(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(lrand48() % (b - a));
}

long rand48() { return lrand48(); }

} // namespace Math
