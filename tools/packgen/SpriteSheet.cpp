/*
 * Trims animation frames to their drawn pixels and packs them into one sheet. packSheet works in
 * two passes: the first measures each frame with drawnBox and places it, which settles the sheet's
 * size, and the second copies the pixels and writes the list. The finished pixels and list are
 * then hashed into the meta. compositeOver stands apart and merges one canvas into another of
 * equal size.
 */
#include "tools/packgen/SpriteSheet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pack {

namespace {

// The exporter's name in the list's meta: this generator has no web address of its own.
const char* const EXPORTER = "tools/packgen (kelpavor)";

// The pixel is a native-endian 32-bit word with alpha in its top byte, so it is read as a word
// rather than by byte position. x and y must lie inside the picture.
uint8_t alphaAt(const Pixels& p, int x, int y) {
    uint32_t v;
    std::memcpy(&v, &p.argb[(size_t(y) * p.width + x) * 4], 4);
    return uint8_t(v >> 24);
}

// FNV-1a over the sheet's pixels and its list: it changes whenever either does.
std::string changeHash(const Pixels& image, const Json& frames) {
    uint64_t h = 1469598103934665603ull;
    // h carries over from one call to the next, so pixels and list text hash as one stream.
    auto feed = [&](const unsigned char* d, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ d[i]) * 1099511628211ull;
    };
    feed(image.argb.data(), image.argb.size());
    std::string text = frames.dump();
    feed(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return std::string("$packgen:SmartUpdate:") + buf + "$";
}

Json rect(int x, int y, int w, int h) { return {{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }

}  // namespace

Box drawnBox(const Pixels& p) {
    // Starts inside out, so the first drawn pixel sets all four sides; if none is found x1 stays
    // -1. Columns 3 to 7 give a width of 5.
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (alphaAt(p, x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void compositeOver(Pixels& dst, const Pixels& src) {
    // On a size mismatch dst is left as it was.
    if (dst.width != src.width || dst.height != src.height) return;
    for (size_t i = 0; i + 3 < dst.argb.size(); i += 4) {
        uint32_t s, d;
        std::memcpy(&s, &src.argb[i], 4);
        if ((s >> 24) == 0) continue;
        std::memcpy(&d, &dst.argb[i], 4);
        // Source channel plus the destination's, scaled by what the source lets through. With
        // source alpha 128, a channel of 64 over 200 gives 64 + 100 = 164. Alpha takes the same
        // path, so an opaque destination stays opaque.
        uint32_t keep = 255 - (s >> 24), out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t c = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * keep + 127) / 255;
            // The clamp stops a colour larger than its alpha from carrying into the next channel.
            out |= std::min<uint32_t>(c, 255) << shift;
        }
        std::memcpy(&dst.argb[i], &out, 4);
    }
}

SpriteSheet packSheet(const std::vector<SheetFrame>& frames, int maxWidth, std::string& error, int padding) {
    SpriteSheet sheet;
    struct Placed {
        Box drawn;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = padding, y = padding, shelf = 0, width = 0;
    for (auto& f : frames) {
        Box b = drawnBox(f.canvas);
        // packSheet gives up here with an empty sheet; error is written only in this case.
        if (b.w == 0) {
            error = f.filename + ": nothing drawn";
            return {};
        }
        // The first test lets a frame wider than maxWidth start a shelf instead of leaving an
        // empty one behind. With maxWidth 100, padding 2 and widths 40, 40 and 30, the third would
        // need 118 and moves down.
        if (x > padding && x + b.w + padding > maxWidth) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        placed.push_back({b, x, y});
        x += b.w + padding;
        // x already includes the gap after the frame, so this is the sheet's width with its right
        // margin.
        width = std::max(width, x);
        shelf = std::max(shelf, b.h);
    }
    int height = y + shelf + padding;

    sheet.image.width = width;
    sheet.image.height = height;
    // Zero is fully transparent, which keeps the gaps between frames clear.
    sheet.image.argb.assign(size_t(width) * height * 4, 0);
    Json list = Json::array();
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& p = placed[i];
        const auto& src = frames[i].canvas;
        for (int row = 0; row < p.drawn.h; ++row)
            std::memcpy(&sheet.image.argb[(size_t(p.y + row) * width + p.x) * 4],
                        &src.argb[(size_t(p.drawn.y + row) * src.width + p.drawn.x) * 4], size_t(p.drawn.w) * 4);
        // frame is the place on the sheet; spriteSourceSize has the same size but the place on the
        // original canvas, which is what puts a trimmed frame back in position.
        list.push_back({{"filename", frames[i].filename},
                        {"frame", rect(p.x, p.y, p.drawn.w, p.drawn.h)},
                        {"rotated", false},
                        {"trimmed", true},
                        {"spriteSourceSize", rect(p.drawn.x, p.drawn.y, p.drawn.w, p.drawn.h)},
                        {"sourceSize", {{"w", src.width}, {"h", src.height}}}});
    }
    Json meta = {{"app", EXPORTER},
                 {"version", "1.0"},
                 {"image", "asset.png"},
                 {"format", "RGBA5555"},
                 {"size", {{"w", width}, {"h", height}}},
                 {"scale", "1"},
                 {"smartupdate", changeHash(sheet.image, list)}};
    sheet.list = {{"frames", list}, {"meta", meta}};
    return sheet;
}

}  // namespace pack
