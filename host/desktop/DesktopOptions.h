// DesktopOptions: the desktop app's command line.
//   --resources DIR          the compiled content (default: this build's Resources)
//   --level N                after the start-up reaches the cover, go straight into level N
//                            (the game scene); without it the game starts as a player's does
//   --script FILE            play the screens by a UI script (README.md, "UI driver")
//   --json                   with --script: the report as one JSON object
//   --save DIR               the saved game lives in DIR (kept; a later run is a returning
//                            player); default for headless and script runs: a fresh folder
//   --headless               no window: the same game loop with the headless renderer
//   --record FILE            write the seed, the clock start and every input with its frame
//   --replay FILE            play a recording back (window or headless) and end where it ended
//   --screenshot FRAME:PATH  save a PNG of that frame (repeatable; window only)
//   --frames N               quit after N frames
//   --bench-frames N         run N frames unpaced and print the CPU time per frame
//   --print-board            print the board in play at the end, one line per cell
// Numbers are checked whole (no trailing text, within limits); a bad command line is refused with
// a message naming the option.
#pragma once

#include <string>
#include <vector>

struct DesktopOptions {
    struct Screenshot {
        unsigned int frame = 0;
        std::string path;
    };

    std::string resources;
    int level = 1;
    bool levelGiven = false;
    std::string scriptFile;
    bool json = false;
    std::string saveDir;
    bool headless = false;
    std::string recordFile;
    std::string replayFile;
    std::vector<Screenshot> screenshots;
    unsigned int frames = 0;       // 0 = no limit
    unsigned int benchFrames = 0;  // 0 = no bench
    bool printBoard = false;
    bool help = false;

    static constexpr unsigned int kMaxFrames = 60u * 60u * 60u * 24u;  // a day of play

    // False and `error` set when the command line is not valid.
    bool parse(int argc, const char* const* argv, std::string* error);
    static const char* usage();
};
