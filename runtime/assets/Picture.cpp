/*
 * Turns PNG or JPEG bytes into a premultiplied bitmap, and tells picture paths from others by
 * their extension. decodePicture() runs checkPicture() first, so bytes whose header declares an
 * unusable size do not reach SDL_image. The decoded surface is then converted to one 32-bit pixel
 * layout, measured again and copied row by row. Failures give an empty result with the reason in
 * `error`.
 */
#include "runtime/assets/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace rt {

std::optional<PictureSize> checkPicture(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty picture";
        return std::nullopt;
    }
    // The size is judged from the header, before decoding: a small file may declare a huge picture.
    std::optional<PictureSize> declared = pictureSizeOf(bytes);
    if (!declared) {
        error = "not a picture (no PNG or JPEG header)";
        return std::nullopt;
    }
    std::string declaredSize = std::to_string(declared->width) + " x " + std::to_string(declared->height);
    if (declared->width <= 0 || declared->height <= 0) {
        error = "picture of " + declaredSize + " has no pixels";
        return std::nullopt;
    }
    if (declared->width > BitmapData::MAX_SIDE || declared->height > BitmapData::MAX_SIDE) {
        error = "picture of " + declaredSize + " is too large (at most " + std::to_string(BitmapData::MAX_SIDE) + " a side)";
        return std::nullopt;
    }
    return declared;
}

BitmapDataPtr decodePicture(std::string_view bytes, std::string& error) {
    if (!checkPicture(bytes, error)) return nullptr;
    // SDL takes the length as an int, hence the clamp. The 1 passed to IMG_Load_RW makes it close
    // rw, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(std::min<size_t>(bytes.size(), INT32_MAX)));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!raw) {
        error = std::string("not a picture (") + IMG_GetError() + ")";
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = std::string("cannot convert the picture (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The bitmap is allocated from the decoded size, so that is checked as well, even though the
    // header passed.
    if (s->w <= 0 || s->h <= 0 || s->w > BitmapData::MAX_SIDE || s->h > BitmapData::MAX_SIDE) {
        error = "picture of " + std::to_string(s->w) + " x " + std::to_string(s->h) + " is too large";
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto bmp = std::make_shared<BitmapData>(s->w, s->h, true, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are addressed by pitch and stride, since a row may take more bytes than its pixels
        // need.
        auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(bmp->data() + y * bmp->stride());
        for (int x = 0; x < s->w; ++x) dst[x] = premultiply(src[x]);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    bmp->markChanged();
    return bmp;
}

bool isPicturePath(std::string_view path) {
    size_t slash = path.find_last_of('/');
    // Only the last path part is searched, so "a.png/fish" is no picture, while "sea.v2.PNG" gives
    // "png" and is one.
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos) return false;
    std::string ext(base.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

}  // namespace rt
