/*
 * Builds, on first use, the one Pango context that text is laid out in, with a private fontconfig
 * setup holding a single font file. context() runs setUp() once, and family() and loaded() go
 * through it so that their answers reflect the file that was tried. All of it lives in one static
 * state object, and the font path can be changed only until the context exists.
 */
#include "runtime/text/Fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdlib>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// Fontconfig's own rules for faces that have no bold or italic of their own: embolden, and slant
// by a shear. An empty configuration does not carry them.
const char* SYNTHETIC_RULES = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="font">
    <test name="slant" compare="eq"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name>
        <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>
      </times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more"><const>medium</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>)";

struct State {
    std::string file;
    std::string family = "sans-serif";
    bool loaded = false;
    PangoContext* context = nullptr;
};

State& state() {
    static State s;
    return s;
}

void setUp(State& s) {
    if (s.file.empty()) {
        const char* env = std::getenv("KELPAVOR_FONT");
        // A path from setFontFile() wins over the environment variable, and an empty variable
        // counts as unset.
        s.file = env && *env ? env : Fonts::DEFAULT_FILE;
    }
    // The FreeType backend gives a fontconfig-based map, which the PANGO_FC_FONT_MAP cast below
    // needs.
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // Starts empty, without the system's font directories, so the file added next is the sole
    // source of fonts.
    FcConfig* config = FcConfigCreate();
    if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(s.file.c_str()))) {
        FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
        FcChar8* name = nullptr;
        if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &name) == FcResultMatch) {
            // name points into the config's pattern, so it is copied before the config is
            // released.
            s.family = reinterpret_cast<const char*>(name);
            s.loaded = true;
        }
    }
    if (s.loaded) {
        if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(SYNTHETIC_RULES), FcTrue))
            trace("Fonts: synthetic bold and italic rules rejected");
        // Without this call the map keeps the default configuration, which is the fallback when
        // the file fails.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    } else {
        traceAll("Fonts: cannot load", s.file, "- using the system's fonts");
    }
    FcConfigDestroy(config);  // the font map holds its own reference

    s.context = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(s.context, options);
    cairo_font_options_destroy(options);
    // At 72 dots per inch one point equals one pixel, so 20 points come out as 20 pixels.
    pango_cairo_context_set_resolution(s.context, 72);  // sizes are pixels
    pango_context_set_round_glyph_positions(s.context, FALSE);
}

}  // namespace

void Fonts::setFontFile(std::string path) {
    if (!state().context) state().file = std::move(path);
}

PangoContext* Fonts::context() {
    State& s = state();
    if (!s.context) setUp(s);
    return s.context;
}

const std::string& Fonts::family() {
    // Called for its side effect: family holds its default until setUp() has read the file.
    context();
    return state().family;
}

bool Fonts::loaded() {
    context();
    return state().loaded;
}

}  // namespace rt
