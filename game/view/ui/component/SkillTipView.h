#pragma once
// The icon of a magic rising and fading over the player's fish when it casts. A new cast restarts it.
#include <string>

#include "core/base/MySprite.h"
#include "runtime/display/MovieClip.h"

class SkillTipView : public MySprite {
public:
    static constexpr double ICON_SCALE = 0.3;

    SkillTipView();

    // The icon "skillIcon" + id rises for 0.5 s, then fades while rising on for `seconds`, then the view
    // hides and leaves its parent.
    void showTip(const std::string& name, int skillID, int seconds = 2);
    void removeSelf();

    rt::MovieClipPtr mc;
    std::shared_ptr<rt::DisplayObjectContainer> icon_mc;

private:
    std::string _tip;
    int _tipTime = 2;
};
