/*
 * Draws textured quads into a canvas texture through SDL's renderer and copies that canvas to the
 * window. Construction picks a driver and settles the blend modes, and uploads and draws then both
 * follow premultiplied_, so pixels, vertex colours and blending agree. A frame is beginFrame, the
 * draws, then endFrame: beginFrame makes the canvas the render target and endFrame hands the
 * target back to the window. A drawn item finds its bitmap's Entry in cache_, uploads if the
 * version moved, then issues a base pass and, where its colour transform asks, passes for
 * brightening and for positive and negative offsets.
 */
#include "runtime/gfx/GLRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#endif

namespace rt {
namespace {

// A zero determinant means the quad collapses to a line or a point (a scale of 0, say), so there
// is nothing to draw. A NaN or infinity in a, b, c or d makes the determinant non-finite, so those
// fields need no test of their own.
bool invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && det != 0 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Largest side, in target pixels, aimed at for a grid cell when draw cuts up a quad.
constexpr double SOFTWARE_TILE = 128;

// Clamps before scaling, so values outside 0..1 cannot wrap in the byte: 1.7 gives 255, -0.2 gives
// 0, and 0.5 gives 127.5, rounded to 128.
Uint8 unit(double v) { return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_Rect pixelRect(const Rectangle& c) {
    int l = int(std::lround(c.x)), t = int(std::lround(c.y));
    return {l, t, int(std::lround(c.right())) - l, int(std::lround(c.bottom())) - t};
}

// The index depends on which drivers this SDL was built with, so it is looked up by name. -1 means
// not found; given to SDL_CreateRenderer, -1 lets SDL choose the first driver that fits the flags.
int driverIndex(const char* name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// SDL unloads the GL driver libraries when it quits; what they keep for the life of the process would then
// be reported as leaks from unnamed frames that no suppression can match. Sanitized builds keep them loaded.
void pinDriverLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> names;
    // The walk only gathers names; dlopen waits until it is over, so the loader's list is not
    // touched while it is being iterated. Returning 0 keeps the walk going.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            std::string n = info->dlpi_name ? info->dlpi_name : "";
            for (const char* part : {"dri", "gallium", "EGL", "GL", "LLVM", "glapi", "drm", "gbm"})
                if (n.find(part) != std::string::npos) {
                    static_cast<std::vector<std::string>*>(out)->push_back(n);
                    break;
                }
            return 0;
        },
        &names);
    // RTLD_NOLOAD loads nothing new, it only reaches libraries already in the process, and
    // RTLD_NODELETE then sticks to them, so the returned handles need not be kept.
    for (const std::string& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// SDL documents SUBTRACT as dst - src, but some of its GL back ends give src - dst. One pixel tells.
bool subtractIsReversed(SDL_Renderer* r) {
    // Clears a 1x1 target to 0xC0, subtracts a 0x40 texel from it and reads the result back. If
    // either texture cannot be made the answer is false, the documented order. The render target
    // is left on the window.
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    SDL_Texture* src = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    bool reversed = false;
    if (target && src) {
        const Uint32 grey = 0xFF404040;
        SDL_UpdateTexture(src, nullptr, &grey, 4);
        SDL_SetTextureBlendMode(src, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                                                SDL_BLENDOPERATION_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                                                SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_SUBTRACT));
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 0xC0, 0xC0, 0xC0, 0xFF);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, src, nullptr, nullptr);
        Uint32 px = 0;
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        SDL_SetRenderTarget(r, nullptr);
        reversed = (px & 0xFF) < 0x40;  // 0x40 - 0xC0 clamps to 0; dst - src would leave 0x80
    }
    if (src) SDL_DestroyTexture(src);
    if (target) SDL_DestroyTexture(target);
    return reversed;
}

// A texture takes its filter from a hint when it is made and keeps it; the hint is put back after.
SDL_Texture* makeTexture(SDL_Renderer* r, int access, int w, int h, bool smooth) {
    const char* was = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    // Copied because setting the hint may free the string SDL returned. A hint that was unset goes
    // back to null, not to an empty string.
    std::string before = was ? was : "";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smooth ? "linear" : "nearest");
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, was ? before.c_str() : nullptr);
    return t;
}

// Looks at the alpha byte of each pixel, stopping at the first that is not 255. Rows are stepped
// by stride, which need not equal width * 4.
bool allOpaque(const BitmapData& b) {
    const uint8_t* d = b.data();
    for (int y = 0; y < b.height(); ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(d + y * b.stride());
        for (int x = 0; x < b.width(); ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

GLRenderer::GLRenderer(SDL_Window* window, int canvasWidth, int canvasHeight, bool preferSoftware)
    : window_(window), canvasW_(canvasWidth), canvasH_(canvasHeight) {
    if (!window_) return;
    // A failed createRenderer leaves renderer_ null, so the software attempt starts afresh. If
    // that fails too, ok() stays false and the drawing calls return early.
    if (preferSoftware || !createRenderer(false)) createRenderer(true);
}

// Textures go before the renderer, because SDL_DestroyRenderer frees the textures it still has and
// their pointers would then dangle. The window is not destroyed here.
GLRenderer::~GLRenderer() {
    for (auto& [_, e] : cache_) release(e);
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Makes the renderer, then the canvas, then chooses blend modes by probing; the probes need both
// of the former. Returns true only with a renderer and a canvas in place.
bool GLRenderer::createRenderer(bool software) {
    const char* wanted[] = {"opengl", "opengles2"};
    if (!software) {
        for (const char* name : wanted) {
            int index = driverIndex(name);
            if (index < 0) continue;
            renderer_ = SDL_CreateRenderer(window_, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (renderer_) break;
            traceAll("GLRenderer: no", name, "renderer:", SDL_GetError());
        }
    } else {
        renderer_ = SDL_CreateRenderer(window_, driverIndex("software"), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) traceAll("GLRenderer: no software renderer:", SDL_GetError());
    }
    if (!renderer_) return false;

    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    // Must be set before isGL(), which reads driver_.
    driver_ = info.name;
    if (isGL()) {
        pinDriverLibraries();
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned GL_RENDERER_NAME = 0x1F01;
        if (const unsigned char* s = getString ? getString(GL_RENDERER_NAME) : nullptr)
            glRenderer_ = reinterpret_cast<const char*>(s);
    }

    canvas_ = makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, canvasW_, canvasH_, true);
    if (!canvas_) {
        traceAll("GLRenderer: no canvas on", driver_, ":", SDL_GetError());
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    // With blending off, endFrame's copy replaces the window's pixels whatever alpha the canvas
    // holds.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    // A canvas read before any frame is drawn reads black, not whatever the GPU memory held.
    beginFrame();
    SDL_SetRenderTarget(renderer_, nullptr);

    // Offsets touch colour only; SDL's GL renderer wants one operation for colour and alpha.
    auto compose = [](SDL_BlendOperation op) {
        // The alpha factors are zero for the source and one for the destination, so these passes
        // leave the canvas alpha as it was.
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, op, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_ONE, op);
    };
    // Source colour is taken whole because its alpha is already multiplied in: result = src + dst
    // * (1 - src alpha).
    blendNormal_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    blendAdd_ = compose(SDL_BLENDOPERATION_ADD);
    // The canvas texture serves as the probe: a renderer that refuses custom modes gets straight alpha.
    premultiplied_ = SDL_SetTextureBlendMode(canvas_, SDL_BlendMode(blendNormal_)) == 0;
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    if (premultiplied_) {
        // Whichever operation is picked, the effect wanted is dst - src, so draw can darken
        // without knowing the driver.
        blendSubtract_ = subtractIsReversed(renderer_) ? compose(SDL_BLENDOPERATION_REV_SUBTRACT)
                                                       : compose(SDL_BLENDOPERATION_SUBTRACT);
    } else {
        blendNormal_ = SDL_BLENDMODE_BLEND;
        blendAdd_ = SDL_BLENDMODE_ADD;
        // 0 stands for "no subtraction"; offsetPass in draw skips a pass whose mode is 0.
        blendSubtract_ = 0;
    }
    return true;
}

void GLRenderer::beginFrame(uint32_t rgb) {
    if (!ok()) return;
    SDL_SetRenderTarget(renderer_, canvas_);
    // Comes after the target switch so that it applies to the canvas, and clipped_ is set to match
    // what SDL now holds.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
    SDL_RenderClear(renderer_);
}

// The clip is carried from item to item, so neighbours sharing one cost a single SDL call. It is
// lifted at the end so it cannot reach later drawing.
void GLRenderer::draw(const DrawList& list) {
    for (const DrawItem& item : list) draw(item);
    if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
}

// Works through rejection, clip, texture, mesh and colour passes in that order. The same vertices
// serve the passes; only their colour, the texture and its blend mode change between them.
void GLRenderer::draw(const DrawItem& item) {
    if (!ok() || !item.bitmap || item.bitmap->disposed() || !invertible(item.transform)) return;
    const BitmapData& bmp = *item.bitmap;
    // The transform starts from the bitmap's own pixels, so trimming the source to the bitmap cuts
    // the picture without moving it.
    Rectangle src = item.source.intersection(bmp.rect());
    if (src.isEmpty()) return;
    const ColorTransform& ct = item.color;
    double alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    if (alpha <= 0 && ct.alphaOffset <= 0) return;

    // clip_ is meaningful only while clipped_ is true; together they mirror SDL's state so an
    // unchanged rectangle is not set again. A clip that rounds to no width or height hides the
    // item.
    if (item.clip) {
        SDL_Rect r = pixelRect(*item.clip);
        if (r.w <= 0 || r.h <= 0) return;
        if (!clipped_ || !SDL_RectEquals(&r, &clip_)) SDL_RenderSetClipRect(renderer_, &r);
        clipped_ = true;
        clip_ = r;
    } else if (clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipped_ = false;
    }

    Entry* e = entryFor(bmp);
    SDL_Texture* tex = e ? textureOf(bmp, *e, item.smoothing, false) : nullptr;
    if (!tex) return;

    // One quad on GL. SDL's software triangles go wrong when large (it reads outside the texture), so
    // there the quad is cut into a grid of small ones.
    int nx = 1, ny = 1;
    if (!premultiplied_) {
        // The cell count comes from the size on the target, not in the bitmap: a box 300 wide
        // gives ceil(300 / 128) = 3 columns. At least 1 and at most 64 are used per axis.
        Rectangle box = item.transform.transformRect(src);
        nx = std::clamp(int(std::ceil(box.width / SOFTWARE_TILE)), 1, 64);
        ny = std::clamp(int(std::ceil(box.height / SOFTWARE_TILE)), 1, 64);
    }
    const double W = bmp.width(), H = bmp.height();
    // verts_ and indices_ are members so their storage is reused from one item to the next.
    verts_.resize(size_t(nx + 1) * (ny + 1));
    indices_.clear();
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            Point c{src.x + src.width * i / nx, src.y + src.height * j / ny};
            Point p = item.transform.apply(c);
            SDL_Vertex& v = verts_[size_t(j) * (nx + 1) + i];
            v.position = {float(p.x), float(p.y)};
            // Texture coordinates are fractions of the whole bitmap, not of the source: pixel 32
            // of a bitmap 128 wide is 0.25.
            v.tex_coord = {float(c.x / W), float(c.y / H)};
            if (i < nx && j < ny) {
                // Corners of the cell: a and b on this row, d and e2 below them. With nx = 2, cell
                // i = 1, j = 0 gives 1, 2, 4, 5 and the triangles 1-2-4 and 2-5-4.
                int a = j * (nx + 1) + i, b = a + 1, d = a + nx + 1, e2 = d + 1;
                indices_.insert(indices_.end(), {a, b, d, b, e2, d});
            }
        }
    auto setColour = [&](Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        for (auto& vx : verts_) vx.color = {r, g, b, a};
    };
    auto geometry = [&](SDL_Texture* t) {
        SDL_RenderGeometry(renderer_, t, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
    };
    // Premultiplied colour has to carry the alpha itself; in straight mode the blend applies it,
    // so k is 1. Red multiplier 0.5 at alpha 0.5 gives a vertex red of 64 when premultiplied, 128
    // when straight.
    double k = premultiplied_ ? alpha : 1;
    auto upTo1 = [](double m) { return std::min(m, 1.0); };
    setColour(unit(upTo1(ct.redMultiplier) * k), unit(upTo1(ct.greenMultiplier) * k), unit(upTo1(ct.blueMultiplier) * k),
              unit(alpha));
    // An opaque bitmap drawn opaque replaces what is under it: no blending, which saves the most on the
    // largest pictures (backgrounds).
    bool replace = e->opaque && unit(alpha) == 255;
    if (replace) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    geometry(tex);
    // The texture is cached and gets its normal mode only when created, so each pass that changes
    // the mode must put it back.
    if (replace) SDL_SetTextureBlendMode(tex, SDL_BlendMode(blendNormal_));

    // Multipliers above 1 (brightening): the bitmap once more, added, for the part above 1.
    double over[3] = {ct.redMultiplier - 1, ct.greenMultiplier - 1, ct.blueMultiplier - 1};
    if (over[0] > 0 || over[1] > 0 || over[2] > 0) {
        SDL_SetTextureBlendMode(tex, SDL_BlendMode(blendAdd_));
        setColour(unit(over[0] * k), unit(over[1] * k), unit(over[2] * k), unit(alpha));
        geometry(tex);
        SDL_SetTextureBlendMode(tex, SDL_BlendMode(blendNormal_));
    }

    if (!ct.hasOffsets()) return;
    SDL_Texture* sil = textureOf(bmp, *e, item.smoothing, true);
    if (!sil) return;
    double ka = premultiplied_ ? alpha : 1;
    auto offsetPass = [&](double r, double g, double b, int blend) {
        if (!(r > 0 || g > 0 || b > 0) || !blend) return;
        SDL_SetTextureBlendMode(sil, SDL_BlendMode(blend));
        setColour(unit(r / 255 * ka), unit(g / 255 * ka), unit(b / 255 * ka), unit(alpha));
        geometry(sil);
    };
    // Offsets of mixed sign use both passes: red +51 and blue -51 add red 51, then subtract blue
    // 51, since unit() zeroes the wrong-signed channel in each.
    offsetPass(ct.redOffset, ct.greenOffset, ct.blueOffset, blendAdd_);
    offsetPass(-ct.redOffset, -ct.greenOffset, -ct.blueOffset, blendSubtract_);
}

void GLRenderer::endFrame(bool present) {
    if (!ok()) return;
    // The target must leave the canvas before the canvas can be copied from. With present false
    // the copy and the sweep still happen, only the showing is left out.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The canvas covers the whole output (both axes stretched), so nothing needs clearing under it.
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    if (present) SDL_RenderPresent(renderer_);
    sweep();
}

std::shared_ptr<BitmapData> GLRenderer::readCanvas() {
    if (!ok()) return nullptr;
    auto out = std::make_shared<BitmapData>(canvasW_, canvasH_, false, 0xFF000000);
    // Remembered and restored so a read in the middle of a frame does not send later draws to the
    // wrong target.
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->data(), out->stride()) != 0)
        traceAll("GLRenderer: cannot read the canvas:", SDL_GetError());
    SDL_SetRenderTarget(renderer_, was);
    uint8_t* d = out->data();
    for (int y = 0; y < canvasH_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(d + y * out->stride());
        // Alpha is forced to 255, so the result is opaque whatever the renderer returned. After a
        // failed read the bitmap is still handed back.
        for (int x = 0; x < canvasW_; ++x) row[x] |= 0xFF000000;
    }
    // The pixels were written straight through data(), so the bitmap has to be told that they
    // changed.
    out->markChanged();
    return out;
}

// Each axis scales by itself, matching the stretch in endFrame: in a 2048x768 window with a
// 1024x768 canvas, (100, 100) becomes (50, 100). Without a window or a size the position comes
// back unchanged.
Point GLRenderer::windowToCanvas(double x, double y) const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return {x, y};
    return {x * canvasW_ / w, y * canvasH_ / h};
}

// Gives the smoothed colour texture, uploading it if needed. The cache keeps ownership, so the
// pointer lasts only until the entry is released or the texture is remade at another size.
SDL_Texture* GLRenderer::textureFor(const BitmapData& bitmap) {
    Entry* e = entryFor(bitmap);
    return e ? textureOf(bitmap, *e, true, false) : nullptr;
}

// Entries are keyed by address, which can be reused, so owner decides whether an entry still
// belongs to this bitmap. The returned pointer survives later insertions, as unordered_map does
// not move its elements, but not an erase.
GLRenderer::Entry* GLRenderer::entryFor(const BitmapData& bmp) {
    if (bmp.disposed() || bmp.width() == 0 || bmp.height() == 0) return nullptr;
    auto it = cache_.find(&bmp);
    if (it != cache_.end() && !it->second.owner.alive()) {
        // Another bitmap now lives where a dead one did.
        release(it->second);
        // Entry does not destroy its textures itself, so release has to come before any erase.
        cache_.erase(it);
        it = cache_.end();
    }
    if (it == cache_.end()) it = cache_.emplace(&bmp, Entry{ObjectRef(&bmp)}).first;
    return &it->second;
}

SDL_Texture* GLRenderer::textureOf(const BitmapData& bmp, Entry& e, bool smooth, bool white) {
    // References into the entry, so the new texture and version land in the slot for this filter
    // and kind; the other slots refresh when they are next asked for.
    SDL_Texture*& tex = white ? e.silhouette[smooth] : e.texture[smooth];
    uint64_t& version = white ? e.silhouetteVersion[smooth] : e.version[smooth];
    // A failed upload is not retried until the bitmap changes, so a bitmap too big for the GPU is
    // reported once, not every frame.
    if (version == bmp.version()) return tex;
    tex = upload(tex, bmp, smooth, white);
    version = bmp.version();
    if (!white) e.opaque = allOpaque(bmp);
    return tex;
}

// Uploads the pixels (into tex when its size still fits): premultiplied as they are for GL, straight for
// the software renderer; the silhouette keeps only the alpha, in white.
SDL_Texture* GLRenderer::upload(SDL_Texture* tex, const BitmapData& bmp, bool smooth, bool white) {
    const int w = bmp.width(), h = bmp.height();
    if (tex) {
        int tw = 0, th = 0;
        // SDL textures cannot be resized, so a bitmap whose size changed needs a new one.
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        if (tw != w || th != h) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
    }
    if (!tex) {
        tex = makeTexture(renderer_, SDL_TEXTUREACCESS_STATIC, w, h, smooth);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BlendMode(white ? blendAdd_ : blendNormal_));
    }
    if (!tex) {
        traceAll("GLRenderer: cannot make a", w, "x", h, "texture:", SDL_GetError());
        return nullptr;
    }
    ++uploads_;
    if (premultiplied_ && !white) {
        SDL_UpdateTexture(tex, nullptr, bmp.data(), bmp.stride());
        return tex;
    }
    // These pixels need converting, so they go through a temporary packed buffer, which is why the
    // pitch below is w * 4 and not the bitmap's stride.
    std::vector<uint32_t> px(size_t(w) * h);
    const uint8_t* d = bmp.data();
    for (int y = 0; y < h; ++y) {
        auto* in = reinterpret_cast<const uint32_t*>(d + y * bmp.stride());
        uint32_t* out = &px[size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            uint32_t a = in[x] >> 24;
            // For alpha 0x80, premultiplied white is 0x80808080 and straight white is 0x80FFFFFF.
            if (white) out[x] = premultiplied_ ? a * 0x01010101u : (a << 24) | 0xFFFFFF;
            else out[x] = unpremultiply(in[x]);
        }
    }
    SDL_UpdateTexture(tex, nullptr, px.data(), w * 4);
    return tex;
}

// Nulls each slot as it destroys, so releasing an entry twice does no harm.
void GLRenderer::release(Entry& e) {
    for (SDL_Texture*& t : e.texture)
        if (t) SDL_DestroyTexture(std::exchange(t, nullptr));
    for (SDL_Texture*& t : e.silhouette)
        if (t) SDL_DestroyTexture(std::exchange(t, nullptr));
}

void GLRenderer::deviceReset() {
    if (!renderer_) return;
    for (auto& [_, e] : cache_) release(e);
    // Dropping the entries also drops their recorded versions, so the next draw of a bitmap
    // uploads it again.
    cache_.clear();
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, canvasW_, canvasH_, true);
    if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    else traceAll("GLRenderer: no canvas after a reset:", SDL_GetError());
}

void GLRenderer::sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        const Object* o = it->second.owner.get();
        // Goes through owner rather than the map key, since the key may point at a bitmap that no
        // longer exists; the null test must come first.
        if (!o || static_cast<const BitmapData*>(o)->disposed()) {
            release(it->second);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rt
