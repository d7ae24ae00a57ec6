#pragma once
// One symbol of a library: what the game makes by name (a clip, a bitmap, vector art, a text field)
// or plays (a sound). Symbols are immutable once their library is read; every make gives a new instance.
#include <memory>
#include <string>

#include "runtime/assets/LibraryPicture.h"
#include "runtime/assets/SvgArt.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Timeline.h"
#include "runtime/gfx/BitmapData.h"
#include "runtime/text/TextFormat.h"

namespace rt {

class SoundClip;

struct TextSymbol {
    std::string text;
    bool html = false;
    TextFormat format;
    double width = 100, height = 20;
    bool multiline = false, wordWrap = false;
};

class Symbol {
public:
    enum class Kind { Clip, Bitmap, Svg, Text, Sound };

    Kind kind = Kind::Clip;
    std::string name;     // empty for a symbol written inline in a clip
    std::string package;
    std::string library;  // the name of the library that defines it

    TimelinePtr timeline;                 // Clip
    LibraryPicturePtr picture;            // Bitmap (its pixels shared by its instances; never written)
    bool smoothing = false;               // Bitmap
    SvgArtPtr svg;                        // Svg
    TextSymbol text;                      // Text
    std::shared_ptr<SoundClip> sound;     // Sound

    // A new display object of the symbol; nullptr for a sound.
    DisplayObjectPtr make() const;
    static const char* kindName(Kind k);
};

using SymbolPtr = std::shared_ptr<const Symbol>;

}  // namespace rt
