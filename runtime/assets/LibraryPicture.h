#pragma once
// A bitmap symbol's picture: its file's bytes, the header checked when the library is read, decoded on
// first use. The pixels are shared by every holder and go with the last one, so a library costs its
// files until its bitmaps are shown (the four seas are 23 MB decoded, one at a time on the screen); a
// use after that decodes again.
#include <memory>
#include <string>

#include "runtime/assets/PictureSize.h"
#include "runtime/gfx/BitmapData.h"

namespace rt {

class LibraryPicture {
public:
    // nullptr with the fault in `error` when the bytes hold no picture a bitmap can have. `what` names
    // the picture in the log should its body prove broken when it is decoded.
    static std::shared_ptr<const LibraryPicture> read(std::string bytes, std::string what, std::string& error);

    // The shared pixels, decoded when nobody holds them. A body that cannot be decoded gives a clear
    // bitmap of the declared size (logged once).
    BitmapDataPtr pixels() const;
    // Pixels the caller may change: a copy of the shared ones, or decoded for the caller alone.
    BitmapDataPtr copy() const;
    bool decoded() const { return !pixels_.expired(); }
    const PictureSize& size() const { return size_; }

private:
    BitmapDataPtr decode() const;

    std::string bytes_, what_;
    PictureSize size_;
    mutable std::weak_ptr<BitmapData> pixels_;
    mutable bool broken_ = false;
};

using LibraryPicturePtr = std::shared_ptr<const LibraryPicture>;

}  // namespace rt
