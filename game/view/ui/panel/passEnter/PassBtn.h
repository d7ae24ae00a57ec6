#pragma once
// What the two level-map buttons share: the tap area, the face, the current-level marker, the badge
// of a three-star clear and the speed stars; the cleared, current and locked looks; the two taps.
// Only one tap is ever armed: a cleared button opens the level's card, the current one its briefing.
#include <array>
#include <cstdint>
#include <memory>

#include "model/vo/UserPassVO.h"
#include "runtime/display/MovieClip.h"
#include "view/ui/panel/BasePanel.h"

namespace rt {
class MouseEvent;
}

class PassBtn : public BasePanel {
public:
    static constexpr double LOCKED_TINT = 0.5;
    static constexpr int STAR_COUNT = 3;
    static constexpr int TOP_SPEED_LEVEL = 3;

    // A record puts the button into the cleared state, none into the locked one.
    virtual void setData(const std::shared_ptr<UserPassVO>& vo, int32_t id);
    virtual void setCurPass(int32_t id);
    void removeSelf() override;

    const std::shared_ptr<UserPassVO>& vo() const { return _vo; }
    int32_t passID() const { return _passID; }
    // Which tap enter_btn holds now.
    bool cardTapArmed() const { return _cardTap; }
    bool briefingTapArmed() const { return _briefingTap; }

    rt::MovieClipPtr enter_btn, bg_mc, curTip_mc, levelTopTip_mc;
    std::array<rt::DisplayObjectPtr, STAR_COUNT> stars{};

protected:
    // Binds the shared children; the subclass's constructor calls it after init.
    void bindChildren();
    void setTappable(bool on);
    void armCardTap(bool on);
    void armBriefingTap(bool on);

    std::shared_ptr<UserPassVO> _vo;
    int32_t _passID = -1;

private:
    void onCardTap(rt::MouseEvent& e);
    void onBriefingTap(rt::MouseEvent& e);
    bool _cardTap = false, _briefingTap = false;
};
