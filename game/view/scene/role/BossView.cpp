/*
 * Keeps a boss's HP bar and hit feedback in step with its record: the constructor builds the bar
 * and measures it, setAsset() places it over the frame, and setHP() tweens the fill as a share of
 * that measure.
 */
#include "view/scene/role/BossView.h"

#include <algorithm>

#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "view/ui/component/BossHpNumberView.h"

BossView::BossView() {
    hpBar = SymbolSource::makeClip("bossHpBar_mc");
    if (!hpBar) hpBar = std::make_shared<rt::MovieClip>();
    hpBar->setMouseEnabled(false);
    hpBar->setMouseChildren(false);
    hpBarFill = hpBar->getChildByName("bar_mc");
    if (!hpBarFill) hpBarFill = std::make_shared<rt::Sprite>();
    // Measured before any tween, because setHP() changes the fill's own width and later reads
    // would give the shrunken one.
    _barFullWidth = hpBarFill->width();
}

void BossView::setAsset(const std::shared_ptr<RoleAssetVO>& asset) {
    BaseMonster::setAsset(asset);
    if (!asset) return;
    hpBar->setY(-asset->height / 2.0 - HP_BAR_GAP);
    hpBar->setX(-hpBar->width() / 2);
    if (hpBar->parent() != this) addChild(hpBar);
}

void BossView::setHP(int damage) {
    double fraction = 0;
    // 30 of 120 HP gives 0.25; damage beyond the last point clamps to an empty bar.
    if (vo && vo->totalHP > 0) fraction = std::clamp(double(vo->curHP) / double(vo->totalHP), 0.0, 1.0);
    rt::Tween::to(hpBarFill, HP_SECONDS, {{"width", fraction * _barFullWidth}});
    auto number = std::make_shared<BossHpNumberView>();
    number->setNum(damage * DAMAGE_SCALE + int(rt::random() * DAMAGE_JITTER));
    number->setY(hpBar->y());
    addChild(number);
}

void BossView::beHit() {
    BaseMonster::beHit();
    if (vo) SoundManager::playHitBoss(vo->displayID);
}

void BossView::removeSelf(bool removeBitmap) {
    BaseMonster::removeSelf(removeBitmap);
    // The HP tween targets the fill, not this view, so it is ended by that target.
    rt::Tween::killTweensOf(hpBarFill);
    bodyBP->setBitmapData(nullptr);
    hit->setBitmapData(nullptr);
}
