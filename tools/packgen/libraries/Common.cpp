/*
 * Helpers that turn plain values and table rows into what the library makers need. textField and
 * artClip build settings and one-frame clips from their arguments alone, lookFromRow parses a row
 * of text into a fish's look, and addSounds writes to the library and reports bad rows in
 * pack.errors.
 */
#include "tools/packgen/libraries/Common.h"

namespace pack {

// Holds no position and no "type"; callers add the type and any wrapping keys to the returned
// object.
Json textField(const std::string& text, double size, double width, double height, const std::string& color,
               const std::string& align, bool bold) {
    return {{"text", text}, {"font", GAME_FONT}, {"size", size},   {"color", color},
            {"bold", bold}, {"align", align},    {"width", width}, {"height", height}};
}

Clip artClip(const std::string& art, double x, double y) {
    Clip c;
    c.child("art", art);
    Json p = {{"child", "art"}};
    // A zero offset is left out of the placement rather than written as 0.
    if (x != 0) p["x"] = x;
    if (y != 0) p["y"] = y;
    c.frame(Json::array({p}));
    return c;
}

}  // namespace pack

#include <cstdlib>

#include "tools/packgen/Pack.h"
#include "tools/packgen/Synth.h"
#include <sstream>

namespace pack {

void addSounds(Pack& pack, Library& lib) {
    for (auto& row : pack.ownTable("sounds")) {
        if (row["library"] != lib.path()) continue;
        // atof and atoi give 0 for text that is not a number, so an unreadable length fails the
        // length check below when leadMs is 0 or more. The seed comes from the name, so renaming a
        // sound can change how it comes out.
        Effect fx{row["recipe"], std::atof(row["seconds"].c_str()), std::atof(row["pitch"].c_str()),
                       std::atoi(row["leadMs"].c_str()), seedFor(row["name"])};
        if (!knownRecipe(fx.recipe)) {
            pack.errors.push_back("sounds.tsv: " + row["name"] + ": no recipe " + fx.recipe);
            continue;
        }
        // The game starts some sounds past their beginning: there must be sound after that point.
        if (fx.seconds * 1000 < fx.leadMs + 100) {
            // With leadMs 200 a sound of 0.25 s is refused, since 250 is less than 300, while one
            // of 0.4 s passes. The row is reported and skipped, and the remaining rows are still
            // made.
            pack.errors.push_back("sounds.tsv: " + row["name"] + " ends before the game starts it");
            continue;
        }
        lib.sound(row["name"], wavFile(synthesise(fx)));
    }
}

}  // namespace pack

namespace pack {

namespace {
// Reads hexadecimal digits, so "FF9F2E" gives 0xFF9F2E. A leading # stops the parse at once and
// gives 0.
uint32_t colour(const std::string& text) { return uint32_t(std::strtoul(text.c_str(), nullptr, 16)); }

}  // namespace

// The row is not const because operator[] adds an empty entry for a column that is absent, which
// then reads as 0 or as no features.
FishLook lookFromRow(std::map<std::string, std::string>& row) {
    FishLook k;
    k.body = colour(row["body"]);
    k.belly = colour(row["belly"]);
    k.fin = colour(row["fin"]);
    k.stripe = colour(row["stripe"]);
    k.stripes = std::atoi(row["stripes"].c_str());
    k.bodyHeight = std::atof(row["bodyHeight"].c_str());
    k.eyeSize = std::atof(row["eyeSize"].c_str());
    std::stringstream features(row["features"]);
    // Words must match exactly, so a space after a comma makes the word unknown, and unknown words
    // are ignored. Bow and cap share one field, as do crab and ray, so the later word wins:
    // "bow,cap" gives a cap.
    for (std::string f; std::getline(features, f, ',');) {
        if (f == "fierce") k.fierce = true;
        if (f == "spikes") k.spikes = true;
        if (f == "lure") k.lure = true;
        if (f == "horn") k.horn = true;
        if (f == "bow") k.extra = FishLook::Extra::Bow;
        if (f == "cap") k.extra = FishLook::Extra::Cap;
        if (f == "claws") k.claws = true;
        if (f == "arms") k.arms = true;
        if (f == "crab") k.shape = FishLook::Shape::Crab;
        if (f == "ray") k.shape = FishLook::Shape::Ray;
    }
    return k;
}


}  // namespace pack
