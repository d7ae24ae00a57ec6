#pragma once
// The base of everything that swims: shows the baked frames of its role file (RoleBuilder), plays the
// five animations on display frames, owns the mouth (`hit`), the magic-icon tip, the speech bubble and
// the after-image trail, and declares the movement and buff operations its subclasses fill in.
//
// Children, bottom to top: body (its horizontal scale is the facing: 1 faces left, -1 right)
// holding bodySprtie (at minus half the first frame's box, so the role's position is the frame's
// centre) with bodyBP (the frame shown) and hit above it; skillTip; the speech bubble once used;
// whatever a subclass adds.
//
// removeSelf() uses the default of the role's actual class (defaultRemoveBitmap): a subclass that
// overrides removeSelf(bool) writes `using BaseRole::removeSelf;` to keep the short form visible.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/MyBitmap.h"
#include "core/base/MyLoader.h"
#include "core/base/MySprite.h"
#include "model/vo/BuffVO.h"
#include "model/vo/role/RoleAssetVO.h"
#include "runtime/gfx/Geometry.h"

class FrameManagerEvent;
class SkillTipView;
class TalkTipView;

class BaseRole : public MySprite {
public:
    // The shake of a bite or a hit: the frame bitmap springs back from this x.
    static constexpr double SHAKE_X = -50;
    static constexpr double SHAKE_SECONDS = 0.5;
    static constexpr double TALK_TIP_Y = -5;
    static constexpr double GHOST_ALPHA = 0.5;
    static constexpr double GHOST_FADE_SECONDS = 0.3;
    static inline const std::string MOUTH_FAULT = "mouthLocalPoint() :角色还未加载到舞台，hit.parenet 为 null：";

    BaseRole();
    ~BaseRole() override;

    // Remembers url and scale; attaches the cached record at once, or loads the role file (into the
    // shared space) and bakes it when the load completes.
    virtual void init(const std::string& url, double scale = 1);
    // Hiding also stops playback; showing restarts it.
    void setVisible(bool v) override;
    void showTalkTip(const std::string& html, uint32_t colour = 0);

    // Hook and unhook playback on the role's display frames; hooking twice changes nothing.
    void startBDPlay();
    void stopBDPlay();

    virtual void stopMove() {}
    virtual void startMove() {}
    // "attacked" from its first frame, and the frame bitmap shakes.
    virtual void beHit();
    // "attack" from its first frame.
    void eat();
    // 1 plays "turnToLeft", any other value "turnToRight"; the flip of body is the subclasses'.
    virtual void setDerection(int d);

    virtual void addBuffOfVO(const std::shared_ptr<BuffVO>&) {}
    virtual std::shared_ptr<BuffVO> addBuffOfType(int) { return nullptr; }
    virtual std::shared_ptr<BuffVO> searchBuffOf(int) { return nullptr; }
    virtual std::shared_ptr<BuffVO> removeBuffOfVO(const std::shared_ptr<BuffVO>& buff) { return buff; }
    virtual std::shared_ptr<BuffVO> removeBuffOfType(int) { return nullptr; }

    // The mouth in the coordinates of the role's parent (the centre of hit's box); none, with the fault
    // logged, while hit is not in a tree.
    std::optional<rt::Point> mouthLocalPoint() const;
    // The same in stage coordinates; none while hit is not in a tree.
    std::optional<rt::Point> mouthStagePoint() const;

    // Stops playback and the trail, kills the role's own tweens, drops the cache entry of (url, scale)
    // when removeBitmap is set, and leaves the parent.
    void removeSelf() { removeSelf(defaultRemoveBitmap()); }
    virtual void removeSelf(bool removeBitmap);
    // Whether removeSelf() drops the cache entry: set here and for a boss, clear for fish and the player.
    virtual bool defaultRemoveBitmap() const { return true; }

    // Hook and unhook the after-image trail on game frames.
    void setShadowGhost();
    void removeShadowGhost();

    // The tree the scene, the events and the magic test.
    std::shared_ptr<MySprite> body;
    std::shared_ptr<MyBitmap> bodyBP;
    std::shared_ptr<MyBitmap> hit;

    const std::shared_ptr<RoleAssetVO>& asset() const { return _asset; }
    // Frames loaded and the mouth on the body: a role without them has nothing to touch with.
    bool canTouch() const { return _asset && hit && body && hit->parent(); }
    const std::string& url() const { return _url; }
    double bakeScale() const { return _scale; }
    // RoleAssetVO::MOVE ... TURN_TO_LEFT, and the index of the next frame to show.
    int animationState() const { return _state; }
    int frameIndex() const { return _index; }
    bool playing() const { return _playing; }
    bool ghosting() const { return _ghosting; }

protected:
    // Attaches the record and builds the children around it; the animation state and index survive.
    virtual void setAsset(const std::shared_ptr<RoleAssetVO>& asset);
    // Starts an animation from its first frame, cutting off the one running.
    void playAnimation(int state);
    // The frame bitmap put at x 0 and springing back from SHAKE_X.
    void shakeBody();

    std::shared_ptr<MySprite> bodySprtie;
    std::shared_ptr<SkillTipView> skillTip;
    std::shared_ptr<TalkTipView> talkTip;
    std::shared_ptr<MyLoader> _loader;

private:
    void onLoaded(rt::Event&);
    void onPlayFrame(rt::Event&);
    void onGhostFrame(FrameManagerEvent&);
    void dropLoad();

    std::shared_ptr<RoleAssetVO> _asset;
    std::string _url;
    double _scale = 1;
    int _state = RoleAssetVO::MOVE;
    int _index = 0;
    bool _playing = false;
    bool _ghosting = false;
};
