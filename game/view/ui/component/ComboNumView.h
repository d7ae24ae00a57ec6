#pragma once
// The combo count over the player's fish: the global badge QuickHit_mc with its text field. The level
// scene pops, fades and removes it.
#include "core/base/MySprite.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

class ComboNumView : public MySprite {
public:
    ComboNumView();

    void setNumView(int n);

    rt::MovieClipPtr _numMC;
    rt::TextFieldPtr _text_txt;
};
