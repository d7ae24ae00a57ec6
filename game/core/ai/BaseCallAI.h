#pragma once
// The common part of the seven boss calls: the boss-level row, the hand-over of "bossCallEnd" on the
// boss, the boss's release, and one frame handler. Every handler first asks `acting()`: once the scene
// has ended its level (its "level running" flag), no call touches the field again, even inside the
// frame in which the level ended.
#include <cstdint>
#include <memory>

#include "core/ai/BaseAI.h"

class ConfigPassBossAIVO;
class FrameManagerEvent;
class MonsterViewEvent;

class BaseCallAI : public BaseAI {
public:
    static constexpr double RELEASE_SECONDS = 3;  // the boss's wander away from its call position

    virtual void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo);
    virtual int32_t aiType() const = 0;
    // The base start, counted.
    void startAI() override;
    // The base stop, off the game frames.
    void stopAI() override;
    const std::shared_ptr<ConfigPassBossAIVO>& vo() const { return _vo; }
    // How often it was started, and heard "bossCallEnd" while waiting for it (for tests and autoplay).
    int32_t starts() const { return _starts; }
    int32_t callEnds() const { return _callEnds; }
    bool listeningCallEnd() const { return _listeningCallEnd; }
    bool listeningFrame() const { return _listeningFrame; }

protected:
    // On "bossCallEnd" on the boss (the listener stays on until the subclass takes it off).
    virtual void callEndHandler() = 0;
    // On every game frame while listenFrame() holds.
    virtual void onFrameHandler() {}

    void listenCallEnd();
    void unlistenCallEnd();
    void listenFrame();
    void unlistenFrame();
    // The boss roams again: moveType WANDER_TO, then a 3 s wander toward the player, or toward the
    // stage's centre while the player is dead (parked off the field). The attacks also lift NOT_MOVE.
    void releaseBoss(bool liftNotMove);

    std::shared_ptr<PassSceneView> scene() const { return _passScene.lock(); }
    std::shared_ptr<UserView> player() const { return _userView.lock(); }
    std::shared_ptr<BossView> boss() const { return _bossView.lock(); }

    std::shared_ptr<ConfigPassBossAIVO> _vo;

private:
    void onCallEnd(MonsterViewEvent& e);
    void onFrame(FrameManagerEvent& e);
    bool _listeningCallEnd = false;
    bool _listeningFrame = false;
    int32_t _starts = 0;
    int32_t _callEnds = 0;
};
