#pragma once
// What the library makers share: the game's font and text-field settings, and clips made of art.
#include <map>
#include <string>

#include "tools/packgen/FishArt.h"

#include "tools/packgen/Library.h"

namespace pack {

inline const char* const GAME_FONT = "WenQuanYi Micro Hei";

// A text field's settings: white bold centred text by default.
Json textField(const std::string& text, double size, double width, double height, const std::string& color = "#FFFFFF",
               const std::string& align = "center", bool bold = true);

// A clip of one frame showing one art symbol at (x, y).
Clip artClip(const std::string& art, double x = 0, double y = 0);

}  // namespace pack

namespace pack {
struct Pack;
// A fish's look from its row of looks.tsv.
FishLook lookFromRow(std::map<std::string, std::string>& row);
// The sounds that sounds.tsv lists for this library, synthesised.
void addSounds(Pack& pack, Library& lib);
}  // namespace pack
