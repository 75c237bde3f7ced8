// The director: owns the scheduler, the action manager and the event dispatcher, runs the scene
// stack and the frame loop, and maps the design resolution onto the frame (window) size.
//
// mainLoop(dt), once per frame, in this order:
//   1. pending scene change (replaceScene / pushScene / popScene of the previous frame);
//   2. scheduler update (per-frame updates, keyed callbacks, main-thread queue);
//   3. action manager update;
//   4. draw (renderer: beginFrame, visit of the running scene, endFrame);
//   5. autorelease pool drain.
// dt is scaled by the scheduler's time scale for both 2 and 3. Touch and key events are injected
// between frames through the event dispatcher.
//
// Scene changes: runWithScene starts the first scene at once (onEnter runs inside the call);
// replaceScene, pushScene and popScene take effect at the start of the next mainLoop, so a scene
// change requested from a callback never tears down nodes whose callbacks are running.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class ResolutionPolicy {
    EXACT_FIT,     // design stretched to the frame, both axes independently
    NO_BORDER,     // uniform scale that fills the frame; parts of the design are cut off
    SHOW_ALL,      // uniform scale that shows all of the design; borders left over
    FIXED_HEIGHT,  // design height kept; width follows the frame's shape
    FIXED_WIDTH,   // design width kept; height follows the frame's shape
};

class Director {
public:
    // Inline: nodes ask for the director on every scene change, action and clean-up.
    static Director* getInstance() { return s_instance ? s_instance : createInstance(); }
    // The instance if one exists, without creating it (for destructors).
    static Director* peekInstance() { return s_instance; }
    // Test hook: ends every scene, drops listeners, schedules and actions, drains the pools, and
    // forgets the instance (plus the texture, sprite-frame and animation caches). Nodes must not
    // be kept across it.
    static void resetInstance();

    // --- scenes ---
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }
    size_t getSceneCount() const { return _scenes.size(); }
    // Ends the running scenes at the next mainLoop; mainLoop then does nothing.
    void end();

    // --- frame loop ---
    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop();
    // Headless only (the simulator asks; a window never does): passes at most `maxFrames` frames
    // of length dt in one go while they are quiet, that is while no keyed callback fires, every
    // per-frame update says it is quiet and every action would only advance its clock and the
    // properties it computes from it (Action.h). The world is then as that many mainLoop(dt)
    // calls would leave it, every clock advanced by the same additions; the frame that breaks
    // the quiet is left to mainLoop. Answers the number of frames passed (0 when the next one
    // is not quiet, a scene change is pending or something is drawn).
    int skipQuietFrames(float dt, int maxFrames);
    float getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(float interval) { _animationInterval = interval; }
    // While stopped, mainLoop does not advance anything.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    // dt of the last frame (after time scale).
    float getDeltaTime() const { return _deltaTime; }
    // Pauses scheduler and actions of every node (the frame counter still advances).
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    // --- view ---
    // Window size in pixels; headless takes it from the caller (default 720 x 1280).
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    // Whether a host view (window, device surface or headless frame) is attached. The launch
    // handler makes one through Application::viewFactory when none is.
    bool hasView() const { return _viewAttached; }
    void setViewAttached(bool attached) { _viewAttached = attached; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The design size after the policy (FIXED_* adjust one side).
    const Size& getWinSize() const { return _winSize; }
    // The part of the window's design space that is on screen, and its bottom-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per design unit.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The design-space rectangle drawn into the window, in pixels (letterboxing for SHOW_ALL).
    Rect getViewportRect() const { return _viewport; }
    // Window pixels (origin top-left, y down) to world coordinates (origin bottom-left, y up).
    Vec2 convertToGL(const Vec2& screenPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // --- services ---
    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    TextureCache* getTextureCache() const;
    // Takes ownership; null installs the null renderer.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return _renderer.get(); }
    // Whether anybody looks at what is shown: true unless a tool that only wants the results of
    // play says otherwise (the simulator). Effects that only show something and change nothing
    // that play reads (the score numbers) may be left out while nobody looks.
    void setWatched(bool watched) { _watched = watched; }
    bool isWatched() const { return _watched; }

    ~Director();

private:
    static Director* s_instance;
    static Director* createInstance();
    Director();
    void applyPendingScene();
    void updateView();
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Renderer> _renderer;

    std::vector<Scene*> _scenes;  // retained; back() is the running one
    Scene* _runningScene = nullptr;
    enum class PendingOp { NONE, REPLACE, PUSH, POP, END };
    PendingOp _pendingOp = PendingOp::NONE;
    void queueScene(Scene* scene, PendingOp op);
    Scene* _pendingScene = nullptr;  // retained
    bool _ended = false;

    float _animationInterval = 1.f / 60.f;
    bool _animating = true;
    bool _watched = true;
    bool _paused = false;
    bool _inLoop = false;
    unsigned int _totalFrames = 0;
    float _deltaTime = 0.f;

    bool _viewAttached = false;
    Size _frameSize{720.f, 1280.f};
    Size _designSize{720.f, 1280.f};
    Size _winSize{720.f, 1280.f};
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    Rect _viewport{0.f, 0.f, 720.f, 1280.f};
};

} // namespace engine
