#pragma once
// The drop spawner of every level: on timers from the level's "passDropAI" row it lets bombs fall from
// the top edge, hearts, clocks and magic bubbles drift in from the right edge and jellyfish rise from
// the bottom, moves them on every game frame and applies what touches the player. Spawning runs before
// motion in each frame; both stop as soon as something in them stops the game clock (a bite, a bomb,
// the learn-magic card), so nothing moves on under a dialog.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ai/BaseAI.h"
#include "core/base/MyArray.h"
#include "runtime/display/MovieClip.h"
#include "runtime/gfx/Geometry.h"

class ConfigPassDropAIVO;
class FrameManagerEvent;
class MonsterView;
class SkillVO;
class UserView;
namespace rt {
class Event;
}

class DropAI : public BaseAI {
public:
    // Interval spreads (ms) set at making; only setMakeSkillRate changes one (the bubble's).
    static constexpr int32_t BOMB_MAKE_FLOAT_TIME = 0;
    static constexpr int32_t HP_MAKE_FLOAT_TIME = 2000;
    static constexpr int32_t CLOCK_MAKE_FLOAT_TIME = 5000;
    static constexpr int32_t SKILL_MAKE_FLOAT_TIME = 2000;
    static constexpr int32_t JELLYFISH_MAKE_FLOAT_TIME = 5000;
    static constexpr int32_t JELLYFISH_ROW = 10000;
    static constexpr int32_t MAX_HP_FOR_HEARTS = 5;  // hearts come only below this many
    static constexpr double ICON_SIZE = 58;
    static constexpr double ENTRY_RIGHT = 20;          // floating items enter this far right of the field
    static constexpr double SECOND_BUBBLE_RIGHT = 200; // the twin of an unlearnt magic's bubble
    static constexpr double FLOAT_MARGIN = 100;        // floating items keep this far from top and bottom
    static constexpr double BOMB_TOP = -30, BOMB_TOP_SPREAD = 20;
    static constexpr double BOMB_OUT = 50, JELLYFISH_OUT = -50;
    static constexpr double JELLYFISH_BOTTOM_SPREAD = 20;
    static constexpr double BOB_FRAMES = 40;  // floating items bob with a period of twice this

    void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassDropAIVO>& vo);
    void startAI() override;
    void stopAI() override;
    void removeAI() override;
    // The bubble base interval and spread become the row's skillMakeBaseTime and skillFloatSpeed times
    // the factor, fractions dropped; the spread so set stays for the run.
    void setMakeSkillRate(double rate);

    const std::shared_ptr<ConfigPassDropAIVO>& vo() const { return _vo; }
    int32_t skillMakeBaseTime() const { return _skillMakeBaseTime; }
    int32_t skillMakeFloatTime() const { return _skillMakeFloatTime; }
    double nextBombTime() const { return _bombNextMakeTime; }
    double nextHpTime() const { return _hpNextMakeTime; }
    double nextSkillTime() const { return _skillNextMakeTime; }
    // What it was asked, in order ("setData 7", "startAI", "setMakeSkillRate 0.05", "removeAI").
    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    int32_t learnCardsShown() const { return _learnCardsShown; }

    // The live items, in spawn order.
    MyArray<rt::MovieClip> _dropBombArray, _dropHpArray, _clockArray, _dropSkillArray;
    MyArray<MonsterView> _jellyfishArray;

private:
    void createEnterFrameHandler(FrameManagerEvent& e);
    void dropEnterFrameHandler(FrameManagerEvent& e);
    // The learn-magic card, and its answer: the magic page in learning mode (DropAILearn.cpp).
    void showLearnCard(const std::shared_ptr<SkillVO>& entry, rt::Point stagePoint);
    void goLearnSkill(rt::Event& e);

    bool stillPlaying() const;
    void makeBomb();
    void makeFloating(MyArray<rt::MovieClip>& list, const std::string& symbol, int32_t base, int32_t spread);
    void makeSkillBubbles();
    void makeSkillBubble(int32_t skillID, double x);
    void makeJellyfish();
    int32_t chooseSkillID() const;

    void moveBombs();
    void moveJellyfish();
    void moveHearts();
    void moveClocks();
    void moveBubbles();
    void catchBubble(const std::shared_ptr<rt::MovieClip>& bubble);
    // Takes a floating item at x <= 0 away; true when it did.
    bool leftTheField(MyArray<rt::MovieClip>& list, const std::shared_ptr<rt::MovieClip>& item);
    void moveFloating(rt::MovieClip& item) const;

    std::shared_ptr<ConfigPassDropAIVO> _vo;
    int32_t _bombMakeFloatTime = BOMB_MAKE_FLOAT_TIME;
    int32_t _hpMakeFloatTime = HP_MAKE_FLOAT_TIME;
    int32_t _clockMakeFloatTime = CLOCK_MAKE_FLOAT_TIME;
    int32_t _skillMakeFloatTime = SKILL_MAKE_FLOAT_TIME;
    int32_t _jellyfishMakeFloatTime = JELLYFISH_MAKE_FLOAT_TIME;
    int32_t _skillMakeBaseTime = 0;
    double _bombNextMakeTime = 0, _hpNextMakeTime = 0, _clockNextMakeTime = 0, _skillNextMakeTime = 0,
           _jellyfishNextMakeTime = 0;
    bool _listeningLearn = false;
    int32_t _learnCardsShown = 0;
    std::vector<std::string> _calls;
};
