/*
 * Gathers from the drop AI's lists what AutoPilot::target() keeps away from and what it may fetch:
 * points along the paths of bombs and jellyfish, and pickups with a worth. Without a drop AI or
 * the player's data the result stays empty.
 */
#include "dev/FieldHazards.h"

#include "core/ai/AIManager.h"
#include "core/ai/DropAI.h"
#include "core/manager/FrameManager.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"

namespace {
// The worth is subtracted from the distance in px: a heart 500 px away costs 100, like a fish at
// 100 px.
constexpr double HEART_WORTH = 400, CLOCK_WORTH = 500, BUBBLE_WORTH = 250;
constexpr double STEPS = 3;  // points along a path ahead
}  // namespace

FieldHazards FieldHazards::of(const PassSceneView& scene) {
    FieldHazards h;
    const auto& drops = AIManager::dropAI;
    if (!drops || !scene.userView || !scene.userView->vo) return h;
    const auto path = [&h](rt::Point at, double dy) {
        // Four points, the present one included: a dy of 6 puts them 0, 2, 4 and 6 times
        // LOOK_AHEAD_FRAMES further down. Jellyfish pass a negated speed, so theirs run the other
        // way.
        for (double i = 0; i <= STEPS; ++i) h.dangers.push_back({at.x, at.y + dy * LOOK_AHEAD_FRAMES * i / STEPS});
    };
    for (const auto& bomb : drops->_dropBombArray.proxyArray) path({bomb->x(), bomb->y()}, bomb->propertyOr<double>("speed", 0));
    for (const auto& jelly : drops->_jellyfishArray.proxyArray) path({jelly->x(), jelly->y()}, -jelly->vo->speed);

    const UserVO& player = *scene.userView->vo;
    if (player.currentHP < UserVO::INIT_HP)
        for (const auto& heart : drops->_dropHpArray.proxyArray) h.pickups.push_back({{heart->x(), heart->y()}, HEART_WORTH});
    if (scene.passVO && scene.passVO->config) {
        const double full = scene.passVO->config->maxTime * 1000.0;
        // In ms: with a maxTime of 60, 45 s after startTime leaves 15000.
        const double left = full - (FrameManager::curTime() - scene.passVO->startTime);
        if (left < full * CLOCK_WANTED_SHARE)
            for (const auto& clock : drops->_clockArray.proxyArray) h.pickups.push_back({{clock->x(), clock->y()}, CLOCK_WORTH});
    }
    for (const auto& bubble : drops->_dropSkillArray.proxyArray) h.pickups.push_back({{bubble->x(), bubble->y()}, BUBBLE_WORTH});
    return h;
}
