/*
 * Builds a fresh display object from a symbol, picking the class by its kind and reading only the
 * fields that belong to that kind.
 */
#include "runtime/assets/Symbol.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace rt {

DisplayObjectPtr Symbol::make() const {
    switch (kind) {
    case Kind::Clip:
        return MovieClip::create(timeline);
    case Kind::Bitmap:
        return std::make_shared<Bitmap>(picture->pixels(), "auto", smoothing);
    case Kind::Svg:
        return std::make_shared<VectorArt>(svg);
    case Kind::Text: {
        auto t = std::make_shared<TextField>();
        // The format, wrapping and size go in before the text, so the text arrives in a field that
        // is already set up.
        t->setDefaultTextFormat(text.format);
        t->setMultiline(text.multiline);
        t->setWordWrap(text.wordWrap);
        t->setWidth(text.width);
        t->setHeight(text.height);
        if (text.html)
            t->setHtmlText(text.text);
        else
            t->setText(text.text);
        return t;
    }
    case Kind::Sound:
        return nullptr;
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn when a
    // new kind is not handled.
    return nullptr;
}

const char* Symbol::kindName(Kind k) {
    switch (k) {
    case Kind::Clip: return "clip";
    case Kind::Bitmap: return "bitmap";
    case Kind::Svg: return "svg";
    case Kind::Text: return "text";
    case Kind::Sound: return "sound";
    }
    return "?";
}

}  // namespace rt
