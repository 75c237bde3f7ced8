/*
 * Plays a script against the live app and turns the outcome into a report and an exit code.
 * runFile() loads the text, runText() parses all of it and then hands the steps to perform() in
 * order, until one fails or a quit step is reached. Time passes only as perform() steps the app,
 * so waits are counted in frames and not by a wall clock. Each step performed leaves a Result, the
 * failed one included, and report() prints them after the loop.
 */
#include "UiDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "DesktopApp.h"
#include "DesktopHost.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GameClock.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "quillCore/GameStateManager.h"
#include "screens/Scenes.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UILabelFNT.h"
#include "quillCore/component/UILabelTTF.h"

namespace {
constexpr size_t kMaxScriptBytes = 4u << 20;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// Rounds up to whole frames at 60 per second: 0.5 s is 30 frames and 0.51 s, which is 30.6,
// becomes 31. The small amount taken off stops a rounding error just above a whole number from
// adding a frame. Zero seconds gives 0.
int framesFor(double seconds) {
    // The engine's timing epsilon, so that "wait 1" covers exactly what a 1.0 s delay needs.
    return static_cast<int>(std::ceil(seconds * 60.0 - 1e-4));
}

std::vector<std::string> openForms() {
    return qc::UIManager::getInstance()->getOpenFormNames();
}

bool isOpen(const std::string& form) {
    const auto forms = openForms();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // The bytes are read as unsigned, so those of UTF-8 text are above 0x20 and pass through
    // unchanged. As signed values they could be negative and would be escaped as control
    // characters.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}
} // namespace

int UiDriver::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "lanternfall-desktop: cannot read the script %s\n", path.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The limit itself is allowed: exactly 4194304 bytes still runs.
    if (text.str().size() > kMaxScriptBytes) {
        std::fprintf(stderr, "lanternfall-desktop: the script %s is larger than 4 MB\n", path.c_str());
        return 2;
    }
    return runText(text.str(), path);
}

int UiDriver::runText(const std::string& text, const std::string& name) {
    std::vector<UiStep> steps;
    std::string error;
    // The whole script is parsed before the first step, so a mistake in its last line means that
    // nothing is played and no report is printed.
    if (!UiScript::parse(text, &steps, &error)) {
        std::fprintf(stderr, "lanternfall-desktop: %s: %s\n", name.c_str(), error.c_str());
        return 2;
    }
    int code = 0;
    for (const UiStep& step : steps) {
        Result r;
        r.line = step.line;
        r.step = step.text;
        r.ok = perform(step, &r.why);
        // Stored before the result is tested, so a failed step is the last entry, which report()
        // relies on.
        _results.push_back(r);
        if (!r.ok) {
            code = 1;
            break;
        }
        // Quit ends the run as a success, and steps after it do not appear in the report.
        if (step.kind == UiStep::Kind::Quit) break;
    }
    report(code);
    return code;
}

// A count of zero passes without stepping. The quit request is tested after each frame, so one
// made during the last frame still fails the step.
bool UiDriver::frames(int count, std::string* why) {
    for (int i = 0; i < count; ++i) {
        if (!_app.stepFrame() || _app.quitRequested()) {
            *why = "the game ended (window closed or the host was asked to quit)";
            return false;
        }
    }
    return true;
}

bool UiDriver::perform(const UiStep& step, std::string* why) {
    switch (step.kind) {
    case UiStep::Kind::Wait: return frames(framesFor(step.seconds), why);
    case UiStep::Kind::Until: {
        const int limit = framesFor(step.seconds);
        // Looks before the first frame and after the last: a limit of 1 s runs up to 60 frames and
        // checks 61 times. A limit of 0 checks once and runs no frame.
        for (int i = 0; i <= limit; ++i) {
            if (isOpen(step.form)) return true;
            if (i < limit && !frames(1, why)) return false;
        }
        char buf[96];
        // A very long form name is cut to fit the buffer; only the message is affected.
        std::snprintf(buf, sizeof buf, "no form %s open within %g s", step.form.c_str(), step.seconds);
        *why = buf;
        return false;
    }
    case UiStep::Kind::ExpectForm:
        if (isOpen(step.form)) return true;
        *why = "no form " + step.form + " is open";
        return false;
    case UiStep::Kind::Tap:
    case UiStep::Kind::ExpectText: {
        if (!isOpen(step.form)) {
            *why = "no form " + step.form + " is open";
            return false;
        }
        qc::UIBase* control = qc::UIBase::findChildByName(step.form, step.control);
        if (!control) {
            *why = "form " + step.form + " has no control " + step.control;
            return false;
        }
        if (step.kind == UiStep::Kind::ExpectText) {
            std::string shown;
            if (auto* ttf = dynamic_cast<qc::UILabelTTF*>(control)) shown = ttf->getString();
            else if (auto* fnt = dynamic_cast<qc::UILabelFNT*>(control)) shown = fnt->getString();
            else if (auto* button = dynamic_cast<qc::UIButton*>(control)) shown = button->getTitleText();
            else {
                *why = step.control + " shows no text";
                return false;
            }
            // The match is exact, including case and spaces.
            if (shown == step.expected) return true;
            *why = step.control + " shows \"" + shown + "\"";
            return false;
        }
        // An expect step has returned by now, so text can be checked on a control that is off
        // screen, while a tap needs it visible.
        if (!control->isShownOnScreen()) {
            *why = step.control + " is not on screen";
            return false;
        }
        // Only buttons are tested for being enabled; other controls get the touch regardless.
        if (auto* button = dynamic_cast<qc::UIButton*>(control); button && !button->isEnabled()) {
            *why = step.control + " is not touchable";
            return false;
        }
        const engine::Size& size = control->getContentSize();
        // The centre is taken in the control's own space and then converted, so the position and
        // scale of its parents are included. The touch goes to that point, not to the control, and
        // the step passes once the next frame has run, whether or not anything reacted.
        const engine::Vec2 at = control->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        dispatcher()->dispatchTouchBegan(0, at);
        dispatcher()->dispatchTouchEnded(0, at);
        return frames(1, why);
    }
    // Drags through the touch dispatcher instead of calling the board, so the usual input locks
    // apply. The step checks only that a board exists and that the frames ran: a refused swap
    // still passes, and a script has to check the effect by other steps.
    case UiStep::Kind::Swap: {
        quill::GameScene* scene = DesktopApp::runningGameScene();
        LevelController* controller =
            scene && scene->getPlayLayer() ? scene->getPlayLayer()->getLevelController() : nullptr;
        Board* board = controller ? controller->getCurrentBoard() : nullptr;
        if (!board) {
            *why = "no board on screen";
            return false;
        }
        const engine::Vec2 from = board->convertToWorldSpace(BoxSprite::cellCenter(step.r1, step.c1));
        const engine::Vec2 to = board->convertToWorldSpace(BoxSprite::cellCenter(step.r2, step.c2));
        dispatcher()->dispatchTouchBegan(0, from);
        // Gives the game a frame with the finger down before it moves.
        if (!frames(1, why)) return false;
        constexpr int kMoves = 4;
        for (int i = 1; i <= kMoves; ++i) {
            // Runs through 0.25, 0.5, 0.75 and 1, so the last move is exactly on the target cell's
            // centre. From x 100 to 180 the finger visits 120, 140, 160 and 180.
            const float t = static_cast<float>(i) / kMoves;
            dispatcher()->dispatchTouchMoved(0, from + (to - from) * t);
            if (!frames(1, why)) return false;
        }
        dispatcher()->dispatchTouchEnded(0, to);
        return frames(1, why);
    }
    case UiStep::Kind::KeyBack:
        // Steps the app directly and not through frames(), which would count a quit request as a
        // failure. A later step that uses frames() does fail if the request still stands.
        dispatcher()->dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
        // The back key may ask the host to leave: that ends the run, as on a phone.
        if (!_app.stepFrame()) {
            *why = "the window was closed";
            return false;
        }
        return true;
    case UiStep::Kind::Clock:
        // Converts to whole microseconds: 1.5 s becomes 1500000. No frame runs here, so the game
        // can react only in a later step.
        engine::GameClock::advance(static_cast<int64_t>(std::llround(step.seconds * 1e6)));
        return true;
    case UiStep::Kind::Screenshot: {
        // Without a window the step passes and keeps its reason, so one script works in both modes
        // and the report still shows the skip.
        if (!_app.hasWindow()) {
            *why = "skipped: no window (headless)";
            return true;
        }
        bool saved = false;
        // The picture is taken as part of a frame, so this step also moves the game on by one.
        if (!_app.stepFrame(step.path, &saved)) {
            *why = "the window was closed";
            return false;
        }
        if (!saved) *why = "the screenshot could not be written to " + step.path;
        return saved;
    }
    case UiStep::Kind::Host:
        // The host gets the whole line, with the leading "host". A missing host and a refused
        // command fail with the same message.
        if (_app.host() && _app.host()->handleScriptCommand(step.text)) return true;
        *why = "the host refuses it (host purchase ok|fail|cancel, host video finish|cancel|none)";
        return false;
    case UiStep::Kind::Quit: return true;
    }
    return false;
}

void UiDriver::report(int code) const {
    const int scene = qc::GameStateManager::getInstance()->getCurrentGameState();
    // The report goes to standard output in either form, while the failure line below goes to
    // standard error, so the JSON can be read on its own.
    if (_json) {
        std::string out = "{\"steps\":[";
        for (size_t i = 0; i < _results.size(); ++i) {
            const Result& r = _results[i];
            if (i) out += ",";
            out += "{\"line\":" + std::to_string(r.line) + ",\"step\":" + jsonString(r.step) +
                   ",\"ok\":" + (r.ok ? "true" : "false") + ",\"why\":" + jsonString(r.why) + "}";
        }
        out += "],\"openForms\":[";
        const auto forms = openForms();
        for (size_t i = 0; i < forms.size(); ++i) out += (i ? "," : "") + jsonString(forms[i]);
        out += "],\"scene\":" + std::to_string(scene) + "}";
        std::fprintf(stdout, "%s\n", out.c_str());
    } else {
        for (const Result& r : _results)
            std::fprintf(stdout, "%s line %d: %s%s%s\n", r.ok ? "ok" : "FAILED", r.line, r.step.c_str(),
                         r.why.empty() ? "" : " -- ", r.why.c_str());
        std::fprintf(stdout, "scene %d\n", scene);
    }
    // Code 1 is set only right after a failed result is stored, so the last entry is the step to
    // name.
    if (code == 1 && !_results.empty())
        std::fprintf(stderr, "lanternfall-desktop: line %d failed: %s: %s\n", _results.back().line,
                     _results.back().step.c_str(), _results.back().why.c_str());
    std::fflush(stdout);
}
