#pragma once
// SVG art drawn by librsvg into pixels: for the pictures of the pack (PNG, JPEG through SDL_image),
// which the game shows without drawing vector art.
#include <string>
#include <vector>

namespace pack {

// Premultiplied ARGB32 pixels of the document drawn at w x h (stretched to fit). Empty on a fault.
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> argb;  // stride width * 4
};
Pixels rasterise(const std::string& svg, int w, int h, std::string& error);

// The pixels as PNG or JPEG file bytes.
std::vector<unsigned char> encodePng(const Pixels& p);
std::vector<unsigned char> encodeJpeg(const Pixels& p, int quality);

}  // namespace pack
