#pragma once
// The tutorial pointer: the speech-bubble art with a line that points the player to a control. One
// instance for the whole game.
#include <cstdint>
#include <string>

#include "core/base/MySprite.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

class HandlerTipView : public MySprite {
public:
    HandlerTipView();

    void showTip(rt::DisplayObjectContainer* container, const std::string& html, int x, int y, int size = 12,
                 uint32_t color = 0x000000);
    void removeSelf();

    rt::MovieClipPtr mc;
    rt::TextFieldPtr text_txt;
    rt::DisplayObjectPtr bg_mc;

private:
    std::string _tip;
    rt::DisplayObjectContainer* _container = nullptr;
};
