#include "dev/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/manager/FrameManager.h"
#include "core/manager/ViewManager.h"
#include "dev/FieldHazards.h"
#include "dev/StageTap.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "runtime/display/Stage.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/BarSkillIcon.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {
constexpr double EDGE = 20;  // targets stay this far inside the field
constexpr int32_t SPEED_UP = 101;
}  // namespace

std::optional<rt::Point> AutoPilot::target(const PassSceneView& scene) {
    const auto& player = scene.userView;
    if (!player || !player->vo || !player->parent()) return std::nullopt;
    const rt::Point p{player->x(), player->y()};
    const int32_t level = player->vo->eatLevel;
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    // The camera stops at the field's bottom edge: the aim never lies lower than a finger at the
    // stage's bottom row reaches.
    const double lowest = H - 1 - FINGER_BELOW;
    const double now = FrameManager::curTime();
    const FieldHazards hazards = FieldHazards::of(scene);
    std::vector<rt::Point> dangers = hazards.dangers;
    for (const auto& fish : scene.monsterArray->proxyArray)
        if (fish->vo->level > level) dangers.push_back({fish->x(), fish->y()});
    // A fighting boss and its ball are kept clear of.
    const auto& boss = scene.bossView;
    if (boss && boss->state == BossView::NORMAL)
        for (double k = 0; k <= 1; k += 0.5) dangers.push_back({boss->x(), boss->y() + (k - 0.5) * BOSS_SPAN});
    if (const auto& ball = scene.bossBall(); ball && ball->parent()) dangers.push_back({ball->x(), ball->y()});
    const auto nearestDanger = [&](rt::Point q) {
        double best = std::numeric_limits<double>::infinity();
        for (auto& d : dangers) best = std::min(best, std::hypot(d.x - q.x, d.y - q.y));
        return best;
    };
    const auto mouth = player->mouthLocalPoint();
    const double mouthDY = mouth ? mouth->y - p.y : 0;
    const auto reachable = [&](rt::Point f) { return f.x >= 0 && f.x <= W && f.y >= 0 && f.y - mouthDY <= lowest + REACH_SLACK; };
    std::erase_if(_ignored, [now](const Ignored& e) { return e.until <= now || e.fish.expired(); });
    const auto ignored = [this](const MonsterView* fish) {
        return std::any_of(_ignored.begin(), _ignored.end(), [fish](const Ignored& e) { return e.fish.lock().get() == fish; });
    };
    // The prey: near, reachable, and not beside a fish that bites; a pickup is worth a detour.
    rt::Point aim{W / 2, H / 2};
    double best = std::numeric_limits<double>::infinity();
    std::shared_ptr<const MonsterView> prey;
    const auto consider = [&](rt::Point f, double worth, const std::shared_ptr<const MonsterView>& fish) {
        if (!reachable(f)) return;
        const double cost = std::hypot(f.x - p.x, f.y - p.y) - worth + PREY_RISK * std::max(0.0, DANGER_RADIUS - nearestDanger(f));
        if (cost < best) best = cost, aim = f, prey = fish;
    };
    for (const auto& fish : scene.monsterArray->proxyArray)
        if (fish->vo->level <= level && fish->canEated() && !ignored(fish.get())) consider({fish->x(), fish->y()}, 0, fish);
    for (const auto& pickup : hazards.pickups) consider(pickup.at, pickup.worth, nullptr);
    // Shells first, then the beaten boss, once it can be bitten.
    for (const auto& shell : scene.bossShells()) {
        const rt::Point f{shell->x(), shell->y()};
        const double cost = std::hypot(f.x - p.x, f.y - p.y) - SHELL_PULL;
        if (f.y < H && cost < best) best = cost, aim = f, prey.reset();
    }
    bool chasingBoss = false;
    if (boss && boss->state == BossView::FAIL && boss->canEated()) {
        const rt::Point f{boss->x(), boss->y()};
        const double cost = std::hypot(f.x - p.x, f.y - p.y);
        if (cost < best) best = cost, aim = f, prey.reset(), chasingBoss = true;
    }
    // A fish chased too long (it keeps fleeing, or sits where the body cannot get) is left alone a while.
    if (prey != _prey.lock()) {
        _prey = prey, _preySince = now;
    } else if (prey && now - _preySince > PATIENCE_MS) {
        _ignored.push_back({prey, now + IGNORE_MS});
        _prey.reset();
    }
    // The small beaten boss is run through: the mouth meets it on the way, whichever way the fish faces.
    if (chasingBoss) {
        const double dx = aim.x - p.x, dy = aim.y - p.y, d = std::max(1.0, std::hypot(dx, dy));
        aim.x += dx / d * 2 * LEAD, aim.y += dy / d * 2 * LEAD;
        return rt::Point{std::clamp(aim.x, EDGE, W - EDGE), std::clamp(aim.y, EDGE, lowest)};
    }
    // The mouth, not the middle, goes onto the prey (the fish faces where it swims), and the target lies
    // beyond it: the steering slows near its target, and a fleeing fish would keep ahead.
    if (mouth && best < std::numeric_limits<double>::infinity()) {
        const double reach = std::abs(mouth->x - p.x), side = aim.x >= p.x ? 1 : -1;
        aim.x -= side * reach;
        aim.y -= mouthDY;
        const double dx = aim.x - p.x, dy = aim.y - p.y, d = std::hypot(dx, dy);
        if (d > 1) aim.x += dx / d * LEAD, aim.y += dy / d * LEAD;
    }
    // Pushed away from what could bite or burst, at most DANGER_PUSH px.
    rt::Point push;
    for (auto& d : dangers) {
        const double dx = p.x - d.x, dy = p.y - d.y, dist = std::hypot(dx, dy);
        if (dist >= DANGER_RADIUS || dist <= 0) continue;
        const double k = DANGER_PUSH * (DANGER_RADIUS - dist) / DANGER_RADIUS / dist;
        push.x += dx * k, push.y += dy * k;
    }
    const double len = std::hypot(push.x, push.y);
    if (len > DANGER_PUSH) push.x *= DANGER_PUSH / len, push.y *= DANGER_PUSH / len;
    aim.x = std::clamp(aim.x + push.x, EDGE, W - EDGE);
    aim.y = std::clamp(aim.y + push.y, EDGE, lowest);
    return aim;
}

void AutoPilot::steer(PassSceneView& scene) {
    auto aim = target(scene);
    if (!aim) return;
    if (ConfigProxy::controlMode == ConfigProxy::CONTROL_MODE3) return steerByJoystick(scene, *aim);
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

void AutoPilot::steerByJoystick(PassSceneView& scene, rt::Point aim) {
    const auto& stick = ViewManager::aimingCirclePanel;
    if (!stick || !stick->mc() || !stick->mc()->stage()) return;
    const rt::Point centre = stick->mc()->localToGlobal({0, 0});
    rt::Stage& stage = rt::stage();
    if (!_down) {
        stage.pointerDown(centre.x, centre.y);
        _down = true;
    }
    // The finger pushed toward the target, inside the circle.
    const auto& player = scene.userView;
    const double dx = aim.x - player->x(), dy = aim.y - player->y(), d = std::hypot(dx, dy);
    rt::Point finger = centre;
    if (d > 1) finger.x += dx / d * JOYSTICK_PUSH, finger.y += dy / d * JOYSTICK_PUSH;
    // On whole pixels, as a touch reports: a finger held still must not jitter, or the aim would flip
    // with each sub-pixel move.
    finger.x = std::round(finger.x), finger.y = std::round(finger.y);
    stage.pointerMove(finger.x, finger.y);
    _last = finger;
}

void AutoPilot::release() {
    if (!_down) return;
    rt::stage().pointerUp(_last.x, _last.y);
    _down = false;
}

void AutoPilot::cast(PassSceneView& scene, int32_t skillID) {
    release();
    const auto& player = scene.userView;
    if (skillID == SPEED_UP) {
        if (!player || !player->parent()) return;
        const rt::Point at = player->parent()->localToGlobal({player->x(), player->y()});
        tapAt(at), tapAt(at);
        return;
    }
    if (const auto& hud = ViewManager::passScenePanel)
        for (const auto& slot : hud->slots())
            if (slot->skillVO && slot->skillVO->displayID == skillID && slot->mc->visible() && slot->mc->stage()) {
                if (slot->skillVO->num <= 0) break;  // a tap would open the purchase: the gate refuses instead
                const rt::Rectangle r = slot->mc->getBounds(nullptr);
                tapAt({r.x + r.width / 2, r.y + r.height / 2});
                return;
            }
    scene.userDoSkill(skillID);
}
