/*
 * Turns a look (colours, proportions, extras) and a pose (offsets, tilt, beats, bite, flash) into
 * the text of an SVG document. fishSvg is the entry for posed creatures and hands crab and ray
 * shapes to their own functions, while jellyfishSvg takes just a colour and a pulse. Each function
 * gathers gradients in one string and shapes in another, then passes both to svgDocument. Shapes
 * are painted in the order they are appended, so that order decides what covers what. Creatures
 * face left, and no state is kept between calls, so equal arguments build the same drawing.
 */
#include "tools/packgen/FishArt.h"

#include <cmath>

#include "tools/packgen/Svg.h"

namespace pack {

namespace {

// A point in the document's own units, with y growing downwards as in SVG.
struct P {
    double x, y;
};

// Writes "x,y", a form that fits path data as well as the arguments of translate and rotate, so
// one helper serves all three.
std::string pt(P p) { return num(p.x) + "," + num(p.y); }

}  // namespace

// Declared ahead because fishSvg calls them before their bodies appear. The definitions must stay
// outside the unnamed namespaces: placed inside one, they would be different functions and these
// calls would have nothing to link to.
std::string crabSvg(const FishLook& k, const FishPose& pose, double w, double h);
std::string raySvg(const FishLook& k, const FishPose& pose, double w, double h);

std::string fishSvg(const FishLook& k, const FishPose& pose, double w, double h) {
    // These two shapes leave before any of the fish geometry is worked out; every other shape
    // value falls through to the drawing below.
    if (k.shape == FishLook::Shape::Crab) return crabSvg(k, pose, w, h);
    if (k.shape == FishLook::Shape::Ray) return raySvg(k, pose, w, h);
    // The fish is drawn in a box inset from the document, so swings, flaps and squashes stay inside.
    const double W = w * 0.86, H = h * 0.78;
    // The pose's offsets are fractions of the whole document, not of the inset box: on a document
    // 200 wide, a dx of 0.1 moves the fish 20 units. They are baked into the origin here, so
    // everything placed through at() moves along and the transform further down must not add them
    // again.
    const double ox = w * 0.07 + pose.dx * w, oy = h * 0.11 + pose.dy * h;
    // Maps box fractions to document units. Values below 0 or above 1 are allowed and used: the
    // horn, open jaws and claws reach into the margin around the box.
    auto at = [&](double fx, double fy) { return P{ox + fx * W, oy + fy * H}; };
    const double cy = 0.5;
    // Half the body's height as a fraction of H, not in units. A bodyHeight of 1 gives 0.30, so
    // the body spans 0.20 to 0.80 of the box; multiply by H wherever a length is needed, as the
    // sheen does.
    const double ry = 0.30 * k.bodyHeight;
    // The outline is derived from the body colour, so a new look needs no outline colour of its
    // own.
    const uint32_t line = shade(k.body, -0.55);
    // Begins with a space because it is appended straight after another attribute's closing quote.
    // The width is tied to W, which keeps the outline in proportion at any document size.
    const std::string stroke = " stroke=\"" + hex(line) + "\" stroke-width=\"" + num(W * 0.018) +
                               "\" stroke-linejoin=\"round\"";

    std::string defs;
    // Runs from back to belly. With no gradientUnits given, the stops are measured on the box of
    // the shape being filled, so 0.45 lies just above the body's middle whatever its height.
    defs += "<linearGradient id=\"bodyFill\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">";
    defs += "<stop offset=\"0\" stop-color=\"" + hex(shade(k.body, -0.15)) + "\"/>";
    defs += "<stop offset=\"0.45\" stop-color=\"" + hex(k.body) + "\"/>";
    defs += "<stop offset=\"1\" stop-color=\"" + hex(k.belly) + "\"/></linearGradient>";
    defs += "<linearGradient id=\"finFill\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">";
    defs += "<stop offset=\"0\" stop-color=\"" + hex(k.fin) + "\"/>";
    defs += "<stop offset=\"1\" stop-color=\"" + hex(shade(k.fin, 0.35)) + "\"/></linearGradient>";

    // The outline's anchor points. The tail end is always 0.18 of the box high, since its 0.09
    // offsets do not follow bodyHeight; a tall body therefore tapers more steeply to the same
    // tail.
    const P nose = at(0.05, cy), top = at(0.40, cy - ry), bottom = at(0.40, cy + ry);
    const P tailTop = at(0.78, cy - 0.09), tailBottom = at(0.78, cy + 0.09);
    // Goes from the nose over the back to the tail, then returns along the belly as a mirror
    // image. The control points beside the top and bottom anchors share their height, which makes
    // the curve pass through them without a kink; those straight above and below the nose keep it
    // blunt.
    std::string bodyPath = "M" + pt(nose) + " C" + pt(at(0.05, cy - ry * 0.75)) + " " + pt(at(0.22, cy - ry)) + " " +
                           pt(top) + " C" + pt(at(0.60, cy - ry)) + " " + pt(at(0.70, cy - 0.12)) + " " +
                           pt(tailTop) + " L" + pt(tailBottom) + " C" + pt(at(0.70, cy + 0.12)) + " " +
                           pt(at(0.60, cy + ry)) + " " + pt(bottom) + " C" + pt(at(0.22, cy + ry)) + " " +
                           pt(at(0.05, cy + ry * 0.75)) + " " + pt(nose) + " Z";
    // The same path is used to clip, to fill and to stroke, so markings, colour and outline agree
    // for any bodyHeight.
    defs += "<clipPath id=\"bodyClip\"><path d=\"" + bodyPath + "\"/></clipPath>";

    std::string b;
    const P centre = at(0.45, cy);
    // SVG applies this list from right to left: the fish is moved to the origin, squashed along
    // its length, tilted, then put back. Squashing before tilting keeps the squash along the body
    // rather than along the page. The group stays open until the end of the function, so
    // everything in between follows the pose.
    b += "<g transform=\"translate(" + pt(centre) + ") rotate(" + num(pose.tilt) + ") scale(" + num(pose.squash) +
         ",1) translate(" + num(-centre.x) + "," + num(-centre.y) + ")\">\n";

    // Tail, swinging about where it meets the body.
    const P tailRoot = at(0.76, cy);
    // The pivot at 0.76 lies just inside the body, which ends at 0.78. As the body is painted
    // later it hides the joint, and no gap shows while the tail swings.
    b += "<path transform=\"rotate(" + num(pose.tail) + " " + pt(tailRoot) + ")\" d=\"M" + pt(tailRoot) + " L" +
         pt(at(0.99, cy - 0.36)) + " Q" + pt(at(0.90, cy)) + " " + pt(at(0.99, cy + 0.36)) +
         " Z\" fill=\"url(#finFill)\"" + stroke + "/>\n";

    // Back fin (spines for the fierce ones), and the belly fin.
    const double lift = pose.fin * 0.04;
    // Lift raises the back fin and lowers the belly fin at the same time, so a positive beat
    // spreads both away from the body.
    if (k.spikes) {
        std::string d = "M" + pt(at(0.20, cy - ry * 0.92));
        for (int i = 0; i < 6; ++i) {
            // Six spines with tips from 0.24 to 0.615 along the box, each coming down 0.04 behind
            // its tip. Odd ones are 0.03 shorter, which gives the ragged edge.
            double fx = 0.24 + i * 0.075;
            d += " L" + pt(at(fx, cy - ry - 0.20 - lift + (i % 2) * 0.03)) + " L" + pt(at(fx + 0.04, cy - ry * 0.93));
        }
        b += "<path d=\"" + d + " Z\" fill=\"" + hex(k.fin) + "\"" + stroke + "/>\n";
    } else {
        b += "<path d=\"M" + pt(at(0.26, cy - ry * 0.95)) + " Q" + pt(at(0.38, cy - ry - 0.26 - lift)) + " " +
             pt(at(0.62, cy - ry * 0.55 - 0.10 - lift)) + " L" + pt(at(0.62, cy - ry * 0.55)) +
             " Z\" fill=\"url(#finFill)\"" + stroke + "/>\n";
    }
    b += "<path d=\"M" + pt(at(0.46, cy + ry * 0.9)) + " Q" + pt(at(0.55, cy + ry + 0.16 + lift)) + " " +
         pt(at(0.64, cy + ry * 0.6 + 0.08)) + " L" + pt(at(0.62, cy + ry * 0.55)) + " Z\" fill=\"" + hex(k.fin) +
         "\"" + stroke + "/>\n";

    if (k.arms) {
        for (int i = 0; i < 5; ++i) {
            // Neighbouring arms get opposite signs, so they wave against each other. A tail angle
            // of 30 gives a wave of 0.5 and moves the arm's end by 0.03 of the box width.
            double fx = 0.32 + i * 0.1, wave = pose.tail / 60.0 * (i % 2 ? 1 : -1);
            // With a bodyHeight of 1 the ends reach 1.10 down the box, which is 0.11 + 1.10 * 0.78
            // = 0.968 of the document's height, so the lower margin is nearly used up.
            P a = at(fx, cy + ry * 0.6), c1 = at(fx + 0.08 + wave * 0.1, cy + ry + 0.12),
              c2 = at(fx + 0.02 - wave * 0.1, cy + ry + 0.22), e = at(fx + 0.14 + wave * 0.06, cy + ry + 0.30);
            b += "<path d=\"M" + pt(a) + " C" + pt(c1) + " " + pt(c2) + " " + pt(e) + "\" fill=\"none\" stroke=\"" +
                 hex(k.fin) + "\" stroke-width=\"" + num(W * 0.045) + "\" stroke-linecap=\"round\"/>\n";
        }
    }

    // Body, with its bands and a sheen, clipped to the outline.
    b += "<path d=\"" + bodyPath + "\" fill=\"url(#bodyFill)\"/>\n";
    // The clip path is read in the coordinates of the element that uses it, so although it is
    // defined outside the pose group it turns and squashes with the fish.
    b += "<g clip-path=\"url(#bodyClip)\">\n";
    for (int i = 0; i < k.stripes; ++i) {
        // Spreads the bands over 0.40 of the length: three bands start at 0.30, 0.433 and 0.567.
        // Each is 0.07 wide, so from six bands on the spacing of 0.067 makes them overlap.
        double fx = 0.30 + i * (0.40 / std::max(1, k.stripes));
        // The bands run the full height of the box and rely on the clip to be cut to the body's
        // curve.
        P a = at(fx, 0), c = at(fx + 0.07, 1);
        b += "<rect x=\"" + num(a.x) + "\" y=\"" + num(a.y) + "\" width=\"" + num(c.x - a.x) + "\" height=\"" +
             num(c.y - a.y) + "\" fill=\"" + hex(k.stripe) + "\" opacity=\"0.9\"/>\n";
    }
    // Scales: a few soft arcs.
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 4; ++i) {
            P s = at(0.42 + i * 0.08, cy - 0.05 + r * 0.12);
            b += "<path d=\"M" + pt(s) + " q" + num(W * 0.03) + "," + num(H * 0.05) + " 0," + num(H * 0.1) +
                 "\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.25\" stroke-width=\"" + num(W * 0.01) +
                 "\"/>\n";
        }
    P sheen = at(0.36, cy - ry * 0.55);
    b += "<ellipse cx=\"" + num(sheen.x) + "\" cy=\"" + num(sheen.y) + "\" rx=\"" + num(W * 0.16) + "\" ry=\"" +
         num(H * ry * 0.22) + "\" fill=\"#ffffff\" opacity=\"0.28\"/>\n";
    // A plain rectangle over the document is enough, because the clip limits it to the body. It
    // comes before the gill, side fin and face, so those keep their colours during a flash.
    if (pose.flash > 0)
        b += "<rect x=\"0\" y=\"0\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"#ffffff\" opacity=\"" +
             num(pose.flash * 0.7) + "\"/>\n";
    b += "</g>\n";
    // Stroked after the clip group has closed. Inside it, the outer half of the line would be cut
    // away, and the bands have to lie under the outline.
    b += "<path d=\"" + bodyPath + "\" fill=\"none\"" + stroke + "/>\n";

    // Gill.
    b += "<path d=\"M" + pt(at(0.30, cy - ry * 0.6)) + " Q" + pt(at(0.25, cy)) + " " + pt(at(0.30, cy + ry * 0.6)) +
         "\" fill=\"none\" stroke=\"" + hex(line) + "\" stroke-opacity=\"0.6\" stroke-width=\"" + num(W * 0.014) +
         "\"/>\n";

    // Side fin, flapping.
    P pf = at(0.40, cy + 0.1);
    // The pivot is near the front end of the ellipse, not its centre, so the fin swings from its
    // root. A beat of -1 gives 3 degrees, 0 gives 25 and 1 gives 47.
    b += "<ellipse transform=\"rotate(" + num(25 + pose.fin * 22) + " " + pt(at(0.34, cy + 0.06)) + ")\" cx=\"" +
         num(pf.x) + "\" cy=\"" + num(pf.y) + "\" rx=\"" + num(W * 0.08) + "\" ry=\"" + num(H * 0.055) +
         "\" fill=\"" + hex(shade(k.fin, 0.15)) + "\" opacity=\"0.9\"" + stroke + "/>\n";

    // Mouth: a line when shut, a dark wedge with teeth when open.
    if (pose.mouth > 0.05) {
        double m = pose.mouth;
        // The jaws part at the front while the corner m2 stays put. At a mouth of 0.5 the upper
        // lip is at 0.34 and the lower at 0.67 of the box height. The front points lie ahead of
        // the nose at 0.05, so this has to be drawn outside the body's clip.
        P m1 = at(0.0, cy - 0.06 - m * 0.2), m2 = at(0.2, cy + 0.02), m3 = at(0.0, cy + 0.08 + m * 0.18);
        // The open jaws: a dark throat between curved lips, with a tongue.
        b += "<path d=\"M" + pt(m1) + " Q" + pt(at(0.12, cy - 0.04)) + " " + pt(m2) + " Q" + pt(at(0.12, cy + 0.08)) + " " +
             pt(m3) + " Q" + pt(at(-0.03, cy + 0.02)) + " " + pt(m1) + " Z\" fill=\"#4a0a16\" stroke=\"" + hex(line) +
             "\" stroke-width=\"" + num(W * 0.022) + "\" stroke-linejoin=\"round\"/>\n";
        P tongue = at(0.08, cy + 0.05 + m * 0.08);
        // The tongue thickens with the bite, from about half its base height when barely open to
        // one and a half times at 1.
        b += "<ellipse cx=\"" + num(tongue.x) + "\" cy=\"" + num(tongue.y) + "\" rx=\"" + num(W * 0.05) + "\" ry=\"" +
             num(H * 0.035 * (0.5 + m)) + "\" fill=\"#ff6f8a\"/>\n";
        if (k.fierce) {
            for (int i = 0; i < 3; ++i) {
                // Teeth sit at 0.2, 0.45 and 0.7 of the way from the front of each jaw to the
                // corner. Being computed from the jaw points, they part with the mouth and need no
                // motion of their own.
                double t = 0.2 + i * 0.25;
                P u{m1.x + (m2.x - m1.x) * t, m1.y + (m2.y - m1.y) * t};
                P l{m3.x + (m2.x - m3.x) * t, m3.y + (m2.y - m3.y) * t};
                b += "<path d=\"M" + pt(u) + " l" + num(W * 0.02) + "," + num(H * 0.07) + " l" + num(W * 0.02) +
                     "," + num(-H * 0.06) + " Z\" fill=\"#ffffff\"/>\n";
                b += "<path d=\"M" + pt(l) + " l" + num(W * 0.02) + "," + num(-H * 0.07) + " l" + num(W * 0.02) +
                     "," + num(H * 0.06) + " Z\" fill=\"#ffffff\"/>\n";
            }
        }
    } else {
        b += "<path d=\"M" + pt(at(0.05, cy + 0.06)) + " Q" + pt(at(0.11, cy + 0.11)) + " " +
             pt(at(0.15, cy + 0.05)) + "\" fill=\"none\" stroke=\"" + hex(line) + "\" stroke-width=\"" +
             num(W * 0.016) + "\" stroke-linecap=\"round\"/>\n";
        // A fierce fish still shows one tooth with its mouth shut.
        if (k.fierce) {
            b += "<path d=\"M" + pt(at(0.07, cy + 0.075)) + " l" + num(W * 0.015) + "," + num(H * 0.05) + " l" +
                 num(W * 0.015) + "," + num(-H * 0.04) + " Z\" fill=\"#ffffff\"/>\n";
        }
    }

    if (k.claws) {
        for (int side = 0; side < 2; ++side) {
            // Degrees each half of a pincer is turned, in opposite directions. The bite dominates
            // and the fin beat adds a small twitch: mouth 1 and fin 1 give 8 + 20 + 4 = 32.
            double open = 8 + pose.mouth * 20 + pose.fin * 4;
            P root = at(0.16 + side * 0.12, cy + ry * 0.8), tip = at(-0.02 + side * 0.1, cy + ry + 0.08);
            b += "<path d=\"M" + pt(root) + " Q" + pt(at(0.05 + side * 0.1, cy + ry + 0.12)) + " " + pt(tip) +
                 "\" fill=\"none\" stroke=\"" + hex(k.fin) + "\" stroke-width=\"" + num(W * 0.04) + "\"/>\n";
            // Moving the origin to the arm's tip lets both halves start at 0,0, so their rotations
            // need no centre and hinge exactly where the arm ends.
            b += "<g transform=\"translate(" + pt(tip) + ")\">";
            b += "<path transform=\"rotate(" + num(-open) + ")\" d=\"M0,0 q" + num(-W * 0.09) + "," + num(-H * 0.02) + " " +
                 num(-W * 0.12) + "," + num(-H * 0.12) + " q" + num(W * 0.08) + "," + num(H * 0.02) + " " + num(W * 0.12) +
                 "," + num(H * 0.12) + " Z\" fill=\"" + hex(k.body) + "\"" + stroke + "/>";
            b += "<path transform=\"rotate(" + num(open) + ")\" d=\"M0,0 q" + num(-W * 0.09) + "," + num(H * 0.02) + " " +
                 num(-W * 0.12) + "," + num(H * 0.12) + " q" + num(W * 0.08) + "," + num(-H * 0.02) + " " + num(W * 0.12) +
                 "," + num(-H * 0.12) + " Z\" fill=\"" + hex(k.body) + "\"" + stroke + "/></g>\n";
        }
    }
    // The point at -0.08 lands at 0.07 - 0.08 * 0.86, about 0.001 of the document's width, so the
    // horn already uses the whole left margin.
    if (k.horn)
        b += "<path d=\"M" + pt(at(0.07, cy - 0.04)) + " L" + pt(at(-0.08, cy - 0.14)) + " L" +
             pt(at(0.08, cy + 0.02)) + " Z\" fill=\"#f4efe0\"" + stroke + "/>\n";
    if (k.lure) {
        // The tip follows the top of the body: with a bodyHeight of 1 it sits at -0.05 of the box,
        // still about 0.07 of the document's height below the upper edge.
        P tip = at(0.02, cy - ry - 0.25);
        b += "<path d=\"M" + pt(at(0.20, cy - ry * 0.9)) + " Q" + pt(at(0.12, cy - ry - 0.30)) + " " + pt(tip) +
             "\" fill=\"none\" stroke=\"" + hex(line) + "\" stroke-width=\"" + num(W * 0.014) + "\"/>\n";
        b += "<circle cx=\"" + num(tip.x) + "\" cy=\"" + num(tip.y) + "\" r=\"" + num(W * 0.035) +
             "\" fill=\"#fff7a0\" stroke=\"#ffd23c\" stroke-width=\"" + num(W * 0.01) + "\"/>\n";
    }

    // Eye.
    const P eye = at(0.19, cy - 0.08);
    // Everything in and around the eye is measured in er, so eyeSize scales pupil, highlight, brow
    // and lashes together. The eye's position does not depend on bodyHeight.
    const double er = H * 0.085 * k.eyeSize;
    b += "<circle cx=\"" + num(eye.x) + "\" cy=\"" + num(eye.y) + "\" r=\"" + num(er) + "\" fill=\"#ffffff\"" +
         stroke + "/>\n";
    // Shifted towards the nose so the fish looks ahead. The offset of 0.25 plus the radius of 0.58
    // stays below 1, which keeps the pupil within the white.
    b += "<circle cx=\"" + num(eye.x - er * 0.25) + "\" cy=\"" + num(eye.y) + "\" r=\"" + num(er * 0.58) +
         "\" fill=\"" + (k.fierce ? "#b3121f" : "#1b1b2e") + "\"/>\n";
    if (k.fierce)
        b += "<circle cx=\"" + num(eye.x - er * 0.3) + "\" cy=\"" + num(eye.y) + "\" r=\"" + num(er * 0.25) +
             "\" fill=\"#120508\"/>\n";
    b += "<circle cx=\"" + num(eye.x - er * 0.45) + "\" cy=\"" + num(eye.y - er * 0.3) + "\" r=\"" +
         num(er * 0.22) + "\" fill=\"#ffffff\"/>\n";
    // The body whitens at any flash above 0, but the eye shuts only above 0.3, so it opens again
    // before the flash has fully faded.
    if (pose.flash > 0.3)  // squeezed shut under a hit
        b += "<path d=\"M" + num(eye.x - er) + "," + num(eye.y - er * 0.2) + " l" + num(er * 2) + "," +
             num(er * 0.5) + "\" stroke=\"" + hex(line) + "\" stroke-width=\"" + num(er * 0.35) + "\"/>\n";
    // The brow is lower at the nose end than at the back, and that slant makes the scowl.
    if (k.fierce)
        b += "<path d=\"M" + num(eye.x - er * 1.2) + "," + num(eye.y - er * 1.0) + " L" + num(eye.x + er * 1.3) +
             "," + num(eye.y - er * 1.9) + "\" stroke=\"" + hex(line) + "\" stroke-width=\"" + num(er * 0.45) +
             "\" stroke-linecap=\"round\"/>\n";

    if (k.extra == FishLook::Extra::Bow) {
        P c = at(0.30, cy - ry * 0.95);
        double s = W * 0.07;
        // Both loops and the knot are drawn around 0,0, the knot by leaving out its centre, so
        // this one transform places and tilts the whole bow. The lashes come after the group
        // closes because they are placed by the eye.
        b += "<g transform=\"translate(" + pt(c) + ") rotate(-15)\">";
        b += "<path d=\"M0,0 L" + num(-s * 1.4) + "," + num(-s) + " L" + num(-s * 1.4) + "," + num(s) +
             " Z\" fill=\"#ff4f9a\" stroke=\"#b0205e\" stroke-width=\"" + num(W * 0.012) + "\"/>";
        b += "<path d=\"M0,0 L" + num(s * 1.4) + "," + num(-s) + " L" + num(s * 1.4) + "," + num(s) +
             " Z\" fill=\"#ff4f9a\" stroke=\"#b0205e\" stroke-width=\"" + num(W * 0.012) + "\"/>";
        b += "<circle r=\"" + num(s * 0.45) + "\" fill=\"#ff86bd\" stroke=\"#b0205e\" stroke-width=\"" +
             num(W * 0.012) + "\"/></g>\n";
        // Lashes.
        for (int i = 0; i < 3; ++i)
            b += "<path d=\"M" + num(eye.x - er * 0.6 + i * er * 0.6) + "," + num(eye.y - er * 0.9) + " l" +
                 num(er * 0.15 * (i - 1)) + "," + num(-er * 0.55) + "\" stroke=\"#1b1b2e\" stroke-width=\"" +
                 num(er * 0.18) + "\" stroke-linecap=\"round\"/>\n";
    } else if (k.extra == FishLook::Extra::Cap) {
        P c = at(0.28, cy - ry * 0.92);
        b += "<path d=\"M" + num(c.x - W * 0.13) + "," + num(c.y + H * 0.04) + " Q" + num(c.x) + "," +
             num(c.y - H * 0.28) + " " + num(c.x + W * 0.13) + "," + num(c.y + H * 0.02) +
             " Z\" fill=\"#2f6fe0\" stroke=\"#173a80\" stroke-width=\"" + num(W * 0.012) + "\"/>\n";
        // The peak uses relative curves starting at the cap's front edge and pushes out to the
        // left, the way the fish faces.
        b += "<path d=\"M" + num(c.x - W * 0.12) + "," + num(c.y + H * 0.03) + " q" + num(-W * 0.12) + "," +
             num(H * 0.0) + " " + num(-W * 0.14) + "," + num(H * 0.07) + " q" + num(W * 0.08) + "," +
             num(H * 0.02) + " " + num(W * 0.16) + "," + num(-H * 0.02) +
             " Z\" fill=\"#ffd23c\" stroke=\"#173a80\" stroke-width=\"" + num(W * 0.012) + "\"/>\n";
        b += "<circle cx=\"" + num(c.x) + "\" cy=\"" + num(c.y - H * 0.12) + "\" r=\"" + num(W * 0.02) +
             "\" fill=\"#ffd23c\"/>\n";
    }
    b += "</g>\n";
    return svgDocument(w, h, defs, b);
}

namespace {

// The whole drawing's turn, tilt and offset, about its middle.
std::string poseGroup(const FishPose& pose, double w, double h) {
    // Unlike fishSvg, the crab and ray are drawn without the pose's offset in their coordinates;
    // it enters only here, through the first translate. Only the opening tag is returned, so the
    // caller must append the closing one after its last shape.
    double cx = w / 2 + pose.dx * w, cy = h / 2 + pose.dy * h;
    return "<g transform=\"translate(" + num(cx) + "," + num(cy) + ") rotate(" + num(pose.tilt) + ") scale(" +
           num(pose.squash) + ",1) translate(" + num(-w / 2) + "," + num(-h / 2) + ")\">\n";
}

// Draws an eye looking left, with all parts in proportion to r. The brow is painted last and rises
// above the circle to 1.7 r, so room is needed over a fierce eye.
std::string eyeSvg(double x, double y, double r, bool fierce, uint32_t line) {
    std::string b = "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(r) +
                    "\" fill=\"#ffffff\" stroke=\"" + hex(line) + "\" stroke-width=\"" + num(r * 0.25) + "\"/>\n";
    b += "<circle cx=\"" + num(x - r * 0.25) + "\" cy=\"" + num(y) + "\" r=\"" + num(r * 0.55) + "\" fill=\"" +
         (fierce ? "#b3121f" : "#1b1b2e") + "\"/>\n";
    b += "<circle cx=\"" + num(x - r * 0.4) + "\" cy=\"" + num(y - r * 0.3) + "\" r=\"" + num(r * 0.2) + "\" fill=\"#ffffff\"/>\n";
    if (fierce)
        b += "<path d=\"M" + num(x - r * 1.2) + "," + num(y - r * 0.9) + " L" + num(x + r * 1.2) + "," + num(y - r * 1.7) +
             "\" stroke=\"" + hex(line) + "\" stroke-width=\"" + num(r * 0.4) + "\" stroke-linecap=\"round\"/>\n";
    return b;
}

}  // namespace

std::string crabSvg(const FishLook& k, const FishPose& pose, double w, double h) {
    const uint32_t line = shade(k.body, -0.55);
    const std::string stroke = " stroke=\"" + hex(line) + "\" stroke-width=\"" + num(w * 0.012) + "\" stroke-linejoin=\"round\"";
    std::string defs = "<radialGradient id=\"shell\" cx=\"0.45\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" stop-color=\"" +
                       hex(shade(k.body, 0.35)) + "\"/><stop offset=\"1\" stop-color=\"" + hex(shade(k.body, -0.2)) +
                       "\"/></radialGradient>";
    // The shell spans 0.27 to 0.83 of the width, set right of the middle to leave space for the
    // claws in front.
    const double cx = w * 0.55, cy = h * 0.55, rx = w * 0.28, ry = h * 0.22;
    std::string b = poseGroup(pose, w, h);
    // Legs, three a side, stepping with the fin beat.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            // The middle leg moves against the outer two on its side. At a beat of 1 it leans 0.12
            // of the width and the others 0.04. The legs start inside the shell, which is painted
            // over them and hides their roots.
            double x = cx + (i - 1) * rx * 0.5, step = pose.fin * 0.04 * (i % 2 ? 1 : -1);
            b += "<path d=\"M" + num(x) + "," + num(cy + side * ry * 0.5) + " l" + num(w * (0.08 + step)) + "," +
                 num(side * h * 0.18) + " l" + num(w * 0.03) + "," + num(side * h * 0.12) + "\" fill=\"none\" stroke=\"" +
                 hex(k.fin) + "\" stroke-width=\"" + num(w * 0.025) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        }
    b += "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) +
         "\" fill=\"url(#shell)\"" + stroke + "/>\n";
    for (int i = 0; i < 4; ++i)
        b += "<circle cx=\"" + num(cx - rx * 0.4 + i * rx * 0.28) + "\" cy=\"" + num(cy - ry * 0.35 + (i % 2) * ry * 0.2) +
             "\" r=\"" + num(w * 0.018) + "\" fill=\"" + hex(shade(k.body, -0.3)) + "\"/>\n";
    // Claws reaching forward, opening as it bites.
    for (int side = -1; side <= 1; side += 2) {
        double open = 10 + pose.mouth * 28;
        // The arm starts within the shell and stops 0.06 of the width behind the claw's origin,
        // where the palm drawn next covers its end.
        double ax = cx - rx * 0.7, ay = cy + side * ry * 0.5, tx = w * 0.2, ty = cy + side * h * 0.24;
        b += "<path d=\"M" + num(ax) + "," + num(ay) + " Q" + num(w * 0.25) + "," + num(ty + side * h * 0.05) + " " + num(tx + w * 0.06) +
             "," + num(ty) + "\" fill=\"none\" stroke=\"" + hex(k.fin) + "\" stroke-width=\"" + num(w * 0.035) + "\"/>\n";
        // The scale applies to line widths too, so claw outlines come out 1.7 times as thick as
        // the shell's. The longest reach, 0.1 of the width, becomes 0.17 and stops about 0.03 from
        // the left edge when unrotated.
        b += "<g transform=\"translate(" + num(tx) + "," + num(ty) + ") scale(1.7)\">";
        b += "<ellipse cx=\"" + num(w * 0.04) + "\" cy=\"0\" rx=\"" + num(w * 0.07) + "\" ry=\"" + num(h * 0.07) +
             "\" fill=\"url(#shell)\"" + stroke + "/>";
        b += "<path transform=\"rotate(" + num(-open) + ")\" d=\"M0,0 q" + num(-w * 0.06) + "," + num(-h * 0.02) + " " +
             num(-w * 0.1) + "," + num(-h * 0.02) + " q" + num(w * 0.05) + "," + num(h * 0.06) + " " + num(w * 0.1) + "," +
             num(h * 0.03) + " Z\" fill=\"" + hex(shade(k.body, 0.1)) + "\"" + stroke + "/>";
        b += "<path transform=\"rotate(" + num(open) + ")\" d=\"M0,0 q" + num(-w * 0.06) + "," + num(h * 0.02) + " " +
             num(-w * 0.1) + "," + num(h * 0.02) + " q" + num(w * 0.05) + "," + num(-h * 0.06) + " " + num(w * 0.1) + "," +
             num(-h * 0.03) + " Z\" fill=\"" + hex(shade(k.body, 0.1)) + "\"" + stroke + "/></g>\n";
    }
    // Eyes on stalks.
    for (int i = 0; i < 2; ++i) {
        // Both eyes sit left of the shell's centre, towards the front. The stalks begin at 0.8 of
        // the shell's half height, which is inside its curve at both places, so they never appear
        // detached.
        double ex = cx - rx * 0.55 + i * rx * 0.35, ey = cy - ry - h * 0.1;
        b += "<line x1=\"" + num(ex) + "\" y1=\"" + num(cy - ry * 0.8) + "\" x2=\"" + num(ex) + "\" y2=\"" + num(ey) +
             "\" stroke=\"" + hex(k.fin) + "\" stroke-width=\"" + num(w * 0.02) + "\"/>\n";
        b += eyeSvg(ex, ey, h * 0.06 * k.eyeSize, k.fierce, line);
    }
    // Mouth under the eyes.
    b += "<path d=\"M" + num(cx - rx * 0.75) + "," + num(cy + ry * 0.1) + " q" + num(w * 0.04) + "," + num(h * (0.03 + pose.mouth * 0.06)) +
         " " + num(w * 0.08) + ",0\" fill=\"#4a0a16\"" + stroke + "/>\n";
    // Repeats the shell's ellipse, so only the shell and what is drawn on it whiten; the claws and
    // legs beyond it keep their colours.
    if (pose.flash > 0)
        b += "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) +
             "\" fill=\"#ffffff\" opacity=\"" + num(pose.flash * 0.6) + "\"/>\n";
    b += "</g>\n";
    return svgDocument(w, h, defs, b);
}

std::string raySvg(const FishLook& k, const FishPose& pose, double w, double h) {
    const uint32_t line = shade(k.body, -0.55);
    const std::string stroke = " stroke=\"" + hex(line) + "\" stroke-width=\"" + num(w * 0.012) + "\" stroke-linejoin=\"round\"";
    std::string defs = "<linearGradient id=\"wing\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><stop offset=\"0\" stop-color=\"" +
                       hex(shade(k.body, 0.2)) + "\"/><stop offset=\"1\" stop-color=\"" + hex(shade(k.body, -0.25)) +
                       "\"/></linearGradient>";
    // One value drives both wings: it is added to the upper tip and subtracted from the lower, so
    // they move in mirror image. At a beat of 1 the tips go from 0.04 and 0.96 of the height to
    // 0.11 and 0.89.
    const double flap = pose.fin * h * 0.07, cy = h * 0.5;
    std::string b = poseGroup(pose, w, h);
    // The whip of a tail, swinging.
    b += "<path transform=\"rotate(" + num(pose.tail * 0.6) + " " + num(w * 0.72) + " " + num(cy) + ")\" d=\"M" + num(w * 0.72) + "," +
         num(cy) + " Q" + num(w * 0.86) + "," + num(cy + h * 0.05) + " " + num(w * 0.98) + "," + num(cy - h * 0.02) +
         "\" fill=\"none\" stroke=\"" + hex(k.fin) + "\" stroke-width=\"" + num(w * 0.015) + "\" stroke-linecap=\"round\"/>\n";
    // Starts and ends at the head, passing the upper tip, the tail root and the lower tip. It is
    // kept in a string because the flash paints the same outline again.
    std::string wings = "M" + num(w * 0.12) + "," + num(cy) + " C" + num(w * 0.25) + "," + num(cy - h * 0.1) + " " + num(w * 0.35) +
                        "," + num(h * 0.08 + flap) + " " + num(w * 0.55) + "," + num(h * 0.04 + flap) + " C" + num(w * 0.6) + "," +
                        num(h * 0.2) + " " + num(w * 0.68) + "," + num(cy - h * 0.1) + " " + num(w * 0.76) + "," + num(cy) + " C" +
                        num(w * 0.68) + "," + num(cy + h * 0.1) + " " + num(w * 0.6) + "," + num(h * 0.8) + " " + num(w * 0.55) +
                        "," + num(h * 0.96 - flap) + " C" + num(w * 0.35) + "," + num(h * 0.92 - flap) + " " + num(w * 0.25) + "," +
                        num(cy + h * 0.1) + " " + num(w * 0.12) + "," + num(cy) + " Z";
    b += "<path d=\"" + wings + "\" fill=\"url(#wing)\"" + stroke + "/>\n";
    // A pale belly edge and the spine.
    b += "<path d=\"M" + num(w * 0.2) + "," + num(cy) + " L" + num(w * 0.72) + "," + num(cy) + "\" stroke=\"" + hex(k.belly) +
         "\" stroke-opacity=\"0.5\" stroke-width=\"" + num(h * 0.03) + "\"/>\n";
    // Horns of the head, opening as it bites.
    for (int side = -1; side <= 1; side += 2)
        b += "<path d=\"M" + num(w * 0.16) + "," + num(cy + side * h * 0.06) + " q" + num(-w * 0.08) + "," +
             num(side * h * (0.04 + pose.mouth * 0.08)) + " " + num(-w * 0.1) + "," + num(side * h * (0.12 + pose.mouth * 0.06)) +
             "\" fill=\"none\" stroke=\"" + hex(k.fin) + "\" stroke-width=\"" + num(w * 0.025) + "\" stroke-linecap=\"round\"/>\n";
    // Uses the same threshold as the fish, so a nearly shut mouth is not drawn. The added 0.01 of
    // the height keeps the ellipse visible just above it.
    if (pose.mouth > 0.05)
        b += "<ellipse cx=\"" + num(w * 0.12) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(w * 0.03) + "\" ry=\"" +
             num(h * 0.04 * pose.mouth + h * 0.01) + "\" fill=\"#4a0a16\"/>\n";
    b += eyeSvg(w * 0.22, cy - h * 0.1, h * 0.045 * k.eyeSize, k.fierce, line);
    b += eyeSvg(w * 0.22, cy + h * 0.1, h * 0.045 * k.eyeSize, k.fierce, line);
    // Reusing the path makes the whitening follow the wings at any point of their beat.
    if (pose.flash > 0) b += "<path d=\"" + wings + "\" fill=\"#ffffff\" opacity=\"" + num(pose.flash * 0.6) + "\"/>\n";
    b += "</g>\n";
    return svgDocument(w, h, defs, b);
}

std::string jellyfishSvg(uint32_t colour, double pulse, double w, double h) {
    // The bell is at full width at a pulse of 0 and 1 and narrowest, 0.85, at 0.5. The sway below
    // also completes one cycle from 0 to 1, so an animation over that range loops without a jump.
    const double squeeze = 1 - 0.15 * std::sin(pulse * M_PI);
    const double cx = w / 2, bellW = w * 0.42 * squeeze, bellTop = h * 0.08, bellBottom = h * 0.45;
    std::string defs = "<radialGradient id=\"bell\" cx=\"0.5\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" stop-color=\"" +
                       hex(shade(colour, 0.6)) + "\"/><stop offset=\"1\" stop-color=\"" + hex(colour) +
                       "\"/></radialGradient>";
    std::string b;
    for (int i = 0; i < 5; ++i) {
        double x = cx - bellW * 0.7 + i * bellW * 0.35;
        // The index is added as a phase in radians, so each tentacle lags its neighbour and the
        // motion runs across them as a wave.
        double sway = std::sin(pulse * 2 * M_PI + i) * w * 0.05;
        b += "<path d=\"M" + num(x) + "," + num(bellBottom) + " q" + num(sway + w * 0.05) + "," + num(h * 0.2) + " " +
             num(sway) + "," + num(h * 0.4) + " q" + num(-w * 0.05) + "," + num(h * 0.05) + " " + num(sway * 0.5) +
             "," + num(h * 0.1) + "\" fill=\"none\" stroke=\"" + hex(shade(colour, -0.2)) +
             "\" stroke-width=\"" + num(w * 0.03) + "\" stroke-linecap=\"round\" opacity=\"0.8\"/>\n";
    }
    // The curve does not reach its control points: they lie at 0.06 of the height, but the dome's
    // top comes out at about 0.16. Since bellW is half the width, the resting bell is 0.84 of the
    // document wide.
    b += "<path d=\"M" + num(cx - bellW) + "," + num(bellBottom) + " C" + num(cx - bellW) + "," + num(bellTop - h * 0.02) +
         " " + num(cx + bellW) + "," + num(bellTop - h * 0.02) + " " + num(cx + bellW) + "," + num(bellBottom) +
         " Q" + num(cx) + "," + num(bellBottom - h * 0.08) + " " + num(cx - bellW) + "," + num(bellBottom) +
         " Z\" fill=\"url(#bell)\" stroke=\"" + hex(shade(colour, -0.4)) + "\" stroke-width=\"" + num(w * 0.02) +
         "\" opacity=\"0.92\"/>\n";
    b += "<circle cx=\"" + num(cx - bellW * 0.3) + "\" cy=\"" + num(h * 0.28) + "\" r=\"" + num(w * 0.045) +
         "\" fill=\"#1b1b2e\"/><circle cx=\"" + num(cx + bellW * 0.3) + "\" cy=\"" + num(h * 0.28) + "\" r=\"" +
         num(w * 0.045) + "\" fill=\"#1b1b2e\"/>\n";
    return svgDocument(w, h, defs, b);
}

}  // namespace pack
