/*
 * Pays out a gift bag once per player, or explains in an alert why it cannot. onBuy works directly
 * on the live player record: it checks the claim conditions, applies the reward, asks store to
 * save it, and restores the old values if that fails. Only after a successful save are the other
 * panels refreshed and the dialog closed.
 */
#include "view/ui/panel/getGiftBag/GetGiftBagPanel.h"

#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/TextTipManager.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/PanelParts.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "view/ui/panel/petList/PetListPanel.h"

namespace {
void alert(const std::string& text, const std::string& label) {
    Alert::showAlert(text, &rt::stage(), true, -1, label, [] { Alert::removeAlert(); });
}
// The HUD object may exist while its clip is off the display list, so having a stage is the real
// test.
bool hudOnStage() {
    const auto& hud = ViewManager::passScenePanel;
    return hud && hud->mc() && hud->mc()->stage();
}
}  // namespace

GetGiftBagPanel::GetGiftBagPanel(const rt::MovieClipPtr& clip) {
    // Set before the early return below, so the callback exists even when the skin is missing.
    store = [](int32_t cards) { return ModelManager::dataCenterProxy()->storeGiftBag(cards); };
    init(clip);
    if (!_mc) return;
    buy_btn = panelParts::child(_mc, "buy_btn");
    cancel_btn = panelParts::child(_mc, "cancel_btn");
    panelParts::asButton(buy_btn);
    panelParts::asButton(cancel_btn);
    if (buy_btn) buy_btn->addEventListener(rt::MouseEvent::CLICK, this, &GetGiftBagPanel::onBuy);
    if (cancel_btn) cancel_btn->addEventListener(rt::MouseEvent::CLICK, this, &GetGiftBagPanel::onCancel);
    toStageCenter();
}

GetGiftBagPanel::~GetGiftBagPanel() { unhook(); }

void GetGiftBagPanel::setVisible(bool v) {
    BasePanel::setVisible(v);
    // The mask is raised only while the HUD is off stage. Hiding does not remove it here; onCancel
    // and onBuy do that themselves.
    if (v && _mc && MainUI::skin_mc && !hudOnStage()) PopManager::show(_mc, MainUI::skin_mc.get());
}

void GetGiftBagPanel::onCancel(rt::MouseEvent&) {
    PopManager::remove(_mc.get());
    setVisible(false);
}

void GetGiftBagPanel::onBuy(rt::MouseEvent&) {
    UserVO& u = *ModelManager::dataCenterProxy()->userVO();
    if (u.getGiftBagNum != 0) return alert(CLAIMED, CLAIMED_OK);
    if (u.openSea < 1) return alert(TOO_EARLY, TOO_EARLY_OK);

    // These four copies are the whole undo record, so any further player field changed below needs
    // a copy here and a line in the rollback.
    const int32_t money = u.money, coin = u.coin, openSea = u.openSea, bags = u.getGiftBagNum;
    u.money += GIFT_MONEY;
    u.coin += GIFT_COIN;
    // Gold and shells are added, but the sea count is set: a player at sea 2 goes to 5.
    u.openSea = ALL_SEAS;
    u.getGiftBagNum += 1;
    // The record is changed first because store saves the row as the record holds it. With 300
    // gold, 2300 is what gets stored, and a failure puts 300 back. An empty store counts as a
    // failure.
    if (!store || !store(GIFT_CARDS)) {
        u.money = money, u.coin = coin, u.openSea = openSea, u.getGiftBagNum = bags;
        return alert(FAILED, FAILED_OK);
    }
    if (auto& hud = ViewManager::passScenePanel) hud->updateCoin(), hud->updateMoney();
    if (ViewManager::mainPanel) ViewManager::mainPanel->updateView();
    if (ViewManager::petListPanel) ViewManager::petListPanel->updateView();
    PopManager::remove(_mc.get());
    setVisible(false);
    TextTipManager::showTip(DONE, 0xFFFF00, TIP_SIZE);
}

void GetGiftBagPanel::unhook() {
    if (buy_btn) buy_btn->removeEventListener(rt::MouseEvent::CLICK, this, &GetGiftBagPanel::onBuy);
    if (cancel_btn) cancel_btn->removeEventListener(rt::MouseEvent::CLICK, this, &GetGiftBagPanel::onCancel);
}

void GetGiftBagPanel::removeSelf() {
    unhook();
    BasePanel::removeSelf();
}
