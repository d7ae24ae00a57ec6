#pragma once
// A fish on a field: carries its MonsterVO, moves itself by tweens (seconds and pixels per second, so
// it pauses with the game clock), keeps its own buffs with timed expiry and answers the capability
// tests asked before it may move, eat, be eaten or cast.
//
// Moves: a new move replaces the running one, which ends without its end event (so do stopMove and a
// freeze). After moveTo the fish refuses every other move until the record's moveType is set again.
#include <functional>
#include <memory>

#include "model/vo/MonsterVO.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Ease.h"
#include "view/scene/role/BaseRole.h"

class BaseMonster : public BaseRole {
public:
    // Curses of a boss and the freezing magic.
    static constexpr int FROZEN = 301;
    static constexpr int NO_EAT_CURSE = 302;
    static constexpr int NO_SKILL_CURSE = 303;

    static constexpr double TURN_DELAY = 0.1;
    static constexpr double TURN_SECONDS = 0.2;
    static constexpr double FREEZE_ALPHA = 0.6;
    // Roaming: how far out of the field a fish may be before it re-enters from the far side.
    static constexpr int OUT_MARGIN = 30;
    static constexpr int REENTER_OFFSET = 20;
    static constexpr int REENTER_STEP = 100;   // px, plus up to as much again
    static constexpr int REENTER_DRIFT = 60;   // px down, less up to half of it
    static constexpr int BOSS_ROAM_EDGE = 50;
    static constexpr int BOSS_FLEE_EDGE = 200;

    BaseMonster() = default;
    ~BaseMonster() override;

    // Attaches the record and hooks the buff expiry on game frames; before any move or buff.
    void setMonsterVO(std::shared_ptr<MonsterVO> monsterVO);

    void wander();
    void wanderTo(int x, int y, double seconds = 0);
    void arrive(int x, int y, double seconds = 0);
    // Ignores every lock; the fish then refuses other moves until vo->moveType changes.
    void moveTo(int x, int y, double seconds = 0);
    void seek(int x, int y);
    void flee(int x, int y);

    // Sets faceDirection and flips body after a short delay; no turn frames.
    void setDerection(int d) override;
    void stopMove() override;
    void startMove() override {}
    // Bite frames and a shake.
    virtual void eatUser();
    virtual void doSkill(const std::shared_ptr<SkillVO>&) {}

    std::shared_ptr<BuffVO> searchBuffOf(int id) override;
    // A buff whose id is present already is ignored: the old one keeps its timing.
    void addBuffOfVO(const std::shared_ptr<BuffVO>& buff) override;
    std::shared_ptr<BuffVO> addBuffOfType(int id) override;
    std::shared_ptr<BuffVO> removeBuffOfVO(const std::shared_ptr<BuffVO>& buff) override;
    std::shared_ptr<BuffVO> removeBuffOfType(int id) override;
    // Empties the list without undoing any effect (removal only).
    void clearAllBuffs();

    bool canMove() const;
    bool canDoSkill() const;
    bool canEated() const;
    bool canEat() const;

    using BaseRole::removeSelf;
    void removeSelf(bool removeBitmap) override;
    bool defaultRemoveBitmap() const override { return false; }

    std::shared_ptr<MonsterVO> vo;
    // The ice over a frozen fish; made on its first freeze.
    const rt::MovieClipPtr& freezeClip() const { return _freezeClip; }

protected:
    bool has(int buffID) const;

private:
    // Swims to (x, y) over `seconds` (0: distance / speed) and calls `done` at the end.
    void startLeg(int x, int y, double seconds, rt::EaseFn ease, std::function<void()> done);
    double legSeconds(int x, int y) const;
    // Turns toward a target on the other side of its facing; true when it turned.
    bool faceToward(int x);
    void applyBuff(const BuffVO& buff);
    void undoBuff(const BuffVO& buff);
    void onBuffFrame(FrameManagerEvent&);
    void send(const std::string& type);

    rt::MovieClipPtr _freezeClip;
    bool _expiring = false;
};

// A new role of the view type on the record, its frames loading at scale 1 when the record names a file.
template <class View>
std::shared_ptr<View> roleOf(const std::shared_ptr<MonsterVO>& vo) {
    auto view = std::make_shared<View>();
    view->setMonsterVO(vo);
    if (vo->file) view->init(*vo->file, 1);
    return view;
}
