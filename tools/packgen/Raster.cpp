/*
 * Draws SVG text into a pixel buffer and encodes such buffers as PNG or JPEG in memory. Pixels
 * travel between the functions as tightly packed rows of cairo's premultiplied ARGB32, so PNG
 * output can hand the buffer straight back to cairo, while JPEG output first copies the colours
 * into an SDL surface. Failed drawing returns an empty Pixels with the error set.
 */
#include "tools/packgen/Raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>

namespace pack {

Pixels rasterise(const std::string& svg, int w, int h, std::string& error) {
    Pixels out;
    GError* gerr = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerr);
    if (!handle) {
        error = gerr ? gerr->message : "unreadable SVG";
        if (gerr) g_error_free(gerr);
        return out;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(w), double(h)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    // Both are finished with whether or not the drawing worked, so they are released before the
    // check; the surface is still needed for its pixels.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        error = gerr ? gerr->message : "SVG not drawn";
        if (gerr) g_error_free(gerr);
        cairo_surface_destroy(surface);
        return out;
    }
    // Cairo may hold back drawing, so it must be flushed before its memory is read directly.
    cairo_surface_flush(surface);
    out.width = w;
    out.height = h;
    out.argb.resize(size_t(w) * h * 4);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo's stride may be wider than w * 4, while argb has no gaps.
    for (int y = 0; y < h; ++y) std::memcpy(&out.argb[size_t(y) * w * 4], src + size_t(y) * stride, size_t(w) * 4);
    cairo_surface_destroy(surface);
    return out;
}

std::vector<unsigned char> encodePng(const Pixels& p) {
    std::vector<unsigned char> bytes;
    // The surface borrows p's memory rather than copying it, and is only read from here, which
    // makes the const_cast acceptable.
    cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<unsigned char*>(p.argb.data()),
                                                             CAIRO_FORMAT_ARGB32, p.width, p.height, p.width * 4);
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int n) {
            auto* v = static_cast<std::vector<unsigned char>*>(closure);
            // Cairo delivers the PNG in several pieces, so each is appended.
            v->insert(v->end(), data, data + n);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

std::vector<unsigned char> encodeJpeg(const Pixels& p, int quality) {
    // A picture is opaque: straight RGB, premultiplication undone against black.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return {};
    for (int y = 0; y < p.height; ++y) {
        // Rows are found by pitch, since SDL may pad them: 5 pixels take 15 bytes but a row can be
        // 16.
        auto* row = static_cast<unsigned char*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* px = &p.argb[(size_t(y) * p.width + x) * 4];  // B G R A in memory
            row[x * 3 + 0] = px[2];
            row[x * 3 + 1] = px[1];
            row[x * 3 + 2] = px[0];
        }
    }
    // The memory stream cannot grow, so the buffer starts at the raw size plus 64 KiB and is
    // trimmed to what was written.
    std::vector<unsigned char> bytes(size_t(p.width) * p.height * 3 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    // The 0 keeps the stream open, so its position can still be read as the JPEG's length.
    int rc = IMG_SaveJPG_RW(s, rw, 0, quality);
    Sint64 n = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0 || n <= 0) return {};
    bytes.resize(size_t(n));
    return bytes;
}

}  // namespace pack
