/*
 * Sends a ring of darts out of the boss and tests them against the player pixel by pixel. attack()
 * gives each dart its heading as its rotation and stores a bitmap of it; walk() moves the darts
 * along that heading and asks hitsPlayer(), which compares boxes first and bitmaps last. The
 * player's own bitmap is drawn lazily and shared by the darts of one walk() call. Everything is
 * measured in the item layer's coordinates, so boxes and bitmaps line up.
 */
#include "core/ai/CallBoneAI.h"

#include <cmath>
#include <numbers>

#include "core/ai/AIManager.h"
#include "core/manager/FrameManager.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "runtime/display/DrawTree.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/UserView.h"

namespace {

const std::string BD = "bd";

// Whole pixels covering a box: the origin floored, the far edge raised.
rt::Rectangle pixelBox(const rt::Rectangle& r) {
    // The width comes from the two rounded edges, not from rounding the width itself: x 10.8 and
    // width 5.4 end at 16.2, giving 10 to 17, so 7 pixels. Rounding 5.4 up to 6 would cut off the
    // last column.
    const double x = std::floor(r.x), y = std::floor(r.y);
    return {x, y, std::ceil(r.x + r.width) - x, std::ceil(r.y + r.height) - y};
}

// `object` drawn through `toLayer` (its local space to the item layer) into a bitmap at its box there.
std::shared_ptr<rt::BitmapData> drawAtBox(const rt::DisplayObject& object, const rt::Matrix& toLayer, const rt::Rectangle& box) {
    // An empty box has no pixels to draw; callers take the null as "cannot hit".
    if (box.width <= 0 || box.height <= 0) return nullptr;
    auto bd = std::make_shared<rt::BitmapData>(int(box.width), int(box.height), true, 0);
    // The added translation puts the box's top-left corner at pixel (0, 0) of the bitmap.
    rt::drawInto(*bd, object, toLayer.then(rt::Matrix::translation(-box.x, -box.y)));
    return bd;
}

}  // namespace

void CallBoneAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) {
    BaseCallAI::setData(scene, vo);
    if (!vo) return;
    _boneNum = vo->boneNum;
    _speed = vo->boneSpeed;
}

int32_t CallBoneAI::aiType() const { return AIManager::CALL_BONE_AI; }

std::shared_ptr<rt::BitmapData> CallBoneAI::bitmapOf(const rt::DisplayObject& dart) {
    return dart.propertyOr<std::shared_ptr<rt::BitmapData>>(BD, nullptr);
}

void CallBoneAI::attack() {
    auto s = scene();
    auto b = boss();
    if (!s || !b) return;
    for (int32_t k = 0; k < _boneNum; ++k) {
        auto dart = SymbolSource::makeClip("hitBoss_mc");
        if (!dart) return;
        dart->setTint(TINT_RGB, TINT_AMOUNT);
        dart->setScaleX(DART_SCALE);
        dart->setScaleY(DART_SCALE);
        // Eight darts stand 45 degrees apart: 0, 45, 90 and so on up to 315.
        dart->setRotation(double(k) * 360 / _boneNum);
        dart->setX(b->x());
        dart->setY(b->y());
        s->itemLayer->addChild(dart);
        _boneArray.proxyArray.push_back(dart);
        // Measured after scale, rotation, position and addChild(), since the bounds in the layer
        // depend on all of them.
        const rt::Rectangle box = pixelBox(dart->getBounds(s->itemLayer.get()));
        // One drawing lasts for the dart's whole flight because walk() changes only its position.
        // The dart is a direct child of the layer, so its own matrix is enough here; the player's
        // body needs transformTo().
        dart->setProperty(BD, drawAtBox(*dart, dart->matrix(), box));
    }
}

std::optional<CallBoneAI::Body> CallBoneAI::drawBody() {
    auto s = scene();
    auto p = player();
    if (!s || !p || !p->bodyBP || !p->bodyBP->bitmapData() || !p->bodyBP->parent()) return std::nullopt;
    const rt::DisplayObject* layer = s->itemLayer.get();
    const rt::Rectangle box = pixelBox(p->bodyBP->getBounds(layer));
    auto bd = drawAtBox(*p->bodyBP, p->bodyBP->transformTo(layer), box);
    ++_bodyDraws;
    if (!bd) return std::nullopt;
    return Body{bd, {box.x, box.y}, box};
}

bool CallBoneAI::hitsPlayer(const rt::MovieClip& dart, std::optional<Body>& body, bool& drawn) {
    auto s = scene();
    auto p = player();
    if (!p || !p->bodyBP) return false;
    auto dartBd = bitmapOf(dart);
    if (!dartBd) return false;
    const rt::Rectangle dartBox = pixelBox(dart.getBounds(s->itemLayer.get()));
    // The boxes first: the body is drawn only when a dart comes near it.
    if (!dartBox.intersects(p->bodyBP->getBounds(s->itemLayer.get()))) return false;
    // `drawn` is set even when drawBody() returns nothing, so a failed drawing is not tried again
    // for every dart of this walk.
    if (!drawn) body = drawBody(), drawn = true;
    if (!body) return false;
    return body->bd->hitTest(body->at, OPAQUE, *dartBd, {dartBox.x, dartBox.y}, OPAQUE);
}

void CallBoneAI::walk() {
    auto s = scene();
    const double W = fieldWidth(), H = fieldHeight();
    std::optional<Body> body;
    bool drawn = false;
    const auto darts = _boneArray.proxyArray;
    for (const auto& dart : darts) {
        // The rotation is in degrees and the trigonometry needs radians. At speed 10 a dart turned
        // by 90 degrees gains 0 in x and 10 in y, which is straight down.
        const double theta = dart->rotation() * std::numbers::pi / 180;
        dart->setX(dart->x() + _speed * std::cos(theta));
        dart->setY(dart->y() + _speed * std::sin(theta));
        // canEated() comes first, which spares the box and pixel tests while the player cannot be
        // hurt.
        if (auto p = player(); p && p->canEated() && hitsPlayer(*dart, body, drawn)) {
            s->userLoseHP();
            // A life lost can open a dialog that holds the field still.
            if (!playing()) return;
        }
        // Reached after a hit too, so a dart that struck the player still leaves the list once its
        // origin is past an edge.
        if (dart->x() > W || dart->x() < 0 || dart->y() < 0 || dart->y() > H) {
            _boneArray.removeItem(dart);
            dart->removeFromParent();
        }
    }
}

void CallBoneAI::clearSpawned() {
    for (auto& d : _boneArray.takeAll()) d->removeFromParent();
}
