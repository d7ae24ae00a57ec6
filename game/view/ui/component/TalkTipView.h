#pragma once
// The small bubble over a fish or a pet slot: sized to its text (one line under 10 characters, else
// wrapped at 250 px), its origin at the bottom centre of its background; it fades out over 4 s, then
// hides and sends COMPLETE. Its owner adds and places it before each show.
#include <cstdint>
#include <string>

#include "core/base/MySprite.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

class TalkTipView : public MySprite {
public:
    static constexpr size_t ONE_LINE_CHARS = 10;
    static constexpr double WRAP_WIDTH = 250;
    static constexpr double FADE_SECONDS = 4;

    TalkTipView();

    // Only while the view has a parent.
    void showTip(const std::string& html, uint32_t color = 0x000000);
    void removeSelf();

    rt::MovieClipPtr mc;
    rt::TextFieldPtr text_txt;
    rt::DisplayObjectPtr bg_mc;

private:
    std::string _tip;
};
