/*
 * Shows one level's record and offers actions on it. showPanel() stores the record in _vo and
 * fills the texts and stars from it and from the level's config; the start, explain and share
 * handlers then read _vo, and do nothing until a first record has been shown. Closing hides the
 * card but keeps the record.
 */
#include "view/ui/panel/passDetail/PassDetailPanel.h"

#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "sdk/GlobalConfig.h"
#include "sdk/ShareManager.h"
#include "sdk/SystemManager.h"
#include "sdk/UMAnalyticsManager.h"
#include "tool/manager/SoundManager.h"
#include "view/ui/panel/passDetail/PassTimeText.h"
#include "view/ui/panel/GrowOut.h"
#include "view/ui/panel/passEnter/PassStart.h"
#include "view/ui/panel/passExplain/PassExplainPanel.h"

namespace {
// Turns off mouse input for a display-only part, and for its children if it is a container. Null
// is accepted, so lookups can be passed straight in.
void noMouse(const rt::DisplayObjectPtr& d) {
    if (!d) return;
    d->setMouseEnabled(false);
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(d)) c->setMouseChildren(false);
}
}  // namespace

PassDetailPanel::PassDetailPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    star3Tip_txt = _mc->getChildByNameAs<rt::TextField>("star3Tip_txt");
    star2Tip_txt = _mc->getChildByNameAs<rt::TextField>("star2Tip_txt");
    star1Tip_txt = _mc->getChildByNameAs<rt::TextField>("star1Tip_txt");
    bestTime_txt = _mc->getChildByNameAs<rt::TextField>("bestTime_txt");
    for (const auto& t : {star3Tip_txt, star2Tip_txt, star1Tip_txt, bestTime_txt}) noMouse(t);
    // Star names count from 0, so lifeStar0 to lifeStar4 are looked up. A missing one stays null
    // and is skipped when the stars are set.
    for (int k = 0; k < LIFE_STARS; ++k) noMouse(lifeStars[k] = _mc->getChildByName("lifeStar" + std::to_string(k)));
    for (int k = 0; k < SPEED_STARS; ++k) noMouse(speedStars[k] = _mc->getChildByName("speedStar" + std::to_string(k)));
    start_btn = _mc->getChildByNameAs<rt::MovieClip>("start_btn");
    explain_btn = _mc->getChildByNameAs<rt::MovieClip>("explain_btn");
    rank_btn = _mc->getChildByNameAs<rt::MovieClip>("rank_btn");
    close_btn = _mc->getChildByNameAs<rt::MovieClip>("close_btn");
    if (start_btn) start_btn->addEventListener(rt::MouseEvent::CLICK, this, &PassDetailPanel::onStart);
    if (explain_btn) explain_btn->addEventListener(rt::MouseEvent::CLICK, this, &PassDetailPanel::onExplain);
    if (close_btn) close_btn->addEventListener(rt::MouseEvent::CLICK, this, &PassDetailPanel::onClose);
    // rank_btn is the share button, whatever its name suggests.
    if (rank_btn) rank_btn->addEventListener(rt::MouseEvent::CLICK, this, &PassDetailPanel::onShare);
}

// The minutes come as a number and the seconds as ready text, hence the single to_string().
std::string PassDetailPanel::limitText(const std::string& prefix, int32_t seconds) {
    auto t = PassTimeText::ofSeconds(seconds);
    return prefix + std::to_string(t.m) + "分" + t.s + "秒内过关";
}

void PassDetailPanel::showPanel(int32_t x, int32_t y, const std::shared_ptr<UserPassVO>& vo) {
    if (!_mc || !vo) return;
    // The card grows from the given point and settles at PLACE_X, PLACE_Y.
    GrowOut::run(*this, x, y, PLACE_X, PLACE_Y);

    _vo = vo;
    _config = ModelManager::configProxy()->passConfig(vo->passID);
    // Without a config the three limits keep their present text, while the best time and stars are
    // still filled in.
    if (_config) {
        if (star3Tip_txt) star3Tip_txt->setText(limitText("三星时间：", _config->passTime3));
        if (star2Tip_txt) star2Tip_txt->setText(limitText("二星时间：", _config->passTime2));
        // The one-star limit comes from maxTime, not from a passTime field like the other two.
        if (star1Tip_txt) star1Tip_txt->setText(limitText("一星时间：", _config->maxTime));
    }
    // Best times are in milliseconds, whereas the limits above are in seconds; each needs its own
    // conversion.
    auto best = PassTimeText::ofMilliseconds(vo->bestTime);
    if (bestTime_txt) bestTime_txt->setText("历史最佳：" + std::to_string(best.m) + " 分 " + best.s + "秒");
    // The level is a count of lit stars: a lifeLevel of 3 shows stars 0 to 2 and hides 3 and 4,
    // and 0 hides them all.
    for (int k = 0; k < LIFE_STARS; ++k)
        if (lifeStars[k]) lifeStars[k]->setVisible(k < vo->lifeLevel);
    for (int k = 0; k < SPEED_STARS; ++k)
        if (speedStars[k]) speedStars[k]->setVisible(k < vo->speedLevel);
}

void PassDetailPanel::onStart(rt::MouseEvent&) {
    if (_vo) PassStart::startPass(_vo->passID);
}

// Passes on the tap's stage position, cut to whole numbers.
void PassDetailPanel::onExplain(rt::MouseEvent& e) {
    if (_vo && ViewManager::passExplainPanel)
        ViewManager::passExplainPanel->showExplain(_vo->passID, int32_t(e.stageX), int32_t(e.stageY));
}

void PassDetailPanel::onClose(rt::MouseEvent&) {
    setVisible(false);
    SoundManager::playBtnClick();
}

// Level ids start at 0 but are shown from 1, so id 4 reads as level 5.
std::string PassDetailPanel::shareMessage(int32_t passID, int64_t bestTime) {
    auto t = PassTimeText::ofMilliseconds(bestTime);
    return "哇塞，我在【鳍浪争霸2014】通关第" + std::to_string(passID + 1) + "关只用了 " + std::to_string(t.m) + "分" + t.s +
           "秒：" + GlobalConfig::PASS_SHARE_URL();
}

void PassDetailPanel::onShare(rt::MouseEvent&) {
    if (!_vo) return;
    rt::Stage* stage = &rt::stage();
    ShareManager::share(stage, stage, shareMessage(_vo->passID, _vo->bestTime),
                        rt::Rectangle{0, 0, double(SHARE_WIDTH), double(SHARE_HEIGHT)});
    if (SystemManager::os == SystemManager::ANDROID) UMAnalyticsManager::instance().eventWithAccumulation("share", 1);
    // Captures nothing, so the callback does not depend on this card still existing when the user
    // picks a service.
    ShareManager::callBack = [](const std::string& service) {
        UMAnalyticsManager::instance().eventWithLabelAndAccumulation("share", service, 1);
    };
}

// Ends a growth still in progress, then removes the same four click handlers that the constructor
// added. A button wired there needs its counterpart here.
void PassDetailPanel::removeSelf() {
    if (_mc) rt::Tween::killTweensOf(_mc);
    if (start_btn) start_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PassDetailPanel::onStart);
    if (explain_btn) explain_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PassDetailPanel::onExplain);
    if (close_btn) close_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PassDetailPanel::onClose);
    if (rank_btn) rank_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PassDetailPanel::onShare);
    BasePanel::removeSelf();
}
