#pragma once
// Shows a BitmapData at the origin. Pointer hits count on its box, for its container.
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/gfx/BitmapData.h"

namespace rt {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, std::string pixelSnapping = "auto", bool smoothing = false)
        : data_(std::move(data)), pixelSnapping_(std::move(pixelSnapping)), smoothing_(smoothing) {}

    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr d) { data_ = std::move(d); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { smoothing_ = s; }
    // "never", "always" or "auto": snapping to whole pixels when drawn unrotated and unscaled ("auto").
    const std::string& pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(std::string s) { pixelSnapping_ = std::move(s); }

    Rectangle contentBounds() const override;
    void drawContent(const DrawState& state, DrawList& out) const override;

private:
    BitmapDataPtr data_;
    std::string pixelSnapping_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace rt
