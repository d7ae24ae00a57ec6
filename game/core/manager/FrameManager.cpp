#include "core/manager/FrameManager.h"

#include "core/manager/FrameManagerEvent.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"
#include "tool/util/DebugUtil.h"

namespace {
double programClock() { return static_cast<double>(rt::clock().millis()); }
}  // namespace

FrameManager::FrameManager() {
    if (_made) DebugUtil::throwError("帧管理器不能被实例化！");
    _made = true;
}

FrameManager::~FrameManager() = default;

// Never destroyed: the clock is a display object, and at exit the display tree's own registries may
// already be gone when statics are torn down.
std::shared_ptr<FrameManager>& FrameManager::slot() {
    static auto* s = new std::shared_ptr<FrameManager>();
    return *s;
}

const std::shared_ptr<FrameManager>& FrameManager::instance() {
    if (!slot()) slot() = std::make_shared<FrameManager>();
    return slot();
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
    rt::Tween::resumeAll();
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
    rt::Tween::pauseAll();
}

double FrameManager::curTime() {
    if (!_running && _everStopped) return _stopTime - _stopTimeDelay;
    return programClock() - _stopTimeDelay;
}

// The display-frame tick: the clock listens to its own ENTER_FRAME, sent once per display frame
// whether or not it is on the stage.
void FrameManager::hookTick() {
    auto& clock = slot();
    clock->addEventListener(rt::Event::ENTER_FRAME, clock.get(), &FrameManager::onEnterFrame);
}

void FrameManager::unhookTick() {
    if (auto& clock = slot()) clock->removeEventListener(rt::Event::ENTER_FRAME, clock.get(), &FrameManager::onEnterFrame);
}

// The frame's listeners are fixed before any runs, so this can come after a stop made earlier in the
// same frame.
void FrameManager::onEnterFrame(rt::Event&) {
    if (_running) onTick();
}

void FrameManager::onTick() {
    ++_enterFrameTimes;
    auto source = slot();  // kept for the whole dispatch, whatever a handler does
    FrameManagerEvent e(FrameManagerEvent::ON_FRAME);
    source->dispatchEvent(e);
}

void FrameManager::resetForTests() {
    unhookTick();
    slot().reset();
    _made = false;
    _running = false;
    _everStopped = false;
    _stopTime = 0;
    _stopTimeDelay = 0;
    _enterFrameTimes = 0;
}
