#pragma once
// The level result: this run's time and hearts, the life and speed stars popping in, the gold of a
// first full row counting up, a share of the screen with a boast, and the way back to the level map.
// It shows a top banner after a common level and an interstitial on leaving a boss level.
//
// The scene grants the stars and the gold before showPanel; the panel works from copies of the records
// it is given, as the database may rewrite the stored record right after. Until showPanel runs (the
// scene attaches the panel before the database answers on a first clear) and once it is left, the
// lines, rows and stars are hidden, so no earlier win's figures ever show.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "model/vo/UserPassVO.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"

class ConfigPassVO;

class PassResultPanel : public BasePanel {
public:
    static constexpr double COUNT_SECONDS = 1;
    static constexpr double STAR_SECONDS = 0.5;
    static constexpr double STAR_STEP_SECONDS = 0.5;
    static constexpr double SHARE_WIDTH = 1024, SHARE_HEIGHT = 768;
    static inline const std::string SHARE_EVENT = "share";

    explicit PassResultPanel(const rt::MovieClipPtr& clip);
    ~PassResultPanel() override;

    // This run's record and time; the stored record from before, none on a first clear.
    void showPanel(const std::shared_ptr<UserPassVO>& pass, int32_t time,
                   const std::shared_ptr<UserPassVO>& oldPass = nullptr);

    // Written by the scene when it grants a first full row: base plus extra.
    int32_t _hpRewardMoney = 0;
    int32_t _timeRewardMoney = 0;

    rt::MovieClipPtr successEffect_mc, hpCoinIcon_mc, timeCoinIcon_mc, exit_btn, rank_btn;
    rt::TextFieldPtr time_txt, hp_txt, hpReward_txt, hpRewardRandom_txt, timeReward_txt, timeRewardRandom_txt;
    std::array<rt::MovieClipPtr, 5> lifeStars;
    std::array<rt::MovieClipPtr, 3> speedStars;

    // The counters as they stand (life base, life extra, speed base, speed extra).
    std::array<double, 4> counters() const { return {_hpBase, _hpExtra, _timeBase, _timeExtra}; }

private:
    void onExit(rt::MouseEvent&);
    void onShare(rt::MouseEvent&);
    void hideFigures();
    void showRow(bool life, bool shown);
    void writeCounters();
    void popStars();
    void scheduleSounds();

    std::optional<UserPassVO> _pass, _oldPass;
    std::shared_ptr<ConfigPassVO> _passConfig;
    int32_t _time = 0;
    bool _hpRowShown = false, _timeRowShown = false;
    double _hpBase = 0, _hpExtra = 0, _timeBase = 0, _timeExtra = 0;
};
