/*
 * Draws single frames of seven short call animations as SVG text. callFrameLayers picks a drawing
 * by type, and that drawing turns the time u, running from 0 to 1, into a list of canvas-sized
 * documents ordered from back to front. The drawings share one pattern: phase cuts u into stages,
 * the easing functions shape a stage, and the results become positions, scales and opacities in
 * the markup. No state is kept here between frames, so each one depends only on its arguments.
 */
#include "tools/packgen/CallArt.h"

#include <algorithm>
#include <cmath>

#include "tools/packgen/Svg.h"

namespace pack {

namespace {

// The drawings are laid out around CX, CY, but their radii and offsets are fixed canvas units:
// another canvas size moves the centre without resizing the art.
constexpr double W = CALL_CANVAS_WIDTH, H = CALL_CANVAS_HEIGHT, CX = W / 2, CY = H / 2;

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
double easeOut(double t) { return 1 - (1 - t) * (1 - t); }
double easeIn(double t) { return t * t; }
// Overshoots a little before it settles: things popping into place.
double backOut(double t) {
    // This constant sets the overshoot: the curve runs from 0 to 1, peaks near 1.1 at about t =
    // 0.58, then falls back to exactly 1.
    const double s = 1.70158;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
// 0 before `from`, 1 after `to`, a straight ramp between.
double phase(double u, double from, double to) { return clamp01((u - from) / (to - from)); }

std::string layer(const std::string& defs, const std::string& body) { return svgDocument(W, H, defs, body); }

// A soft round glow: a radial gradient that fades to nothing at radius r.
std::string glowDefs(const std::string& id, uint32_t colour, double alpha) {
    // The middle stop bends the fade so that the light gathers at the centre: with alpha 0.6 the
    // opacity is 0.27 at 55% of the radius and 0 at the rim. The gradient scales with the shape it
    // fills, so one definition serves a glow of any radius.
    return "<radialGradient id=\"" + id + "\"><stop offset=\"0\" stop-color=\"" + hex(colour) + "\" stop-opacity=\"" +
           num(alpha) + "\"/><stop offset=\"0.55\" stop-color=\"" + hex(colour) + "\" stop-opacity=\"" + num(alpha * 0.45) +
           "\"/><stop offset=\"1\" stop-color=\"" + hex(colour) + "\" stop-opacity=\"0\"/></radialGradient>";
}
std::string glow(const std::string& id, double x, double y, double r) {
    // The id must have been defined with glowDefs in the same document, or the circle has no
    // gradient to fill it.
    return "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(r) + "\" fill=\"url(#" + id + ")\"/>\n";
}

// A four-pointed twinkle.
std::string sparkle(double x, double y, double r, uint32_t colour, double opacity) {
    // The waist points sit this far out on both axes, so r = 10 gives tips at 10 and a waist at
    // 2.2. A larger factor makes a fatter star.
    double t = r * 0.22;
    return "<path d=\"M" + num(x) + "," + num(y - r) + " L" + num(x + t) + "," + num(y - t) + " L" + num(x + r) + "," +
           num(y) + " L" + num(x + t) + "," + num(y + t) + " L" + num(x) + "," + num(y + r) + " L" + num(x - t) + "," +
           num(y + t) + " L" + num(x - r) + "," + num(y) + " L" + num(x - t) + "," + num(y - t) + " Z\" fill=\"" +
           hex(colour) + "\" opacity=\"" + num(opacity) + "\"/>\n";
}

// A document drawn w x h, its centre at (x, y), turned by `degrees` and scaled (a negative sx mirrors it).
std::string placed(const std::string& doc, double x, double y, double w, double h, double degrees = 0, double sx = 1,
                   double sy = 1, double opacity = 1) {
    // SVG applies these transforms from right to left: the centre of the document moves to the
    // origin first, so scaling and turning happen about that centre, and only then does it go to
    // (x, y). w and h only locate the centre, so they must match the size the document was drawn
    // at.
    return layer("", "<g transform=\"translate(" + num(x) + "," + num(y) + ") rotate(" + num(degrees) + ") scale(" +
                         num(sx) + "," + num(sy) + ") translate(" + num(-w / 2) + "," + num(-h / 2) + ")\" opacity=\"" +
                         num(opacity) + "\">" + doc + "</g>");
}

// 1: a bomb drops in, lands with a squash, and its fuse fizzes while it glows ever redder.
std::vector<std::string> bomb(double u) {
    // The stages overlap on purpose: the fuse begins to burn at 0.4, while the landing still runs
    // until 0.46.
    double drop = phase(u, 0, 0.32), land = phase(u, 0.32, 0.46), burn = phase(u, 0.4, 1);
    // Starts above the canvas at -30 and ends at CY + 12; easeIn makes the fall speed up like a
    // real drop.
    double y = -30 + (CY + 12 + 30) * easeIn(drop);
    // The half sine is 0 at both ends of the landing, so the shape returns to round without a
    // jump. At u = 0.39 it peaks at 0.18, giving a width of 1.18 and a height of 0.82.
    double squash = std::sin(M_PI * land) * 0.18;
    double swell = 1 + 0.07 * burn * std::sin(u * 2 * M_PI * 4) * (u > 0.4);
    double sx = (1 + squash) * swell, sy = (1 - squash) * swell;
    std::string defs = glowDefs("danger", 0xFF3020, 0.25 + 0.55 * burn) +
                       "<radialGradient id=\"shell\" cx=\"0.38\" cy=\"0.32\" r=\"0.75\"><stop offset=\"0\" "
                       "stop-color=\"#6a6a84\"/><stop offset=\"0.55\" stop-color=\"#2a2a3c\"/><stop offset=\"1\" "
                       "stop-color=\"#101018\"/></radialGradient>" +
                       glowDefs("fire", 0xFFD040, 0.95);
    std::string b;
    if (u > 0.3) b += glow("danger", CX, y, 70 + 35 * burn);
    // Scaling works about the shell's centre, so the shift by 58 * (1 - sy) holds its lowest point
    // at y + 58. With sy = 0.82 the centre drops 10.44 and the radius shrinks to 47.56, which
    // again makes 58.
    b += "<g transform=\"translate(" + num(CX) + "," + num(y + 58 * (1 - sy)) + ") scale(" + num(sx) + "," + num(sy) +
         ")\">\n";
    b += "<circle r=\"58\" fill=\"url(#shell)\" stroke=\"#07070c\" stroke-width=\"3\"/>\n";
    b += "<ellipse cx=\"-20\" cy=\"-24\" rx=\"18\" ry=\"11\" fill=\"#ffffff\" opacity=\"0.3\" transform=\"rotate(-30 -20 "
         "-24)\"/>\n";
    // The red wash flickers but cannot go negative: at full burn its opacity swings between 0.07
    // and 0.35.
    if (burn > 0)
        b += "<circle r=\"58\" fill=\"#ff2a10\" opacity=\"" + num(0.35 * burn * (0.6 + 0.4 * std::sin(u * 40))) + "\"/>\n";
    b += "<rect x=\"-16\" y=\"-72\" width=\"32\" height=\"20\" rx=\"4\" fill=\"#5c5c6e\" stroke=\"#07070c\" "
         "stroke-width=\"3\"/>\n";
    b += "<path d=\"M0,-72 C4,-92 22,-96 30,-108\" fill=\"none\" stroke=\"#c89a58\" stroke-width=\"6\" "
         "stroke-linecap=\"round\"/>\n";
    // The sparks sit at (30, -108), the end of the fuse path, and are drawn inside the scaled
    // group so that they follow the squash and swell.
    if (u > 0.3) {
        double flick = 0.7 + 0.3 * std::sin(u * 57);
        b += glow("fire", 30, -108, 22 * flick);
        b += sparkle(30, -108, 18 * flick, 0xFFF4A0, 1);
        b += sparkle(30, -108, 10 * flick, 0xFF6A1A, 1);
    }
    b += "</g>\n";
    return {layer(defs, b)};
}

// One bone dart pointing along +x from the origin.
std::string dart() {
    return "<path d=\"M0,-7 L10,-2 L42,-3 L42,-9 L58,0 L42,9 L42,3 L10,2 L0,7 L4,0 Z\" fill=\"#f1e8d2\" stroke=\"#6e5e40\" "
           "stroke-width=\"2.5\" stroke-linejoin=\"round\"/>\n"
           "<path d=\"M16,-5 L18,5 M24,-5 L26,5 M32,-5 L34,5\" stroke=\"#b8a888\" stroke-width=\"2\"/>\n";
}

// 2: a ring of bone darts spins open from the middle, points out.
std::vector<std::string> darts(double u) {
    double open = easeOut(phase(u, 0, 0.6));
    // The darts' tails move from 8 to 42 units out; a dart is 58 long, so the points end 100 from
    // the centre.
    double r = 8 + 34 * open, turn = 200 * u, fade = phase(u, 0, 0.12);
    std::string defs = glowDefs("bone", 0xFFF0C0, 0.7);
    std::string b = glow("bone", CX, CY, 40 + 30 * open);
    // The dashed ring turns against the darts at twice their speed, and its radius of r + 30 keeps
    // it crossing their shafts as they open.
    b += "<circle cx=\"" + num(CX) + "\" cy=\"" + num(CY) + "\" r=\"" + num(r + 30) +
         "\" fill=\"none\" stroke=\"#fff3c8\" stroke-width=\"3\" stroke-dasharray=\"10 8\" opacity=\"" +
         num(0.6 * open) + "\" transform=\"rotate(" + num(-2 * turn) + " " + num(CX) + " " + num(CY) + ")\"/>\n";
    // Turning before moving out by r sends each dart along its own heading, so the points face
    // outwards at every angle. Eight steps of 45 degrees close the circle.
    for (int i = 0; i < 8; ++i)
        b += "<g opacity=\"" + num(fade) + "\" transform=\"translate(" + num(CX) + "," + num(CY) + ") rotate(" +
             num(turn + i * 45) + ") translate(" + num(r) + ",0)\">" + dart() + "</g>\n";
    return {layer(defs, b)};
}

std::string crown(double x, double y, double size) {
    // Corners are given as fractions of size around (x, y), so the outline scales as a whole; the
    // stroke width stays fixed.
    auto p = [&](double fx, double fy) { return num(x + fx * size) + "," + num(y + fy * size); };
    return "<path d=\"M" + p(-0.5, 0.3) + " L" + p(-0.55, -0.3) + " L" + p(-0.25, 0) + " L" + p(0, -0.45) + " L" +
           p(0.25, 0) + " L" + p(0.55, -0.3) + " L" + p(0.5, 0.3) + " Z\" fill=\"#ffd23a\" stroke=\"#a86a00\" "
           "stroke-width=\"3\" stroke-linejoin=\"round\"/>\n<circle cx=\"" + num(x) + "\" cy=\"" + num(y + 0.1 * size) +
           "\" r=\"" + num(size * 0.09) + "\" fill=\"#e8202a\"/>\n";
}

// 3: the king fish swims in, stops in the middle, opens its jaws and is crowned.
std::vector<std::string> kingFish(double u, const FishLook& look) {
    const double fw = 210, fh = 140;
    double swim = easeOut(phase(u, 0, 0.45)), roar = phase(u, 0.45, 1);
    // At u = 0 the fish's left edge is at W - 50, so its first 50 units already show in the
    // opening frame. At u = 0.45 it reaches CX and stays there.
    double x0 = W + fw / 2 - 50, x = x0 - (x0 - CX) * swim;
    // The shifted sine starts the mouth at 0, opens it fully at roar = 0.5 (u = 0.725) and shuts
    // it again at u = 1, so it meets the closed mouth of the swim without a jump.
    FishPose pose{.tail = 20 * std::sin(u * 2 * M_PI * 4), .fin = std::sin(u * 2 * M_PI * 3),
                  .mouth = roar > 0 ? 0.5 + 0.5 * std::sin(roar * M_PI * 2 - M_PI / 2) : 0};
    std::vector<std::string> out;
    std::string defs = glowDefs("gold", 0xFFC830, 0.6);
    if (roar > 0) out.push_back(layer(defs, glow("gold", CX, CY + 10, 70 + 50 * roar)));
    out.push_back(placed(fishSvg(look, pose, fw, fh), x, CY + 15, fw, fh));
    if (roar > 0) {
        // The crown falls 40 units, from CY - 95 to CY - 55. The overshoot presses it about 4
        // units lower before it springs back up.
        double drop = backOut(phase(u, 0.45, 0.7));
        std::string b = crown(x - 30, CY - 95 + 40 * drop, 56);
        for (int i = 0; i < 4; ++i) {
            double a = roar * 4 + i * M_PI / 2;
            b += sparkle(CX + 95 * std::cos(a), CY + 10 + 70 * std::sin(a), 10 + 4 * std::sin(u * 30 + i), 0xFFF6B0,
                         0.5 + 0.5 * roar);
        }
        out.push_back(layer("", b));
    }
    return out;
}

// 4: a magic circle opens and small fish pop out around it, one by one, then turn with the ring.
std::vector<std::string> summon(double u, const std::vector<FishLook>& looks) {
    double open = easeOut(phase(u, 0, 0.3)), r = 72 * open, spin = 120 * u;
    std::string defs = glowDefs("magic", 0xC060FF, 0.75);
    std::string b = glow("magic", CX, CY, 30 + 80 * open);
    std::string ring = "<g transform=\"translate(" + num(CX) + "," + num(CY) + ") rotate(" + num(spin) + ")\">";
    ring += "<circle r=\"" + num(r) + "\" fill=\"none\" stroke=\"#f0c8ff\" stroke-width=\"4\"/>";
    ring += "<circle r=\"" + num(r * 0.8) + "\" fill=\"none\" stroke=\"#d090ff\" stroke-width=\"2.5\" "
            "stroke-dasharray=\"6 5\"/>";
    for (int k = 0; k < 2; ++k) {  // a six-pointed star of two triangles
        std::string d;
        for (int i = 0; i < 3; ++i) {
            // The first triangle points up and the second is turned by 60 degrees. Their corners
            // lie at 0.8 of r, on the dashed inner circle.
            double a = (k * 60 + i * 120 - 90) * M_PI / 180;
            d += (i ? " L" : "M") + num(r * 0.8 * std::cos(a)) + "," + num(r * 0.8 * std::sin(a));
        }
        ring += "<path d=\"" + d + " Z\" fill=\"none\" stroke=\"#f4dcff\" stroke-width=\"2.5\"/>";
    }
    ring += "</g>\n";
    std::vector<std::string> out{layer(defs, b + ring)};
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        // Fish i starts at 0.22 + 0.07 * i and takes 0.12, so neighbours overlap a little; the
        // last one pops between 0.57 and 0.69.
        double pop = phase(u, 0.22 + i * 0.07, 0.34 + i * 0.07);
        if (pop <= 0) continue;
        // The fish circle at half the ring's speed, 60 degrees over the whole animation, starting
        // from the top. The floor of 0.05 keeps the scale away from zero in the first moments of a
        // pop.
        double a = (i * 360.0 / n - 90 + spin * 0.5) * M_PI / 180, s = std::max(0.05, backOut(pop));
        FishPose pose{.tail = 18 * std::sin(u * 2 * M_PI * 5 + i), .fin = std::sin(u * 20 + i)};
        // looks must not be empty, since its size is the divisor here. Fewer than six looks repeat
        // in turn: with two, the fish alternate.
        const FishLook& look = looks[i % looks.size()];
        out.push_back(placed(fishSvg(look, pose, 66, 44), CX + 98 * std::cos(a), CY + 86 * std::sin(a), 66, 44, 0, s, s));
    }
    return out;
}

// 5: a jellyfish pulses and bobs in its own pink glow, bubbles rising past it.
std::vector<std::string> jellyfish(double u) {
    // The body pulses three times while it bobs one and a half times. The glow and the body both
    // take their height from y, so they move together.
    double pulse = std::fmod(u * 3, 1.0), y = CY + 14 * std::sin(u * 2 * M_PI * 1.5);
    std::string defs = glowDefs("pink", 0xFF8AD8, 0.6);
    std::string b = glow("pink", CX, y - 10, 62 + 8 * std::sin(pulse * 2 * M_PI));
    for (int i = 0; i < 3; ++i) {
        // The bubbles run a third of a cycle apart. As t goes from 0 to 1 one rises from CY + 70
        // to CY - 70 while its outline fades out, which softens the jump back to the bottom.
        double t = std::fmod(u * 1.5 + i / 3.0, 1.0);
        b += "<circle cx=\"" + num(CX - 50 + i * 48) + "\" cy=\"" + num(CY + 70 - 140 * t) + "\" r=\"" + num(4 + 2 * i) +
             "\" fill=\"#ffffff\" fill-opacity=\"0.15\" stroke=\"#ffffff\" stroke-opacity=\"" + num(0.8 * (1 - t)) +
             "\" stroke-width=\"1.5\"/>\n";
    }
    return {layer(defs, b), placed(jellyfishSvg(0xFF6FC8, pulse, 120, 150), CX, y + 5, 120, 150)};
}

// 6: a dorado shoots in from the right trailing speed lines, brakes and bristles.
std::vector<std::string> dorado(double u, const FishLook& look) {
    const double fw = 170, fh = 110;
    double dash = easeOut(phase(u, 0, 0.42)), after = phase(u, 0.42, 1);
    // The dash ends at CX - 10. The wobble is zero when it begins at u = 0.42 and dies away by u =
    // 1, so it adds no jump at either end.
    double x0 = W + fw / 2 - 40, x = x0 - (x0 - CX + 10) * dash + 6 * std::sin(after * M_PI * 3) * (1 - after);
    FishPose pose{.tail = 28 * std::sin(u * 2 * M_PI * 6), .fin = -1, .mouth = after > 0 ? 0.4 : 0,
                  .tilt = dash < 1 ? -4.0 : 0.0};
    std::string b;
    double lines = 1 - after;
    for (int i = 0; i < 5; ++i) {
        // The factor (i * 7) % 3 gives an uneven but repeatable set of lengths: 50, 75, 100, 50
        // and 75. They hold through the dash and shrink to nothing while the fish brakes.
        double y = CY - 44 + i * 22, len = (50 + 25 * ((i * 7) % 3)) * lines;
        if (len < 2) continue;
        b += "<path d=\"M" + num(x + fw * 0.42) + "," + num(y) + " h" + num(len) +
             "\" stroke=\"#e8fff4\" stroke-width=\"" + num(4 - (i % 2)) + "\" stroke-linecap=\"round\" opacity=\"" +
             num(0.85 * lines) + "\"/>\n";
    }
    if (after > 0) {
        // A curved wave just ahead of the fish, bulging to the left, fades as the braking ends.
        b += "<path d=\"M" + num(x - fw * 0.55) + "," + num(CY - 40) + " Q" + num(x - fw * 0.72) + "," + num(CY) + " " +
             num(x - fw * 0.55) + "," + num(CY + 40) + "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"4\" "
             "stroke-linecap=\"round\" opacity=\"" + num(0.9 * (1 - after)) + "\"/>\n";
    }
    std::vector<std::string> out;
    if (!b.empty()) out.push_back(layer("", b));
    out.push_back(placed(fishSvg(look, pose, fw, fh), x, CY, fw, fh));
    return out;
}

// 7: an ice crystal grows its six arms and their branches, turning, frost glittering about it.
std::vector<std::string> ice(double u) {
    // The arms grow from 12 to 104 units, so a small crystal shows from the first frame.
    double grow = easeOut(phase(u, 0, 0.7)), len = 12 + 92 * grow, turn = 30 * u;
    std::string defs = glowDefs("frost", 0xA8E8FF, 0.7);
    std::string arms;
    for (int i = 0; i < 6; ++i) {
        std::string a = "<g transform=\"rotate(" + num(i * 60) + ")\">";
        a += "<path d=\"M0,0 L0," + num(-len) + "\" stroke=\"#e8f8ff\" stroke-width=\"9\" stroke-linecap=\"round\"/>";
        for (double at : {0.45, 0.72}) {
            // Branches also scale by grow, so they sprout from nothing although the arm starts
            // with some length. At full growth the inner pair reaches about 24 units sideways and
            // the outer pair about 20.
            double b = len * at, side = len * 0.3 * (1 - at * 0.5) * grow;
            a += "<path d=\"M" + num(-side) + "," + num(-b - side) + " L0," + num(-b) + " L" + num(side) + "," +
                 num(-b - side) + "\" fill=\"none\" stroke=\"#e8f8ff\" stroke-width=\"6\" stroke-linecap=\"round\" "
                 "stroke-linejoin=\"round\"/>";
        }
        // The thin blue core comes after the branches so that it runs unbroken over their joints.
        a += "<path d=\"M0,0 L0," + num(-len) + "\" stroke=\"#7cc8f0\" stroke-width=\"3\" stroke-linecap=\"round\"/>";
        arms += a + "</g>";
    }
    std::string b = glow("frost", CX, CY, 50 + 70 * grow);
    b += "<g transform=\"translate(" + num(CX) + "," + num(CY) + ") rotate(" + num(turn) + ")\" stroke-opacity=\"1\">" +
         arms + "<circle r=\"" + num(10 + 6 * grow) + "\" fill=\"#ffffff\" stroke=\"#7cc8f0\" stroke-width=\"3\"/></g>\n";
    for (int i = 0; i < 5; ++i) {
        // The term (i * 3) % 4 scatters the glitter over radii of 60, 105, 90, 75 and 60 rather
        // than on one ring.
        double a = i * 2.1 + u * 3, r = 60 + 45 * ((i * 3) % 4) / 3.0;
        b += sparkle(CX + r * std::cos(a), CY + r * 0.8 * std::sin(a), 7 + 5 * std::sin(u * 25 + i), 0xFFFFFF,
                     grow * (0.5 + 0.5 * std::sin(u * 19 + i * 2)));
    }
    return {layer(defs, b)};
}

}  // namespace

// Type 4 needs at least one entry in looks.summoned. An unknown type gives an empty list rather
// than an error, so a caller must be ready for a frame with no layers.
std::vector<std::string> callFrameLayers(int type, double u, const CallLooks& looks) {
    switch (type) {
        case 1: return bomb(u);
        case 2: return darts(u);
        case 3: return kingFish(u, looks.king);
        case 4: return summon(u, looks.summoned);
        case 5: return jellyfish(u);
        case 6: return dorado(u, looks.dorado);
        case 7: return ice(u);
        default: return {};
    }
}

}  // namespace pack
