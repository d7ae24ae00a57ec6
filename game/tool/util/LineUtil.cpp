/*
 * Draws a pointer trail as short-lived sprites inside one container that is held only weakly.
 * startDraw hooks the frame and pointer events; a press adds the move listener, each move adds a
 * segment to the newest sprite in _lineArray, and a release takes the move listener off again. The
 * frame handler adds a sprite or shifts the oldest one from _lineArray to _fading, where fadeStep
 * lowers its alpha and finally detaches it. stopDraw may leave the frame listener on for those
 * fades; unhook removes it in any case.
 */
#include "tool/util/LineUtil.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"

LineUtil::~LineUtil() { unhook(); }

void LineUtil::startDraw(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (_container.lock() != container) {
        // This must run before _container is replaced, because the listeners to remove are found
        // through the old pointer. The fades go too: the frame event that drives them belonged to
        // that container.
        unhook();
        for (auto& f : _fading)
            if (f.line->parent()) f.line->parent()->removeChild(f.line.get());
        _fading.clear();
    } else {
        stopDraw();
    }
    _container = container;
    // Zero makes the next frame event an even turn, so the first stroke sprite appears then and
    // not a frame later.
    _index = 0;
    if (!container) return;
    _drawing = true;
    container->addEventListener(rt::Event::ENTER_FRAME, this, &LineUtil::enterFrameHandler);
    container->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &LineUtil::mouseDownHandler);
    container->addEventListener(rt::MouseEvent::MOUSE_UP, this, &LineUtil::mouseUpHandler);
}

void LineUtil::stopDraw() {
    auto container = _container.lock();
    if (!container || !_drawing) return;
    _drawing = false;
    container->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &LineUtil::mouseDownHandler);
    container->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &LineUtil::mouseUpHandler);
    // A stop can come while the pointer is still down, when no release has taken this listener
    // off.
    container->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &LineUtil::mouseMoveHandler);
    for (auto& line : _lineArray)
        if (line->parent()) line->parent()->removeChild(line.get());
    _lineArray.clear();
    // Strokes already fading finish: the frame event is heard until the last has gone.
    if (_fading.empty()) container->removeEventListener(rt::Event::ENTER_FRAME, this, &LineUtil::enterFrameHandler);
}

void LineUtil::unhook() {
    auto container = _container.lock();
    if (!container) return;
    stopDraw();
    container->removeEventListener(rt::Event::ENTER_FRAME, this, &LineUtil::enterFrameHandler);
}

void LineUtil::mouseDownHandler(rt::MouseEvent& e) {
    auto container = _container.lock();
    if (!container) return;
    rt::Point p = container->globalToLocal({e.stageX, e.stageY});
    // The first segment starts where the pointer went down; without this it would run from the end
    // of the previous stroke.
    _oldX = p.x, _oldY = p.y;
    container->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &LineUtil::mouseMoveHandler);
}

void LineUtil::mouseUpHandler(rt::MouseEvent&) {
    if (auto container = _container.lock())
        container->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &LineUtil::mouseMoveHandler);
}

void LineUtil::mouseMoveHandler(rt::MouseEvent& e) {
    auto container = _container.lock();
    if (!container) return;
    rt::Point p = container->globalToLocal({e.stageX, e.stageY});
    // Until the first even frame there is no sprite to draw on. The segment is then dropped, but
    // the old point still advances, so no long line is drawn later.
    if (!_lineArray.empty()) {
        auto& g = _lineArray.back()->graphics();
        g.lineStyle(LINE_WIDTH, LINE_COLOR, LINE_ALPHA);
        g.moveTo(_oldX, _oldY);
        g.lineTo(p.x, p.y);
    }
    _oldX = p.x, _oldY = p.y;
}

void LineUtil::enterFrameHandler(rt::Event&) {
    auto container = _container.lock();
    if (!container) return;
    fadeStep();
    if (!_drawing) {
        if (_fading.empty()) container->removeEventListener(rt::Event::ENTER_FRAME, this, &LineUtil::enterFrameHandler);
        return;
    }
    // Only even turns act. From an empty list, turns 0 and 2 each add a sprite, turn 4 finds two
    // and sends the oldest to _fading, and turn 6 adds again.
    const bool turn = static_cast<long long>(_index) % 2 == 0;
    _index += 1;
    if (!turn) return;
    if (_lineArray.size() < MAX_LINES) {
        auto line = std::make_shared<rt::Sprite>();
        line->setMouseEnabled(false);
        container->addChild(line);
        _lineArray.push_back(line);
    } else {
        auto oldest = _lineArray.front();
        _lineArray.erase(_lineArray.begin());
        _fading.push_back({oldest, oldest->alpha(), 0});
    }
}

// A fade of FADE_FRAMES display frames, then the stroke leaves the display.
void LineUtil::fadeStep() {
    for (auto it = _fading.begin(); it != _fading.end();) {
        // For a sprite that starts at alpha 1, frame 1 gives about 0.93 and frame 14 about 0.07;
        // frame 15 detaches it.
        it->frame += 1;
        if (it->frame >= FADE_FRAMES) {
            if (it->line->parent()) it->line->parent()->removeChild(it->line.get());
            it = _fading.erase(it);
            continue;
        }
        it->line->setAlpha(it->from * (1.0 - double(it->frame) / FADE_FRAMES));
        ++it;
    }
}
