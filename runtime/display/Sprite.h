#pragma once
// A container with vector graphics, the hand-cursor flag and dragging.
#include <optional>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool buttonMode = false;
    bool useHandCursor = true;

    // Follows the pointer until stopDrag(); the position stays inside `bounds` (parent space).
    // lockCenter puts the origin under the pointer; otherwise the grab offset is kept.
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(Point local) const override { return graphics_.hitTest(local); }
    void drawContent(const DrawState& state, DrawList& out) const override;

private:
    Graphics graphics_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace rt
