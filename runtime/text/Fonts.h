#pragma once
// The game's one font, loaded from its file as the application's only font, so that what text
// measures does not depend on what else the machine has installed. Every face name the game asks
// for maps to it; bold and italic are synthesised from its regular face.
#include <string>

typedef struct _PangoContext PangoContext;

namespace rt {

class Fonts {
public:
    static constexpr const char* DEFAULT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // Before the first text is laid out; later calls change nothing. KELPAVOR_FONT overrides the default.
    static void setFontFile(std::string path);
    // The family every face name maps to (read from the file).
    static const std::string& family();
    // Whether the font file loaded; without it text falls back to the system's fonts.
    static bool loaded();
    // The shared Pango context text is laid out in: no hinting, so sizes scale exactly.
    static PangoContext* context();
};

}  // namespace rt
