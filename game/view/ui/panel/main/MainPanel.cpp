/*
 * Wires the home screen's buttons, then moves between a shown and a hidden state. The constructor
 * finds the parts and records their resting positions before anything moves; slideIn() returns to
 * those, while slideOut() works from wherever the parts stand. Button handlers that open the map
 * or the pets screen call setVisible(false) first, then show the other panel and puff bubbles. The
 * gift count runs on FrameManager's frames and the bubbles on display frames, with a flag for each
 * that keeps its listener from being added twice. armControls() is the one place where button
 * listeners are added and removed.
 */
#include "view/ui/panel/main/MainPanel.h"

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "runtime/assets/Loader.h"
#include "runtime/core/Random.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "sdk/GlobalConfig.h"
#include "sdk/ShareManager.h"
#include "sdk/SystemManager.h"
#include "sdk/UMAnalyticsManager.h"
#include "sdk/adManager/MyAdManager.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/MainSceneView.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/PanelParts.h"
#include "view/ui/panel/about/AboutPanel.h"
#include "view/ui/panel/getGiftBag/GetGiftBagPanel.h"
#include "view/ui/panel/help/HelpPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/petList/PetListPanel.h"
#include "view/ui/panel/set/SetPanel.h"

using panelParts::asButton;
using panelParts::child;
using rt::MouseEvent;

namespace {
constexpr double SLIDE_SECONDS = 0.5, BUTTON_DELAY = 0.3, START_SECONDS = 1;
constexpr double TABS_DROP = 200, START_DROP = 250;
constexpr double MAP_GROW_FROM = 0.5, MAP_GROW_SECONDS = 0.5, TAB_SLIDE_SECONDS = 0.5;
constexpr double POINTER_FROM_SCALE = 3, POINTER_RISE = 100, POINTER_SECONDS = 1;
constexpr double ICON_SECONDS = 1, ICON_SPREAD = 0.5;

// Puts a one-button message on the stage; the callback given to the alert closes it again.
void alert(const std::string& text) {
    Alert::showAlert(text, &rt::stage(), true, -1, MainPanel::OK, [] { Alert::removeAlert(); });
}
// The user data must exist before the panel is shown, since the result is dereferenced at once. It
// is fetched anew at each call rather than kept in the panel.
UserVO& user() { return *ModelManager::dataCenterProxy()->userVO(); }
// Toggles the bubble art inside a button. A button without a bol_mc child is left as it is.
void hideBubbles(const rt::MovieClipPtr& button, bool hide) {
    if (!button) return;
    if (auto bol = button->getChildByName("bol_mc")) bol->setVisible(!hide);
}
}  // namespace

MainPanel::MainPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    bind();
    // The resting places are read here, while the skin still has its own layout. Read after a
    // slide out, they would be off-screen positions and slideIn() would bring nothing back.
    if (top_mc) _topY = top_mc->y();
    if (left_mc) _leftX = left_mc->x();
    if (right_mc) _rightX = right_mc->x();
    if (startGame_btn) _startY = startGame_btn->y();
    if (petList_btn) _petsY = petList_btn->y();
    if (skill_btn) _skillY = skill_btn->y();
    // The top bar just displays values, so taps on it and on its children are ignored.
    if (top_mc) top_mc->setMouseChildren(false), top_mc->setMouseEnabled(false);
    if (giftBox_mc) {
        giftBox_mc->setMouseChildren(false);
        // The box leaves the display list but stays alive through giftBox_mc, ready for
        // showGiftBox() to attach it again.
        giftBox_mc->removeFromParent();
    }
    if (curTip_mc) {
        curTip_mc->stop();
        curTip_mc->setVisible(false);
        curTip_mc->setMouseEnabled(false);
        curTip_mc->setMouseChildren(false);
    }
    if (headIcon_mc) {
        _headLoader = std::make_shared<MyLoader>();
        headIcon_mc->addChild(_headLoader);
        _headLoader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, this, &MainPanel::onHeadLoaded);
        _headLoader->contentLoaderInfo()->addEventListener(rt::LoadEvent::IO_ERROR, this, &MainPanel::onHeadFailed);
    }
    armControls(true);
}

// The listeners are registered with this object as their target, so they have to be gone before it
// is.
MainPanel::~MainPanel() { armControls(false); }

// The bars and the gift box must be looked up before the parts inside them, because later lookups
// take those clips as parent. A part the skin lacks is tolerated, as the code tests the pointers
// before use.
void MainPanel::bind() {
    startGame_btn = child(_mc, "startGame_btn");
    petList_btn = child(_mc, "petList_btn");
    skill_btn = child(_mc, "skill_btn");
    left_mc = child(_mc, "left_mc");
    right_mc = child(_mc, "right_mc");
    top_mc = child(_mc, "top_mc");
    giftBox_mc = child(_mc, "giftBox_mc");
    curTip_mc = child(_mc, "curTip_mc");
    weiBo_btn = child(left_mc, "weiBo_btn");
    tieBa_btn = child(left_mc, "tieBa_btn");
    gift_btn = child(left_mc, "gift_btn");
    about_btn = child(right_mc, "about_btn");
    gameSet_btn = child(right_mc, "gameSet_btn");
    store_btn = child(right_mc, "store_btn");
    headIcon_mc = child(top_mc, "headIcon_mc");
    money_txt = child<rt::TextField>(top_mc, "money_txt");
    coin_txt = child<rt::TextField>(top_mc, "coin_txt");
    box_mc = child(giftBox_mc, "box_mc");
    if (box_mc) box_mc->gotoAndStop(1);
    for (auto* b : {&startGame_btn, &petList_btn, &skill_btn, &weiBo_btn, &tieBa_btn, &gift_btn, &about_btn,
                    &gameSet_btn, &store_btn})
        asButton(*b);
}

// Adds or removes the whole set of control listeners from one table, so that the two directions
// can't drift apart. A new button belongs in the table, not in the constructor. Turning off also
// stops the gift count and the bubble frames, which start later and are not part of turning on.
void MainPanel::armControls(bool on) {
    struct Hook {
        rt::MovieClipPtr& button;
        void (MainPanel::*fn)(MouseEvent&);
    };
    // Some skin names differ from what the button does here: store_btn shares, weiBo_btn opens the
    // help and tieBa_btn shows the advert.
    const Hook hooks[] = {{startGame_btn, &MainPanel::onStart}, {petList_btn, &MainPanel::onPets},
                          {skill_btn, &MainPanel::onSkills},    {store_btn, &MainPanel::onShare},
                          {gift_btn, &MainPanel::onGiftBag},    {gameSet_btn, &MainPanel::onSettings},
                          {weiBo_btn, &MainPanel::onHelp},      {tieBa_btn, &MainPanel::onAdvert},
                          {about_btn, &MainPanel::onAbout},     {giftBox_mc, &MainPanel::onGiftTap}};
    for (const Hook& h : hooks) {
        if (!h.button) continue;
        if (on) h.button->addEventListener(MouseEvent::CLICK, this, h.fn);
        else h.button->removeEventListener(MouseEvent::CLICK, this, h.fn);
    }
    // The three big buttons also swell on press and shrink back on roll-out; the small ones have
    // the click alone.
    for (auto* b : {&startGame_btn, &petList_btn, &skill_btn}) {
        if (!*b) continue;
        if (on) {
            (*b)->addEventListener(MouseEvent::MOUSE_DOWN, this, &MainPanel::onPress);
            (*b)->addEventListener(MouseEvent::ROLL_OUT, this, &MainPanel::onRollOut);
        } else {
            (*b)->removeEventListener(MouseEvent::MOUSE_DOWN, this, &MainPanel::onPress);
            (*b)->removeEventListener(MouseEvent::ROLL_OUT, this, &MainPanel::onRollOut);
        }
    }
    if (!on) {
        if (_headLoader) {
            _headLoader->contentLoaderInfo()->removeEventListener(rt::Event::COMPLETE, this, &MainPanel::onHeadLoaded);
            _headLoader->contentLoaderInfo()->removeEventListener(rt::LoadEvent::IO_ERROR, this, &MainPanel::onHeadFailed);
        }
        // The flag tells whether the frame listener is in place. A count cut off here never
        // reaches endGift(), so getGift stays 0.
        if (_giftRunning)
            FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &MainPanel::onGiftFrame);
        _giftRunning = false;
        if (_mc && _bubblesHooked) _mc->removeEventListener(rt::Event::ENTER_FRAME, this, &MainPanel::onBubbleFrame);
        _bubblesHooked = false;
    }
}

// --- the view ------------------------------------------------------------------------------------

void MainPanel::updateView() {
    const UserVO& u = user();
    loadHead(u);
    if (coin_txt) coin_txt->setText(std::to_string(u.coin));
    if (money_txt) money_txt->setText(std::to_string(u.money));
}

// Starts the portrait's load unless one is running, has already succeeded, or the user has no file
// to load.
void MainPanel::loadHead(const UserVO& u) {
    // Once per run; a load that failed is tried again at the next refresh.
    if (!_headLoader || _headLoading || _headLoader->content() || !u.userFileURL || u.userFileURL->empty()) return;
    // Set before goLoad(), so that a handler called from within it can clear the flag; set
    // afterwards, the flag could stay true and block further loads.
    _headLoading = true;
    _headLoader->goLoad(*u.userFileURL);
}

// Freezes the loaded fish and centres it on headIcon_mc's origin: content 60 wide is put at x =
// -30.
void MainPanel::onHeadLoaded(rt::Event&) {
    _headLoading = false;
    auto root = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(_headLoader->content());
    if (root)
        if (auto fish = root->getChildByNameAs<rt::MovieClip>("mc")) fish->stop();
    _headLoader->setX(-_headLoader->width() / 2);
    _headLoader->setY(-_headLoader->height() / 2);
    // Mirrors the portrait. Because the content is centred on the origin, it turns in place
    // instead of jumping to the side. The value is set, not multiplied, so a second load would not
    // turn it back.
    if (headIcon_mc) headIcon_mc->setScaleX(-1);
}

// Clearing the flag is what lets the next updateView() try again.
void MainPanel::onHeadFailed(rt::Event&) {
    _headLoading = false;
    rt::trace("主界面头像加载失败：" + _headLoader->contentLoaderInfo()->url());
}

void MainPanel::setBigButtonsEnabled(bool on) {
    for (auto* b : {&startGame_btn, &petList_btn, &skill_btn})
        if (*b) (*b)->setMouseEnabled(on);
}

// Showing refreshes the texts first, then restores all that hiding and the tab buttons changed:
// bubbles, scene movie, mouse input and positions. Hiding does not call the base class.
void MainPanel::setVisible(bool v) {
    if (!_mc) return;
    if (v) {
        updateView();
        BasePanel::setVisible(true);
        for (auto* b : {&startGame_btn, &petList_btn, &skill_btn}) hideBubbles(*b, false);
        if (auto& home = ViewManager::mainSceneView) home->startMovie();
        setBigButtonsEnabled(true);
        slideIn();
        // The gift is offered at each show for as long as getGift is 0. Once it is not, a box
        // still attached from an earlier show is taken down and put back on its first frame.
        if (user().getGift == 0) showGiftBox();
        else if (giftBox_mc && giftBox_mc->parent()) {
            if (box_mc) box_mc->gotoAndStop(1);
            PopManager::remove(giftBox_mc.get());
            giftBox_mc->removeFromParent();
        }
        return;
    }
    // The clip stays attached: the map and the pets screen open over it.
    setBigButtonsEnabled(false);
    if (auto& home = ViewManager::mainSceneView) home->stopMovie();
    slideOut();
}

// The targets are the recorded resting positions, so this works from any starting point, including
// a slide out that was interrupted halfway. The bars move at once and the big buttons follow after
// BUTTON_DELAY.
void MainPanel::slideIn() {
    if (top_mc) rt::Tween::to(top_mc, SLIDE_SECONDS, {{"y", _topY}});
    if (left_mc) rt::Tween::to(left_mc, SLIDE_SECONDS, {{"x", _leftX}});
    if (right_mc) rt::Tween::to(right_mc, SLIDE_SECONDS, {{"x", _rightX}});
    if (petList_btn) rt::Tween::to(petList_btn, SLIDE_SECONDS, {{"y", _petsY}}, {.delay = BUTTON_DELAY});
    if (skill_btn) rt::Tween::to(skill_btn, SLIDE_SECONDS, {{"y", _skillY}}, {.delay = BUTTON_DELAY});
    if (startGame_btn)
        rt::Tween::to(startGame_btn, START_SECONDS, {{"y", _startY}}, {.ease = rt::Ease::elasticOut, .delay = BUTTON_DELAY});
}

// Targets are offsets from the current place: the top bar goes up by its own height, the left bar
// goes left by its own width, and the buttons drop by fixed distances.
void MainPanel::slideOut() {
    // The right bar's target is the screen's right edge: passWidth once it has been set, the stage
    // width until then.
    const double edge = PassVO::passWidth > 0 ? PassVO::passWidth : rt::stage().stageWidth();
    if (top_mc) rt::Tween::to(top_mc, SLIDE_SECONDS, {{"y", top_mc->y() - top_mc->height()}});
    if (left_mc) rt::Tween::to(left_mc, SLIDE_SECONDS, {{"x", left_mc->x() - left_mc->width()}});
    if (right_mc) rt::Tween::to(right_mc, SLIDE_SECONDS, {{"x", edge}});
    if (petList_btn) rt::Tween::to(petList_btn, SLIDE_SECONDS, {{"y", petList_btn->y() + TABS_DROP}}, {.delay = BUTTON_DELAY});
    if (skill_btn) rt::Tween::to(skill_btn, SLIDE_SECONDS, {{"y", skill_btn->y() + TABS_DROP}}, {.delay = BUTTON_DELAY});
    if (startGame_btn)
        rt::Tween::to(startGame_btn, START_SECONDS, {{"y", startGame_btn->y() + START_DROP}},
                      {.ease = rt::Ease::elasticOut, .delay = BUTTON_DELAY});
}

// --- the first-run gift --------------------------------------------------------------------------

void MainPanel::showGiftBox() {
    // While a count runs the box is already up, and showing it again would make it tappable in the
    // middle of the count.
    if (!giftBox_mc || _giftRunning) return;
    _mc->addChild(giftBox_mc);
    giftBox_mc->setVisible(true);
    giftBox_mc->setMouseEnabled(true);
    giftBox_mc->play();
    PopManager::show(giftBox_mc, _mc.get());
}

// Starts the count. Both currencies go back to 0 first, so the steps land exactly on the gift's
// totals whatever the user data held before.
void MainPanel::onGiftTap(MouseEvent&) {
    if (_giftRunning) return;
    _giftRunning = true;
    giftBox_mc->setMouseEnabled(false);
    SoundManager::playBolClick();
    UserVO& u = user();
    u.money = 0;
    u.coin = 0;
    // Frame 2 is the box after the tap; endGift() puts it back on frame 1.
    if (box_mc) box_mc->gotoAndStop(2);
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &MainPanel::onGiftFrame);
}

// Adds one step per game frame and ends on the frame after the total is reached. Money goes 0, 5,
// 10 up to 500 in 100 steps, and coins at 50 a step reach 5000 in the same 100. Money alone is
// tested, so the two steps must keep the ratio of the two totals.
void MainPanel::onGiftFrame(FrameManagerEvent&) {
    UserVO& u = user();
    if (u.money >= GIFT_MONEY) return endGift();
    u.money += GIFT_MONEY_STEP;
    u.coin += GIFT_COIN_STEP;
    if (money_txt) money_txt->setText(std::to_string(u.money));
    if (coin_txt) coin_txt->setText(std::to_string(u.coin));
    // The period follows FrameManager's own frame counter, not the tap, so the first pair of icons
    // may come a few steps into the count.
    if (FrameManager::enterFrameTimes() % GIFT_ICON_PERIOD == 0) {
        SoundManager::playGetMoney();
        flyIcon("moneyIcon_mc", MONEY_X, MONEY_Y);
        flyIcon("coinIcon1_mc", COIN_X, COIN_Y);
    }
}

// Sends one icon from the gift box to a counter in the top bar. The random extra time, up to half
// a second if rt::random() stays below 1, keeps icons from arriving in step.
void MainPanel::flyIcon(const std::string& symbol, double toX, double toY) {
    rt::DisplayObjectPtr icon = SymbolSource::make(symbol);
    if (!icon) return;
    icon->setX(GIFT_X), icon->setY(GIFT_Y);
    icon->setMouseEnabled(false);
    _mc->addChild(icon);
    // The callback holds a weak pointer, so it does not itself keep the icon alive; if the icon is
    // already gone, there is nothing to remove.
    std::weak_ptr<rt::DisplayObject> weak = icon;
    rt::Tween::to(icon, ICON_SECONDS + ICON_SPREAD * rt::random(), {{"x", toX}, {"y", toY}},
                  {.onComplete = [weak] {
                       if (auto i = weak.lock()) i->removeFromParent();
                   }});
}

// Closes the count in one go: frame listener off, pointer shown, box taken down, then the result
// saved.
void MainPanel::endGift() {
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &MainPanel::onGiftFrame);
    _giftRunning = false;
    if (curTip_mc) {
        curTip_mc->play();
        curTip_mc->setVisible(true);
        // A from-tween ends at the clip's present values, so the pointer starts three times as
        // large and 100 higher, and settles in its place.
        rt::Tween::from(curTip_mc, POINTER_SECONDS,
                        {{"scaleX", POINTER_FROM_SCALE}, {"scaleY", POINTER_FROM_SCALE}, {"y", curTip_mc->y() - POINTER_RISE}});
    }
    if (box_mc) box_mc->gotoAndStop(1);
    PopManager::remove(giftBox_mc.get());
    giftBox_mc->removeFromParent();
    // Must be set before saveData(), otherwise the saved user would be offered the gift again.
    user().getGift = 1;
    ModelManager::dataCenterProxy()->saveData();
}

// --- the controls --------------------------------------------------------------------------------

void MainPanel::onPress(MouseEvent& e) {
    auto* b = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (b) rt::Tween::to(b, PRESS_SECONDS, {{"scaleX", PRESS_SCALE}, {"scaleY", PRESS_SCALE}});
}

void MainPanel::onRollOut(MouseEvent& e) {
    auto* b = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (b) rt::Tween::to(b, PRESS_SECONDS, {{"scaleX", 1}, {"scaleY", 1}});
}

// Leaves for the level map. The pointer is dropped for good by resetting curTip_mc, which the
// other methods test before use.
void MainPanel::onStart(MouseEvent&) {
    if (curTip_mc) {  // gone for the rest of the run
        curTip_mc->stop();
        curTip_mc->removeFromParent();
        curTip_mc.reset();
    }
    setVisible(false);
    hideBubbles(startGame_btn, true);
    SoundManager::playBolClick();
    if (const auto& map = ViewManager::passEnterPanel) {
        map->setVisible(true);
        // The map grows from half size to the scale it has now.
        if (map->mc()) rt::Tween::from(map->mc(), MAP_GROW_SECONDS, {{"scaleX", MAP_GROW_FROM}, {"scaleY", MAP_GROW_FROM}});
    }
    // The button's slide has been requested but waits for BUTTON_DELAY, so the bubbles appear
    // around the place where it was tapped.
    puff(startGame_btn);
}

// Shared by the pets and magic buttons, which open the same screen on different pages. The screen
// is made visible before its page is chosen.
void MainPanel::openTab(const rt::MovieClipPtr& button, bool pets) {
    setVisible(false);
    // Undoes the swelling from onPress() here, without relying on a roll-out from a button that is
    // sliding away.
    if (button) rt::Tween::to(button, PRESS_SECONDS, {{"scaleX", 1}, {"scaleY", 1}});
    hideBubbles(button, true);
    if (const auto& screen = ViewManager::petListPanel) {
        screen->setVisible(true);
        if (pets) screen->showPetPanel();
        else screen->showSkillPanel();
        // The screen drops in from one full height above.
        if (screen->mc()) rt::Tween::from(screen->mc(), TAB_SLIDE_SECONDS, {{"y", -screen->mc()->height()}});
    }
    puff(button);
}

void MainPanel::onPets(MouseEvent&) {
    SoundManager::playBolClick();
    const size_t pets = user().petList.proxyArray.size();
    // With exactly one pet, a hint still on display is removed as the user follows it to the pets
    // screen.
    if (pets == 1 && ViewManager::handlerTipView) ViewManager::handlerTipView->removeSelf();
    if (pets == 0) return alert(NO_PET);
    openTab(petList_btn, true);
}

void MainPanel::onSkills(MouseEvent&) {
    SoundManager::playBolClick();
    bool learnt = false;
    // Null entries are skipped. Having the magic in the list is not enough: its level must differ
    // from 0.
    for (const auto& s : user().skillList.proxyArray)
        if (s && s->displayID == LEARNT_SKILL) learnt = s->level != 0;
    if (!learnt) return alert(NO_SKILL);
    openTab(skill_btn, false);
}

// Any system other than Android gets the iOS link.
std::string MainPanel::shareMessage(int pets) {
    const std::string link =
        SystemManager::os == SystemManager::ANDROID ? GlobalConfig::ANDROID_DOWNLOAD_URL() : GlobalConfig::IOS_DOWNLOAD_URL();
    return SHARE_HEAD + std::to_string(pets) + SHARE_TAIL + link;
}

void MainPanel::onShare(MouseEvent&) {
    SoundManager::playBolClick();
    rt::Stage& stage = rt::stage();
    ShareManager::share(&stage, &stage, shareMessage(int(user().petList.proxyArray.size())),
                        rt::Rectangle{0, 0, double(rt::Stage::WIDTH), double(rt::Stage::HEIGHT)});
    // The tap itself is counted on Android alone; the callback counts by chosen service on every
    // system. It captures nothing, so it may outlive this panel.
    if (SystemManager::os == SystemManager::ANDROID) UMAnalyticsManager::instance().eventWithAccumulation("share", 1);
    ShareManager::callBack = [](const std::string& service) {
        UMAnalyticsManager::instance().eventWithLabelAndAccumulation("share", service, 1);
    };
}

void MainPanel::onGiftBag(MouseEvent&) {
    SoundManager::playBolClick();
    if (ViewManager::getGiftBagPanel) ViewManager::getGiftBagPanel->setVisible(true);
}

void MainPanel::onSettings(MouseEvent&) {
    const auto& set = ViewManager::setPanel;
    if (!set) return;
    set->setVisible(true);
    // Without the main skin the settings still open, but are not handed to PopManager.
    if (set->mc() && MainUI::skin_mc) PopManager::show(set->mc(), MainUI::skin_mc.get());
}

void MainPanel::onHelp(MouseEvent&) {
    if (ViewManager::helpPanel) ViewManager::helpPanel->setVisible(true);
}

void MainPanel::onAdvert(MouseEvent&) { MyAdManager::showAd(); }

void MainPanel::onAbout(MouseEvent&) {
    if (ViewManager::aboutPanel) ViewManager::aboutPanel->setVisible(true);
}

// --- bubble puffs, on display frames ---------------------------------------------------------------

void MainPanel::puff(const rt::MovieClipPtr& from) {
    if (!from) return;
    for (int i = 0; i < BUBBLES; ++i) {
        rt::MovieClipPtr bol = SymbolSource::makeClip("BolRandom_mc");
        if (!bol) return;
        const double scale = 0.1 + 0.3 * rt::random();
        bol->setScaleX(scale), bol->setScaleY(scale);
        bol->setX(from->x() + 80 - 160 * rt::random());
        bol->setY(from->y() + 80 - 160 * rt::random());
        bol->setAlpha(0.8 + 0.2 * rt::random());
        bol->setMouseEnabled(false);
        _mc->addChild(bol);
        _bubbles.push_back({bol, bol->y(), 3 + 3 * rt::random()});
    }
    // Two puffs may overlap; they share one list and one listener, so a second listener would move
    // the bubbles twice per frame.
    if (!_bubblesHooked) {
        _bubblesHooked = true;
        _mc->addEventListener(rt::Event::ENTER_FRAME, this, &MainPanel::onBubbleFrame);
    }
}

// Raises each bubble and drops it once it is more than BUBBLE_RISE above its own start. At speed 3
// that takes 34 frames (102), at speed 6 it takes 17.
void MainPanel::onBubbleFrame(rt::Event&) {
    for (auto it = _bubbles.begin(); it != _bubbles.end();) {
        it->clip->setY(it->clip->y() - it->speed);
        if (it->startY - it->clip->y() > BUBBLE_RISE) {
            it->clip->stop();
            it->clip->removeFromParent();
            // erase() returns the next element, so the iterator advances in the other branch only.
            it = _bubbles.erase(it);
        } else {
            ++it;
        }
    }
    // The listener goes with the last bubble; the next puff() adds it again.
    if (_bubbles.empty()) {
        _bubblesHooked = false;
        _mc->removeEventListener(rt::Event::ENTER_FRAME, this, &MainPanel::onBubbleFrame);
    }
}

// Stops the listeners and tweens first, so that none of them acts on parts being taken down, and
// leaves the base class's own removal for last.
void MainPanel::removeSelf() {
    armControls(false);
    for (auto* c : {&top_mc, &left_mc, &right_mc, &startGame_btn, &petList_btn, &skill_btn, &curTip_mc})
        if (*c) rt::Tween::killTweensOf(*c);
    for (Bubble& b : _bubbles) b.clip->removeFromParent();
    _bubbles.clear();
    if (_headLoader) _headLoader->unloadAndStop();
    BasePanel::removeSelf();
}
