#pragma once
// The global library's MovieTalkTip_mc, which the story bubble and the tutorial pointer both wear: the
// clip added to its holder, with its text field and background. Stand-ins keep a holder usable when the
// library is missing.
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"
#include "tool/manager/SymbolSource.h"

inline void attachMovieTalkTip(rt::DisplayObjectContainer& holder, rt::MovieClipPtr& mc, rt::TextFieldPtr& text_txt,
                               rt::DisplayObjectPtr& bg_mc) {
    mc = SymbolSource::makeClip("MovieTalkTip_mc");
    if (!mc) mc = std::make_shared<rt::MovieClip>();
    holder.addChild(mc);
    text_txt = mc->getChildByNameAs<rt::TextField>("text_txt");
    if (!text_txt) text_txt = std::make_shared<rt::TextField>();
    bg_mc = mc->getChildByName("bg_mc");
}
