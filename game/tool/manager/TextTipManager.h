#pragma once
// Floating text tips: a glowing text bitmap in the middle of the screen that rises and fades on display
// frames (so tips go on while the game clock is stopped). A new tip sends the older ones into their
// fast fade.
//
// Alpha is kept in 256ths, so the slow phase loses exactly 1/256 a frame: a tip rises 52 frames slowly,
// 8 fast, and goes on its 61st; one cut to 0.7 goes on the 8th.
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/MyArray.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"

class TextTipManager {
public:
    static inline std::shared_ptr<rt::DisplayObjectContainer> container;
    // The live tips, oldest first.
    static inline MyArray<rt::Bitmap> _tfBpArray;

    // Once, at start-up, with the stage.
    static void init(std::shared_ptr<rt::DisplayObjectContainer> container);
    static void showTip(const std::string& html, uint32_t color = 0xFFFF00, int size = 40, bool bold = true);

    static void resetForTests();

private:
    static void onEnterFrame();
    static rt::Object& ticker();
};
