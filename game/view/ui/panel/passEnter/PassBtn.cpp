/*
 * Switches a level button between its cleared, locked and current looks and keeps the armed tap in
 * step with them. setData chooses cleared or locked from the record; setCurPass is applied on top
 * of a locked button to make it the current one. Both arm functions put their listener on the same
 * enter_btn, so a state change has to disarm one before arming the other.
 */
#include "view/ui/panel/passEnter/PassBtn.h"

#include "core/manager/ViewManager.h"
#include "runtime/core/Log.h"
#include "runtime/display/MouseEvent.h"
#include "tool/manager/SoundManager.h"
#include "view/ui/panel/passDetail/PassDetailPanel.h"
#include "view/ui/panel/passExplain/PassExplainPanel.h"

void PassBtn::bindChildren() {
    if (!_mc) return;
    enter_btn = _mc->getChildByNameAs<rt::MovieClip>("enter_btn");
    bg_mc = _mc->getChildByNameAs<rt::MovieClip>("bg_mc");
    curTip_mc = _mc->getChildByNameAs<rt::MovieClip>("curTip_mc");
    levelTopTip_mc = _mc->getChildByNameAs<rt::MovieClip>("levelTopTip_mc");
    for (int k = 0; k < STAR_COUNT; ++k) {
        stars[k] = _mc->getChildByName("star" + std::to_string(k));
        if (stars[k]) stars[k]->setVisible(false);
    }
    if (!enter_btn) rt::trace("关卡按钮缺少 enter_btn：" + _mc->name());
    if (curTip_mc) {
        curTip_mc->stop();
        curTip_mc->setVisible(false);
    }
    if (levelTopTip_mc) levelTopTip_mc->setVisible(false);
}

void PassBtn::setTappable(bool on) {
    if (!_mc) return;
    _mc->setMouseEnabled(on);
    _mc->setMouseChildren(on);
}

void PassBtn::armCardTap(bool on) {
    // The flag makes repeated calls harmless: a second arming adds no second listener. Without
    // enter_btn the flag stays false, so the getters report no tap.
    if (!enter_btn || on == _cardTap) return;
    _cardTap = on;
    if (on) enter_btn->addEventListener(rt::MouseEvent::CLICK, this, &PassBtn::onCardTap);
    else enter_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PassBtn::onCardTap);
}

void PassBtn::armBriefingTap(bool on) {
    if (!enter_btn || on == _briefingTap) return;
    _briefingTap = on;
    if (on) enter_btn->addEventListener(rt::MouseEvent::CLICK, this, &PassBtn::onBriefingTap);
    else enter_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PassBtn::onBriefingTap);
}

void PassBtn::setData(const std::shared_ptr<UserPassVO>& vo, int32_t id) {
    _vo = vo;
    _passID = id;
    if (curTip_mc) {
        curTip_mc->stop();
        curTip_mc->setVisible(false);
    }
    // The same button serves another level when the map turns to a new sea, so a briefing tap left
    // from a current level must go first.
    armBriefingTap(false);
    if (vo) {
        if (bg_mc) bg_mc->setTint(0, 0);
        setTappable(true);
        if (levelTopTip_mc) levelTopTip_mc->setVisible(vo->speedLevel == TOP_SPEED_LEVEL);
        // Speed level 2 shows stars 0 and 1 and no badge; level 3 shows all three stars and the
        // badge.
        for (int k = 0; k < STAR_COUNT; ++k)
            if (stars[k]) stars[k]->setVisible(k < vo->speedLevel);
        armCardTap(true);
    } else {
        if (levelTopTip_mc) levelTopTip_mc->setVisible(false);
        setTappable(false);
        if (bg_mc) bg_mc->setTint(0x000000, LOCKED_TINT);
        for (const auto& star : stars)
            if (star) star->setVisible(false);
        // A locked button takes no taps at all; nothing stays armed for when it opens.
        armCardTap(false);
    }
}

// Relies on a preceding setData without a record: it lifts the tint and the tap block, but leaves
// the stars and the badge as they are, hidden by that call.
void PassBtn::setCurPass(int32_t id) {
    _passID = id;
    if (curTip_mc) {
        curTip_mc->play();
        curTip_mc->setVisible(true);
    }
    setTappable(true);
    if (bg_mc) bg_mc->setTint(0, 0);
    armCardTap(false);
    armBriefingTap(true);
}

void PassBtn::onCardTap(rt::MouseEvent& e) {
    SoundManager::playBtnClick();
    // The card needs the record, so without one the tap just plays its click.
    if (ViewManager::passDetailPanel && _vo) ViewManager::passDetailPanel->showPanel(int32_t(e.stageX), int32_t(e.stageY), _vo);
}

void PassBtn::onBriefingTap(rt::MouseEvent& e) {
    SoundManager::playBtnClick();
    // The current level has no record yet, so the briefing is asked for by id.
    if (ViewManager::passExplainPanel) ViewManager::passExplainPanel->showExplain(_passID, int32_t(e.stageX), int32_t(e.stageY));
}

void PassBtn::removeSelf() {
    // Both taps are released before the base class removes the panel; disarming one that is not
    // armed does nothing.
    armCardTap(false);
    armBriefingTap(false);
    BasePanel::removeSelf();
}
