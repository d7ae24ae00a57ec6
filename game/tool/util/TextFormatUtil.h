#pragma once
// Bold on or off over the whole text a field holds now. Text set later does not inherit it, so callers
// apply it again after each change of the text.
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

class TextFormatUtil {
public:
    // Only its bold flag is ever set.
    static inline rt::TextFormat tf;

    static void setBold(rt::TextField& field, bool bold) {
        tf.bold = bold;
        field.setTextFormat(tf);
    }
};
