/*
 * Runs the magic carousel: browsing the cards, buying more, upgrading a magic and learning a new
 * one. A slide or a drag ends in the carousel's CHANGE event, which picks the current magic and
 * has its panels and buttons redrawn. Upgrades and learning go through the store, and the page
 * waits for its events before it shows success. An upgrade attempt also waits for its animation to
 * end before it draws the outcome and pays. In the learning mode, closing the screen resumes the
 * level through a set of optional hooks.
 */
#include "view/ui/panel/petList/SkillPage.h"

#include <algorithm>

#include "core/manager/FrameManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/BuffVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/core/Random.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/TextTipManager.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/component/dragBox/DragBox2.h"
#include "view/ui/component/dragBox/dragBoxItem/SkillDragBoxItem.h"
#include "view/ui/panel/petList/PetListPanel.h"
#include "view/ui/panel/petList/SkillStats.h"
#include "view/ui/panel/learnSkill/LearnSkillPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/npc/NpcPanelEvent.h"
#include "view/ui/panel/petList/SkinChild.h"

using skin::child;

namespace {
constexpr double DOT_OUT_SECONDS = 0.3, DOT_IN_SECONDS = 0.5;
const rt::Rectangle CAROUSEL_WINDOW{0, 0, 700, 309};

// Gives empty text when the magic has no config row, the table has no such column or the value is
// null; onBuy then reports the price as unreadable.
std::string field(const SkillVO& s, const std::string& name) {
    const auto& table = ConfigSkillVO::fields();
    if (!s.config || !table.has(name)) return "";
    return table.get(*s.config, name).toText().value_or("");
}
// A missing row or column gives -1, which keeps it apart from a real 0.
double number(const SkillVO& s, const std::string& name) {
    const auto& table = ConfigSkillVO::fields();
    if (!s.config || !table.has(name)) return -1;
    return table.get(*s.config, name).toNumber();
}
void dotIcon(const rt::MovieClipPtr& dot, double scale, double seconds) {
    if (!dot) return;
    if (auto icon = dot->getChildByName("icon_mc")) rt::Tween::to(icon, seconds, {{"scaleX", scale}, {"scaleY", scale}});
}
// Both flags are needed: switching off only the clip's own mouse input would still let its
// children take the tap.
void setTaps(const rt::MovieClipPtr& c, bool on) {
    c->setMouseEnabled(on);
    c->setMouseChildren(on);
}
}  // namespace

// Finds the clips of the page, records where they rest, puts the page in its starting state and
// only then attaches the listeners. The resting places have to be read first, because later
// animations start away from them and return to them.
SkillPage::SkillPage(PetListPanel& screen, std::shared_ptr<DataCenterProxy> store)
    : _screen(screen), _store(std::move(store)) {
    const auto& page = screen.skillPanel_mc;
    dragBox_mc = child<rt::MovieClip>(page, "dragBox_mc");
    skillPageTip_mc = child<rt::MovieClip>(page, "skillPageTip_mc");
    curSkillPanel_mc = child<rt::MovieClip>(page, "curSkillPanel_mc");
    maxSkillPanel_mc = child<rt::MovieClip>(page, "maxSkillPanel_mc");
    openSkill_btn = child<rt::MovieClip>(page, "openSkill_btn");
    openSkillTip_txt = child<rt::TextField>(page, "openSkillTip_txt");
    upSkill_btn = child<rt::MovieClip>(page, "upSkill_btn");
    buySkillCard_btn = child<rt::MovieClip>(page, "buySkillCard_btn");
    skillMaxTip_mc = child<rt::MovieClip>(page, "skillMaxTip_mc");
    upSkillPanel_mc = child<rt::MovieClip>(page, "upSkillPanel_mc");
    doingUpSkill_mc = child<rt::MovieClip>(page, "doingUpSkill_mc");
    upSkillFailMovie_mc = child<rt::MovieClip>(page, "upSkillFailMovie_mc");
    upSkillSuccessMovie_mc = child<rt::MovieClip>(page, "upSkillSuccessMovie_mc");
    curATK_txt = child<rt::TextField>(curSkillPanel_mc, "curATK_txt");
    curSkillNum_txt = child<rt::TextField>(curSkillPanel_mc, "curSkillNum_txt");
    curBuffTime_txt = child<rt::TextField>(curSkillPanel_mc, "curBuffTime_txt");
    maxATK_txt = child<rt::TextField>(maxSkillPanel_mc, "maxATK_txt");
    maxSkillNum_txt = child<rt::TextField>(maxSkillPanel_mc, "maxSkillNum_txt");
    maxBuffTime_txt = child<rt::TextField>(maxSkillPanel_mc, "maxBuffTime_txt");
    upSkillCoinTip_txt = child<rt::TextField>(upSkillPanel_mc, "upSkillCoinTip_txt");
    upSkillRateTip_txt = child<rt::TextField>(upSkillPanel_mc, "upSkillRateTip_txt");
    upSkillMoneyTip_txt = child<rt::TextField>(upSkillPanel_mc, "upSkillMoneyTip_txt");
    coinUpSkill_btn = child<rt::MovieClip>(upSkillPanel_mc, "coinUpSkill_btn");
    moneyUpSkill_btn = child<rt::MovieClip>(upSkillPanel_mc, "moneyUpSkill_btn");
    closeUpSkillPanel_btn = child<rt::MovieClip>(upSkillPanel_mc, "closeUpSkillPanel_btn");
    curSkillNum_txt->setTextColor(0xFFFF00);
    for (int k = 0; k < TOP_LEVEL; ++k) {
        stars.push_back(child<rt::MovieClip>(curSkillPanel_mc, "skillStar" + std::to_string(k)));
        // landStar flies a star back to this place, so it is read before anything has moved the
        // star.
        _starHome.push_back({stars.back()->x(), stars.back()->y()});
    }
    _upSkillHomeY = upSkill_btn->y();
    // The upgrade panel leaves the page while it is open, so its depth is kept for hideUpPanel. A
    // panel that is not a direct child of the page gets the top place instead.
    _upPanelIndex = upSkillPanel_mc->parent() == page.get() ? page->getChildIndex(upSkillPanel_mc.get()) : page->numChildren();

    openSkill_btn->setVisible(false);
    upSkillPanel_mc->setVisible(false);
    for (auto& m : {doingUpSkill_mc, upSkillFailMovie_mc, upSkillSuccessMovie_mc}) {
        m->gotoAndStop(1);
        m->setVisible(false);
    }
    curSkillPanel_mc->setVisible(false);
    maxSkillPanel_mc->setVisible(false);
    skillPageTip_mc->setMouseEnabled(false);
    for (int i = 0; i < CARDS; ++i) {
        _dots.push_back(child<rt::MovieClip>(skillPageTip_mc, "page" + std::to_string(i)));
        // The carousel starts on card 0, so that dot keeps its full icon; the others start at
        // scale 0 and grow when their card is centred.
        if (i > 0)
            if (auto icon = _dots.back()->getChildByName("icon_mc")) icon->setScaleX(0), icon->setScaleY(0);
        _dots.back()->addEventListener(rt::MouseEvent::CLICK, this, &SkillPage::onDot);
    }
    _dragBox = std::make_shared<DragBox2>(dragBox_mc);
    _dragBox->setItemType([](const rt::MovieClipPtr& c) { return std::make_shared<SkillDragBoxItem>(c); });
    _dragBox->setItemView(CARDS, CAROUSEL_WINDOW);
    _dragBox->addEventListener(DragBox2::CHANGE, this, &SkillPage::onChange);

    buySkillCard_btn->addEventListener(rt::MouseEvent::CLICK, this, &SkillPage::onBuy);
    upSkill_btn->addEventListener(rt::MouseEvent::CLICK, this, &SkillPage::onUpSkill);
    closeUpSkillPanel_btn->addEventListener(rt::MouseEvent::CLICK, this, &SkillPage::onCloseUpPanel);
    coinUpSkill_btn->addEventListener(rt::MouseEvent::CLICK, this, &SkillPage::onCoinUp);
    moneyUpSkill_btn->addEventListener(rt::MouseEvent::CLICK, this, &SkillPage::onMoneyUp);
    openSkill_btn->addEventListener(rt::MouseEvent::CLICK, this, &SkillPage::onOpenSkill);
    doingUpSkill_mc->addEventListener(DOING_END, this, &SkillPage::onDoingEnd);
    upSkillFailMovie_mc->addEventListener(FAIL_END, this, &SkillPage::onFailEnd);
    // The store is shared and can outlive the page, so removeSelf has to take these three
    // listeners off again.
    _store->addEventListener(DataCenterProxyEvent::UP_SKILL_SUCCESS, this, &SkillPage::onUpSkillSuccess);
    _store->addEventListener(DataCenterProxyEvent::OPEN_NEW_SKILL_SUCCESS, this, &SkillPage::onLearned);
    _store->addEventListener(DataCenterProxyEvent::OPEN_NEW_SKILL_ERROR, this, &SkillPage::onLearnError);
}

SkillPage::~SkillPage() { removeSelf(); }

// Undoes the page once: the carousel pointer doubles as the "still alive" mark, so an explicit
// call followed by the destructor does the work a single time. The tweens are stopped because some
// of their callbacks use this page.
void SkillPage::removeSelf() {
    if (!_dragBox) return;
    _store->removeEventListener(DataCenterProxyEvent::UP_SKILL_SUCCESS, this, &SkillPage::onUpSkillSuccess);
    _store->removeEventListener(DataCenterProxyEvent::OPEN_NEW_SKILL_SUCCESS, this, &SkillPage::onLearned);
    _store->removeEventListener(DataCenterProxyEvent::OPEN_NEW_SKILL_ERROR, this, &SkillPage::onLearnError);
    doingUpSkill_mc->removeEventListener(DOING_END, this, &SkillPage::onDoingEnd);
    upSkillFailMovie_mc->removeEventListener(FAIL_END, this, &SkillPage::onFailEnd);
    for (auto& d : _dots) {
        d->removeEventListener(rt::MouseEvent::CLICK, this, &SkillPage::onDot);
        if (auto icon = d->getChildByName("icon_mc")) rt::Tween::killTweensOf(icon.get());
    }
    for (auto& s : stars) rt::Tween::killTweensOf(s.get());
    rt::Tween::killTweensOf(upSkill_btn.get());
    // An open upgrade panel hangs on the skin root rather than on the page; this brings it back so
    // that it does not stay behind on the screen.
    hideUpPanel();
    if (ViewManager::npcPanel) ViewManager::npcPanel->removeEventListener(NpcPanelEvent::NPC_GOON, this, &SkillPage::onNpcGoon);
    _dragBox->removeEventListener(DragBox2::CHANGE, this, &SkillPage::onChange);
    _dragBox->removeSelf();
    _dragBox.reset();
}

// Fills the carousel from the player's magics and shows the first one. Each entry travels as
// std::any, and onChange casts it back to exactly a shared pointer to SkillVO; entries of another
// type would leave the panels unchanged. With an empty list the panels stay as they were.
void SkillPage::setSkills(const std::shared_ptr<UserVO>& user) {
    _userVO = user;
    std::vector<std::any> data(user->skillList.proxyArray.begin(), user->skillList.proxyArray.end());
    _dragBox->setData(std::move(data));
    _centredIndex = 0;
    if (!user->skillList.proxyArray.empty()) showSkill(user->skillList.proxyArray[0]);
}

// Level 0 means not learned yet, so only levels above it count; before setSkills has run the
// answer is 0.
int SkillPage::learnedCount() const {
    if (!_userVO) return 0;
    const auto& list = _userVO->skillList.proxyArray;
    return int(std::count_if(list.begin(), list.end(), [](const auto& s) { return s->level > 0; }));
}

void SkillPage::setCarouselTaps(bool on) { setTaps(dragBox_mc, on); }

// The arrows are shared with the pets tab, so nothing is touched while the magic page is hidden.
// On the first card only "next" works, on the last only "previous".
void SkillPage::checkArrows() {
    if (!_screen.skillPanel_mc->visible()) return;
    skin::setButton(_screen.pre_btn, _centredIndex > 0);
    skin::setButton(_screen.next_btn, _centredIndex < int(_dots.size()) - 1);
}

// Both arrows go off for the length of the slide. They come back through checkArrows, when
// onChange shows the card that was reached.
void SkillPage::next() {
    skin::setButton(_screen.pre_btn, false);
    skin::setButton(_screen.next_btn, false);
    goTo(_centredIndex + 1);
}

void SkillPage::previous() {
    skin::setButton(_screen.pre_btn, false);
    skin::setButton(_screen.next_btn, false);
    goTo(_centredIndex - 1);
}

void SkillPage::onDot(rt::Event& e) {
    for (size_t i = 0; i < _dots.size(); ++i)
        if (e.currentTarget() == _dots[i].get()) goTo(int(i));
}

void SkillPage::setActionTaps(bool on) {
    setTaps(upSkill_btn, on);
    setTaps(openSkill_btn, on);
}

// Starts the slide to a card and moves the dots at once, without waiting for it to arrive. An
// index outside the carousel is ignored. The current magic changes only in onChange, so the learn
// and upgrade buttons are off until then; a tap during the slide would act on the card that is
// leaving.
void SkillPage::goTo(int index) {
    if (index < 0 || index >= CARDS) return;
    setActionTaps(false);
    _dragBox->showItem(index);
    if (_centredIndex >= 0 && _centredIndex < int(_dots.size())) dotIcon(_dots[_centredIndex], 0, DOT_OUT_SECONDS);
    dotIcon(_dots[index], 1, DOT_IN_SECONDS);
    _centredIndex = index;
}

// Runs when the carousel reports a new card. The index is read back from the carousel because not
// every move has to come from goTo, so the old dot is shrunk here too. The taps that goTo switched
// off come back here.
void SkillPage::onChange(rt::Event&) {
    setActionTaps(true);
    if (_centredIndex >= 0 && _centredIndex < int(_dots.size())) dotIcon(_dots[_centredIndex], 0, DOT_OUT_SECONDS);
    _centredIndex = _dragBox->curShowIndex;
    const std::any& data = _dragBox->itemData();
    if (auto s = std::any_cast<std::shared_ptr<SkillVO>>(&data); s && *s) showSkill(*s);
    if (_centredIndex >= 0 && _centredIndex < int(_dots.size())) dotIcon(_dots[_centredIndex], 1, DOT_IN_SECONDS);
}

void SkillPage::removePointer() {
    if (ViewManager::handlerTipView) ViewManager::handlerTipView->removeSelf();
}

// The table has one column for each level, so "upCoin" at level 2 reads "upCoin2". The level is
// the one being upgraded from.
int SkillPage::priceOf(const SkillVO& s, const std::string& name, int level) const {
    return int(number(s, name + std::to_string(level)));
}

double SkillPage::rateOf(const SkillVO& s, int level) const { return number(s, "upRate" + std::to_string(level)); }

// Redraws the page for one magic. Everything is hidden first, so each branch below only switches
// on what its state needs: not learned, below the top level, or at the top. A null magic leaves
// the page bare, with just the arrows updated.
void SkillPage::showSkill(const std::shared_ptr<SkillVO>& skill) {
    _skillVO = skill;
    skillMaxTip_mc->stop();
    skillMaxTip_mc->setVisible(false);
    curSkillPanel_mc->setVisible(false);
    maxSkillPanel_mc->setVisible(false);
    upSkill_btn->setVisible(false);
    openSkill_btn->setVisible(false);
    openSkillTip_txt->setVisible(false);
    buySkillCard_btn->setVisible(false);
    checkArrows();
    if (!skill) return;
    if (skill->level <= 0) {
        // The learn button appears only on the card that the learning mode was opened for; any
        // other unlearned card gets the text instead, and the pointer goes away.
        if (learning() && _centredIndex == _learnIndex) {
            openSkill_btn->setVisible(true);
            if (ViewManager::handlerTipView)
                ViewManager::handlerTipView->showTip(rt::Stage::instance().get(), "点击这里领悟魔法", LEARN_POINTER_X,
                                                     LEARN_POINTER_Y, POINTER_SIZE, 0x000000);
        } else {
            openSkillTip_txt->setVisible(true);
            removePointer();
        }
        return;
    }
    const int level = skill->level;
    if (level < TOP_LEVEL) {
        // The upgrade button stays hidden while the upgrade panel, a running attempt or the
        // failure animation is on show, so a redraw in between cannot offer a second attempt.
        upSkill_btn->setVisible(!upSkillPanel_mc->visible() && !doingUpSkill_mc->visible() && !upSkillFailMovie_mc->visible());
        buySkillCard_btn->setVisible(true);
        // These texts sit in the upgrade panel and are filled before it opens: at level 1 they
        // come from "upRate1", "upCoin1" and "upCrystal1".
        upSkillRateTip_txt->setText(SkillStats::chance(rateOf(*skill, level)));
        upSkillCoinTip_txt->setText(std::to_string(priceOf(*skill, "upCoin", level)));
        upSkillMoneyTip_txt->setText(std::to_string(priceOf(*skill, "upCrystal", level)));
    } else {
        // At the top level there is no upgrade to offer, but cards can still be bought.
        buySkillCard_btn->setVisible(true);
        skillMaxTip_mc->setVisible(true);
        skillMaxTip_mc->play();
    }
    _screen.updateView();
    curSkillPanel_mc->setVisible(true);
    maxSkillPanel_mc->setVisible(true);
}

// Fills the two stat panels for a learned magic and does nothing for one at level 0. The left
// values follow the current level, while the "max" ones read the fixed third-level columns.
void SkillPage::showStats() {
    const auto& s = _skillVO;
    if (!s || s->level <= 0) return;
    // Star k stands for level k + 1, so level 2 shows stars 0 and 1.
    for (int k = 0; k < TOP_LEVEL; ++k) stars[k]->setVisible(s->level >= k + 1);
    curATK_txt->setText(SkillStats::power(s->curAttack));
    maxATK_txt->setText(SkillStats::power(number(*s, "attack3")));
    curSkillNum_txt->setText("卡片数量：" + std::to_string(std::max(s->num, 0)) + " 张");
    maxSkillNum_txt->setText("");
    curBuffTime_txt->setText(SkillStats::duration(int(number(*s, "buff" + std::to_string(s->level)))));
    maxBuffTime_txt->setText(SkillStats::duration(int(number(*s, "buff3"))));
}

// --- cards ---------------------------------------------------------------------------------------

void SkillPage::onBuy(rt::Event&) {
    // The confirm button runs later, so the magic is held here; the purchase is then for the card
    // that was offered, even if another one has become current.
    auto skill = _skillVO;
    if (!skill || !_userVO) return;
    const std::string price = field(*skill, "price");
    // The price is written as shells, a slash and cards: "30/2" is 30 shells for 2 cards. Without
    // a slash the whole text is the shell price and the card count is 0. Text that is not a number
    // makes stoi throw, and the purchase stops with a log line.
    const size_t slash = price.find('/');
    int shells = 0, cards = 0;
    try {
        shells = std::stoi(price.substr(0, slash));
        cards = slash == std::string::npos ? 0 : std::stoi(price.substr(slash + 1));
    } catch (const std::exception&) {
        rt::traceOutside("魔法卡的价格无法读取：", price);
        return;
    }
    const std::string name = field(*skill, "skillName");
    auto* root = MainUI::skin_mc.get();
    // This check only picks the message to show; whether the purchase goes through is decided by
    // the store after the player confirms.
    if (_userVO->coin < shells) {
        Alert::showAlert(std::to_string(shells) + "贝壳可购买 " + std::to_string(cards) + " 张" +
                             "魔法卡，您的贝壳不足无法购买！",
                         root, true, -1, "悲剧", [] { Alert::removeAlert(); });
        return;
    }
    Alert::showAlert("花费 " + std::to_string(shells) + "贝壳 购买 " + std::to_string(cards) + " 张" + name + "魔法卡么？",
                     root, true, Alert::COIN, "确定",
                     [this, skill, shells, cards] {
                         Alert::removeAlert();
                         // The store takes the shells and adds the cards in one write, or does neither.
                         if (!_store->buySkillCards(skill, shells, cards)) return;
                         _screen.updateView();
                         TextTipManager::showTip("恭喜您获得 " + std::to_string(cards) + " 张魔法卡！");
                     },
                     "取消", [] { Alert::removeAlert(); });
}

// --- upgrades ------------------------------------------------------------------------------------

void SkillPage::onUpSkill(rt::Event&) {
    upSkillPanel_mc->setVisible(true);
    // Over the whole screen on the skin root (the arrows and tabs under the mask); back on the page when
    // it closes.
    if (MainUI::skin_mc) PopManager::show(upSkillPanel_mc, MainUI::skin_mc.get());
    upSkill_btn->setVisible(false);
    if (learning()) removePointer();
}

void SkillPage::onCloseUpPanel(rt::Event&) { closeUpPanel(); }

// The player's way out of the upgrade panel: besides hiding it, this brings back the upgrade
// button and, in the learning mode, the hint. An attempt calls hideUpPanel directly, because the
// button must stay away while it runs.
void SkillPage::closeUpPanel() {
    if (_skillVO && _skillVO->level < TOP_LEVEL) upSkill_btn->setVisible(true);
    hideUpPanel();
    if (learning()) _screen.flyInHint();
}

// The balance is only compared here. The price is paid in onDoingEnd, once the animation has
// finished, and the store can still refuse it then.
void SkillPage::onCoinUp(rt::Event&) {
    if (!_skillVO || !_userVO) return;
    if (_userVO->coin >= priceOf(*_skillVO, "upCoin", _skillVO->level)) startAttempt(CURRENCY_SHELLS);
    else Alert::showAlert("您的贝壳不足！", MainUI::skin_mc.get(), true, -1, "悲剧", [] { Alert::removeAlert(); });
}

void SkillPage::onMoneyUp(rt::Event&) {
    if (!_skillVO || !_userVO) return;
    if (_userVO->money >= priceOf(*_skillVO, "upCrystal", _skillVO->level)) startAttempt(CURRENCY_GOLD);
    else Alert::showAlert("您的金币不足！", MainUI::skin_mc.get(), true, -1, "悲剧", [] { Alert::removeAlert(); });
}

// Takes the panel off the overlay and puts it back at its old depth in the page. The page may hold
// fewer children by now, so the index is capped: with a stored depth of 12 and 10 children it goes
// in at 10.
void SkillPage::hideUpPanel() {
    upSkillPanel_mc->setVisible(false);
    PopManager::remove(upSkillPanel_mc.get());
    _screen.skillPanel_mc->addChildAt(upSkillPanel_mc, std::min(_upPanelIndex, _screen.skillPanel_mc->numChildren()));
}

// Locks the whole screen and plays the attempt; the outcome is not drawn yet. Currency, magic and
// level are noted now, so onDoingEnd settles the attempt that was started and not whatever is
// current by then. The lock is lifted only by the animation's DOING_END event.
void SkillPage::startAttempt(int currency) {
    hideUpPanel();
    _upCurrency = currency;
    _upSkill = _skillVO;
    _upLevel = _skillVO->level;
    doingUpSkill_mc->setVisible(true);
    doingUpSkill_mc->gotoAndPlay(1);
    _screen.mc()->setMouseEnabled(false);
    _screen.mc()->setMouseChildren(false);
}

// Settles the attempt: unlocks the screen, decides the outcome and asks the store to take the
// price.
void SkillPage::onDoingEnd(rt::Event&) {
    _screen.mc()->setMouseEnabled(true);
    _screen.mc()->setMouseChildren(true);
    doingUpSkill_mc->setVisible(false);
    doingUpSkill_mc->gotoAndStop(1);
    auto skill = _upSkill;
    if (!skill) return;
    const int level = _upLevel;
    // Gold always succeeds, and so does the first magic going up from level 1, even with shells.
    bool sure = _upCurrency == CURRENCY_GOLD || (skill->displayID == FIRST_MAGIC && level == 1);
    // Everything else is drawn against the rate of the level: at a rate of 0.3 a draw of 0.25
    // succeeds and one of 0.31 fails.
    if (!sure && rt::random() <= rateOf(*skill, level)) sure = true;
    if (sure) {
        const int price = priceOf(*skill, _upCurrency == CURRENCY_GOLD ? "upCrystal" : "upCoin", level);
        // Nothing is shown here on success, as onUpSkillSuccess does that when the store's event
        // comes. That handler needs _upSkill, so it is cleared here only if the store refuses.
        if (!_store->buyUpSkill(skill, _upCurrency, price)) {
            _upSkill.reset();
            showSkill(_skillVO);  // nothing paid, the level stays: the upgrade button is back
        }
        return;
    }
    _upSkill.reset();
    // Only shell attempts can fail, so the price lost is always the shell one. If the store cannot
    // take it, the failure animation is skipped and the page is simply redrawn.
    if (!_store->payFailedUpSkill(priceOf(*skill, "upCoin", level))) {
        showSkill(_skillVO);
        return;
    }
    _screen.updateView();
    SoundManager::playIceSound();
    upSkillFailMovie_mc->setVisible(true);
    upSkillFailMovie_mc->gotoAndPlay(1);
}

void SkillPage::onFailEnd(rt::Event&) {
    upSkillFailMovie_mc->setVisible(false);
    upSkillFailMovie_mc->gotoAndStop(1);
    // Outside a level there is no field height to use, so a fixed one stands in.
    const int field = PassVO::passHeight > 0 ? PassVO::passHeight : FIELD_HEIGHT_OUTSIDE;
    upSkill_btn->setVisible(true);
    // The button starts below the field and rises to its home position; it takes no taps until it
    // has arrived.
    setTaps(upSkill_btn, false);
    upSkill_btn->setY(field + RISE_BELOW);
    rt::Tween::to(upSkill_btn, RISE_SECONDS, {{"y", _upSkillHomeY}},
                  {.ease = rt::Ease::backOut, .onComplete = [this] { setTaps(upSkill_btn, true); }, .owner = this});
    TextTipManager::showTip("升级失败，建议使用金币【100%】升级成功！");
}

// Ends a successful attempt. Events for another magic, or with no attempt under way, are ignored,
// and clearing _upSkill first makes a repeated event harmless.
void SkillPage::onUpSkillSuccess(DataCenterProxyEvent& e) {
    if (!_upSkill || e.skillDisplayID != _upSkill->displayID) return;
    _upSkill.reset();
    // The store has taken the price and raised the level; the page shows it.
    upSkill_btn->setVisible(true);
    TextTipManager::showTip("恭喜，魔法升级成功！");
    SoundManager::playPassWinRecord();
    upSkillSuccessMovie_mc->setVisible(true);
    upSkillSuccessMovie_mc->gotoAndPlay(1);
    showSkill(_skillVO);
    // The star lands only if the upgraded magic is still the one on show. The level is already the
    // new one, so reaching level 2 lands star 1.
    if (_skillVO && _skillVO->displayID == e.skillDisplayID) landStar(_skillVO->level - 1);
    if (levelHooks.updateCounters) levelHooks.updateCounters();
    if (learning()) closeUpPanel();
}

void SkillPage::landStar(int k) {
    if (k < 0 || k >= TOP_LEVEL) return;
    auto star = stars[k];
    star->setVisible(true);
    // A star may still be flying from an earlier landing; without this the old tween and the new
    // one would pull it to different values.
    rt::Tween::killTweensOf(star.get());
    star->setX(STAR_FROM_X), star->setY(STAR_FROM_Y);
    star->setScaleX(STAR_FROM_SCALE), star->setScaleY(STAR_FROM_SCALE);
    rt::Tween::to(star, STAR_SECONDS, {{"x", _starHome[k].x}, {"y", _starHome[k].y}, {"scaleX", 1}, {"scaleY", 1}},
                  {.ease = rt::Ease::expoIn, .onComplete = [star] {
                       if (auto m = star->getChildByNameAs<rt::MovieClip>("movie_mc")) m->gotoAndPlay(1);
                   }, .owner = this});
}

// --- learning ------------------------------------------------------------------------------------

void SkillPage::showLearnSkill(int index) {
    // A wrong position is logged and the learning mode is not entered, so the page stays as it
    // was.
    if (!_userVO || index < 0 || index >= int(_userVO->skillList.proxyArray.size())) {
        rt::traceAll("领悟魔法：没有这个位置的魔法", index);
        return;
    }
    removePointer();
    _userVO->isLearningSkill = true;
    setActionTaps(false);
    goTo(index);
    // The card is remembered twice: by index, for showSkill to offer the learn button on it, and
    // as the magic itself, whose level tells closeLearning whether it has been learned.
    _learnIndex = index;
    _learningSkill = _userVO->skillList.proxyArray[index];
    _learnFailed = false;
    _screen.showSkillPanel();
}

// Asks the store to learn the current magic. The button is off until onLearned or onLearnError
// answers, so a request cannot be sent twice.
void SkillPage::onOpenSkill(rt::Event&) {
    if (!_skillVO) return;
    setTaps(openSkill_btn, false);
    // Noted before the call, because the answer may arrive while the call is still running and
    // both handlers compare against it.
    _learnRequested = _skillVO->displayID;
    _store->learnSkill(_skillVO->displayID);
}

// Handles only the answer to this page's own request; -1 means that none is open. The magic now
// has a level, so the redraw replaces the learn button with the stat panels.
void SkillPage::onLearned(DataCenterProxyEvent& e) {
    if (e.skillDisplayID != _learnRequested || _learnRequested < 0) return;
    _learnRequested = -1;
    SoundManager::playPassWinRecord();
    upSkillSuccessMovie_mc->setVisible(true);
    upSkillSuccessMovie_mc->gotoAndPlay(1);
    setTaps(openSkill_btn, true);
    showSkill(_skillVO);
    _dragBox->showItem(_centredIndex);  // redraws the card: its lock goes
    if (!learning()) return;
    if (e.skillDisplayID == FIRST_MAGIC && ViewManager::handlerTipView) {
        // It rises and settles from above at its new place, wherever the learn pointer's own move had got to.
        auto& tip = ViewManager::handlerTipView;
        tip->setY(tip->y() - UPGRADE_POINTER_RISE);
        tip->showTip(rt::Stage::instance().get(), "魔法还能升级哦！", LEARN_POINTER_X, UPGRADE_POINTER_Y, POINTER_SIZE,
                     UPGRADE_POINTER_COLOR);
    } else {
        removePointer();
    }
}

void SkillPage::onLearnError(DataCenterProxyEvent& e) {
    if (e.skillDisplayID != _learnRequested || _learnRequested < 0) return;
    _learnRequested = -1;
    setTaps(openSkill_btn, true);
    // This lets closeLearning through although the magic is still at level 0; otherwise a failed
    // save would hold the player on this screen.
    _learnFailed = true;
    TextTipManager::showTip("魔法没能保存，请稍后再试，也可以先关闭继续游戏。");
}

void SkillPage::endLearning() {
    // No card has index -1, so showSkill stops offering the learn button.
    _learnIndex = -1;
    if (_userVO) _userVO->isLearningSkill = false;
}

// Leaves the learning mode and hands control back to the level. While the magic is unlearned the
// player is kept here with a message, unless the store has reported a failure. After that the
// order is: hide the screen, refresh the skill bar, remove the mask, show the guide, and resume
// the level once the guide is closed.
void SkillPage::closeLearning() {
    auto skill = _learningSkill;
    if (skill && skill->level <= 0 && !_learnFailed) {
        Alert::showAlert("您还没有领悟魔法哦！", MainUI::skin_mc.get(), true, -1, "确定", [] { Alert::removeAlert(); });
        return;
    }
    const bool failed = skill && skill->level <= 0;
    _screen.setVisible(false);  // ends the learning mode
    if (levelHooks.updateSkillBar) levelHooks.updateSkillBar();
    // If the level has set no hook for the mask, the learn panel is taken off the overlay
    // directly.
    if (levelHooks.removeLearnMask) levelHooks.removeLearnMask();
    else if (ViewManager::learnSkillPanel && ViewManager::learnSkillPanel->mc())
        PopManager::remove(ViewManager::learnSkillPanel->mc().get());
    // Restarts the frames and the level's movie, then gives a spell of invincibility. It captures
    // nothing from the page, so the guide can call it later without depending on this object.
    auto goon = [](bool fromGuide) {
        FrameManager::start();
        if (fromGuide && levelHooks.hideGuide) levelHooks.hideGuide();
        if (levelHooks.startMovie) levelHooks.startMovie();
        auto buff = std::make_shared<BuffVO>();
        buff->displayID = BuffVO::INVINCIBLE;
        buff->buffCdTime = INVINCIBLE_MS;
        // Total and remaining time are equal, so the buff starts full, counted from the frame
        // clock that was restarted above.
        buff->buffLeftTime = INVINCIBLE_MS;
        buff->buffName = "无敌";
        buff->initTime = uint32_t(FrameManager::curTime());
        buff->hasIcon = true;
        if (levelHooks.addBuff) levelHooks.addBuff(buff);
    };
    // A learning the store could not keep: the level goes on without the guide's box.
    if (failed || !skill) {
        goon(false);
        return;
    }
    const std::string name = field(*skill, "skillName");
    const std::string html = skill->displayID == FIRST_MAGIC
                                 ? "恭喜领悟加速魔法，快速<font color='#ffff00'>双击屏幕</font>或者<font color='#ffff00'>点击图标</font>可以施放魔法。"
                                 : "恭喜领悟<font color='#ffff00'>" + name +
                                       "</font>魔法，<font color='#ffff00'>点击下方图标</font>可以施放魔法。";
    // The level's own guide comes first, then the NPC box; with neither, the level resumes at
    // once. Only the first way passes true, so that hideGuide is called just for a guide that
    // showGuide opened.
    if (levelHooks.showGuide) {
        levelHooks.showGuide(skill, html, [goon] { goon(true); });
    } else if (auto& npc = ViewManager::npcPanel) {
        // The guide's own box: its continue button closes it and sends "npcGoon".
        npc->showSkillIcon(skill->displayID);
        npc->showPanel(html, true, true, false, false);
        // The box reports by event and takes no callback, so the continuation waits here until
        // onNpcGoon runs it.
        _goon = [goon] { goon(false); };
        npc->addEventListener(NpcPanelEvent::NPC_GOON, this, &SkillPage::onNpcGoon);
    } else {
        goon(false);
    }
}

void SkillPage::onNpcGoon(rt::Event&) {
    // The listener serves one box only; left in place, it would also answer the continue button of
    // later, unrelated boxes.
    if (ViewManager::npcPanel) ViewManager::npcPanel->removeEventListener(NpcPanelEvent::NPC_GOON, this, &SkillPage::onNpcGoon);
    // The continuation is moved out and the member emptied before it runs, so it runs once and may
    // itself set a new one.
    auto goon = std::move(_goon);
    _goon = nullptr;
    if (goon) goon();
}
