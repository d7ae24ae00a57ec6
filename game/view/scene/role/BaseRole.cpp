/*
 * Turns a role file into an animated figure. init takes baked frames from RoleBuilder's cache or
 * loads and bakes the file, and either way setAsset places the bitmaps and starts playback. From
 * then on onPlayFrame steps _index through the list chosen by _state, and eat, beHit and
 * setDerection switch animation by resetting those two fields. Playback runs on ENTER_FRAME, while
 * the after-image trail runs on the FrameManager's ON_FRAME. The hit bitmap gives the mouth's
 * position, which also lines up the trail.
 */
#include "view/scene/role/BaseRole.h"

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "runtime/core/Log.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tween.h"
#include "tool/util/DebugUtil.h"
#include "tool/util/RoleBuilder.h"
#include "view/ui/component/SkillTipView.h"
#include "view/ui/component/TalkTipView.h"

BaseRole::BaseRole()
    : body(std::make_shared<MySprite>()),
      bodyBP(std::make_shared<MyBitmap>()),
      hit(std::make_shared<MyBitmap>()),
      bodySprtie(std::make_shared<MySprite>()),
      skillTip(std::make_shared<SkillTipView>()),
      _loader(std::make_shared<MyLoader>()) {
    bodySprtie->addChild(bodyBP);
    bodySprtie->addChild(hit);
    body->addChild(bodySprtie);
    addChild(body);
    skillTip->setVisible(false);
    addChild(skillTip);
    _loader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, this, &BaseRole::onLoaded);
}

// The loader is held by shared_ptr and may outlive the role, so the listener goes first and any
// running load is closed.
BaseRole::~BaseRole() {
    _loader->contentLoaderInfo()->removeEventListener(rt::Event::COMPLETE, this, &BaseRole::onLoaded);
    _loader->close();
}

void BaseRole::init(const std::string& url, double scale) {
    _url = url;
    _scale = scale;
    if (auto cached = RoleBuilder::getBitmapData(url, scale)) {
        // Ends a load begun by an earlier init, whose frames would otherwise replace the cached
        // ones on completion.
        _loader->close();
        setAsset(cached);
        return;
    }
    _loader->goLoad(url, rt::SymbolSpace::Shared);
}

void BaseRole::onLoaded(rt::Event&) {
    auto root = _loader->contentAs<rt::MovieClip>();
    auto mc = root ? root->getChildByNameAs<rt::MovieClip>("mc") : nullptr;
    if (!mc) {
        rt::trace("BaseRole: the role file " + _url + " has no mc: the role stays without frames");
        dropLoad();
        return;
    }
    RoleBuilder::build(_url, mc, _scale);
    // The bake holds mc; the rest of the file's root is not needed.
    dropLoad();
    // The lookup uses the same url and scale as the bake; if it finds nothing, the role keeps what
    // it had.
    if (auto record = RoleBuilder::getBitmapData(_url, _scale)) setAsset(record);
}

void BaseRole::dropLoad() { _loader->unload(); }

void BaseRole::setAsset(const std::shared_ptr<RoleAssetVO>& asset) {
    if (!asset) return;
    if (asset != _asset) {
        // The frame shown now comes from the new record, or none until it has one.
        const auto& list = asset->framesOf(_state);
        // _index names the next frame, so the one on show is _index - 1: at 3 it is list[2]. At 0,
        // or past the end of a shorter list, the bitmap is emptied until playback sets one.
        bodyBP->setBitmapData(_index > 0 && size_t(_index) <= list.size() ? list[_index - 1] : nullptr);
    }
    _asset = asset;
    bodySprtie->setX(-asset->width / 2.0);
    bodySprtie->setY(-asset->height / 2.0);
    bodySprtie->addChildAt(bodyBP, 0);
    hit->setBitmapData(asset->hitBitmapData);
    double hitW = asset->hitBitmapData ? asset->hitBitmapData->width() : 0;
    double hitH = asset->hitBitmapData ? asset->hitBitmapData->height() : 0;
    // hitMcX and hitMcY mark the centre of the mouth, while a bitmap is placed by its top left
    // corner: with hitMcX 50 and a width of 20, x is 40.
    hit->setX(asset->hitMcX - hitW / 2);
    hit->setY(asset->hitMcY - hitH / 2);
    bodySprtie->addChildAt(hit, 1);
    body->addChildAt(bodySprtie, 0);
    addChildAt(body, 0);
    skillTip->setY(-asset->height / 2.0);
    if (!skillTip->parent()) addChildAt(skillTip, 1);
    startBDPlay();
}

void BaseRole::setVisible(bool v) {
    MySprite::setVisible(v);
    if (v) startBDPlay();
    else stopBDPlay();
}

void BaseRole::showTalkTip(const std::string& html, uint32_t colour) {
    if (!talkTip) talkTip = std::make_shared<TalkTipView>();
    talkTip->setY(TALK_TIP_Y);
    addChild(talkTip);
    talkTip->showTip(html, colour);
}

void BaseRole::startBDPlay() {
    if (_playing) return;
    _playing = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &BaseRole::onPlayFrame);
}

void BaseRole::stopBDPlay() {
    if (!_playing) return;
    _playing = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &BaseRole::onPlayFrame);
}

void BaseRole::onPlayFrame(rt::Event&) {
    if (!_asset) return;
    const auto& list = _asset->framesOf(_state);
    // A list of three frames is shown on three ticks; the fourth only resets the state, and the
    // fifth shows the first "move" frame. "move" loops the same way, and an empty list goes
    // straight to the reset.
    if (size_t(_index) < list.size()) {
        bodyBP->setBitmapData(list[_index]);
        ++_index;
        return;
    }
    // The last frame holds one display frame, then "move" from its first.
    _state = RoleAssetVO::MOVE;
    _index = 0;
}

void BaseRole::playAnimation(int state) {
    // Only the fields change here; the bitmap follows on the next display frame, so a hidden role
    // waits until playback restarts.
    _state = state;
    _index = 0;
}

void BaseRole::shakeBody() {
    // A from tween ends at the value x has when it starts. Without this reset, a second bite
    // during a shake would settle at a displaced x.
    bodyBP->setX(0);
    rt::Tween::from(bodyBP, SHAKE_SECONDS, {{"x", SHAKE_X}}, {.ease = rt::Ease::elasticOut});
}

void BaseRole::beHit() {
    playAnimation(RoleAssetVO::ATTACKED);
    shakeBody();
}

void BaseRole::eat() { playAnimation(RoleAssetVO::ATTACK); }

void BaseRole::setDerection(int d) { playAnimation(d == 1 ? RoleAssetVO::TURN_TO_LEFT : RoleAssetVO::TURN_TO_RIGHT); }

std::optional<rt::Point> BaseRole::mouthLocalPoint() const {
    if (!hit->parent()) {
        rt::trace(DebugUtil::PREFIX + MOUTH_FAULT + "the hit area is in no tree");
        return std::nullopt;
    }
    // The corner of hit is taken into the role's own space first, then through the role's matrix
    // into its parent's.
    rt::Point p = contentMatrix().apply(hit->transformTo(this).apply({0, 0}));
    double halfW = hit->bitmapData() ? hit->bitmapData()->width() / 2.0 : 0;
    double halfH = hit->bitmapData() ? hit->bitmapData()->height() / 2.0 : 0;
    // A mirrored body puts hit's origin on the right edge of its box, so the half width is
    // subtracted. With a width of 20, an origin at 40 gives a centre of 50 facing left; an origin
    // at -40 gives -50 facing right.
    return rt::Point{body->scaleX() > 0 ? p.x + halfW : p.x - halfW, p.y + halfH};
}

std::optional<rt::Point> BaseRole::mouthStagePoint() const {
    // Returns quietly, unlike mouthLocalPoint, which logs the same condition.
    if (!hit->parent()) return std::nullopt;
    rt::Point p = hit->localToGlobal({0, 0});
    double halfW = hit->bitmapData() ? hit->bitmapData()->width() / 2.0 : 0;
    double halfH = hit->bitmapData() ? hit->bitmapData()->height() / 2.0 : 0;
    return rt::Point{body->scaleX() > 0 ? p.x + halfW : p.x - halfW, p.y + halfH};
}

void BaseRole::removeSelf(bool removeBitmap) {
    stopBDPlay();
    removeShadowGhost();
    // A load still running would attach frames to a role that has left.
    _loader->close();
    rt::Tween::killTweensOf(this);
    rt::Tween::killTweensOf(bodyBP);
    // A shake killed halfway would leave the bitmap off centre if the role were shown again.
    bodyBP->setX(0);
    skillTip->removeSelf();
    if (talkTip) talkTip->removeSelf();
    // The cache is keyed by url and scale, so dropping the entry makes the next init with the same
    // pair load the file again.
    if (removeBitmap) RoleBuilder::removeBitmapData(_url, _scale);
    removeFromParent();
}

void BaseRole::setShadowGhost() {
    if (_ghosting) return;
    _ghosting = true;
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &BaseRole::onGhostFrame);
}

void BaseRole::removeShadowGhost() {
    if (!_ghosting) return;
    _ghosting = false;
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &BaseRole::onGhostFrame);
}

void BaseRole::onGhostFrame(FrameManagerEvent&) {
    // The hook stays in place while the role is off the stage or has no frames; such game frames
    // just leave no ghost.
    if (!stage() || !parent() || !_asset || _asset->moveBitmapDataArray.empty()) return;
    auto mouth = mouthLocalPoint();
    if (!mouth) return;
    auto ghost = std::make_shared<MyBitmap>(_asset->moveBitmapDataArray.front());
    ghost->setAlpha(GHOST_ALPHA);
    double sx = body->scaleX() * bodySprtie->scaleX(), sy = bodySprtie->scaleY();
    ghost->setScaleX(sx);
    ghost->setScaleY(sy);
    // Puts the ghost's own mouth point on the role's mouth. With the mouth at x 300, hitMcX 50 and
    // sx -1, the ghost goes to 350, and its mirrored mouth falls back on 300.
    ghost->setX(mouth->x - sx * _asset->hitMcX);
    ghost->setY(mouth->y - sy * _asset->hitMcY);
    // Index 0 puts the ghost beneath everything else in the parent, the role included.
    parent()->addChildAt(ghost, 0);
    rt::Tween::to(ghost, GHOST_FADE_SECONDS, {{"alpha", 0}}, {.onComplete = [g = ghost.get()] { g->removeFromParent(); }});
}
