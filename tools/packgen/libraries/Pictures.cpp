// Pictures: the launch picture, shown before anything else loads, and the pets' heads.
#include <algorithm>
#include <set>

#include "tools/packgen/FishArt.h"
#include "tools/packgen/Pack.h"
#include "tools/packgen/Raster.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

// A whole document placed inside another at (x, y), w x h; its ids get a prefix so that several
// copies keep their own gradients.
std::string nest(std::string svg, double x, double y, double w, double h, const std::string& prefix) {
    // A set, so an id that occurs several times is renamed in a single pass.
    std::set<std::string> ids;
    for (size_t at = svg.find("id=\""); at != std::string::npos; at = svg.find("id=\"", at + 4))
        ids.insert(svg.substr(at + 4, svg.find('"', at + 4) - at - 4));
    // The patterns include the closing quote or bracket, so an id that is merely the start of a
    // longer one doesn't match it. Only url(#...) references follow the renaming; nested art must
    // refer to its ids that way.
    for (auto& id : ids) {
        for (const std::string& pattern : {"id=\"" + id + "\"", "url(#" + id + ")"}) {
            std::string replacement = pattern;
            // The prefix goes in after the 4 characters of id=" or the 5 of url(#. With prefix
            // "s1", id="a" becomes id="s1a" and url(#a) becomes url(#s1a).
            replacement.insert(pattern[0] == 'i' ? 4 : 5, prefix);
            for (size_t at = svg.find(pattern); at != std::string::npos; at = svg.find(pattern, at + replacement.size()))
                svg.replace(at, pattern.size(), replacement);
        }
    }
    size_t open = svg.find("<svg") + 4;
    size_t widthAt = svg.find(" width=", open);
    size_t viewBox = svg.find(" viewBox=", open);
    // Everything between the tag name and viewBox is dropped, the old width and height with it,
    // and the kept viewBox scales the art to w x h. The document must have a viewBox: without one,
    // substr throws.
    svg = svg.substr(0, open) + " x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
          "\"" + svg.substr(viewBox);
    (void)widthAt;
    return svg;
}

std::string launchPicture() {
    const double W = 1024, H = 768;
    std::string sea = seaSvg(W, H, 2026);
    // The sea is taken apart, its drawing here and its defs below, so that both can go into one
    // new document with the title's gradient.
    std::string body = sea.substr(sea.find("</defs>") + 7);
    body = body.substr(0, body.rfind("</svg>"));
    FishLook girl, boy, boss, small;
    girl.body = 0xff7fb0, girl.belly = 0xffe6f0, girl.fin = 0xe8508f, girl.extra = FishLook::Extra::Bow, girl.eyeSize = 1.15;
    boy.body = 0x3fa7f0, boy.belly = 0xe2f4ff, boy.fin = 0x1f6fc0, boy.extra = FishLook::Extra::Cap, boy.eyeSize = 1.1;
    boss.body = 0x4a5a7a, boss.belly = 0xb9c6d8, boss.fin = 0x2c3a57, boss.fierce = true, boss.spikes = true,
    boss.bodyHeight = 1.15, boss.stripes = 2, boss.stripe = 0x2c3650;
    small.stripes = 3;
    std::string art;
    // Drawn before the other fish, so it lies behind them. 300 x 210 shown at 360 x 252 is an even
    // scale of 1.2.
    art += "<g opacity=\"0.85\">" + nest(fishSvg(boss, {.tail = -10, .mouth = 0.8}, 300, 210), 610, 250, 360, 252, "b") + "</g>";
    art += nest(fishSvg(small, {.tail = 15}, 90, 62), 120, 470, 90, 62, "s1");
    art += nest(fishSvg(small, {.tail = -12}, 90, 62), 60, 540, 70, 48, "s2");
    // The flip makes the box run leftwards from x = 620, covering 410 to 620. The unflipped fish
    // on the next line starts at 640, so the two face opposite ways across a 20 px gap.
    art += "<g transform=\"translate(620,560) scale(-1,1)\">" + nest(fishSvg(girl, {.tail = 12, .fin = 0.5}, 96, 66), 0, 0, 210, 145, "g") + "</g>";
    art += nest(fishSvg(boy, {.tail = -12, .fin = -0.5}, 96, 66), 640, 520, 210, 145, "y");
    // The title, with a bubbly outline.
    const std::string title = "鳍浪争霸";
    std::string common = "x=\"512\" y=\"190\" font-family=\"WenQuanYi Micro Hei\" font-size=\"124\" font-weight=\"bold\" "
                         "text-anchor=\"middle\"";
    std::string defs = "<linearGradient id=\"title\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#fff6a0\"/>"
                       "<stop offset=\"1\" stop-color=\"#ff9a1f\"/></linearGradient>";
    // The wide stroke must come first: it reaches 11 px outside the letters, and the second text,
    // at the same place, covers its inner part and leaves a dark border.
    art += "<text " + common + " fill=\"none\" stroke=\"#0a3566\" stroke-width=\"22\" stroke-linejoin=\"round\">" + title + "</text>";
    art += "<text " + common + " fill=\"url(#title)\" stroke=\"#ffffff\" stroke-width=\"3\">" + title + "</text>";
    art += "<text x=\"512\" y=\"250\" font-family=\"WenQuanYi Micro Hei\" font-size=\"34\" font-weight=\"bold\" text-anchor=\"middle\" "
           "fill=\"#e8fbff\" stroke=\"#0a3566\" stroke-width=\"1.5\">大鱼吃小鱼 · 海底大冒险</text>";
    // The 6 is the length of the opening tag, skipped at the start and taken off the length so
    // that the closing tag stays out.
    std::string seaDefs = sea.substr(sea.find("<defs>") + 6, sea.find("</defs>") - sea.find("<defs>") - 6);
    return svgDocument(W, H, seaDefs + defs, body + art);
}

// A boss's head in a round badge: the front of its first swimming frame.
std::string headBadge(const FishLook& look) {
    const double S = 128;
    std::string defs = "<radialGradient id=\"badge\" cx=\"0.5\" cy=\"0.4\" r=\"0.6\"><stop offset=\"0\" stop-color=\"#7fd8ff\"/>"
                       "<stop offset=\"1\" stop-color=\"#1466a8\"/></radialGradient>"
                       "<clipPath id=\"round\"><circle cx=\"64\" cy=\"64\" r=\"58\"/></clipPath>";
    std::string b = "<circle cx=\"64\" cy=\"64\" r=\"62\" fill=\"#ffd23c\" stroke=\"#8a5200\" stroke-width=\"3\"/>";
    b += "<circle cx=\"64\" cy=\"64\" r=\"58\" fill=\"url(#badge)\"/>";
    // The fish spans x = 12 to 232 but the clip circle ends at 122, so only its left half shows.
    b += "<g clip-path=\"url(#round)\">" + nest(fishSvg(look, {.tail = 10}, 220, 152), 12, -2, 220, 152, "h") + "</g>";
    // Drawn after the fish so that the rim stays visible over it.
    b += "<circle cx=\"64\" cy=\"64\" r=\"58\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.6\" stroke-width=\"2\"/>";
    return svgDocument(S, S, defs, b);
}

}  // namespace

void makePictures(Pack& pack) {
    std::string error;
    Pixels p = rasterise(launchPicture(), 1024, 768, error);
    // A zero width marks a failed rasterising. Failing here or at the JPEG ends the function, so
    // no heads are made either.
    if (p.width == 0) {
        pack.errors.push_back("launch picture: " + error);
        return;
    }
    auto jpeg = encodeJpeg(p, 90);
    if (jpeg.empty()) {
        pack.errors.push_back("launch picture: JPEG not written");
        return;
    }
    pack.files["KelpavorMain_BgImg.jpg"] = std::move(jpeg);

    // The pets' heads: the base name of the boss's role file.
    auto looks = pack.ownTable("looks");
    for (auto& row : pack.tables.rows("boss")) {
        // "a.b" gives "a"; a name without a dot is kept whole, as find then returns npos.
        std::string base = row["file"].substr(0, row["file"].find('.'));
        auto look = std::find_if(looks.begin(), looks.end(), [&](auto& l) { return l["kind"] == base; });
        if (look == looks.end()) continue;  // the role files report it
        Pixels head = rasterise(headBadge(lookFromRow(*look)), 128, 128, error);
        // Unlike the launch picture, a failed head is reported and the remaining ones are still
        // made.
        if (head.width == 0) {
            pack.errors.push_back("head of " + base + ": " + error);
            continue;
        }
        pack.files["pic/monsterHead/" + base + ".png"] = encodePng(head);
    }
}

}  // namespace pack
