// Helper for the kill test: opens the settings store at argv[1] and writes ever larger values to
// "k0".."k3", in that order, reporting each completed round on stdout as a raw int. It never
// stops by itself: the test kills it (or it dies of SIGPIPE when the test is gone).
#include "engine/FileUtils.h"
#include "engine/Settings.h"

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    engine::FileUtils::getInstance()->setWritablePath(argv[1]);
    engine::Settings* s = engine::Settings::getInstance();
    if (s->isVolatile())
        return 3;
    // After the last complete round ("k3"): a round cut off after "k0" is written again, so that
    // a second cut-off round cannot leave the later keys two behind.
    for (int i = s->getIntegerForKey("k3", 0) + 1;; ++i) {
        s->setIntegerForKey("k0", i);
        s->setIntegerForKey("k1", i);
        s->setIntegerForKey("k2", i);
        s->setIntegerForKey("k3", i);
        if (::write(1, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            return 4;
    }
}
