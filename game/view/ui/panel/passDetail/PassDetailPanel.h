#pragma once
// The card of a cleared level: the time limits of the three speed stars, the best time and the stars
// earned; a replay, the level's briefing and a share of the best time. It grows out of the tapped point.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/vo/UserPassVO.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"

class ConfigPassVO;
namespace rt {
class MouseEvent;
}

class PassDetailPanel : public BasePanel {
public:
    static constexpr int32_t PLACE_X = 290, PLACE_Y = 122;
    static constexpr int LIFE_STARS = 5, SPEED_STARS = 3;
    static constexpr int SHARE_WIDTH = 1024, SHARE_HEIGHT = 768;

    explicit PassDetailPanel(const rt::MovieClipPtr& clip);

    void showPanel(int32_t x, int32_t y, const std::shared_ptr<UserPassVO>& vo);
    void removeSelf() override;

    // The share's text for a level id and a best time in ms (the link is the setting PASS_SHARE_URL).
    static std::string shareMessage(int32_t passID, int64_t bestTime);
    static std::string limitText(const std::string& prefix, int32_t seconds);

    const std::shared_ptr<UserPassVO>& vo() const { return _vo; }

    rt::TextFieldPtr star3Tip_txt, star2Tip_txt, star1Tip_txt, bestTime_txt;
    std::array<rt::DisplayObjectPtr, LIFE_STARS> lifeStars{};
    std::array<rt::DisplayObjectPtr, SPEED_STARS> speedStars{};
    rt::MovieClipPtr start_btn, explain_btn, rank_btn, close_btn;

private:
    void onStart(rt::MouseEvent&);
    void onExplain(rt::MouseEvent&);
    void onClose(rt::MouseEvent&);
    void onShare(rt::MouseEvent&);

    std::shared_ptr<UserPassVO> _vo;
    std::shared_ptr<ConfigPassVO> _config;
};
