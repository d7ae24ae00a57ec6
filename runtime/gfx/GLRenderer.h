#pragma once
// The screen renderer: SDL2's renderer on OpenGL (GLES2 on phones), SDL's software renderer where no GL
// can be had. Every DrawItem is a textured quad (SDL_RenderGeometry, so any affine transform), vertex
// colours carry alpha and the colour multipliers, and a cached white silhouette of the bitmap, drawn
// additively (or subtractively), carries the colour offsets of tints. Clips become SDL clip rectangles.
//
// The frame is drawn into a canvas-sized render target and stretched to the whole window on both axes
// (no letterbox); pointer positions are mapped back with windowToCanvas. Textures are cached per
// BitmapData, re-uploaded only when its version() moves, and dropped once it is gone or disposed.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "runtime/core/Object.h"
#include "runtime/gfx/BitmapData.h"
#include "runtime/gfx/DrawList.h"

namespace rt {

class GLRenderer {
public:
    static constexpr int CANVAS_WIDTH = 1024, CANVAS_HEIGHT = 768;

    // preferSoftware skips GL (for comparison runs and machines whose GL is broken).
    explicit GLRenderer(SDL_Window* window, int canvasWidth = CANVAS_WIDTH, int canvasHeight = CANVAS_HEIGHT,
                        bool preferSoftware = false);
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr && canvas_ != nullptr; }
    // SDL's name for the driver in use ("opengl", "opengles2", "software"), and GL's own name for the
    // rasteriser behind it ("llvmpipe ...") when there is one.
    const std::string& driverName() const { return driver_; }
    const std::string& glRenderer() const { return glRenderer_; }
    bool isGL() const { return driver_.rfind("opengl", 0) == 0; }
    int canvasWidth() const { return canvasW_; }
    int canvasHeight() const { return canvasH_; }

    // Starts a frame on the canvas, cleared to an opaque colour.
    void beginFrame(uint32_t rgb = 0x000000);
    void draw(const DrawList& list);
    void draw(const DrawItem& item);
    // Stretches the canvas over the window and shows it.
    void endFrame(bool present = true);

    // What the last frame drew on the canvas, read back from the renderer.
    std::shared_ptr<BitmapData> readCanvas();

    // A pointer position in window coordinates, in canvas pixels.
    Point windowToCanvas(double x, double y) const;

    size_t cachedTextures() const { return cache_.size(); }
    uint64_t uploads() const { return uploads_; }  // texture uploads so far
    // Drops the textures of bitmaps that are gone or disposed (endFrame does it too).
    void sweep();
    // After the GL context was lost: forgets every texture and makes the canvas again.
    void deviceReset();

    // For measurements against plain SDL calls.
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Texture* textureFor(const BitmapData& bitmap);

private:
    // One texture per filter: SDL's GL renderer changes a texture's filter behind its own bound-texture
    // cache, so a texture keeps the filter it was made with.
    struct Entry {
        ObjectRef owner;
        uint64_t version[2] = {0, 0}, silhouetteVersion[2] = {0, 0};
        SDL_Texture* texture[2] = {nullptr, nullptr};
        SDL_Texture* silhouette[2] = {nullptr, nullptr};
        bool opaque = false;  // every pixel of the last upload was opaque: drawn without blending
    };
    Entry* entryFor(const BitmapData& bitmap);
    SDL_Texture* textureOf(const BitmapData& bitmap, Entry& e, bool smooth, bool white);
    SDL_Texture* upload(SDL_Texture* tex, const BitmapData& bitmap, bool smooth, bool white);
    void release(Entry& e);
    bool createRenderer(bool software);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
    int canvasW_, canvasH_;
    std::string driver_, glRenderer_;
    // GL blends premultiplied textures exactly; SDL's software renderer knows only straight alpha.
    bool premultiplied_ = false;
    int blendNormal_ = 0, blendAdd_ = 0, blendSubtract_ = 0;
    std::unordered_map<const BitmapData*, Entry> cache_;
    uint64_t uploads_ = 0;
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

}  // namespace rt
