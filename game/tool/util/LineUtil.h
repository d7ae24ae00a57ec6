#pragma once
// The finger trail: a faint white streak behind the pointer while it is held down on the level scene.
// It runs on display frames, so it goes on fading while the game clock is stopped. Strokes come and go
// in turns: every second display frame either a fresh stroke starts or, with two alive, the oldest
// starts to fade; the pointer draws only on the newest.
#include <memory>
#include <vector>

#include "runtime/core/EventDispatcher.h"

namespace rt {
class DisplayObjectContainer;
class MouseEvent;
class Sprite;
}  // namespace rt

class LineUtil : public rt::EventDispatcher {
public:
    static constexpr double LINE_WIDTH = 10;
    static constexpr uint32_t LINE_COLOR = 0xFFFFFF;
    static constexpr double LINE_ALPHA = 0.1;
    static constexpr int MAX_LINES = 2;
    static constexpr int FADE_FRAMES = 15;  // 0.5 s of display frames

    ~LineUtil() override;

    void startDraw(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    // Stops drawing and removes the strokes still drawn on; those already fading finish by themselves.
    void stopDraw();

    const std::vector<std::shared_ptr<rt::Sprite>>& lineArray() const { return _lineArray; }
    size_t fadingCount() const { return _fading.size(); }

private:
    void enterFrameHandler(rt::Event& e);
    void mouseDownHandler(rt::MouseEvent& e);
    void mouseUpHandler(rt::MouseEvent& e);
    void mouseMoveHandler(rt::MouseEvent& e);
    void fadeStep();
    void unhook();

    std::weak_ptr<rt::DisplayObjectContainer> _container;
    std::vector<std::shared_ptr<rt::Sprite>> _lineArray;  // oldest first
    struct Fading {
        std::shared_ptr<rt::Sprite> line;
        double from;
        int frame;
    };
    std::vector<Fading> _fading;
    bool _drawing = false;
    double _index = 0;
    double _oldX = 0, _oldY = 0;
};
