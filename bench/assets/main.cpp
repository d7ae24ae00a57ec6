// What libraries cost: reading a skin-sized library (manifest, pictures, vector art), making a clip of
// twenty children, and rasterising a piece of vector art at a new scale.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "runtime/assets/Library.h"
#include "runtime/display/DrawTree.h"

using namespace rt;

namespace {

// Calls fn once untimed, so one-time setup stays out of the figure, then divides the time of the
// whole loop by runs. The result is a mean, and whatever fn changes outside itself carries over
// from call to call.
double microsPer(int runs, const std::function<void()>& fn) {
    fn();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / runs;
}

std::string tarOf(const std::map<std::string, std::string>& files) {
    std::string out;
    for (const auto& [name, data] : files) {
        char h[512] = {};
        // Cuts a name to 99 characters plus the closing zero, the width of the name field.
        std::snprintf(h, 100, "%s", name.c_str());
        std::snprintf(h + 100, 8, "%07o", 0644);
        // Tar numbers are octal text: 600 bytes becomes "00000001130", eleven digits and a zero
        // filling the twelve bytes.
        std::snprintf(h + 124, 12, "%011o", unsigned(data.size()));
        h[156] = '0';
        std::memcpy(h + 257, "ustar", 6);
        // The checksum counts its own field as eight spaces, so the field is blanked before the
        // sum is taken, and every other field must be written by then.
        std::memset(h + 148, ' ', 8);
        unsigned sum = 0;
        // Reading the bytes as unsigned keeps those above 127 from lowering the sum.
        for (unsigned char c : h) sum += c;
        // Six digits and a zero leave the eighth byte as the space set above.
        std::snprintf(h + 148, 8, "%06o", sum);
        out.append(h, 512);
        out += data;
        // The outer remainder keeps a full block from gaining an empty one: 600 bytes get 424 of
        // padding, 1024 bytes get none.
        out.append((512 - data.size() % 512) % 512, '\0');
    }
    // Two zero blocks mark the end of a tar archive.
    return out.append(1024, '\0');
}

const char* FISH = R"(<svg xmlns='http://www.w3.org/2000/svg' width='120' height='60'>
  <defs><linearGradient id='g' x1='0' x2='0' y1='0' y2='1'><stop offset='0' stop-color='#ffb040'/>
  <stop offset='1' stop-color='#e05010'/></linearGradient></defs>
  <path d='M10 30 C30 0 80 0 100 30 C80 60 30 60 10 30 Z' fill='url(#g)' stroke='#803000' stroke-width='2'/>
  <path d='M100 30 L120 10 L120 50 Z' fill='#e05010'/><circle cx='30' cy='25' r='5' fill='#fff'/>
  <circle cx='30' cy='25' r='2' fill='#000'/></svg>)";

}  // namespace

int main() {
    std::map<std::string, std::string> files;
    std::string symbols, children, place;
    BitmapData icon(64, 64, true, 0xFF3080C0);
    auto png = icon.encodePng();
    for (int i = 0; i < 100; ++i) {
        std::string n = std::to_string(i);
        files["art/fish" + n + ".svg"] = FISH;
        files["art/icon" + n + ".png"] = std::string(png.begin(), png.end());
        symbols += R"({"name":"Fish)" + n + R"(","type":"svg","file":"art/fish)" + n + R"(.svg"},)";
        symbols += R"({"name":"skillIcon)" + n + R"(","type":"bitmap","file":"art/icon)" + n + R"(.png"},)";
        if (i < 20) {
            children += std::string(i ? "," : "") + R"({"name":"f)" + n + R"(","symbol":"Fish)" + n + R"("})";
            // Entry i names child i of the list built beside it, so both strings must grow
            // together; x runs from 0 to 570.
            place += std::string(i ? "," : "") + R"({"child":)" + n + R"(,"x":)" + std::to_string(i * 30) + "}";
        }
    }
    // Each entry added in the loop ends with a comma, so the panel has to come last to close the
    // list properly.
    symbols += R"({"name":"Panel_mc","type":"clip","children":[)" + children + R"(],"frames":[{"place":[)" + place +
               "]}]}";
    files["library.json"] = R"({"format":1,"symbols":[)" + symbols + "]}";
    std::string archive = tarOf(files);

    LibraryPtr lib;
    // Each run replaces lib, so the library from the last run is the one measured below.
    double read = microsPer(5, [&] {
        std::string error;
        lib = Library::read("uiSkin", archive, error);
        if (!lib) std::fprintf(stderr, "%s\n", error.c_str());
    });
    if (!lib) return 1;
    auto panel = lib->find("Panel_mc");
    double make = microsPer(200, [&] { panel->make(); });
    auto fish = lib->find("Fish0");
    double scale = 1;
    double raster = microsPer(100, [&] {
        // No two calls share a scale, so a picture kept for an earlier scale can't answer: the
        // untimed call uses 1.01 and the last timed one 2.01.
        scale += 0.01;
        fish->svg->raster(scale);
    });

    std::printf("library_bytes: %zu\n", archive.size());
    std::printf("library_read_200_symbols_ms: %.2f\n", read / 1000);
    std::printf("clip_make_20_children_us: %.1f\n", make);
    std::printf("svg_raster_new_scale_us: %.1f\n", raster);
    return 0;
}
