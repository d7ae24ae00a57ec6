#include "core/manager/FrameManager.h"

#include "core/manager/FrameManagerEvent.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "tool/util/DebugUtil.h"

#if __has_include("runtime/tween/Tween.h")
#include "runtime/tween/Tween.h"
#define KP_HAVE_TWEEN 1
#endif

namespace {
double programClock() { return static_cast<double>(rt::clock().millis()); }

void pauseAllTweens() {
#ifdef KP_HAVE_TWEEN
    rt::Tween::pauseAll();
#endif
}
void resumeAllTweens() {
#ifdef KP_HAVE_TWEEN
    rt::Tween::resumeAll();
#endif
}
}  // namespace

FrameManager::FrameManager() {
    if (_made) DebugUtil::throwError("帧管理器不能被实例化！");
    _made = true;
}

FrameManager::~FrameManager() = default;

const std::shared_ptr<FrameManager>& FrameManager::instance() {
    if (!_instance) _instance = std::make_shared<FrameManager>();
    return _instance;
}

void FrameManager::start() {
    if (_running) {
        rt::trace("帧管理器已经启动了！");
        return;
    }
    _running = true;
    // Counted by a flag, not by stopTime != 0, so that a stop at program millisecond 0 still pauses.
    if (_everStopped) _stopTimeDelay += programClock() - _stopTime;
    instance();
    hookTick();
    resumeAllTweens();
}

void FrameManager::stop() {
    if (!_running) {
        rt::trace("帧管理器已经暂停了！");
        return;
    }
    unhookTick();
    _running = false;
    _everStopped = true;
    _stopTime = programClock();
    pauseAllTweens();
}

double FrameManager::curTime() {
    if (!_running && _everStopped) return _stopTime - _stopTimeDelay;
    return programClock() - _stopTimeDelay;
}

// The display-frame tick: the clock listens to its own ENTER_FRAME, sent once per display frame
// whether or not it is on the stage.
void FrameManager::hookTick() {
    _instance->addEventListener(rt::Event::ENTER_FRAME, _instance.get(), &FrameManager::onEnterFrame);
}

void FrameManager::unhookTick() {
    if (_instance) _instance->removeEventListener(rt::Event::ENTER_FRAME, _instance.get(), &FrameManager::onEnterFrame);
}

// The frame's listeners are fixed before any runs, so this can come after a stop made earlier in the
// same frame.
void FrameManager::onEnterFrame(rt::Event&) {
    if (_running) onTick();
}

void FrameManager::onTick() {
    ++_enterFrameTimes;
    auto source = _instance;  // a handler may reset the clock in tests; keep the source for this dispatch
    FrameManagerEvent e(FrameManagerEvent::ON_FRAME);
    source->dispatchEvent(e);
}

void FrameManager::resetForTests() {
    unhookTick();
    _instance.reset();
    _made = false;
    _running = false;
    _everStopped = false;
    _stopTime = 0;
    _stopTimeDelay = 0;
    _enterFrameTimes = 0;
}
