#include "tools/packgen/libraries/Common.h"

namespace pack {

Json textField(const std::string& text, double size, double width, double height, const std::string& color,
               const std::string& align, bool bold) {
    return {{"text", text}, {"font", GAME_FONT}, {"size", size},   {"color", color},
            {"bold", bold}, {"align", align},    {"width", width}, {"height", height}};
}

Clip artClip(const std::string& art, double x, double y) {
    Clip c;
    c.child("art", art);
    Json p = {{"child", "art"}};
    if (x != 0) p["x"] = x;
    if (y != 0) p["y"] = y;
    c.frame(Json::array({p}));
    return c;
}

}  // namespace pack

#include <cstdlib>

#include "tools/packgen/Pack.h"
#include "tools/packgen/Synth.h"

namespace pack {

void addSounds(Pack& pack, Library& lib) {
    for (auto& row : pack.ownTable("sounds")) {
        if (row["library"] != lib.path()) continue;
        SoundSpec spec{row["recipe"], std::atof(row["seconds"].c_str()), std::atof(row["pitch"].c_str()),
                       std::atoi(row["leadMs"].c_str()), seedFor(row["name"])};
        if (!knownRecipe(spec.recipe)) {
            pack.errors.push_back("sounds.tsv: " + row["name"] + ": no recipe " + spec.recipe);
            continue;
        }
        // The game starts some sounds past their beginning: there must be sound after that point.
        if (spec.seconds * 1000 < spec.leadMs + 100) {
            pack.errors.push_back("sounds.tsv: " + row["name"] + " ends before the game starts it");
            continue;
        }
        lib.sound(row["name"], wavFile(synthesise(spec)));
    }
}

}  // namespace pack
