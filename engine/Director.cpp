// The director; see Director.h for the frame order and the scene-change rule.
#include "engine/Director.h"
#include "engine/base/Assert.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/AnimationCache.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/PoolManager.h"

namespace engine {

Director* Director::s_instance = nullptr;

Director* Director::createInstance() {
    // s_instance is set only once the constructor has returned, so nothing the constructor runs
    // may call getInstance(): it would find null and create a second director, without end.
    s_instance = new Director();
    return s_instance;
}

void Director::resetInstance() {
    if (s_instance) {
        Director* d = s_instance;
        ENGINE_ASSERT(!d->_inLoop, "Director::resetInstance called from inside mainLoop");
        // Scenes first, while the services they unschedule from still exist.
        if (d->_pendingScene) {
            // queueScene took a reference for the waiting scene. It never reached the stack, so
            // the loop below would not release it.
            d->_pendingScene->release();
            d->_pendingScene = nullptr;
        }
        while (!d->_scenes.empty()) {
            Scene* scene = d->_scenes.back();
            d->_scenes.pop_back();
            // Scenes covered by a push already had their onExit when they were covered, so only
            // one still running gets it here. Every scene gets cleanup and loses the stack's
            // reference.
            if (scene->isRunning()) scene->onExit();
            scene->cleanup();
            scene->release();
        }
        d->_runningScene = nullptr;
        d->_eventDispatcher->removeAllEventListeners();
        // Draining may free nodes, which unschedule themselves through the still-living director.
        PoolManager::getInstance()->getCurrentPool()->clear();
        d->_actionManager->removeAllActions();
        d->_scheduler->unscheduleAll();
        PoolManager::destroyInstance();
        SpriteFrameCache::destroyInstance();
        AnimationCache::destroyInstance();
        TextureCache::destroyInstance();
        // The pointer is cleared after the delete, not before: a node destructor calling
        // getInstance() during teardown would otherwise create a new director.
        delete d;
        s_instance = nullptr;
    } else {
        // The pools and caches are singletons of their own and may have been used without a
        // director, so they are dropped in this case too.
        PoolManager::destroyInstance();
        SpriteFrameCache::destroyInstance();
        AnimationCache::destroyInstance();
        TextureCache::destroyInstance();
    }
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _renderer(new NullRenderer()) {
    updateView();
}

Director::~Director() {
    // Tear down with the instance still reachable (node destructors consult it), then forget it.
    _eventDispatcher->removeAllEventListeners();
    _actionManager.reset();
    _scheduler.reset();
    _eventDispatcher.reset();
    _renderer.reset();
}

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // _renderer is never left null by this call, which lets mainLoop and skipQuietFrames use it
    // without a check.
    _renderer = renderer ? std::move(renderer) : std::unique_ptr<Renderer>(new NullRenderer());
}

// --- scenes ---

void Director::enterScene(Scene* scene) {
    // Set before onEnter, so code run by the hooks already gets this scene from getRunningScene().
    // A scene that is already running does not get the enter hooks a second time.
    _runningScene = scene;
    if (!scene->isRunning()) {
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
}

// cleanup is false only when a push covers the scene, because a later pop enters it again.
// Replace, pop and end pass true, as the scene leaves the stack for good.
void Director::exitScene(Scene* scene, bool cleanup) {
    if (scene->isRunning()) scene->onExit();
    if (cleanup) scene->cleanup();
}

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(scene, "runWithScene with a null scene");
    ENGINE_ASSERT(!_runningScene, "runWithScene while a scene runs; use replaceScene");
    if (!scene) return;
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    _ended = false;
    // This reference belongs to the stack; whatever pops the scene must release it.
    scene->retain();
    _scenes.push_back(scene);
    enterScene(scene);
}

// Replacing and pushing take effect at the start of the next frame; with no scene yet, the
// scene simply starts.
void Director::queueScene(Scene* scene, PendingOp op) {
    // One request is held at a time and the latest wins: replaceScene(A) followed by pushScene(B)
    // in the same frame only pushes B, and A is released without ever being entered.
    if (!scene) return;
    if (!_runningScene && _scenes.empty()) {
        runWithScene(scene);
        return;
    }
    // Retain comes before release because the same scene may be queued twice; releasing first
    // could free it.
    scene->retain();
    if (_pendingScene) _pendingScene->release();
    _pendingScene = scene;
    _pendingOp = op;
}

void Director::replaceScene(Scene* scene) { queueScene(scene, PendingOp::REPLACE); }

void Director::pushScene(Scene* scene) { queueScene(scene, PendingOp::PUSH); }

void Director::popScene() {
    if (_scenes.empty()) return;
    // A pop overrides a queued replace or push, so the reference held for that scene is given back
    // here. Two pops within one frame still remove only one scene, since the request is a single
    // value and not a counter.
    if (_pendingScene) {
        _pendingScene->release();
        _pendingScene = nullptr;
    }
    _pendingOp = PendingOp::POP;
}

void Director::end() {
    if (_pendingScene) {
        _pendingScene->release();
        _pendingScene = nullptr;
    }
    _pendingOp = PendingOp::END;
}

void Director::applyPendingScene() {
    // The request is copied and cleared before any scene hook runs. A hook such as onEnter may
    // then queue another change, which stays pending for the next frame; clearing afterwards would
    // lose it.
    PendingOp op = _pendingOp;
    Scene* next = _pendingScene;
    _pendingOp = PendingOp::NONE;
    _pendingScene = nullptr;
    switch (op) {
    case PendingOp::NONE:
        return;
    case PendingOp::REPLACE: {
        if (!_scenes.empty()) {
            Scene* old = _scenes.back();
            _scenes.pop_back();
            // The old scene exits and is released before the new one enters, so their hooks do not
            // interleave.
            exitScene(old, true);
            old->release();
        }
        _scenes.push_back(next);  // takes the pending reference
        enterScene(next);
        return;
    }
    case PendingOp::PUSH: {
        // The covered scene stays in _scenes with its reference and is not cleaned up. The pending
        // reference of the new scene passes to the stack, as for a replace.
        if (!_scenes.empty()) exitScene(_scenes.back(), false);
        _scenes.push_back(next);
        enterScene(next);
        return;
    }
    case PendingOp::POP: {
        if (_scenes.empty()) return;
        Scene* old = _scenes.back();
        _scenes.pop_back();
        exitScene(old, true);
        old->release();
        // The old scene may have been freed by the release, so the pointer must not keep naming it
        // when the stack turns out to be empty.
        _runningScene = nullptr;
        if (!_scenes.empty()) {
            enterScene(_scenes.back());
        } else {
            _ended = true;
        }
        return;
    }
    case PendingOp::END: {
        // Scenes go from top to bottom. Covered ones are no longer running, so exitScene only
        // cleans them up.
        while (!_scenes.empty()) {
            Scene* old = _scenes.back();
            _scenes.pop_back();
            exitScene(old, true);
            old->release();
        }
        _runningScene = nullptr;
        _ended = true;
        return;
    }
    }
}

// --- frame loop ---

void Director::mainLoop() { mainLoop(_animationInterval); }

void Director::mainLoop(float dt) {
    if (!_animating) return;
    ENGINE_ASSERT(!_inLoop, "Director::mainLoop re-entered");
    _inLoop = true;
    ++_totalFrames;
    // Runs ahead of the pause check, so scene changes still take effect while paused.
    applyPendingScene();
    // Taken before the scheduler runs: a time scale changed by a callback reaches the actions in
    // the next frame. The scheduler is passed the raw dt, the actions the scaled one; dt 0.02 at
    // scale 0.5 gives them 0.01.
    _deltaTime = dt * _scheduler->getTimeScale();
    if (!_paused) {
        _actionManager->beginFrame();  // actions run by scheduler callbacks wait for the next frame
        _scheduler->update(dt);
        _actionManager->update(_deltaTime);
    }
    // Drawing is independent of the pause, so a paused scene is still shown.
    if (_runningScene && _renderer->wantsVisit()) {
        _renderer->beginFrame();
        _runningScene->visit(*_renderer, AffineTransform::IDENTITY);
        _renderer->endFrame();
    }
    // Drained last, so objects autoreleased during the frame stay valid through the callbacks and
    // the drawing. _inLoop is still set while their destructors run.
    PoolManager::getInstance()->getCurrentPool()->clear();
    _inLoop = false;
}

int Director::skipQuietFrames(float dt, int maxFrames) {
    ENGINE_ASSERT(!_inLoop, "skipQuietFrames called from inside mainLoop");
    // Each of these makes the next frame either do nothing or do something that cannot be skipped,
    // so it is left to mainLoop.
    if (maxFrames <= 0 || _inLoop || !_animating || _paused || _pendingOp != PendingOp::NONE) return 0;
    if (_runningScene && _renderer->wantsVisit()) return 0;
    // What waits for the pool is released at the end of the next frame, and a release may run a
    // destructor: that frame is not quiet.
    if (PoolManager::getInstance()->getCurrentPool()->size() != 0) return 0;
    const float actionDt = dt * _scheduler->getTimeScale();
    int frames = _scheduler->quietFrames(dt, maxFrames);
    // The actions are asked only about the frames the scheduler granted. With maxFrames 100 and a
    // scheduler answer of 40, the limit passed on is 40, and both are then advanced by the same
    // final count.
    if (frames > 0) frames = _actionManager->quietFrames(actionDt, frames);
    if (frames <= 0) return 0;
    _totalFrames += static_cast<unsigned int>(frames);
    _deltaTime = actionDt;
    _scheduler->skipQuietFrames(dt, frames);
    _actionManager->skipQuietFrames(actionDt, frames);
    ENGINE_ASSERT(PoolManager::getInstance()->getCurrentPool()->size() == 0, "a skipped frame made objects");
    return frames;
}

// --- view ---

void Director::setFrameSize(float width, float height) {
    // Zero or negative sides are ignored and the old size stays, because updateView divides by the
    // design size and the conversions divide by scales derived from the frame size.
    if (width <= 0.f || height <= 0.f) return;
    _frameSize = Size(width, height);
    updateView();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) return;
    _designSize = Size(width, height);
    _policy = policy;
    updateView();
}

void Director::updateView() {
    // Example with design 720 x 1280 and frame 1440 x 1280: the raw scales are 2 and 1. SHOW_ALL
    // takes 1, NO_BORDER takes 2, FIXED_HEIGHT takes 1 and widens _winSize to 1440, FIXED_WIDTH
    // takes 2 and lowers its height to 640.
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    _winSize = _designSize;
    switch (_policy) {
    case ResolutionPolicy::EXACT_FIT:
        break;
    case ResolutionPolicy::NO_BORDER:
        sx = sy = std::max(sx, sy);
        break;
    case ResolutionPolicy::SHOW_ALL:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        sx = sy;
        _winSize.width = _frameSize.width / sx;
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        sy = sx;
        _winSize.height = _frameSize.height / sy;
        break;
    }
    _scaleX = sx;
    _scaleY = sy;
    float w = _winSize.width * sx, h = _winSize.height * sy;
    // Centred in the frame. In the example above SHOW_ALL gives x 360 and width 720, while
    // NO_BORDER gives y -640 and height 2560: a negative origin means that part of the design is
    // cut off.
    _viewport = Rect((_frameSize.width - w) * 0.5f, (_frameSize.height - h) * 0.5f, w, h);
}

Size Director::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _winSize;
}

Vec2 Director::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        // Half of what is cut off on each axis. In the NO_BORDER example 720 x 640 is visible, so
        // the origin is (0, 320).
        return Vec2((_winSize.width - visible.width) * 0.5f, (_winSize.height - visible.height) * 0.5f);
    }
    return Vec2::ZERO;
}

Vec2 Director::convertToGL(const Vec2& screenPoint) const {
    float x = (screenPoint.x - _viewport.origin.x) / _scaleX;
    // Flips y, then removes the viewport offset and the scale. In the NO_BORDER example the
    // bottom-left pixel (0, 1280) gives (1280 - 1280 + 640) / 2 = 320, which matches
    // getVisibleOrigin. convertToUI undoes these steps in reverse order.
    float y = (_frameSize.height - screenPoint.y - _viewport.origin.y) / _scaleY;
    return Vec2(x, y);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    float x = glPoint.x * _scaleX + _viewport.origin.x;
    float y = _frameSize.height - (glPoint.y * _scaleY + _viewport.origin.y);
    return Vec2(x, y);
}

} // namespace engine
