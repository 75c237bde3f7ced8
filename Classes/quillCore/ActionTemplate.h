// A game action template of "gameaction.bin": a numbered list of steps run one after another on
// a node. Timed steps move, scale, fade, turn or wait; the form steps open and close forms.
#pragma once

#include <string>
#include <vector>

namespace qc {

struct ActionStep {
    enum class Kind : int {
        MoveBy = 1,        // by (a, b) design units over `seconds`
        MoveTo = 2,        // to (a, b)
        ScaleTo = 3,       // to a / 100
        FadeTo = 4,        // to opacity a (0..255)
        RotateBy = 5,      // by a degrees
        Delay = 6,
        Show = 7,
        Hide = 8,
        RunForm = 9,       // run form `form` on base layer 0
        PopUpForm = 10,    // pop up form `form` (a = 1: blurred)
        ClosePopUp = 11,   // close the newest pop-up named `form`
        CloseTopPopUp = 12,
        DropForm = 13,     // drop the cached base-layer form `form`
        RunOnControl = 14, // run template a on control `control` of form `form`
    };
    static constexpr int kKindFirst = 1;
    static constexpr int kKindLast = 14;

    // Easing of a timed step.
    enum class Ease : int { None = 0, In = 1, Out = 2, InOut = 3, BackOut = 4 };
    static constexpr int kEaseLast = 4;

    Kind kind = Kind::Delay;
    float seconds = 0.f;
    int a = 0, b = 0;
    Ease ease = Ease::None;
    std::string form;
    std::string control;
};

struct ActionTemplate {
    int id = 0;
    // 0 runs the steps once; n > 0 repeats them n times; -1 forever.
    int repeat = 0;
    std::vector<ActionStep> steps;
};

} // namespace qc
