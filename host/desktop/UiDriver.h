// UiDriver: plays the real screens by their names from a script (UiScript.h; the contract is in
// README.md, "UI driver"). It runs inside the desktop app after the launch handler, headless or
// in the window, one 1/60 s frame at a time, touching controls at their centres through the
// engine's touch dispatcher as a finger would. It stops at the first failed step.
// Depends on: DesktopApp (frames, screenshots), UiScript, the form framework (finding forms and
// controls), the game scene (board cells), GameClock.
#pragma once

#include <string>
#include <vector>

#include "UiScript.h"

class DesktopApp;

class UiDriver {
public:
    struct Result {
        int line = 0;
        std::string step;
        bool ok = false;
        std::string why;
    };

    UiDriver(DesktopApp& app, bool json) : _app(app), _json(json) {}

    // 0 every step passed, 1 a step failed (the first failed step's line named), 2 the script
    // cannot be read. Prints the report (plain lines, or the JSON object with --json).
    int runFile(const std::string& path);
    int runText(const std::string& text, const std::string& name);

    const std::vector<Result>& results() const { return _results; }

private:
    bool perform(const UiStep& step, std::string* why);
    bool frames(int count, std::string* why);
    void report(int code) const;

    DesktopApp& _app;
    bool _json;
    std::vector<Result> _results;
};
