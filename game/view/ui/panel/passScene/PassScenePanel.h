#pragma once
// The in-level head-up display: the panel around its skin clip. Until its screen is drawn it records
// what the level scene asks of it, one line a call ("setTime 60", "setProgress 12 120"), and keeps the
// last time and progress for whoever looks; the score texts fly to a fixed point at the top centre.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "view/ui/panel/BasePanel.h"

class PassVO;
class SkillVO;
namespace rt {
class DisplayObject;
}

class PassScenePanel : public BasePanel {
public:
    explicit PassScenePanel(const rt::MovieClipPtr& clip) { init(clip); }

    static constexpr int32_t PROGRESS_POINT_X = 512;
    static constexpr int32_t PROGRESS_POINT_Y = 40;

    // Where the level scene flies its score texts, in stage coordinates.
    int32_t coinEndX = PROGRESS_POINT_X;
    int32_t coinEndY = PROGRESS_POINT_Y;

    void setTime(int32_t seconds);
    void setTimeWarning(int32_t seconds);
    void setSkills(const std::string& allSkillID);
    void setPassVO(const std::shared_ptr<PassVO>& passVO, const std::string& allSkillID);
    void setProgress(int32_t score, int32_t total);
    void setProgressLevel(int32_t level);
    void setSkillCardPostion(const std::shared_ptr<rt::DisplayObject>& card, double x, double y);
    // Lives, gold, magic and time (PassScenePanelLives.cpp). loseHP sends "userRelive" 2600 ms of game
    // time later while the player view is still in a layer.
    static inline const std::string USER_RELIVE = "userRelive";
    static constexpr double RELIVE_AFTER_MS = 2600;
    void loseHP();
    void addHP(double x, double y);
    void createInitHpIcon();
    void updateMoney();
    void doSkill(const std::shared_ptr<SkillVO>& skill);
    void addTime(double x, double y);

    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    int32_t shownTime() const { return _time; }
    int32_t shownScore() const { return _score; }

private:
    // A caught card is the player's at once: one more of its magic, stored.
    void countCard(const std::shared_ptr<rt::DisplayObject>& card);
    void record(std::string line);
    std::vector<std::string> _calls;
    int32_t _time = -1, _score = 0;
};
