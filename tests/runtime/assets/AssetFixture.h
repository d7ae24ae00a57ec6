/*
 * Builds small asset files as byte strings and gives each test a clean place to load them from.
 * The free functions make archives, pictures, SVG and WAV data in memory; `AssetTest` writes them
 * below a scratch application folder. Its set-up and tear-down reset the process-wide stage,
 * symbols, deferred work and folders, so derived fixtures must call the base `SetUp` before they
 * write files. `loadAll` ties the rest together: it attaches a `Watch`, starts the load and runs
 * frames until an end is reported.
 */
#pragma once
// A fresh application folder, stage and symbol registry per test, and writers of small libraries.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "runtime/assets/Loader.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/device/Folders.h"
#include "runtime/display/Stage.h"
#include "runtime/gfx/BitmapData.h"
#include "support/ScratchDir.h"

namespace kpt {

using Files = std::map<std::string, std::string>;

// A ustar archive of the files, as a generator would write it.
inline std::string tarOf(const Files& files) {
    // Each file becomes a 512-byte header, its data and zero padding. Numbers are octal text: a
    // size of 1000 is written as 00000001750. Entries follow the map's sorted order.
    std::string out;
    for (const auto& [name, data] : files) {
        char h[512] = {};
        // At most 99 characters of a name fit here; a longer one is cut.
        std::snprintf(h, 100, "%s", name.c_str());
        std::snprintf(h + 100, 8, "%07o", 0644);
        std::snprintf(h + 108, 8, "%07o", 0);
        std::snprintf(h + 116, 8, "%07o", 0);
        std::snprintf(h + 124, 12, "%011o", unsigned(data.size()));
        std::snprintf(h + 136, 12, "%011o", 0);
        h[156] = '0';
        std::memcpy(h + 257, "ustar", 6);
        std::memcpy(h + 263, "00", 2);
        // The checksum is defined over the header with its own field filled with spaces, so this
        // must come after the other fields and before the sum.
        std::memset(h + 148, ' ', 8);
        unsigned sum = 0;
        for (unsigned char c : h) sum += c;
        std::snprintf(h + 148, 8, "%06o", sum);
        out.append(h, 512);
        out += data;
        // The outer remainder keeps full blocks unpadded: 600 bytes get 424 zeros, 512 bytes get
        // none.
        out.append((512 - data.size() % 512) % 512, '\0');
    }
    // Two zero blocks mark the end of a tar archive.
    out.append(1024, '\0');
    return out;
}

// A solid PNG or JPEG of w x h pixels.
inline std::string pictureOf(int w, int h, uint32_t argb, bool jpeg = false) {
    if (!jpeg) {
        rt::BitmapData b(w, h, true, argb);
        auto png = b.encodePng();
        return std::string(png.begin(), png.end());
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    std::string out;
    // The encoded JPEG has to fit into this 1 MiB buffer.
    std::vector<char> buf(1 << 20);
    SDL_RWops* mem = SDL_RWFromMem(buf.data(), int(buf.size()));
    IMG_SaveJPG_RW(s, mem, 0, 95);
    // The write position is the length of the JPEG. The save call was told not to close the
    // stream, so it can still be asked here and is closed below.
    out.assign(buf.data(), size_t(SDL_RWtell(mem)));
    SDL_RWclose(mem);
    SDL_FreeSurface(s);
    return out;
}

// A filled rectangle as SVG art.
inline std::string svgRect(int w, int h, const char* fill) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "'><rect width='" + std::to_string(w) + "' height='" + std::to_string(h) + "' fill='" + fill + "'/></svg>";
}

// A short silent 16-bit mono WAV.
inline std::string wavOf(int samples) {
    // Appends the low `n` bytes of `v`, lowest first, as WAV wants: 22050 in four bytes is 22 56
    // 00 00 in hex.
    auto le = [](std::string& s, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
    };
    std::string w = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus two bytes a sample.
    le(w, 36 + samples * 2, 4);
    w += "WAVEfmt ";
    le(w, 16, 4), le(w, 1, 2), le(w, 1, 2), le(w, 22050, 4), le(w, 44100, 4), le(w, 2, 2), le(w, 16, 2);
    w += "data";
    le(w, samples * 2, 4);
    w.append(size_t(samples) * 2, '\0');
    return w;
}

struct AssetTest : testing::Test {
    std::filesystem::path root, app;
    void SetUp() override {
        root = scratchDir("kp-assets");
        app = root / "app";
        std::filesystem::create_directories(app);
        rt::Folders::setAppDir(app);
        rt::Later::resetForTests();
        rt::Symbols::resetForTests();
        rt::Stage::reset();
    }
    void TearDown() override {
        rt::Stage::reset();
        rt::Symbols::resetForTests();
        rt::Later::resetForTests();
        rt::Folders::resetForTests();
        std::error_code ec;
        // The form with an error code does not throw, so a failed removal cannot end the test run.
        std::filesystem::remove_all(root, ec);
    }
    void put(const std::string& path, const std::string& bytes) {
        auto p = app / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void putLibrary(const std::string& path, const std::string& manifest, Files files = {}) {
        // The manifest replaces a `library.json` already among the files; the map is a copy, so
        // the caller's stays as it was.
        files["library.json"] = manifest;
        put(path, tarOf(files));
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) rt::FrameHooks::runFrame();
    }

    // Records what a loader reports, in order. The listeners share the record, so a copy sees it too.
    struct Watch {
        std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
        // Bound to `*log`, so `log` must be declared first.
        std::vector<std::string>& events = *log;  // "progress L/T", "complete", "ioError TEXT", "cancel"
        Watch() = default;
        Watch(const Watch& o) : log(o.log), events(*log) {}
        bool done() const {
            return !events.empty() && (events.back() == "complete" || events.back().rfind("ioError", 0) == 0);
        }
        void attach(rt::Loader& l) {
            auto& info = *l.contentLoaderInfo();
            // The listeners hold the shared record themselves, so it stays valid even after the
            // `Watch` is gone.
            auto out = log;
            info.addEventListener(rt::LoadEvent::PROGRESS, nullptr, out.get(), [out](rt::Event& e) {
                auto& p = static_cast<rt::LoadEvent&>(e);
                out->push_back("progress " + std::to_string(p.bytesLoaded) + "/" + std::to_string(p.bytesTotal));
            });
            info.addEventListener(rt::Event::COMPLETE, nullptr, out.get(), [out](rt::Event&) { out->push_back("complete"); });
            info.addEventListener(rt::LoadEvent::IO_ERROR, nullptr, out.get(), [out](rt::Event& e) {
                out->push_back("ioError " + static_cast<rt::LoadEvent&>(e).text);
            });
            l.addEventListener(rt::Event::CANCEL, nullptr, out.get(), [out](rt::Event&) { out->push_back("cancel"); });
        }
    };

    // Loads to the end (or 20 frames); returns what was reported.
    Watch loadAll(const std::shared_ptr<rt::Loader>& l, const std::string& path,
                  rt::SymbolSpace space = rt::SymbolSpace::Own) {
        Watch w;
        // Listening starts before the load, so an event sent from within `load` is recorded too.
        w.attach(*l);
        l->load(path, space);
        // The limit keeps a load that never ends from hanging the test; callers see that through
        // `done()`.
        for (int i = 0; i < 20 && !w.done(); ++i) frames(1);
        return w;
    }
};

}  // namespace kpt
