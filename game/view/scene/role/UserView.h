#pragma once
// The player's fish: one view for the whole run (ViewManager::userView), re-entered by every level.
// Input (finger, tilt, joystick) only sets a steering target; the fish swims toward it on game
// frames, faces where it goes, shows its body level by scaling one set of frames baked at 1.7, and
// gives the feedback of casting, eating, being hit and of the next fish to hunt. It keeps the player's
// buff list with the effect of every buff and curse (UserViewBuffs.cpp).
//
// Events (UserViewEvent) on the view: "userMoving" every steered game frame, "userRemoveBuff" once per
// buff removed, "userMoveEnd" when the target is reached.
#include <map>
#include <memory>
#include <string>

#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "runtime/device/Accelerometer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tween.h"
#include "view/scene/role/BaseRole.h"

class FrameManagerEvent;
class AimingCirclePanelEvent;

class UserView : public BaseRole {
public:
    // The frames are always baked at the middle body scale; the other levels scale the inner body.
    static constexpr double BAKE_SCALE = UserVO::BODY2;
    static constexpr int TILT_INTERVAL_MS = 20;
    static constexpr double ICON_WIDTH = 45;          // the next fish in its bubble
    static constexpr double TIP_SHOW_SECONDS = 5;
    static constexpr double TIP_FADE_SECONDS = 1;
    static constexpr double BURST_SECONDS = 0.3;      // the cast burst grows to eatLevel + BURST_GROWTH
    static constexpr double BURST_GROWTH = 3;
    static constexpr int CAST_TIP_SECONDS = 1;
    static constexpr double SPIN_DEGREES = 180;       // the hit spin, back to 0 in SPIN_SECONDS
    static constexpr double SPIN_SECONDS = 0.5;

    UserView();

    // The player record: set by start-up once the player data is ready (null before).
    std::shared_ptr<UserVO> vo;

    // Body level 1, 2 or 3 sets the view scale (any other value keeps it); then the frames of url.
    void init(const std::string& url, double level = 1) override;
    // Installs the hooks of the control mode now in force, and the steering; only on the stage.
    void startMove() override;
    // Removes the tilt, the pointer-move hook and the steering. The mode-2 press and release hooks and
    // the joystick hook stay.
    void stopMove() override;
    // Sets the steering target by the rules of the curses and hooks the steering.
    void moveTo(int32_t x, int32_t y);
    // Turn frames, the instant flip of body, faceDirection, the curse clips' facing.
    void setDerection(int d) override;
    void doSkill(const std::shared_ptr<SkillVO>& skill);
    void eatMonster(int level);
    void eatItem();
    void beHit() override;
    // The fish of that role file over the player for five seconds.
    void showEatMonsterTip(const std::string& file);
    using BaseRole::removeSelf;
    void removeSelf(bool removeBitmap) override;
    bool defaultRemoveBitmap() const override { return false; }

    // --- buffs and curses ---
    void addBuffOfVO(const std::shared_ptr<BuffVO>& buff) override;
    std::shared_ptr<BuffVO> addBuffOfType(int id) override;
    std::shared_ptr<BuffVO> searchBuffOf(int id) override;
    std::shared_ptr<BuffVO> removeBuffOfVO(const std::shared_ptr<BuffVO>& buff) override;
    std::shared_ptr<BuffVO> removeBuffOfType(int id) override;
    // The undo of one buff on its own: "userRemoveBuff", its curse clip, its effect.
    void removeBuffState(const std::shared_ptr<BuffVO>& buff);
    void clearDebuffs();   // every buff of buffType 0: curses and status flags
    void clearBuffs();     // every buff of buffType 1: the player's own magic
    void clearAllBuffs();

    bool canEated() const;
    bool canEat() const;
    bool canBeBomb() const;
    bool canBeElectric() const;
    bool canMove() const;
    bool canDoSkill() const;
    bool canBeSkill() const;
    bool hasBuff303() const;
    bool hasReverse() const;
    bool hasPoison() const;

    // What tests and screens look at.
    const rt::MovieClipPtr& eatMonsterTip() const { return _eatMonsterTip; }
    const rt::MovieClipPtr& castBurst() const { return _burst; }
    rt::MovieClipPtr curseClip(int id) const;
    const rt::MovieClipPtr& invincibleShield() const { return _safeBol; }
    const rt::MovieClipPtr& skillShield() const { return _skillSafeBol; }
    const rt::MovieClipPtr& dizzyClip() const { return _dizzy; }
    const rt::MovieClipPtr& vacuumRing() const { return _vacuumRing; }
    bool steering() const { return _steering; }

protected:
    void setAsset(const std::shared_ptr<RoleAssetVO>& asset) override;

private:
    // Input and steering (UserViewMove.cpp).
    void removeInputHooks();
    void hookTilt();
    void unhookTilt();
    void hookSteering();
    void unhookSteering();
    void onAddedToStage(rt::Event&);
    void onSceneMove(rt::Event&);
    void onStageDown(rt::Event&);
    void onStageUp(rt::Event&);
    void onTilt(rt::Event&);
    void onAim(AimingCirclePanelEvent&);
    void onSteer(FrameManagerEvent&);

    // Buffs (UserViewBuffs.cpp).
    void applyBuff(const std::shared_ptr<BuffVO>& buff);
    void undoBuff(const std::shared_ptr<BuffVO>& buff);
    void onBuffFrame(FrameManagerEvent&);
    bool has(int id) const;
    void removeWhere(bool (*match)(const BuffVO&));
    static bool isCurseClipId(int id);
    void scaleCurseClip(const rt::MovieClipPtr& clip) const;
    void scaleShields();
    rt::MovieClipPtr effect(rt::MovieClipPtr& slot, const std::string& symbol);
    void takeAway(const rt::MovieClipPtr& clip);

    // Feedback.
    void onTipLoaded(rt::Event&);
    void hideEatMonsterTip();
    void clearBurst();

    std::shared_ptr<rt::Accelerometer> _accelerometer;
    bool _steering = false;

    rt::MovieClipPtr _burst;
    rt::MovieClipPtr _eatMonsterTip;
    std::shared_ptr<rt::DisplayObjectContainer> _monsterIcon;
    std::shared_ptr<MyLoader> _tipLoader;

    std::map<int, rt::MovieClipPtr> _curseClips;  // one per curse id, each leaving with its own buff
    rt::MovieClipPtr _safeBol;       // INVINCIBLE
    rt::MovieClipPtr _skillSafeBol;  // the shield magic
    rt::MovieClipPtr _dizzy;         // BE_ELECTRIC
    rt::MovieClipPtr _vacuumRing;    // the vacuum magic
    rt::TweenPtr _growTween;         // the enlarge magic's
    bool _formUpGrew = false;        // whether the one-form-up magic in force grew the fish
    double _slowedSpeed = 0, _speedBeforeSlow = 0;  // so the end of the slow gives back the very speed
};
