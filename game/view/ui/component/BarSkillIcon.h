#pragma once
// One slot of the HUD's magic bar: the magic's icon and its card count. Sends MouseEvent::CLICK after
// each touch tap on the slot (with the bubble-click sound). The HUD finds a slot by "skillVO.displayID".
#include <memory>

#include "model/vo/SkillVO.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

class BarSkillIcon : public rt::EventDispatcher {
public:
    static constexpr double ICON_WIDTH = 60;
    static constexpr double ICON_HEIGHT = 58;

    explicit BarSkillIcon(rt::MovieClipPtr clip);
    ~BarSkillIcon() override;

    // With a magic: its icon and card count, the slot shown only once it is learnt. With none: the icon
    // goes, the slot's visibility and count stay.
    void setData(std::shared_ptr<SkillVO> skill);

    rt::MovieClipPtr mc;
    std::shared_ptr<rt::DisplayObjectContainer> icon_mc;
    rt::DisplayObjectPtr frame_mc;
    rt::TextFieldPtr num_txt;
    std::shared_ptr<SkillVO> skillVO;

private:
    void onTap(rt::Event&);
};
