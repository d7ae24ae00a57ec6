/*
 * Builds the player fish's body scaling and its feedback for casting, eating, being hit and the
 * next fish to hunt. init() sets the inner scale before the base loads frames, since setAsset()
 * centres the body by that scale. The hunting tip passes from showEatMonsterTip() through the
 * loader to onTipLoaded(), which schedules the fade that ends in hideEatMonsterTip(). Tip and
 * burst tweens call back into this view, so removeSelf() ends both.
 */
#include "view/scene/role/UserView.h"

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "view/ui/component/SkillTipView.h"

UserView::UserView() {
    bodyBP->setSmoothing(true);
    _eatMonsterTip = SymbolSource::makeClip("EatMonsterTip_mc");
    // Empty clips replace a missing symbol or icon holder, so later code can use both without null
    // tests.
    if (!_eatMonsterTip) _eatMonsterTip = std::make_shared<rt::MovieClip>();
    _eatMonsterTip->setVisible(false);
    _monsterIcon = _eatMonsterTip->getChildByNameAs<rt::DisplayObjectContainer>("monsterIcon_mc");
    if (!_monsterIcon) {
        _monsterIcon = std::make_shared<rt::MovieClip>();
        _monsterIcon->setName("monsterIcon_mc");
        _eatMonsterTip->addChild(_monsterIcon);
    }
    // One loader serves each tip in turn, so its completion listener is registered just once,
    // here.
    _tipLoader = std::make_shared<MyLoader>();
    _monsterIcon->addChild(_tipLoader);
    _tipLoader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, this, &UserView::onTipLoaded);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &UserView::onAddedToStage);
}

void UserView::init(const std::string& url, double level) {
    if (vo) {
        if (level == 1) vo->viewScale = UserVO::BODY1;
        else if (level == 2) vo->viewScale = UserVO::BODY2;
        else if (level == 3) vo->viewScale = UserVO::BODY3;
    }
    // Inner scale times baked scale gives the view scale: level 2 comes out at exactly 1, the
    // other levels shrink or enlarge the same frames.
    double inner = (vo ? vo->viewScale : UserVO::BODY1) / BAKE_SCALE;
    bodySprtie->setScaleX(inner);
    bodySprtie->setScaleY(inner);
    BaseRole::init(url, BAKE_SCALE);
}

void UserView::setAsset(const std::shared_ptr<RoleAssetVO>& asset) {
    BaseRole::setAsset(asset);
    // A frame 340 wide at inner scale 0.5 gets x -85, which keeps the fish centred on the view's
    // origin at every level.
    bodySprtie->setX(-asset->width * bodySprtie->scaleX() / 2);
    bodySprtie->setY(-asset->height * bodySprtie->scaleY() / 2);
    // A shown slow curse stays behind the body, which the base has just put at the bottom.
    if (auto slow = curseClip(304); slow && slow->parent() == this) setChildIndex(slow.get(), 0);
    if (_eatMonsterTip->parent() == this) addChild(_eatMonsterTip);
    _eatMonsterTip->setY(-body->height() / 2);
    scaleShields();
}

void UserView::setDerection(int d) {
    BaseRole::setDerection(d);
    body->setScaleX(d);
    // Stored before the loop, because scaleCurseClip() reads the facing from the record. The clips
    // are children of the view, not of body, so flipping body does not turn them.
    if (vo) vo->faceDirection = d;
    for (auto& [id, clip] : _curseClips) scaleCurseClip(clip);
}

void UserView::doSkill(const std::shared_ptr<SkillVO>& skill) {
    if (!skill) return;
    SoundManager::playDoSkill1();
    addChild(skillTip);
    std::string name = skill->config && skill->config->skillName ? *skill->config->skillName : std::string();
    skillTip->showTip(name, skill->displayID, CAST_TIP_SECONDS);

    // A cast during the previous burst drops that burst and its tween first, so the old completion
    // cannot clear the new clip.
    clearBurst();
    _burst = SymbolSource::makeClip("buffIcon" + std::to_string(skill->displayID));
    if (!_burst) return;
    _burst->gotoAndPlay(1);
    _burst->setMouseEnabled(false);
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(_burst)) c->setMouseChildren(false);
    addChild(_burst);
    // Run on every tween update, since the width grows with the scale and the clip would drift off
    // centre. The raw pointer holds because clearBurst() kills the tween before releasing the
    // clip.
    auto centre = [this, burst = _burst.get()] {
        burst->setX(-burst->width() / 2);
        burst->setY(-burst->height() / 2);
    };
    centre();
    // At eatLevel 2 the burst grows to scale 5 while fading out.
    double grown = (vo ? vo->eatLevel : 1) + BURST_GROWTH;
    rt::Tween::to(_burst, BURST_SECONDS, {{"scaleX", grown}, {"scaleY", grown}, {"alpha", 0}},
                  {.onUpdate = centre, .onComplete = [this] { clearBurst(); }, .owner = this});
}

void UserView::clearBurst() {
    if (!_burst) return;
    _burst->stop();
    rt::Tween::killTweensOf(_burst);
    _burst->removeFromParent();
    _burst = nullptr;
}

void UserView::eatMonster(int level) {
    eat();
    SoundManager::playEatMonster(level);
}

void UserView::eatItem() {
    eat();
    SoundManager::playEatItem();
}

void UserView::beHit() {
    BaseRole::beHit();
    // The tween runs from the spin angle to the rotation it finds, so a hit in mid-spin would
    // otherwise settle on a tilted body.
    body->setRotation(0);
    rt::Tween::from(body, SPIN_SECONDS, {{"rotation", SPIN_DEGREES}}, {.ease = rt::Ease::elasticOut});
}

void UserView::showEatMonsterTip(const std::string& file) {
    // A fade still running from the last tip would hide this one early.
    rt::Tween::killTweensOf(_eatMonsterTip);
    _eatMonsterTip->setVisible(true);
    // A completed fade leaves alpha at 0, and hiding the tip does not restore it.
    _eatMonsterTip->setAlpha(1);
    addChild(_eatMonsterTip);
    _tipLoader->load(file);
}

void UserView::onTipLoaded(rt::Event&) {
    auto root = _tipLoader->contentAs<rt::DisplayObjectContainer>();
    auto fish = root ? root->getChildByNameAs<rt::MovieClip>("mc") : nullptr;
    if (!fish) return;
    fish->stop();
    fish->setScale(1);
    double w = fish->width();
    // The width was read at scale 1, so a fish 90 wide gets 0.5 and ends 45 wide; a width of 0
    // skips the division.
    if (w > 0) fish->setScale(ICON_WIDTH / w);
    // Centred on the icon's origin: the loader's content is the root, the fish inside it.
    fish->setX(-fish->width() / 2);
    fish->setY(-fish->height() / 2);
    addChild(_eatMonsterTip);
    _eatMonsterTip->setY(-body->height() / 2);
    // The delay counts from the finished load, not from the request, so the tip is gone six
    // seconds after its picture arrives.
    rt::Tween::to(_eatMonsterTip, TIP_FADE_SECONDS, {{"alpha", 0}},
                  {.ease = rt::Ease::backIn, .delay = TIP_SHOW_SECONDS, .onComplete = [this] { hideEatMonsterTip(); },
                   .owner = this});
}

void UserView::hideEatMonsterTip() {
    rt::Tween::killTweensOf(_eatMonsterTip);
    _eatMonsterTip->setVisible(false);
    _eatMonsterTip->removeFromParent();
}

void UserView::removeSelf(bool removeBitmap) {
    // Goes first, while the body and base are still whole: undoing a form-up calls init() again,
    // and each removal sends its event.
    clearAllBuffs();
    rt::Tween::killTweensOf(body);
    // Closed before hiding, as a load completing later would put the tip back and start another
    // fade.
    _tipLoader->close();
    hideEatMonsterTip();
    clearBurst();
    removeInputHooks();
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &UserView::onAddedToStage);
    unhookSteering();
    BaseRole::removeSelf(removeBitmap);
}
