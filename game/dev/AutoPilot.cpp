#include "dev/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "runtime/display/Stage.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"

namespace {
constexpr double EDGE = 60;  // targets stay this far inside the field
}

std::optional<rt::Point> AutoPilot::target(const PassSceneView& scene) {
    const auto& player = scene.userView;
    if (!player || !player->vo || !player->parent()) return std::nullopt;
    const rt::Point p{player->x(), player->y()};
    const int32_t level = player->vo->eatLevel;
    rt::Point aim{PassVO::passWidth / 2.0, PassVO::passHeight / 2.0};
    double best = std::numeric_limits<double>::infinity();
    rt::Point push;
    for (const auto& fish : scene.monsterArray->proxyArray) {
        const double dx = fish->x() - p.x, dy = fish->y() - p.y, d = std::hypot(dx, dy);
        if (fish->vo->level <= level) {
            if (fish->canEated() && d < best) best = d, aim = {fish->x(), fish->y()};
        } else if (d < DANGER_RADIUS && d > 0) {
            const double k = (DANGER_RADIUS - d) * DANGER_PUSH / d;
            push.x -= dx * k, push.y -= dy * k;
        }
    }
    aim.x = std::clamp(aim.x + push.x, EDGE, PassVO::passWidth - EDGE);
    aim.y = std::clamp(aim.y + push.y, EDGE, PassVO::passHeight - EDGE);
    return aim;
}

void AutoPilot::steer(PassSceneView& scene) {
    auto aim = target(scene);
    if (!aim) return;
    rt::Point finger = scene.itemLayer->localToGlobal({aim->x, aim->y + FINGER_BELOW});
    rt::Stage& stage = rt::stage();
    finger.x = std::clamp(finger.x, 0.0, double(stage.stageWidth() - 1));
    finger.y = std::clamp(finger.y, 0.0, double(stage.stageHeight() - 1));
    if (!_down) {
        stage.pointerDown(finger.x, finger.y);
        _down = true;
    }
    stage.pointerMove(finger.x, finger.y);
    _last = finger;
}

void AutoPilot::release() {
    if (!_down) return;
    rt::stage().pointerUp(_last.x, _last.y);
    _down = false;
}
