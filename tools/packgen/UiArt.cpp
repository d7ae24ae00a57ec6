#include "tools/packgen/UiArt.h"

#include <cmath>

#include "tools/packgen/Svg.h"

namespace pack {

namespace {

const char* const FONT = "WenQuanYi Micro Hei";

std::string grad(const std::string& id, uint32_t top, uint32_t bottom, bool vertical = true) {
    return "<linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"" + (vertical ? "0" : "1") + "\" y2=\"" +
           (vertical ? "1" : "0") + "\"><stop offset=\"0\" stop-color=\"" + hex(top) +
           "\"/><stop offset=\"1\" stop-color=\"" + hex(bottom) + "\"/></linearGradient>";
}

std::string rrect(double x, double y, double w, double h, double r, const std::string& attrs) {
    return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
           "\" rx=\"" + num(r) + "\" " + attrs + "/>\n";
}

std::string label(double x, double y, double size, const std::string& text, uint32_t fill, uint32_t outline) {
    std::string common = "x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-family=\"" + FONT + "\" font-size=\"" +
                         num(size) + "\" font-weight=\"bold\" text-anchor=\"middle\"";
    return "<text " + common + " fill=\"none\" stroke=\"" + hex(outline) + "\" stroke-width=\"" + num(size * 0.18) +
           "\" stroke-linejoin=\"round\">" + xmlEscape(text) + "</text>\n<text " + common + " fill=\"" + hex(fill) +
           "\">" + xmlEscape(text) + "</text>\n";
}

}  // namespace

std::string panelSvg(double w, double h, const std::string& title) {
    std::string defs = grad("face", 0x2f86c9, 0x14508f) + grad("rim", 0x9fe3ff, 0x3d8fd0);
    std::string b;
    b += rrect(2, 4, w - 4, h - 4, 26, "fill=\"#0a2748\" opacity=\"0.45\"");  // shadow
    b += rrect(2, 2, w - 4, h - 6, 24, "fill=\"url(#rim)\"");
    b += rrect(8, 8, w - 16, h - 18, 19, "fill=\"url(#face)\" stroke=\"#0d3a6b\" stroke-width=\"2\"");
    // A soft shine along the top.
    b += rrect(16, 12, w - 32, std::min(40.0, h * 0.2), 14, "fill=\"#ffffff\" opacity=\"0.12\"");
    // Bubbles in the corners, for the sea.
    for (int i = 0; i < 3; ++i)
        b += "<circle cx=\"" + num(w - 30 - i * 14) + "\" cy=\"" + num(h - 30 - i * 9) + "\" r=\"" + num(6 - i * 1.5) +
             "\" fill=\"none\" stroke=\"#bfefff\" stroke-opacity=\"0.6\" stroke-width=\"1.5\"/>\n";
    if (!title.empty()) {
        b += rrect(w / 2 - 90, -2, 180, 40, 18, "fill=\"#ffb52e\" stroke=\"#a35a00\" stroke-width=\"2\"");
        b += label(w / 2, 27, 22, title, 0xffffff, 0x8a4500);
    }
    return svgDocument(w, h, defs, b);
}

std::string buttonSvg(double w, double h, uint32_t colour, bool lit) {
    uint32_t top = shade(colour, lit ? 0.45 : 0.25), bottom = shade(colour, lit ? -0.05 : -0.25);
    std::string defs = grad("btn", top, bottom);
    std::string b;
    b += rrect(1, 3, w - 2, h - 3, h / 2 - 1, "fill=\"" + hex(shade(colour, -0.6)) + "\"");
    b += rrect(1, 1, w - 2, h - 5, h / 2 - 3, "fill=\"url(#btn)\" stroke=\"" + hex(shade(colour, -0.5)) +
                                                  "\" stroke-width=\"2\"");
    b += rrect(8, 4, w - 16, (h - 5) * 0.42, (h - 5) * 0.21, "fill=\"#ffffff\" opacity=\"0.35\"");
    return svgDocument(w, h, defs, b);
}

std::string barTrackSvg(double w, double h) {
    std::string defs = grad("track", 0x06223f, 0x184a78);
    return svgDocument(w, h, defs, rrect(0, 0, w, h, h / 2, "fill=\"url(#track)\""));
}

std::string barFillSvg(double w, double h) {
    std::string defs = grad("fill", 0xb8ff7a, 0x2fa81c);
    std::string b = "<rect x=\"0\" y=\"0\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"url(#fill)\"/>\n";
    b += "<rect x=\"0\" y=\"" + num(h * 0.15) + "\" width=\"" + num(w) + "\" height=\"" + num(h * 0.22) +
         "\" fill=\"#ffffff\" opacity=\"0.45\"/>\n";
    return svgDocument(w, h, defs, b);
}

std::string barRimSvg(double w, double h, uint32_t panel) {
    // The panel's colour everywhere outside the rounded bar (even-odd), then the rim itself.
    const double r = h / 2, m = 4;
    std::string outer = "M" + num(-m) + "," + num(-m) + " H" + num(w + m) + " V" + num(h + m) + " H" + num(-m) + " Z";
    std::string inner = "M" + num(r) + ",0 H" + num(w - r) + " A" + num(r) + "," + num(r) + " 0 0 1 " + num(w - r) +
                        "," + num(h) + " H" + num(r) + " A" + num(r) + "," + num(r) + " 0 0 1 " + num(r) + ",0 Z";
    std::string b = "<g transform=\"translate(" + num(m) + "," + num(m) + ")\">";
    b += "<path d=\"" + outer + " " + inner + "\" fill-rule=\"evenodd\" fill=\"" + hex(panel) + "\"/>";
    b += "<path d=\"" + inner + "\" fill=\"none\" stroke=\"#0b2f55\" stroke-width=\"3\"/>";
    b += "<path d=\"" + inner + "\" fill=\"none\" stroke=\"#9fe3ff\" stroke-width=\"1\" stroke-opacity=\"0.7\"/></g>\n";
    return svgDocument(w + 2 * m, h + 2 * m, "", b);
}

std::string bubbleSvg(double w, double h, double tailAt, double tailHeight) {
    const double bodyH = h - tailHeight, tx = w * tailAt;
    std::string d = "M16,2 H" + num(w - 16) + " Q" + num(w - 2) + ",2 " + num(w - 2) + ",16 V" + num(bodyH - 16) +
                    " Q" + num(w - 2) + "," + num(bodyH) + " " + num(w - 16) + "," + num(bodyH) + " H" +
                    num(tx + 12) + " L" + num(tx) + "," + num(h - 1) + " L" + num(tx - 12) + "," + num(bodyH) +
                    " H16 Q2," + num(bodyH) + " 2," + num(bodyH - 16) + " V16 Q2,2 16,2 Z";
    std::string defs = grad("bub", 0xffffff, 0xe4f4ff);
    std::string b = "<path d=\"" + d + "\" fill=\"url(#bub)\" stroke=\"#2a6aa8\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
    b += rrect(10, 6, w - 20, std::min(14.0, bodyH * 0.2), 7, "fill=\"#ffffff\" opacity=\"0.8\"");
    return svgDocument(w, h, defs, b);
}

std::string orbIconSvg(double s, uint32_t colour, const std::string& glyph) {
    std::string defs = "<radialGradient id=\"orb\" cx=\"0.4\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" stop-color=\"" +
                       hex(shade(colour, 0.6)) + "\"/><stop offset=\"0.7\" stop-color=\"" + hex(colour) +
                       "\"/><stop offset=\"1\" stop-color=\"" + hex(shade(colour, -0.4)) + "\"/></radialGradient>";
    std::string b = "<circle cx=\"" + num(s / 2) + "\" cy=\"" + num(s / 2) + "\" r=\"" + num(s / 2 - 3) +
                    "\" fill=\"url(#orb)\" stroke=\"" + hex(shade(colour, -0.6)) + "\" stroke-width=\"3\"/>\n";
    b += "<ellipse cx=\"" + num(s * 0.38) + "\" cy=\"" + num(s * 0.27) + "\" rx=\"" + num(s * 0.2) + "\" ry=\"" +
         num(s * 0.1) + "\" fill=\"#ffffff\" opacity=\"0.55\"/>\n";
    b += label(s / 2, s * 0.66, s * 0.42, glyph, 0xffffff, shade(colour, -0.6));
    return svgDocument(s, s, defs, b);
}

std::string clockIconSvg(double s) {
    const double c = s / 2, r = s / 2 - 6;
    std::string b;
    b += "<rect x=\"" + num(c - 6) + "\" y=\"1\" width=\"12\" height=\"8\" rx=\"2\" fill=\"#d33\" stroke=\"#701010\" stroke-width=\"2\"/>\n";
    b += "<circle cx=\"" + num(c) + "\" cy=\"" + num(c + 2) + "\" r=\"" + num(r) +
         "\" fill=\"#ff5a4a\" stroke=\"#701010\" stroke-width=\"3\"/>\n";
    b += "<circle cx=\"" + num(c) + "\" cy=\"" + num(c + 2) + "\" r=\"" + num(r - 6) + "\" fill=\"#fffdf2\"/>\n";
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6, r1 = r - 9, r2 = r - (i % 3 == 0 ? 14 : 11);
        b += "<line x1=\"" + num(c + r1 * std::sin(a)) + "\" y1=\"" + num(c + 2 - r1 * std::cos(a)) + "\" x2=\"" +
             num(c + r2 * std::sin(a)) + "\" y2=\"" + num(c + 2 - r2 * std::cos(a)) +
             "\" stroke=\"#333\" stroke-width=\"2\" stroke-linecap=\"round\"/>\n";
    }
    b += "<line x1=\"" + num(c) + "\" y1=\"" + num(c + 2) + "\" x2=\"" + num(c) + "\" y2=\"" + num(c + 2 - r * 0.5) +
         "\" stroke=\"#222\" stroke-width=\"3.5\" stroke-linecap=\"round\"/>\n";
    b += "<line x1=\"" + num(c) + "\" y1=\"" + num(c + 2) + "\" x2=\"" + num(c + r * 0.38) + "\" y2=\"" + num(c + 2) +
         "\" stroke=\"#222\" stroke-width=\"3\" stroke-linecap=\"round\"/>\n";
    b += "<circle cx=\"" + num(c) + "\" cy=\"" + num(c + 2) + "\" r=\"3\" fill=\"#d33\"/>\n";
    return svgDocument(s, s, "", b);
}

std::string fishFoodIconSvg(double s) {
    // A tin of fish food with pellets spilling out.
    std::string defs = grad("tin", 0xffc94a, 0xe07b12, false);
    std::string b;
    b += rrect(s * 0.18, s * 0.22, s * 0.5, s * 0.64, 6, "fill=\"url(#tin)\" stroke=\"#7a3a00\" stroke-width=\"2.5\"");
    b += "<ellipse cx=\"" + num(s * 0.43) + "\" cy=\"" + num(s * 0.22) + "\" rx=\"" + num(s * 0.25) + "\" ry=\"" +
         num(s * 0.07) + "\" fill=\"#f6e4b0\" stroke=\"#7a3a00\" stroke-width=\"2.5\"/>\n";
    // A little fish on the label.
    b += "<ellipse cx=\"" + num(s * 0.40) + "\" cy=\"" + num(s * 0.55) + "\" rx=\"" + num(s * 0.12) + "\" ry=\"" +
         num(s * 0.07) + "\" fill=\"#2f86c9\"/><path d=\"M" + num(s * 0.50) + "," + num(s * 0.55) + " l" +
         num(s * 0.09) + "," + num(-s * 0.06) + " v" + num(s * 0.12) + " Z\" fill=\"#2f86c9\"/>\n";
    const double pellets[][2] = {{0.72, 0.30}, {0.80, 0.42}, {0.74, 0.55}, {0.86, 0.62}, {0.78, 0.76}, {0.90, 0.82}};
    for (auto& p : pellets)
        b += "<circle cx=\"" + num(s * p[0]) + "\" cy=\"" + num(s * p[1]) + "\" r=\"" + num(s * 0.045) +
             "\" fill=\"#b35a1f\" stroke=\"#5a2a08\" stroke-width=\"1.2\"/>\n";
    return svgDocument(s, s, defs, b);
}

std::string goldIconSvg(double s) {
    std::string defs = "<radialGradient id=\"gold\" cx=\"0.4\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" stop-color=\"#fff6b0\"/>"
                       "<stop offset=\"0.6\" stop-color=\"#ffc61a\"/><stop offset=\"1\" stop-color=\"#c07a00\"/></radialGradient>";
    const double c = s / 2;
    std::string b;
    b += "<circle cx=\"" + num(c) + "\" cy=\"" + num(c) + "\" r=\"" + num(c - 3) +
         "\" fill=\"url(#gold)\" stroke=\"#8a5200\" stroke-width=\"3\"/>\n";
    b += "<circle cx=\"" + num(c) + "\" cy=\"" + num(c) + "\" r=\"" + num(c - 10) +
         "\" fill=\"none\" stroke=\"#b07000\" stroke-width=\"2\"/>\n";
    b += label(c, c + s * 0.15, s * 0.42, "金", 0xfff3a0, 0x8a5200);
    b += "<path d=\"M" + num(s * 0.78) + "," + num(s * 0.12) + " l3,7 7,3 -7,3 -3,7 -3,-7 -7,-3 7,-3 Z\" fill=\"#ffffff\"/>\n";
    return svgDocument(s, s, defs, b);
}

std::string shellIconSvg(double s) {
    // A scallop shell: a fan of ribs over a small hinge.
    std::string defs = grad("shell", 0xffe1ec, 0xf27aa6);
    const double cx = s / 2, base = s * 0.86;
    std::string fan = "M" + num(cx) + "," + num(base);
    const int ribs = 7;
    for (int i = 0; i <= ribs; ++i) {
        double a = M_PI * (0.1 + 0.8 * i / ribs);
        double r = s * 0.44;
        double x = cx - r * std::cos(a), y = base - r * std::sin(a) - s * 0.08;
        fan += (i == 0 ? " L" : " Q") +
               (i == 0 ? "" : num(cx - r * 1.12 * std::cos(a - 0.06)) + "," + num(base - r * 1.12 * std::sin(a - 0.06) - s * 0.08) + " ") +
               num(x) + "," + num(y);
    }
    fan += " Z";
    std::string b = "<path d=\"" + fan + "\" fill=\"url(#shell)\" stroke=\"#9c2f5a\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>\n";
    for (int i = 1; i < ribs; ++i) {
        double a = M_PI * (0.1 + 0.8 * i / ribs), r = s * 0.40;
        b += "<line x1=\"" + num(cx) + "\" y1=\"" + num(base) + "\" x2=\"" + num(cx - r * std::cos(a)) + "\" y2=\"" +
             num(base - r * std::sin(a) - s * 0.06) + "\" stroke=\"#c44f7e\" stroke-width=\"1.8\"/>\n";
    }
    b += rrect(cx - s * 0.12, base - s * 0.06, s * 0.24, s * 0.1, 3, "fill=\"#f7a8c4\" stroke=\"#9c2f5a\" stroke-width=\"2\"");
    return svgDocument(s, s, defs, b);
}

std::string seaSvg(double w, double h, uint32_t seed) {
    auto rnd = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((seed >> 8) / 16777216.0);
    };
    std::string defs = "<linearGradient id=\"water\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#3fc2e8\"/>"
                       "<stop offset=\"0.55\" stop-color=\"#1274b0\"/><stop offset=\"1\" stop-color=\"#06345e\"/></linearGradient>"
                       "<linearGradient id=\"ray\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#fffbe0\" stop-opacity=\"0.35\"/>"
                       "<stop offset=\"1\" stop-color=\"#fffbe0\" stop-opacity=\"0\"/></linearGradient>"
                       "<linearGradient id=\"sand\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#f2d99a\"/>"
                       "<stop offset=\"1\" stop-color=\"#b8904f\"/></linearGradient>";
    std::string b = "<rect width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"url(#water)\"/>\n";
    for (int i = 0; i < 7; ++i) {
        double x = w * (0.05 + i * 0.15) + rnd(-20, 20), top = w * 0.05;
        b += "<path d=\"M" + num(x) + ",0 h" + num(top) + " L" + num(x - w * 0.05 + rnd(0, 40)) + "," + num(h * 0.85) +
             " h" + num(-w * 0.14) + " Z\" fill=\"url(#ray)\"/>\n";
    }
    // Distant rocks.
    b += "<path d=\"M0," + num(h * 0.80) + " Q" + num(w * 0.15) + "," + num(h * 0.62) + " " + num(w * 0.3) + "," +
         num(h * 0.78) + " T" + num(w * 0.62) + "," + num(h * 0.74) + " T" + num(w) + "," + num(h * 0.70) + " V" +
         num(h) + " H0 Z\" fill=\"#0b4a73\" opacity=\"0.7\"/>\n";
    // Kelp.
    for (int k = 0; k < 9; ++k) {
        double x = w * (0.04 + k * 0.12) + rnd(-25, 25), top = h * rnd(0.35, 0.6), bottom = h * 0.92;
        std::string d = "M" + num(x) + "," + num(bottom);
        for (double y = bottom; y > top; y -= h * 0.05) d += " L" + num(x + 14 * std::sin(y / 45.0 + k)) + "," + num(y);
        uint32_t green = k % 3 == 0 ? 0x2e8b3e : (k % 3 == 1 ? 0x3fa650 : 0x1f6e33);
        b += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(green) +
             "\" stroke-width=\"11\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        for (double y = bottom - h * 0.06; y > top; y -= h * 0.07) {
            double lx = x + 14 * std::sin(y / 45.0 + k);
            b += "<ellipse cx=\"" + num(lx + 12) + "\" cy=\"" + num(y) + "\" rx=\"14\" ry=\"6\" transform=\"rotate(-30 " +
                 num(lx + 12) + " " + num(y) + ")\" fill=\"" + hex(shade(green, 0.15)) + "\"/>\n";
        }
    }
    // Sand with a gentle swell, pebbles and a shell or two.
    std::string sand = "M0," + num(h * 0.88);
    for (double x = 0; x <= w; x += w / 32) sand += " L" + num(x) + "," + num(h * 0.88 + 10 * std::sin(x / 90.0));
    sand += " V" + num(h) + " H0 Z";
    b += "<path d=\"" + sand + "\" fill=\"url(#sand)\"/>\n";
    for (int i = 0; i < 18; ++i)
        b += "<ellipse cx=\"" + num(rnd(0, w)) + "\" cy=\"" + num(h * rnd(0.92, 0.99)) + "\" rx=\"" + num(rnd(4, 11)) +
             "\" ry=\"" + num(rnd(3, 6)) + "\" fill=\"#8a7350\" opacity=\"0.8\"/>\n";
    // Bubbles.
    for (int i = 0; i < 24; ++i) {
        double r = rnd(3, 10);
        b += "<circle cx=\"" + num(rnd(0, w)) + "\" cy=\"" + num(rnd(0, h * 0.85)) + "\" r=\"" + num(r) +
             "\" fill=\"#dff7ff\" fill-opacity=\"0.15\" stroke=\"#ffffff\" stroke-opacity=\"0.6\" stroke-width=\"1.5\"/>\n";
    }
    return svgDocument(w, h, defs, b);
}

}  // namespace pack
