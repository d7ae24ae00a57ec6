/*
 * Draws artwork as SVG text and files it in a pack: a sea bed, a wave loop and a bubble loop for a
 * shared library, then two still pictures and five short movies on a 440 x 185 window. Stills go
 * through rasterise to JPEG, and a failure there is noted in pack.errors. Loops and movies hand
 * their library one SVG per drawn frame. For a movie, makePassPictures first registers the fish
 * and item clips in the library of that movie's path, then movie() adds the backdrop, places the
 * actors frame by frame and sets the root.
 */
#include "tools/packgen/libraries/HomeSceneArt.h"

#include <cmath>

#include "tools/packgen/FishArt.h"
#include "tools/packgen/Raster.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

// The inside of a whole document, to nest it in another.
std::string bodyOf(const std::string& svg) {
    // Skips to the end of the opening svg tag, whatever its attributes, so an XML header before it
    // is dropped too. The input must hold a complete svg element, as neither search is checked for
    // failure.
    size_t open = svg.find('>', svg.find("<svg")) + 1;
    return svg.substr(open, svg.rfind("</svg>") - open);
}

// A fish drawn into a group at (x, y), w x h, its ids prefixed so that copies keep their gradients.
std::string fishAt(const FishLook& look, const FishPose& pose, double x, double y, double w, double h, const std::string& id,
                   bool faceRight = false) {
    // The fish is drawn at its own origin. Only the group's transform below moves it, so the pose
    // and the look never depend on x and y.
    std::string svg = fishSvg(look, pose, w, h);
    // Each search resumes after the quote just handled, so an id is prefixed once and the loop
    // ends. With the prefix p, id="a" becomes id="pa", and the next loop turns url(#a) into
    // url(#pa); both must change together or the fills lose their gradients.
    for (size_t at = svg.find("id=\""); at != std::string::npos; at = svg.find("id=\"", at + 4)) svg.insert(at + 4, id);
    for (size_t at = svg.find("url(#"); at != std::string::npos; at = svg.find("url(#", at + 5)) svg.insert(at + 5, id);
    // Mirroring maps local 0 to x + w and local w to x, so the turned fish still fills the same
    // box. Without the added w it would land to the left of x.
    std::string t = faceRight ? "translate(" + num(x + w) + "," + num(y) + ") scale(-1,1)" : "translate(" + num(x) + "," + num(y) + ")";
    return "<g transform=\"" + t + "\">" + bodyOf(svg) + "</g>";
}

// Takes the generated sea apart into its defs and its drawing, adds the things on the sand, and
// wraps both again as one document. The sea must contain a defs block, because the cuts rely on
// finding both of its tags.
std::string seaFloor(double W, double H) {
    std::string sea = seaSvg(W, H, 7331);
    // 6 is the length of the opening defs tag. The line that trims b skips 7 for the closing tag,
    // so the definitions are not written twice.
    std::string defs = sea.substr(sea.find("<defs>") + 6, sea.find("</defs>") - sea.find("<defs>") - 6);
    std::string b = bodyOf(sea);
    b = b.substr(b.find("</defs>") + 7);
    // Shells, pebbles and a coral fan on the sand.
    uint32_t seed = 99;
    // A small generator of its own with a fixed seed, so each build scatters the pebbles alike.
    // The top 24 bits divided by 2^24 give a fraction from 0 up to but not including 1, so hi
    // itself is not reached. The unsigned product wraps by design.
    auto rnd = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((seed >> 8) / 16777216.0);
    };
    for (int i = 0; i < 26; ++i) {
        // The three draws happen in this order, x then y then r; swapping them or adding one
        // changes the whole layout after it. At H 768 the pebbles' centres lie between about 691
        // and 760.
        double x = rnd(0, W), y = H * rnd(0.9, 0.99), r = rnd(4, 11);
        b += "<ellipse cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" rx=\"" + num(r * 1.4) + "\" ry=\"" + num(r) +
             "\" fill=\"" + (i % 3 ? "#c9a46a" : "#8d6e45") + "\" opacity=\"0.8\"/>\n";
    }
    // Three fans at 18, 50 and 82 percent of the width, the middle one pink. Each has seven
    // branches from one foot: the middle branch rises 110 and the outer ones, k = 3 or -3, rise
    // 92, which rounds off the top.
    for (int c = 0; c < 3; ++c) {
        double x = W * (0.18 + 0.32 * c), y = H * 0.94;
        for (int k = -3; k <= 3; ++k)
            b += "<path d=\"M" + num(x) + "," + num(y) + " Q" + num(x + k * 18) + "," + num(y - 60) + " " + num(x + k * 30) + "," +
                 num(y - 110 - std::abs(k) * -6) + "\" fill=\"none\" stroke=\"" + (c == 1 ? "#ff7a8a" : "#ff9f4a") +
                 "\" stroke-width=\"7\" stroke-linecap=\"round\"/>\n";
    }
    b += "<path d=\"M" + num(W * 0.78) + "," + num(H * 0.97) + " q40,-30 80,0 q-40,12 -80,0 Z\" fill=\"#f6d6e6\" stroke=\"#b07090\" "
         "stroke-width=\"2\"/>\n";
    return svgDocument(W, H, defs, b);
}

// The light band at the top of the water: a few crests that slide by one crest over the loop.
std::string waveFrame(double w, double h, int f, int frames) {
    const double crest = 120;
    // Frame 8 of 16 is shifted by -60, half a crest. A frame 16 would be shifted by a whole crest
    // and look like frame 0, so it is not drawn and the band loops without a jump.
    double shift = -crest * f / frames;
    std::string d = "M" + num(shift - crest) + ",0";
    // Starts a full crest left of the shift and runs past the right edge. The first half crest
    // begins at y 0 and is misshapen, but it ends at -60 or further left, out of view. T mirrors
    // the control point, so the lower edge swings around 0.55 h.
    for (double x = shift - crest; x < w + crest; x += crest) d += " Q" + num(x + crest / 4) + "," + num(h * 0.75) + " " + num(x + crest / 2) + "," + num(h * 0.55) + " T" + num(x + crest) + "," + num(h * 0.55);
    d += " V0 Z";
    std::string defs = "<linearGradient id=\"wv\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.55\"/>"
                       "<stop offset=\"1\" stop-color=\"#bff4ff\" stop-opacity=\"0.15\"/></linearGradient>";
    std::string b = "<path d=\"" + d + "\" fill=\"url(#wv)\"/>\n";
    std::string line = "M" + num(-shift * 0.5 - crest) + "," + num(h * 0.8);
    for (double x = -shift * 0.5 - crest; x < w + crest; x += crest) line += " q" + num(crest / 4) + ",10 " + num(crest / 2) + ",0 t" + num(crest / 2) + ",0";
    b += "<path d=\"" + line + "\" fill=\"none\" stroke=\"#e8fcff\" stroke-opacity=\"0.35\" stroke-width=\"3\"/>\n";
    return svgDocument(w, h, defs, b);
}

// One step of a wobbling bubble in an s x s square. The two radii always add up to s - 8, so it
// grows wider exactly as it grows flatter: with s 100 and 12 frames, frame 3 is 49 by 43 and frame
// 9 is 43 by 49. A whole sine turn fits the loop, so the last frame leads back to the first.
std::string bubbleFrame(double s, int f, int frames) {
    double wob = std::sin(f * 2 * M_PI / frames);
    double rx = s / 2 - 4 + 3 * wob, ry = s / 2 - 4 - 3 * wob;
    std::string defs = "<radialGradient id=\"bl\" cx=\"0.35\" cy=\"0.3\" r=\"0.75\"><stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.9\"/>"
                       "<stop offset=\"0.45\" stop-color=\"#bdf1ff\" stop-opacity=\"0.25\"/><stop offset=\"1\" stop-color=\"#7fdcff\" stop-opacity=\"0.55\"/></radialGradient>";
    std::string b = "<ellipse cx=\"" + num(s / 2) + "\" cy=\"" + num(s / 2) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) +
                    "\" fill=\"url(#bl)\" stroke=\"#ffffff\" stroke-opacity=\"0.8\" stroke-width=\"3\"/>\n";
    b += "<ellipse cx=\"" + num(s * 0.36) + "\" cy=\"" + num(s * 0.3) + "\" rx=\"" + num(s * 0.12) + "\" ry=\"" + num(s * 0.07) +
         "\" fill=\"#ffffff\" opacity=\"0.85\" transform=\"rotate(-30 " + num(s * 0.36) + " " + num(s * 0.3) + ")\"/>\n";
    return svgDocument(s, s, defs, b);
}

// A looping clip of numbered art frames, each drawn at (x, y).
void loopClip(Library& lib, const std::string& name, const std::string& prefix, int frames, double x, double y,
              const std::function<std::string(int)>& art) {
    Clip c;
    for (int f = 0; f < frames; ++f) {
        // The drawing's name is the prefix plus the frame number, so loops in one library need
        // different prefixes. The child's short name only has to be unique inside this clip.
        lib.svg(prefix + std::to_string(f), art(f), x, y);
        c.child("f" + std::to_string(f), prefix + std::to_string(f));
    }
    // Each frame places its own child alone, which makes the drawings replace each other instead
    // of piling up.
    for (int f = 0; f < frames; ++f) c.frame(Json::array({{{"child", "f" + std::to_string(f)}}}));
    lib.clip(name, c);
}

// --- pic/pass ---------------------------------------------------------------------------------------

const double W = PASS_PIC_W, H = PASS_PIC_H;

// Puts the given markup over a generated sea that fills the picture window. Coordinates in inner
// are window pixels, 440 x 185, and any ids in it must differ from those of the sea, which is why
// fishAt prefixes its own.
std::string window(const std::string& inner, uint32_t seed) {
    std::string sea = seaSvg(W, H, seed);
    std::string defs = sea.substr(sea.find("<defs>") + 6, sea.find("</defs>") - sea.find("<defs>") - 6);
    std::string b = bodyOf(sea);
    b = b.substr(b.find("</defs>") + 7);
    return svgDocument(W, H, defs, b + inner);
}

// x is the middle of the text and y its baseline, not its top. The text goes into the markup as it
// is, so it must not contain an ampersand or an angle bracket.
std::string label(const std::string& text, double x, double y, double size = 22) {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-family=\"" + GAME_FONT + "\" font-size=\"" + num(size) +
           "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#ffff66\" stroke=\"#06345e\" stroke-width=\"1.2\">" + text + "</text>\n";
}

// The player's colours and cap, shared by the pictures and all five movies so that the same fish
// is recognised in each. Fields not set here keep the defaults of FishLook.
FishLook playerLook() {
    FishLook l;
    l.body = 0x3fa7f0, l.belly = 0xe2f4ff, l.fin = 0x1f6fc0, l.extra = FishLook::Extra::Cap, l.eyeSize = 1.1;
    return l;
}

// The prey keeps the default colours and gets three stripes, which set it apart from the player's
// fish.
FishLook smallLook() {
    FishLook l;
    l.stripes = 3;
    return l;
}

FishLook bossLook() {
    FishLook l;
    l.body = 0x4a5a7a, l.belly = 0xb9c6d8, l.fin = 0x2c3a57, l.fierce = true, l.spikes = true, l.bodyHeight = 1.15;
    return l;
}

// The picture of level 2: mines fall from above; a magic bubble teaches a magic.
std::string minesPicture() {
    std::string b;
    for (int i = 0; i < 3; ++i) {
        // The mines hang at (90, 40), (220, 65) and (350, 90), stepping down to the right. Each
        // cord stops 16 above the centre, at the rim of the body.
        double x = 90 + i * 130, y = 40 + i * 25;
        b += "<line x1=\"" + num(x) + "\" y1=\"0\" x2=\"" + num(x) + "\" y2=\"" + num(y - 16) + "\" stroke=\"#333\" stroke-width=\"2\"/>\n";
        b += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"16\" fill=\"#2b2b2b\" stroke=\"#000\" stroke-width=\"2\"/>\n";
        // Six spikes, 60 degrees apart, drawn from the centre out to 24, so 8 px stand out beyond
        // the body of radius 16.
        for (int k = 0; k < 6; ++k)
            b += "<line x1=\"" + num(x) + "\" y1=\"" + num(y) + "\" x2=\"" + num(x + 24 * std::cos(k * M_PI / 3)) + "\" y2=\"" +
                 num(y + 24 * std::sin(k * M_PI / 3)) + "\" stroke=\"#2b2b2b\" stroke-width=\"4\"/>\n";
        b += "<circle cx=\"" + num(x - 5) + "\" cy=\"" + num(y - 5) + "\" r=\"4\" fill=\"#ff5a3a\"/>\n";
    }
    b += "<circle cx=\"370\" cy=\"120\" r=\"30\" fill=\"#8a5cf0\" fill-opacity=\"0.55\" stroke=\"#ffffff\" stroke-width=\"3\"/>\n";
    b += label("加速", 370, 128, 18);
    b += fishAt(playerLook(), {.tail = 8}, 150, 105, 110, 76, "p");
    b += label("躲开水雷！", 220, 30);
    return window(b, 41);
}

// The picture of level 4: a double tap casts the speed magic.
std::string doubleTapPicture() {
    // The unmirrored fish faces left and spans x 230 to 350. The speed lines start at 360 and end
    // at 420, so they trail behind its tail.
    std::string b = fishAt(playerLook(), {.tail = -8}, 230, 70, 120, 83, "p");
    for (int i = 0; i < 4; ++i)
        b += "<line x1=\"" + num(360 + i * 4) + "\" y1=\"" + num(88 + i * 14) + "\" x2=\"" + num(420) + "\" y2=\"" + num(88 + i * 14) +
             "\" stroke=\"#ffffff\" stroke-opacity=\"0.7\" stroke-width=\"4\" stroke-linecap=\"round\"/>\n";
    for (int r : {18, 30}) b += "<circle cx=\"120\" cy=\"105\" r=\"" + std::to_string(r) + "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"3\"/>\n";
    b += "<path d=\"M112,100 v-40 a8,8 0 0 1 16,0 v34 l20,4 a10,10 0 0 1 8,12 l-6,36 h-40 l-18,-30 a8,8 0 0 1 12,-10 Z\" fill=\"#ffe0c0\" stroke=\"#8a5a30\" stroke-width=\"2\"/>\n";
    b += label("双击屏幕 = 加速", 220, 32);
    return window(b, 43);
}

// Rasterises one still and stores it as JPEG under its path in the pack. A width of 0 means the
// drawing failed: the path and the message go to pack.errors, no file is stored, and the caller
// carries on with the next picture.
void picture(Pack& pack, const std::string& path, const std::string& svg) {
    std::string error;
    Pixels p = rasterise(svg, int(W), int(H), error);
    if (p.width == 0) {
        pack.errors.push_back(path + ": " + error);
        return;
    }
    pack.files[path] = encodeJpeg(p, 90);
}

// The player's fish as a movie child: "attack" (a bite) first, then swimming, as long as the movie, so
// that its own loop and the movie's jump to "attack" fall together.
Clip fishActor(Library& lib, const std::string& prefix, const FishLook& look, double w, double h, int frames,
               const std::string& actLabel, bool hurt, bool faceRight) {
    // The act takes the first six frames. For a bite the mouth opens to 1/3, 2/3 and 1, then
    // closes through 1, 2/3 and 1/3. These frames are drawn whatever label the caller gives, so
    // the small fish gulps too.
    const int ACT = 6;
    Clip c;
    Json place = Json::array();
    for (int f = 0; f < frames; ++f) {
        FishPose pose;
        if (f < ACT) {
            if (hurt) pose.flash = f % 2 ? 0.2 : 0.8, pose.tilt = (f % 2 ? -8 : 8);
            else pose.mouth = f < ACT / 2 ? double(f + 1) / (ACT / 2) : double(ACT - f) / (ACT / 2);
        }
        // The tail beats once in 8 frames. The frame count should stay a multiple of 8, as 8, 16
        // and 40 are, or the tail jumps where the clip starts again.
        pose.tail = 12 * std::sin(f * 2 * M_PI / 8);
        std::string art = prefix + std::to_string(f);
        std::string svg = fishSvg(look, pose, w, h);
        // Mirrors the drawing within its own w x h box, so the centring offset on the next line
        // suits both directions.
        if (faceRight) svg = svgDocument(w, h, "", "<g transform=\"translate(" + num(w) + ",0) scale(-1,1)\">" + bodyOf(svg) + "</g>");
        lib.svg(art, svg, -w / 2, -h / 2);
        c.child("f" + std::to_string(f), art);
    }
    for (int f = 0; f < frames; ++f) c.frame(Json::array({{{"child", "f" + std::to_string(f)}}}), f == 0 ? actLabel : (f == ACT ? "move" : ""));
    return c;
}

// A movie of `frames` frames: the named children placed on every frame (x by frame), the actions on the
// frames given.
struct Actor {
    // Must match a name in the movie's list of children, since movie() places by this name.
    std::string name;
    // Receives the movie's frame number, which counts from 1.
    std::function<double(int)> x;
    double y;
};

// The name must give the same path the caller used for its library, because the root set here
// refers to clips registered there. Children only declares them: one without an actor is never
// placed. Actions are keyed by frame from 1, and a key above the frame count is never reached.
void movie(Pack& pack, const std::string& name, int frames, const std::vector<std::pair<std::string, Json>>& children,
           const std::vector<Actor>& actors, const std::map<int, Json>& actions, const std::string& backdrop) {
    Library& lib = pack.library("pic/pass/" + name + ".kpa");
    lib.svg(name + "Backdrop", backdrop);
    Clip root;
    root.child("backdrop", name + "Backdrop");
    for (auto& [n, s] : children) root.child(n, s);
    for (int f = 1; f <= frames; ++f) {
        // The backdrop comes first and the actors follow in the order given, so later ones lie
        // over earlier ones.
        Json place = Json::array({{{"child", "backdrop"}}});
        for (auto& a : actors) place.push_back({{"child", a.name}, {"x", a.x(f)}, {"y", a.y}});
        auto it = actions.find(f);
        root.frame(place, "", it == actions.end() ? Json::array() : it->second);
    }
    lib.root(root);
}

Json show(const std::string& c) { return {{"do", "show"}, {"child", c}}; }
Json hide(const std::string& c) { return {{"do", "hide"}, {"child", c}}; }
Json play(const std::string& c, const std::string& l) { return {{"do", "childGotoAndPlay"}, {"child", c}, {"label", l}}; }

}  // namespace

void addHomeSceneArt(Pack& pack, Library& lib) {
    const int W0 = 1024, H0 = 768;
    std::string error;
    Pixels p = rasterise(seaFloor(W0, H0), W0, H0, error);
    // A failed sea bed leaves only its own bitmap out; the wave and the bubble are still added.
    if (p.width == 0) pack.errors.push_back("homepageSceneBD: " + error);
    else lib.bitmap("homepageSceneBD", encodeJpeg(p, 88));
    // Wide enough at 0.92 from x -8.2: 1140 x 0.92 covers 1048 px.
    loopClip(lib, "mainSceneWave_mc", "HomeWave", 16, 0, 0, [](int f) { return waveFrame(1140, 130, f, 16); });
    // About 100 px, centred on its origin.
    loopClip(lib, "BolRandom_mc", "HomeBubble", 12, -50, -50, [](int f) { return bubbleFrame(100, f, 12); });
}

void makePassPictures(Pack& pack) {
    picture(pack, "pic/pass/pass1.jpg", minesPicture());
    picture(pack, "pic/pass/pass3.jpg", doubleTapPicture());
    const int FRAMES = 40;
    // 102.5, ten below the middle of the window, which keeps the fish clear of the caption at
    // baseline 34.
    const double Y = H / 2 + 10;

    {  // pass0: the player's fish bites a small fish.
        Library& lib = pack.library("pic/pass/pass0.kpa");
        // The clip is as long as the movie on purpose. From the jump at frame 28 to the next one
        // is 40 frames, one full turn of this clip; one of 16 frames would bite again in between.
        lib.clip("pass0User", fishActor(lib, "pass0User", playerLook(), 130, 90, FRAMES, "attack", false, true));
        lib.clip("pass0Small", fishActor(lib, "pass0Small", smallLook(), 60, 42, 8, "move", false, false));
        (void)lib;
        // The prey stops at x 204 on frame 28, its nose at 174, just inside the player's nose at
        // 185. The bite starts there, and the prey vanishes three frames later, when the mouth is
        // wide open. Frame 1 shows it again because the hide would otherwise last into the next
        // round.
        movie(pack, "pass0", FRAMES, {{"monster_mc", "pass0Small"}, {"user_mc", "pass0User"}},
              {{"monster_mc", [](int f) { return 400.0 - std::min(f, 28) * 7.0; }, Y}, {"user_mc", [](int) { return 120.0; }, Y}},
              {{1, Json::array({show("monster_mc")})}, {28, Json::array({play("user_mc", "attack")})}, {31, Json::array({hide("monster_mc")})}},
              window(label("吃掉比自己小的鱼", W / 2, 34), 11));
    }
    {  // pass13: the player's fish eats a drifting clock (time added).
        Library& lib = pack.library("pic/pass/pass13.kpa");
        lib.clip("pass13User", fishActor(lib, "pass13User", playerLook(), 130, 90, FRAMES, "attack", false, true));
        lib.svg("pass13ItemArt", clockIconSvg(48), -24, -24);
        lib.clip("pass13Item", artClip("pass13ItemArt"));
        // The clock stays at x 200 and the fish comes to it: on frame 28 its centre is at 121.6
        // and its nose at 186.6, past the clock's left edge at 176.
        movie(pack, "pass13", FRAMES, {{"icon_mc", "pass13Item"}, {"user_mc", "pass13User"}},
              {{"icon_mc", [](int f) { return 200.0; }, Y}, {"user_mc", [](int f) { return 60.0 + std::min(f, 28) * 2.2; }, Y}},
              {{1, Json::array({show("icon_mc")})}, {28, Json::array({hide("icon_mc"), play("user_mc", "attack")})}},
              window(label("吃到时钟，增加时间", W / 2, 34), 13));
    }
    {  // pass17: the player's fish eats a small fish, and the bone hits the boss.
        Library& lib = pack.library("pic/pass/pass17.kpa");
        lib.clip("pass17User", fishActor(lib, "pass17User", playerLook(), 110, 76, FRAMES, "attack", false, true));
        lib.clip("pass17Small", fishActor(lib, "pass17Small", smallLook(), 54, 38, 8, "move", false, false));
        lib.clip("pass17Boss", fishActor(lib, "pass17Boss", bossLook(), 170, 118, FRAMES, "attacked", true, false));
        // By frame 21 the prey has come to x 146, its nose at 119, overlapping the player's nose
        // at 145. The boss flinches on frame 31, ten frames after the bite. Its clip also has 40
        // frames, so the flinch keeps its place in each round.
        movie(pack, "pass17", FRAMES, {{"monster_mc", "pass17Small"}, {"user_mc", "pass17User"}, {"boss_mc", "pass17Boss"}},
              {{"monster_mc", [](int f) { return 230.0 - std::min(f, 21) * 4.0; }, Y + 20},
               {"user_mc", [](int) { return 90.0; }, Y + 20},
               {"boss_mc", [](int) { return 350.0; }, Y - 5}},
              {{1, Json::array({show("monster_mc")})},
               {21, Json::array({hide("monster_mc"), play("user_mc", "attack")})},
               {31, Json::array({play("boss_mc", "attacked")})}},
              window(label("吃小鱼变鱼骨，打BOSS", W / 2, 34), 17));
    }
    {  // pass6: magic bubbles drift up; the fish swims through them to learn the clearing magic (a loop).
        Library& lib = pack.library("pic/pass/pass6.kpa");
        lib.clip("pass6User", fishActor(lib, "pass6User", playerLook(), 110, 76, 16, "move", false, true));
        lib.svg("pass6Magic", svgDocument(56, 56, "", "<circle cx=\"28\" cy=\"28\" r=\"24\" fill=\"#49c94f\" fill-opacity=\"0.55\" "
                                              "stroke=\"#ffffff\" stroke-width=\"3\"/><text x=\"28\" y=\"36\" font-family=\"WenQuanYi Micro Hei\" "
                                              "font-size=\"20\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#ffffff\">清</text>"), -28, -28);
        lib.clip("pass6MagicClip", artClip("pass6Magic"));
        // One clip serves all three bubbles under different names, and they stay where they are
        // placed. The fish moves from x 93 to 186 over 32 frames, two full turns of its 16-frame
        // clip.
        movie(pack, "pass6", 32, {{"user_mc", "pass6User"}, {"magic0_mc", "pass6MagicClip"}, {"magic1_mc", "pass6MagicClip"}, {"magic2_mc", "pass6MagicClip"}},
              {{"user_mc", [](int f) { return 90.0 + f * 3.0; }, Y},
               {"magic0_mc", [](int) { return 220.0; }, Y + 10},
               {"magic1_mc", [](int) { return 300.0; }, Y - 40},
               {"magic2_mc", [](int) { return 370.0; }, Y + 30}},
              {}, window(label("领悟清除魔法", W / 2, 34), 6));
    }
    {  // pass14: the boss's slowing curse, cleared by the clearing magic (a loop).
        Library& lib = pack.library("pic/pass/pass14.kpa");
        lib.clip("pass14User", fishActor(lib, "pass14User", playerLook(), 110, 76, 16, "move", false, true));
        lib.svg("pass14Curse", svgDocument(60, 60, "", "<circle cx=\"30\" cy=\"30\" r=\"26\" fill=\"#6a3d8f\" fill-opacity=\"0.6\" stroke=\"#e0c0ff\" stroke-width=\"3\"/>"), -30, -30);
        lib.clip("pass14CurseClip", artClip("pass14Curse"));
        // The curse uses the same x formula as the fish and must be changed with it, or it slides
        // off. The sway runs from 114 to 126 and takes 32 frames, the movie's length, so the loop
        // closes smoothly. The curse is placed second and half covers the fish.
        movie(pack, "pass14", 32, {{"user_mc", "pass14User"}, {"curse_mc", "pass14CurseClip"}},
              {{"user_mc", [](int f) { return 120.0 + 6 * std::sin(f * M_PI / 16); }, Y}, {"curse_mc", [](int f) { return 120.0 + 6 * std::sin(f * M_PI / 16); }, Y}},
              {}, window(label("中了减速诅咒？点清除魔法！", W / 2, 34), 6));
    }
}

}  // namespace pack
