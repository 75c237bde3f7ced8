// GameFunction: the small visual operations shared by the screens and the board: a curved
// flight with a randomly bent path, a scale pulse with a sound, a named particle effect added at
// most once to a parent, and the leaf transition between the map, the menu and their neighbours.
// The only state is the process-wide leaf flag and the hook run after a leaving leaf.
//
// Depends on: engine (nodes, actions, director, audio), qc::ExtendParticleDataManager,
// qc::AnimationPlayer ("xinloading"), Math (lrand48).
#pragma once

#include "engine/IntervalActions.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

class GameFunction {
public:
    static constexpr int kShakeActionTag = 99;
    static constexpr int kParticalNodeTag = 999;

    // The flight path from start to target: two lrand48 draws, x first, give kx and ky in
    // 0.0-0.8; the first control point is the start, the second start + (dx * kx, dy * ky) * spread.
    static engine::BezierConfig makeRandCurve(const engine::Vec2& start, const engine::Vec2& target, int spread);
    // Waits `delay`, then flies the node along makeRandCurve(its position now, target, spread) in
    // `duration` with a sine ease-in-out, then calls `callback` (may be empty). The node stays.
    static void curveRandFlight(engine::Node* node, const engine::Vec2& target, float delay, float duration, int spread,
                                const std::function<void()>& callback);
    // Scale s -> s + strength * 0.1 -> s over 0.16 s and the sound, unless a pulse (action tag 99)
    // is still running on the node; then nothing at all happens.
    static void nodeShake(engine::Node* node, float strength, const std::string& soundFile);
    // The named particle group, tagged 999, at `position` on `parent` (the running scene when
    // null), drawn above (100) or behind (-100) the parent's other children, with the sound. A
    // parent that already has a child tagged 999 gets nothing. Answers the group or null.
    static engine::Node* playPartical(const std::string& effectName, const std::string& soundFile, engine::Node* parent,
                                      bool above, const engine::Vec2& position);

    // The leaf transition on a form element: sets the leaf flag, plays animation 2 (entering) or
    // 0 (leaving) of "xinloading" once on the element with its leaf sound; when it has played,
    // queued on the engine thread: after a leaving leaf the leave hook, then `callback`.
    // FIXME: the overload taking a form (qc::UIBase) and an element name comes with the form
    // framework; it finds the element and calls this one.
    static void playEnterSceneAnimation(engine::Node* element, bool entering, const std::function<void()>& callback);
    // Run after a leaving leaf has closed, before the caller's continuation. The screens set it
    // to the start-advertisement check (a player who never paid may be shown the start ad); this
    // layer cannot see the saved state.
    static void setLeaveLeafHook(const std::function<void()>& hook);

    static bool isPlayLeafEnterSceneAnimationEnable();
    static void setPlayEnterSceneLeafAnimationEnable(bool enable);

    // Test hook: clears the leaf flag and the leave hook.
    static void resetForTests();
};
