/*
 * Keeps a picture's encoded bytes and turns them into pixels on demand, remembering the shared
 * result only through a weak pointer, so the last holder's release frees it.
 */
#include "runtime/assets/LibraryPicture.h"

#include "runtime/assets/Picture.h"
#include "runtime/core/Log.h"

namespace rt {

std::shared_ptr<const LibraryPicture> LibraryPicture::read(std::string bytes, std::string what, std::string& error) {
    auto size = checkPicture(bytes, error);
    if (!size) return nullptr;
    auto p = std::make_shared<LibraryPicture>();
    p->bytes_ = std::move(bytes);
    p->what_ = std::move(what);
    p->size_ = *size;
    return p;
}

BitmapDataPtr LibraryPicture::pixels() const {
    if (auto held = pixels_.lock()) return held;
    BitmapDataPtr fresh = decode();
    pixels_ = fresh;
    return fresh;
}

BitmapDataPtr LibraryPicture::copy() const {
    if (auto held = pixels_.lock()) return held->clone();
    // The result is not stored in pixels_, so the caller's changes do not reach the shared bitmap.
    return decode();
}

BitmapDataPtr LibraryPicture::decode() const {
    if (!broken_) {
        std::string error;
        if (auto bmp = decodePicture(bytes_, error)) return bmp;
        trace(what_ + ": the picture cannot be decoded (" + error + "); drawn clear");
        // Later calls skip the decoder and the log line and go straight to the clear bitmap.
        broken_ = true;
    }
    return std::make_shared<BitmapData>(int(size_.width), int(size_.height), true, 0);
}

}  // namespace rt
