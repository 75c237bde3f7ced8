// lanternfall-desktop: the game in a window (or headless); see DesktopOptions.h for the command
// line and DesktopApp.h for what it does.
#include <cstdio>
#include <string>

#include "DesktopApp.h"
#include "DesktopOptions.h"

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "lanternfall-desktop: %s\n%s", error.c_str(), DesktopOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(DesktopOptions::usage(), stdout);
        return 0;
    }
    DesktopApp app(options);
    return app.run();
}
