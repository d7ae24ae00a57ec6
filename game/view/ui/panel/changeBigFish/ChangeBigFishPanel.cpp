/*
 * Offers the big-fish transform either free or for a card, and sells a pack of cards when none is
 * left. showPanel picks the variant, fills in the count and raises the dialog over its mask, and
 * the buttons answer with a ChangeBigFishPanelEvent. The card count lives twice, in _cardNum for
 * display and in the player record for saving, and buyCards raises both together. Using a card
 * lowers neither count here.
 */
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"

#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/TextTipManager.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/PanelButtons.h"
#include "view/ui/panel/PopIn.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanelEvent.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {
const std::string BUY = "确定", CLOSE = "取消", SAD = "悲剧";
constexpr int BOY = 1;

void setShown(const rt::DisplayObjectPtr& o, bool on) {
    if (o) o->setVisible(on);
}
}  // namespace

ChangeBigFishPanel::ChangeBigFishPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    numTip_txt = _mc->getChildByNameAs<rt::TextField>("numTip_txt");
    use_btn = PanelButtons::bind(*_mc, "use_btn", this, &ChangeBigFishPanel::onUse);
    cancel_btn = PanelButtons::bind(*_mc, "cancel_btn", this, &ChangeBigFishPanel::onCancel);
    freeUse_btn = PanelButtons::bind(*_mc, "freeUse_btn", this, &ChangeBigFishPanel::onFreeUse);
    boy_mc = _mc->getChildByNameAs<rt::MovieClip>("boy_mc");
    girl_mc = _mc->getChildByNameAs<rt::MovieClip>("girl_mc");
    freeUseTip_mc = _mc->getChildByNameAs<rt::MovieClip>("freeUseTip_mc");
    useCardTip_mc = _mc->getChildByNameAs<rt::MovieClip>("useCardTip_mc");
}

ChangeBigFishPanel::~ChangeBigFishPanel() {
    // The clip is shared and can outlive the panel, so a pop-in still running is stopped here.
    if (_mc) rt::Tween::killTweensOf(_mc);  // the pop-in
    PanelButtons::unbind(use_btn, this, &ChangeBigFishPanel::onUse);
    PanelButtons::unbind(cancel_btn, this, &ChangeBigFishPanel::onCancel);
    PanelButtons::unbind(freeUse_btn, this, &ChangeBigFishPanel::onFreeUse);
}

// One flag drives two opposite groups of parts, so each call sets every part afresh and nothing of
// the previous variant stays visible. The count is stored and written even for the free variant,
// where its text is hidden.
void ChangeBigFishPanel::showPanel(bool isFree, int cardNum) {
    if (!_mc) return;
    setVisible(true);
    _cardNum = cardNum;
    showCount();
    keepOwnSex();
    setShown(freeUse_btn, isFree);
    setShown(freeUseTip_mc, isFree);
    setShown(use_btn, !isFree);
    setShown(cancel_btn, !isFree);
    setShown(numTip_txt, !isFree);
    setShown(useCardTip_mc, !isFree);
    PopIn::run(*this);  // also undoes the mini button's place and scale
    PopManager::show(_mc, _mc->parent());
}

void ChangeBigFishPanel::closePanel() {
    if (!_mc) return;
    // The mask goes by the clip's raw pointer, the same clip that showPanel handed to PopManager.
    PopManager::remove(_mc.get());
    setVisible(false);
}

void ChangeBigFishPanel::showCount() {
    if (numTip_txt) numTip_txt->setText(NUM_TIP + std::to_string(_cardNum));
}

// Sex 1 takes girl_mc out; any other sex, or no player record, takes boy_mc out. The parent check
// makes repeat calls harmless, since showPanel runs this on every opening and the clip is already
// gone after the first.
void ChangeBigFishPanel::keepOwnSex() {
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    rt::MovieClipPtr& other = user && user->sex == BOY ? girl_mc : boy_mc;
    if (other && other->parent() == _mc.get()) _mc->removeChild(other);
}

void ChangeBigFishPanel::onFreeUse(rt::MouseEvent&) {
    ChangeBigFishPanelEvent e(ChangeBigFishPanelEvent::FREE_USE_CHANGE_BIG);
    dispatchEvent(e);
}

void ChangeBigFishPanel::onUse(rt::MouseEvent&) {
    if (_cardNum > 0) {
        ChangeBigFishPanelEvent e(ChangeBigFishPanelEvent::USE_CHANGE_BIG);
        dispatchEvent(e);
        return;
    }
    // The question stays up after this handler returns, and the panel may be destroyed meanwhile.
    // The reference lets the callback check that before it touches any member.
    rt::ObjectRef self = rt::ObjectRef(this);
    Alert::showAlert(BUY_QUESTION, &rt::stage(), true, -1, BUY,
                     [this, self] {
                         // The question is taken down before buying, because buyCards may raise an
                         // alert of its own, and removing afterwards would take that one away
                         // instead.
                         Alert::removeAlert();
                         if (self.alive()) buyCards();
                     },
                     CLOSE, [] { Alert::removeAlert(); });
}

// Everything is checked before anything changes, so a refused purchase leaves the count, the
// record and the gold alone. With 160 gold and no cards the player ends with 10 gold and 5 cards;
// with 149 only the alert appears.
void ChangeBigFishPanel::buyCards() {
    const auto& proxy = ModelManager::dataCenterProxy();
    const auto& user = proxy->userVO();
    if (!user || user->money < CARD_PRICE) {
        Alert::showAlert(NO_MONEY_TIP, &rt::stage(), true, -1, SAD, [] { Alert::removeAlert(); });
        return;
    }
    _cardNum += CARD_PACK;
    user->topLevelCardNum += CARD_PACK;
    user->money -= CARD_PRICE;
    // Saved after both fields have changed, so the cards and their price go into the same save.
    proxy->saveData();
    showCount();
    if (auto& hud = ViewManager::passScenePanel) hud->updateMoney();
    TextTipManager::showTip("恭喜你获得" + std::to_string(CARD_PACK) + "张变身卡！", TIP_COLOR, TIP_SIZE);
}

void ChangeBigFishPanel::onCancel(rt::MouseEvent&) {
    ChangeBigFishPanelEvent e(ChangeBigFishPanelEvent::CANCEL_CHANGE_BIG);
    dispatchEvent(e);
}
