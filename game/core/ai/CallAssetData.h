#pragma once
// A sprite sheet's frame list in the sprite-sheet tool's JSON-array layout, as compiled data: every
// field of the layout is here, though only `frame` and the offset of `spriteSourceSize` are read.
#include <span>
#include <string_view>

struct CallAssetRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct CallAssetSize {
    int w = 0, h = 0;
};

struct CallAssetFrame {
    std::string_view filename;        // the list's name, a four-digit frame number and ".png"
    CallAssetRect frame;              // the frame's rectangle in the sheet
    bool rotated = false;
    bool trimmed = true;
    CallAssetRect spriteSourceSize;   // where the trimmed frame lies on the canvas
    CallAssetSize sourceSize;         // the canvas
};

struct CallAssetMeta {
    std::string_view app, version, image, format;
    CallAssetSize size;  // the sheet's
    std::string_view scale, smartupdate;
};

struct CallAssetData {
    std::span<const CallAssetFrame> frames;  // in play order
    CallAssetMeta meta;
};
