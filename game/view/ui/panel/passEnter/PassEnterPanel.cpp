/*
 * Shows the player's progress as one page of level buttons. The number of cleared records decides
 * it all: ids below it are cleared, the id equal to it is current, higher ones are locked.
 * Whatever changes _curSea must then call updateView for the buttons and portals and setBackground
 * for the picture, which also goes to PassStart for the next level. The panel also runs the
 * first-pet prompt and pays the sea gifts.
 */
#include "view/ui/panel/passEnter/PassEnterPanel.h"

#include <algorithm>

#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "sdk/adManager/AdManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/manager/TextTipManager.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/npc/NpcPanelEvent.h"
#include "view/ui/panel/passDetail/PassDetailPanel.h"
#include "view/ui/panel/passEnter/BossPassBtn.h"
#include "view/ui/panel/passEnter/CommonPassBtn.h"
#include "view/ui/panel/passEnter/PassStart.h"
#include "view/ui/panel/passExplain/PassExplainPanel.h"

PassEnterPanel::PassEnterPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    close_btn = _mc->getChildByNameAs<rt::MovieClip>("close_btn");
    preSea_mc = _mc->getChildByNameAs<rt::MovieClip>("preSea_mc");
    nextSea_mc = _mc->getChildByNameAs<rt::MovieClip>("nextSea_mc");
    seaTip_mc = _mc->getChildByNameAs<rt::MovieClip>("seaTip_mc");
    bgPic_mc = _mc->getChildByNameAs<rt::MovieClip>("bgPic_mc");
    if (bgPic_mc) {
        // Keeps the picture out of mouse handling, so that it takes no clicks meant for the map.
        bgPic_mc->setMouseEnabled(false);
        bgPic_mc->setMouseChildren(false);
    }
    if (seaTip_mc) seaTip_mc->stop();
    for (int i = 0; i < PASS_PER_SEA; ++i) {
        auto button = _mc->getChildByNameAs<rt::MovieClip>("pass" + std::to_string(i));
        // A missing button leaves its slot null; the loops over _passBtns skip such slots.
        if (!button) {
            rt::trace("关卡地图缺少按钮：pass" + std::to_string(i));
            continue;
        }
        // Places 2, 5, 8 and 11 of a sea are boss levels.
        if (isBossIndex(i)) _passBtns[i] = std::make_shared<BossPassBtn>(button);
        else _passBtns[i] = std::make_shared<CommonPassBtn>(button);
    }
    if (close_btn) close_btn->addEventListener(rt::MouseEvent::CLICK, this, &PassEnterPanel::onClose);
    if (preSea_mc) preSea_mc->addEventListener(rt::MouseEvent::CLICK, this, &PassEnterPanel::onPreSea);
    if (nextSea_mc) nextSea_mc->addEventListener(rt::MouseEvent::CLICK, this, &PassEnterPanel::onNextSea);
}

PassEnterPanel::~PassEnterPanel() = default;

int PassEnterPanel::startSeaOf(size_t cleared) {
    // More than sixty records is damaged data: the last sea.
    return std::min<int>(SEA_COUNT - 1, int(cleared / START_SEA_DIVISOR));
}

void PassEnterPanel::setUserData(const std::shared_ptr<UserVO>& userVO) {
    _userVO = userVO;
    _curSea = startSeaOf(userVO ? userVO->passList.length() : 0);
    updateView();
    setBackground();
}

void PassEnterPanel::showSea(int sea) {
    _curSea = std::clamp(sea, 0, SEA_COUNT - 1);
    updateView();
    setBackground();
}

void PassEnterPanel::showPortal(const rt::MovieClipPtr& portal, bool on) {
    if (!portal) return;
    portal->setVisible(on);
    auto movie = portal->getChildByNameAs<rt::MovieClip>("movie_mc");
    if (!movie) return;
    if (on) movie->play();
    else movie->stop();
}

void PassEnterPanel::updateView() {
    const int s = _curSea;
    // Frames count from one while seas count from zero: at sea 2 the portals show frames 2 and 4
    // and the tip frame 3. At the first and last sea one portal gets a number outside the five
    // seas, but showPortal hides it below.
    if (preSea_mc) preSea_mc->gotoAndStop(s);
    if (nextSea_mc) nextSea_mc->gotoAndStop(s + 2);
    if (seaTip_mc) seaTip_mc->gotoAndStop(s + 1);
    const size_t n = _userVO ? _userVO->passList.length() : 0;
    for (int i = 0; i < PASS_PER_SEA; ++i) {
        if (!_passBtns[i]) continue;
        const int32_t id = PASS_PER_SEA * s + i;
        // Records are found by position: the one at index id belongs to level id. The bound is
        // checked before the array is read.
        std::shared_ptr<UserPassVO> record = size_t(id) < n ? _userVO->passList.proxyArray[id] : nullptr;
        _passBtns[i]->setData(record, id);
        // Comes after setData, which has just locked this button for want of a record. With 14
        // records, sea 1 shows ids 12 and 13 cleared, 14 current and 15 to 23 locked. With 60
        // records no button is current.
        if (size_t(id) == n) _passBtns[i]->setCurPass(id);
    }
    showPortal(preSea_mc, s > 0);
    showPortal(nextSea_mc, s < SEA_COUNT - 1);
}

void PassEnterPanel::setBackground() {
    const std::string symbol = SEA_BACKGROUND + std::to_string(SEA_BACKGROUNDS[_curSea]);
    auto picture = std::dynamic_pointer_cast<rt::Bitmap>(SymbolSource::make(symbol));
    // A missing symbol gives null, and that null is handed on too, so a level does not start on
    // the picture of the sea shown before.
    _sceneBD = picture ? picture->bitmapData() : nullptr;
    if (!_sceneBD) rt::trace("海域背景缺失：" + symbol);
    if (bgPic_mc) {
        // The old picture leaves the holder first, or pictures would pile up with each turn of the
        // map.
        if (_bgPic) _bgPic->removeFromParent();
        _bgPic.reset();
        if (_sceneBD) {
            _bgPic = std::make_shared<rt::Bitmap>(_sceneBD, "auto", true);
            _bgPic->setWidth(BG_WIDTH);
            _bgPic->setHeight(BG_HEIGHT);
            bgPic_mc->addChild(_bgPic);
        }
    }
    PassStart::setSceneBD(_sceneBD);
}

void PassEnterPanel::setVisible(bool v) {
    BasePanel::setVisible(v);
    if (v) {
        // The count must be exactly three at the moment the map is shown; a player who passes
        // three without opening the map gets no prompt.
        if (!_petPromptShown && _userVO && _userVO->passList.length() == PET_PROMPT_LEVELS) showPetPrompt();
    } else {
        // The card and the briefing belong to a level on the map, so they close with it.
        if (ViewManager::passDetailPanel) ViewManager::passDetailPanel->setVisible(false);
        if (ViewManager::passExplainPanel) ViewManager::passExplainPanel->setVisible(false);
    }
}

void PassEnterPanel::showPetPrompt() {
    const auto& npc = ViewManager::npcPanel;
    if (!npc) return;
    // Set after the check for the panel, so a missing NPC panel does not use up the prompt.
    _petPromptShown = true;
    npc->showPanel(PET_PROMPT, true, false, true, true);
    npc->addEventListener(NpcPanelEvent::NPC_SURE, this, &PassEnterPanel::onPetSure);
    npc->addEventListener(NpcPanelEvent::NPC_CANCEL, this, &PassEnterPanel::onPetCancel);
}

// Either answer removes both listeners. The NPC panel is shared, and a listener left behind would
// answer its next use as if it were the pet prompt.
void PassEnterPanel::unhookPetPrompt() {
    const auto& npc = ViewManager::npcPanel;
    if (!npc) return;
    npc->removeEventListener(NpcPanelEvent::NPC_SURE, this, &PassEnterPanel::onPetSure);
    npc->removeEventListener(NpcPanelEvent::NPC_CANCEL, this, &PassEnterPanel::onPetCancel);
}

void PassEnterPanel::onPetSure(rt::Event&) {
    unhookPetPrompt();
    ViewManager::npcPanel->closePanel();
    setVisible(false);
    if (!ViewManager::mainPanel) return;
    ViewManager::mainPanel->setVisible(true);
    if (ViewManager::handlerTipView && ViewManager::mainPanel->mc())
        ViewManager::handlerTipView->showTip(ViewManager::mainPanel->mc().get(), PET_TIP, PET_TIP_X, PET_TIP_Y, PET_TIP_SIZE);
}

void PassEnterPanel::onPetCancel(rt::Event&) {
    unhookPetPrompt();
    ViewManager::npcPanel->closePanel();
}

void PassEnterPanel::onClose(rt::MouseEvent&) {
    setVisible(false);
    if (ViewManager::passDetailPanel) ViewManager::passDetailPanel->setVisible(false);
    if (ViewManager::mainPanel) ViewManager::mainPanel->setVisible(true);
}

void PassEnterPanel::onPreSea(rt::MouseEvent&) {
    if (_curSea <= 0) return;
    --_curSea;
    updateView();
    SoundManager::playBtnClick();
    setBackground();
    // The advert comes on arriving at the first sea, after the page has been redrawn.
    if (_curSea == 0) AdManager::instance()->showInterstitial();
}

void PassEnterPanel::onNextSea(rt::MouseEvent&) {
    if (_curSea >= SEA_COUNT - 1 || !_userVO) return;
    const size_t n = _userVO->passList.length();
    // The first id of the next sea, which equals the record count when this sea is complete and
    // the next one not begun.
    const size_t e = size_t(PASS_PER_SEA * _curSea + PASS_PER_SEA);
    // With 12 records on sea 0 and openSea 0, the tap offers (0 + 1) * 50 = 50 gold. Once that is
    // paid openSea is 1, so the next tap turns the page. Any other record count turns the page
    // without a gift.
    if (n == e && _curSea >= _userVO->openSea) {
        giveSeaGift((_userVO->openSea + 1) * SEA_GIFT_STEP);
        // The tap that offers the gift does not turn the map; after the payment a tip asks the
        // player to tap the portal again.
        return;
    }
    goNextSea();
}

void PassEnterPanel::giveSeaGift(int gift) {
    const std::string g = std::to_string(gift);
    // The alert may be answered after the user data has been replaced, so it does not keep that
    // data alive and pays nothing once it is gone. The amount is captured by value, so the sum
    // paid is the sum announced.
    std::weak_ptr<UserVO> weakUser = _userVO;
    Alert::showAlert("首次进入第 " + std::to_string(_userVO->openSea + 1) + " 海域可获赠" + g + "金币！", &rt::stage(), true,
                     -1, "确定", [weakUser, gift, g] {
                         Alert::removeAlert();
                         auto user = weakUser.lock();
                         if (!user) return;
                         user->money += gift;
                         // openSea is what stops a second payment for the same sea, so it rises
                         // together with the money, before the one save.
                         user->openSea += 1;
                         ModelManager::dataCenterProxy()->saveData();
                         TextTipManager::showTip("恭喜您获得【" + g + "】金币，点击传送门进入下一海域吧！");
                     });
}

void PassEnterPanel::goNextSea() {
    ++_curSea;
    updateView();
    SoundManager::playBtnClick();
    setBackground();
    if (_curSea >= SEA_COUNT - 1) AdManager::instance()->showInterstitial();
}

void PassEnterPanel::removeSelf() {
    // The prompt may still be open, and the NPC panel outlives this removal, so its listeners go
    // as well.
    unhookPetPrompt();
    if (close_btn) close_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PassEnterPanel::onClose);
    if (preSea_mc) preSea_mc->removeEventListener(rt::MouseEvent::CLICK, this, &PassEnterPanel::onPreSea);
    if (nextSea_mc) nextSea_mc->removeEventListener(rt::MouseEvent::CLICK, this, &PassEnterPanel::onNextSea);
    for (auto& b : _passBtns)
        if (b) b->removeSelf();
    BasePanel::removeSelf();
}
