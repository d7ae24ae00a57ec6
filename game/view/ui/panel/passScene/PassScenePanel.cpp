/*
 * Runs the HUD of a level: timer, money and coin numbers, hearts, progress bar, magic bar and the
 * dialogs over them. setPassVO resets the display for a level and setSkills fills the magic bar,
 * both reading the player from _store into _userVO, which the other methods then use. Coins and
 * magic cards fly across the screen and count only when they land. The lose-heart sequence runs in
 * delayed steps that carry the value of _round, so raising _round cancels the steps still waiting.
 * Dialogs stop FrameManager and remember whether it was running, so that closing them restores
 * that state.
 */
#include "view/ui/panel/passScene/PassScenePanel.h"

#include <algorithm>
#include <cmath>

#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/proxy/DataCenterProxyEvent.h"
#include "model/vo/PassVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigMonsterVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/assets/Loader.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "runtime/tween/Tween.h"
#include "sdk/adManager/AdManager.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/manager/TextTipManager.h"
#include "tool/util/DelayedCallBackUtil.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/BarSkillIcon.h"
#include "view/ui/component/PicNumView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/passScene/PassScenePanelEvent.h"
#include "view/ui/panel/set/SetPanel.h"

namespace {
// Runs a dialog's answer only while its owner is alive: dialog buttons may outlive the HUD in tests.
template <typename F>
std::function<void()> guarded(const rt::Object* owner, F fn) {
    // The answer keeps a token that expires with the owner, not the owner itself, so a dialog left
    // open does not prolong the HUD's life.
    return [life = owner->lifeToken(), fn] {
        if (!life.expired()) fn();
    };
}
}  // namespace

// The store is used at once and must not be null. init has to run before bindChildren, which looks
// for the parts inside _mc.
PassScenePanel::PassScenePanel(const rt::MovieClipPtr& clip) : _store(ModelManager::dataCenterProxy()) {
    init(clip);
    bindChildren();
    _store->addEventListener(DataCenterProxyEvent::GET_INIT_DATA, this, &PassScenePanel::onInitData);
}

PassScenePanel::~PassScenePanel() {
    // Takes the listener off the store held now, which setStore may have exchanged since
    // construction.
    _store->removeEventListener(DataCenterProxyEvent::GET_INIT_DATA, this, &PassScenePanel::onInitData);
    for (const auto& tip : _loseHpTipArray) rt::Tween::killTweensOf(tip);
    for (const auto& heart : _hpIconArray) rt::Tween::killTweensOf(heart);
    for (const auto& coin : _coinIconArray) rt::Tween::killTweensOf(coin);
    if (_bar_mc) rt::Tween::killTweensOf(_bar_mc);
    if (_timeNum_mc) rt::Tween::killTweensOf(_timeNum_mc);
}

namespace {
// A missing part is traced by name and comes back null, so a skin lacking a piece still gives a
// working HUD. A null parent gives null without a trace.
template <typename T = rt::MovieClip>
std::shared_ptr<T> child(const rt::MovieClipPtr& parent, const std::string& name) {
    if (!parent) return nullptr;
    auto found = parent->getChildByNameAs<T>(name);
    if (!found) rt::trace("HUD缺少元件：" + name);
    return found;
}
}  // namespace

void PassScenePanel::bindChildren() {
    // An empty clip stands in for a missing skin, because later methods add children to _mc
    // without checking it.
    if (!_mc) _mc = std::make_shared<rt::MovieClip>();
    _stop_btn = child(_mc, "stop_btn");
    _controlMode_btn = child(_mc, "controlMode_btn");
    time_txt = child<rt::TextField>(_mc, "time_txt");
    if (time_txt) time_txt->cacheAsBitmap = true;
    _moneyNum_mc = child(_mc, "moneyNum_mc");
    _coinNum_mc = child(_mc, "coinNum_mc");
    _timeNum_mc = child(_mc, "timeNum_mc");
    _moneyIcon_mc = child(_mc, "moneyIcon_mc");
    _hpIcon_mc = child(_mc, "hpIcon_mc");
    _coinIcon_mc = child(_mc, "coinIcon_mc");
    _clockIcon_mc = child(_mc, "clockIcon_mc");
    _progress_mc = child(_mc, "progress_mc");
    _chooseSkillBar_mc = child(_mc, "chooseSkillBar_mc");
    for (const auto& digits : {_moneyNum_mc, _coinNum_mc, _timeNum_mc})
        if (digits) digits->setMouseEnabled(false), digits->setMouseChildren(false);
    _moneyNum = std::make_shared<PicNumView>(_moneyNum_mc);
    _coinNum = std::make_shared<PicNumView>(_coinNum_mc);
    _timeNum = std::make_shared<PicNumView>(_timeNum_mc);

    if (_progress_mc) {
        _bar_mc = child<rt::DisplayObject>(_progress_mc, "mask_mc");
        _scoreIcon1_mc = child(_progress_mc, "scoreIcon1_mc");
        _scoreIcon2_mc = child(_progress_mc, "scoreIcon2_mc");
        for (int i = 0; i < 3; ++i) {
            auto holder = child(_progress_mc, "headIcon" + std::to_string(i));
            if (!holder) holder = std::make_shared<rt::MovieClip>();
            auto loader = std::make_shared<rt::Loader>();
            loader->cacheAsBitmap = true;
            holder->addChild(loader);
            _monsterIconArray.push_back(holder);
            _monsterLoaderArray.push_back(loader);
        }
        // First values for the coins' end point, near the left end of the bar. setProgress moves
        // coinEndX along later.
        coinEndX = int32_t(_progress_mc->x() + 20);
        coinEndY = int32_t(_progress_mc->y() + _progress_mc->height() / 4);
    }
    // The full width has to be read now, since setPassVO sets the bar to 0. Each later width and
    // mark is a share of this number.
    if (_bar_mc) _barInitWidth = int32_t(_bar_mc->width());

    for (int i = 0; i < TIP_COUNT; ++i) {
        auto tip = child(_mc, "loseHpTip" + std::to_string(i));
        if (!tip) tip = std::make_shared<rt::MovieClip>();
        tip->setVisible(false);
        _loseHpTipArray.push_back(tip);
        // The tips fly away from here on each lost heart, so their places are kept to put them
        // back for the next one.
        _loseHpTipStart.emplace_back(tip->x(), tip->y());
    }
    if (_chooseSkillBar_mc) {
        for (int i = 0; i < SHOW_SKILL_NUM; ++i) {
            auto slot = std::make_shared<BarSkillIcon>(child(_chooseSkillBar_mc, "icon" + std::to_string(i)));
            _allSkillIconArray.proxyArray.push_back(slot);
        }
    }
    if (_stop_btn) _stop_btn->addEventListener(rt::MouseEvent::CLICK, this, this, [this](rt::Event&) { onPause(); });
    // The settings panel is looked up at the tap (it is made after the HUD); without one the tap does nothing.
    if (_controlMode_btn)
        _controlMode_btn->addEventListener(rt::MouseEvent::CLICK, this, this, [this](rt::Event&) { openSettings(); });
}

void PassScenePanel::setStore(std::shared_ptr<DataCenterProxy> store) {
    // A null store is ignored, so _store is never cleared here. The listener moves from the old
    // store to the new one, and the player is taken over at once without waiting for the event.
    if (!store) return;
    _store->removeEventListener(DataCenterProxyEvent::GET_INIT_DATA, this, &PassScenePanel::onInitData);
    _store = std::move(store);
    _store->addEventListener(DataCenterProxyEvent::GET_INIT_DATA, this, &PassScenePanel::onInitData);
    _userVO = _store->userVO();
}

void PassScenePanel::onInitData(DataCenterProxyEvent&) {
    if (const auto& data = _store) _userVO = data->userVO();
}

// --- time ------------------------------------------------------------------------------------------------

void PassScenePanel::setTime(int32_t seconds) {
    _shownTime = seconds;
    // Rounding down gives whole minutes and leaves 0 to 59 seconds: 125 becomes 2 and 5.
    const int32_t m = int32_t(std::floor(seconds / 60.0)), s = seconds - 60 * m;
    if (time_txt) time_txt->setText("剩余：" + std::to_string(m) + "  分  " + std::to_string(s) + "  秒");
}

void PassScenePanel::setTimeWarning(int32_t seconds) {
    // Counted even when the skin has no warning clip.
    ++_warningsShown;
    if (!_timeNum_mc) return;
    _timeNum->setNum(seconds);
    _timeNum_mc->setVisible(true);
    // The last warning left the clip enlarged, faded out and moved, so scale, alpha and position
    // are all put back before the new tween.
    _timeNum_mc->setScale(1);
    _timeNum_mc->setAlpha(1);
    _timeNum_mc->setX(WARNING_X);
    _timeNum_mc->setY(WARNING_Y);
    const bool oneDigit = seconds < 10;
    // A single digit fades in 1 second and drifts to x 490. From 10 up it takes 1.5 seconds and
    // ends further left, at 430.
    rt::Tween::to(_timeNum_mc, oneDigit ? 1.0 : 1.5,
                  {{"alpha", 0}, {"scaleX", 6}, {"scaleY", 6}, {"x", oneDigit ? 490 : 430}});
}

// --- the level -------------------------------------------------------------------------------------------

void PassScenePanel::setPassVO(const std::shared_ptr<PassVO>& passVO, const std::string&) {
    // The player is read again first, because the money, coins and hearts below are drawn from it.
    if (const auto& data = _store) _userVO = data->userVO();
    _curPassVO = passVO;
    // A lose-heart flight or revival still waiting from the level before now finds another round
    // and does nothing.
    ++_round;
    // The tween has to die before the width is set, or it would stretch the bar back towards the
    // old score.
    if (_bar_mc) rt::Tween::killTweensOf(_bar_mc), _bar_mc->setWidth(0);
    _barTargetWidth = 0;
    if (_timeNum_mc) rt::Tween::killTweensOf(_timeNum_mc), _timeNum_mc->setVisible(false);
    // Only levels of type 0 use the bar with the monster heads. The test also proves that the
    // level and its config exist, which setUpHeads takes for granted.
    const bool common = passVO && passVO->config && passVO->config->type == 0;
    if (_progress_mc) _progress_mc->setVisible(common);
    updateMoney();
    updateCoin();
    createInitHpIcon();
    hideLoseHpTips();
    if (common) setUpHeads();
}

// Clears the three heads, starts loading the new portraits and places the heads at the bar's start
// and at the two score marks. Loading finishes later, in onHeadLoaded.
void PassScenePanel::setUpHeads() {
    const ConfigPassVO& row = *_curPassVO->config;
    const auto& kinds = _curPassVO->monsterConfigVoArray;
    for (size_t i = 0; i < _monsterLoaderArray.size(); ++i) {
        const auto& loader = _monsterLoaderArray[i];
        loader->unload();
        // Heads start dark, and setProgressLevel takes the tint off. A level with fewer monster
        // kinds, or a kind without a file, leaves that head empty.
        loader->setTint(0x000000, 0.6);
        if (i >= kinds.size() || !kinds[i] || !kinds[i]->file) continue;
        // The listener goes on before the load starts, so even a load that ends at once is
        // noticed.
        loader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, this, loader.get(),
                                                      [this, i](rt::Event&) { onHeadLoaded(i); });
        loader->load(*kinds[i]->file);
    }
    if (!_bar_mc) return;
    const double barX = _bar_mc->x();
    // A workbook without a total would divide by zero: the marks then stand at the bar's start.
    if (row.totalScore <= 0) rt::trace("关卡 " + std::to_string(row.itemID) + " 的总分为 0：分数标记放在进度条起点");
    auto markAt = [&](int32_t score) {
        // With a total of 400, a mark at 100 and a bar 200 wide, the mark stands 50 to the right
        // of the bar's start.
        return row.totalScore > 0 ? barX + double(score) / row.totalScore * _barInitWidth : barX;
    };
    if (_scoreIcon1_mc) _scoreIcon1_mc->setX(markAt(row.score1));
    if (_scoreIcon2_mc) _scoreIcon2_mc->setX(markAt(row.score2));
    // A missing mark clip does not shift its head: the position is worked out again from the
    // score.
    const double headX[3] = {barX, _scoreIcon1_mc ? _scoreIcon1_mc->x() : markAt(row.score1),
                             _scoreIcon2_mc ? _scoreIcon2_mc->x() : markAt(row.score2)};
    for (size_t i = 0; i < _monsterIconArray.size() && i < 3; ++i) _monsterIconArray[i]->setX(headX[i] + 10);
    // The first head is lit from the start, after all three were darkened above.
    setProgressLevel(1);
}

void PassScenePanel::onHeadLoaded(size_t i) {
    const auto& loader = _monsterLoaderArray[i];
    auto root = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loader->content());
    auto body = root ? root->getChildByNameAs<rt::MovieClip>("mc") : nullptr;
    // Only a file whose root holds a child called "mc" is fitted. Other content stays as it was
    // loaded.
    if (!body) return;
    body->gotoAndStop(1);
    const double h = body->height();
    // Multiplying by the present scale makes the result independent of it: the height ends at
    // HEAD_HEIGHT whether the clip came in at scale 1 or 2. A clip without height keeps its scale,
    // as it cannot be divided by.
    if (h > 0) body->setScale(body->scaleY() * HEAD_HEIGHT / h);
    // Centred on the holder, whatever the role file's origin.
    const rt::Rectangle r = body->getBounds(loader.get());
    // The bounds must be taken after scaling, in the loader's coordinates. Bounds starting at -10
    // with width 60 have their centre at 20, so the clip moves 20 to the left.
    body->setX(body->x() - (r.x + r.width / 2));
    body->setY(body->y() - (r.y + r.height / 2));
}

void PassScenePanel::setProgress(int32_t score, int32_t total) {
    if (!_bar_mc) return;
    // A total of 0 is not divided: the bar stays empty.
    if (total <= 0) {
        rt::trace("进度条的总分为 0：进度条不动");
        return;
    }
    // A score of 50 out of 200 on a bar 300 wide gives 75. The target is stored apart from the
    // real width, which reaches it only when the tween ends.
    _barTargetWidth = double(score) / total * _barInitWidth;
    rt::Tween::to(_bar_mc, PROGRESS_SECONDS, {{"width", _barTargetWidth}});
    // Uses the width the bar has at this moment, not the one it is growing to.
    coinEndX = int32_t((_progress_mc ? _progress_mc->x() : 0) + _bar_mc->width() + 20);
}

void PassScenePanel::setProgressLevel(int32_t level) {
    // Levels count from 1 and heads from 0, so level 2 lights head 1. Levels out of range are
    // ignored. Heads lit earlier stay lit until setUpHeads darkens them for a new level.
    const int32_t i = level - 1;
    if (i >= 0 && size_t(i) < _monsterLoaderArray.size()) _monsterLoaderArray[size_t(i)]->setTint(0x000000, 0);
}

bool PassScenePanel::headLit(size_t i) const {
    return i < _monsterLoaderArray.size() && _monsterLoaderArray[i]->colorTransform().isIdentity();
}

void PassScenePanel::setBossHP(int32_t, int32_t) {}
void PassScenePanel::initBossHP(int32_t) {}

// --- counters --------------------------------------------------------------------------------------------

void PassScenePanel::updateMoney() {
    // The digits are redrawn only while the HUD is on the stage. Off it they keep the old number
    // until the next call, such as the one in setPassVO.
    if (_userVO && _mc->stage()) _moneyNum->setNum(_userVO->money);
}

void PassScenePanel::updateCoin() {
    if (_userVO && _mc->stage()) _coinNum->setNum(_userVO->coin);
}

// --- flights ---------------------------------------------------------------------------------------------

void PassScenePanel::addTime(int32_t x, int32_t y) {
    // Only a picture flies here: no time is added. Without the symbol there is no flight and no
    // refresh.
    auto clock = SymbolSource::make("clockIcon_mc");
    if (!clock) return;
    clock->setX(x), clock->setY(y);
    _mc->addChild(clock);
    // Without an icon in the skin the clock comes back to where it started.
    const double endX = _clockIcon_mc ? _clockIcon_mc->x() : x, endY = _clockIcon_mc ? _clockIcon_mc->y() : y;
    rt::Tween::to(clock, CLOCK_SECONDS, {},
                  {.bezier = {{{"x", x}, {"y", y - 100}}, {{"x", endX}, {"y", endY}}},
                   .onComplete = [this, c = clock.get()] {
                       c->removeFromParent();
                       updateCoin();
                   },
                   .owner = this});
}

void PassScenePanel::addCoin(const std::shared_ptr<rt::DisplayObject>& coin, int32_t x, int32_t y) {
    if (!coin) return;
    coin->setX(x), coin->setY(y);
    _mc->addChild(coin);
    // The list holds the coins still in the air, so that removeAllCoinIcon can find and cancel
    // them.
    _coinIconArray.proxyArray.push_back(coin);
    const double endX = _coinIcon_mc ? _coinIcon_mc->x() : x, endY = _coinIcon_mc ? _coinIcon_mc->y() : y;
    rt::Tween::to(coin, COIN_SECONDS, {{"scaleX", 1}, {"scaleY", 1}},
                  {.bezier = {{{"x", x}, {"y", y - 100}}, {{"x", endX}, {"y", endY}}},
                   .onComplete = [this, c = coin.get()] {
                       // Taking the coin off the list decides whether it counts: one that is no
                       // longer listed adds nothing. The returned pointer also keeps the coin
                       // alive until it has left its parent.
                       auto keep = _coinIconArray.removeItem(c);
                       if (!keep) return;
                       if (_userVO) ++_userVO->coin;
                       updateCoin();
                       keep->removeFromParent();
                   },
                   .owner = this});
}

// Drops the coins in flight without crediting them, since their landing step never runs. Code that
// wants them counted must let them land first.
void PassScenePanel::removeAllCoinIcon() {
    while (!_coinIconArray.proxyArray.empty()) {
        auto coin = _coinIconArray.proxyArray.front();
        _coinIconArray.proxyArray.erase(_coinIconArray.proxyArray.begin());
        rt::Tween::killTweensOf(coin);
        coin->removeFromParent();
    }
}

void PassScenePanel::setSkillCardPostion(const std::shared_ptr<rt::DisplayObject>& card, double x, double y) {
    if (!card) return;
    card->setX(x), card->setY(y);
    _mc->addChild(card);
    // A card without the property gets id 0, so the property must be set before the card is handed
    // over.
    const int32_t id = card->propertyOr<int32_t>("skillID", 0);
    auto slot = slotOf(id);
    if (!slot) {
        // More magics qualified than the bar has slots: the card counts at once, without a flight.
        card->removeFromParent();
        addCard(id);
        return;
    }
    // Slots are made only when bindChildren has found the bar, so having a slot means the bar is
    // there.
    const auto& bar = _chooseSkillBar_mc;
    // Adding the bar's place to the slot's turns the slot's centre into HUD coordinates, which
    // holds as long as the bar itself is not scaled.
    const double endX = bar->x() + slot->mc->x() + slot->mc->width() / 2;
    const double endY = bar->y() + slot->mc->y() + slot->mc->height() / 2;
    // Three tweens share the card: it shrinks for 0.2 seconds, grows for 0.8 after that, and moves
    // all the while. The first two follow one another and the third touches only x and y, so none
    // disturbs another.
    rt::Tween::to(card, 0.2, {{"scaleX", 0.2}, {"scaleY", 0.2}});
    rt::Tween::to(card, 0.8, {{"scaleX", 0.8}, {"scaleY", 0.8}}, {.delay = 0.2});
    rt::Tween::to(card, CARD_SECONDS, {{"x", endX}, {"y", endY}},
                  {.ease = rt::Ease::backIn, .onComplete = [this, id, c = card.get()] {
                       c->removeFromParent();
                       addCard(id);
                   },
                   .owner = this});
}

void PassScenePanel::addCard(int32_t displayID) {
    // Credits one card. The whole skill list is searched, not just the bar, so a magic without a
    // slot is credited too. The number goes up first, because both the slot and the store are then
    // given the changed record.
    if (!_userVO) return;
    auto skill = _userVO->skillList.searchItemOf("displayID", displayID);
    if (!skill) return;
    ++skill->num;
    doSkill(skill);
    if (const auto& data = _store) data->setSkillNum(skill);
}

// --- hearts ----------------------------------------------------------------------------------------------

double PassScenePanel::heartX(size_t index) const {
    // Hearts are placed by their centre: the first on the middle of the skin's heart icon, each
    // next one HEART_STEP further. Without the icon the row starts at 0.
    const double base = _hpIcon_mc ? _hpIcon_mc->x() + _hpIcon_mc->width() / 2 : 0;
    return base + HEART_STEP * double(index);
}

rt::DisplayObjectPtr PassScenePanel::makeHeart() {
    auto heart = SymbolSource::make("hpIcon_mc");
    if (!heart) heart = std::make_shared<rt::MovieClip>();
    // Index 0 puts the heart behind the HUD's other parts.
    _mc->addChildAt(heart, 0);
    _hpIconArray.proxyArray.push_back(heart);
    return heart;
}

void PassScenePanel::removeHearts() {
    // Tweens go before the hearts do, so that no flight from addHP keeps moving a heart that has
    // been taken off.
    for (const auto& heart : _hpIconArray) {
        rt::Tween::killTweensOf(heart);
        heart->removeFromParent();
    }
    _hpIconArray.proxyArray.clear();
}

void PassScenePanel::createInitHpIcon() {
    removeHearts();
    // The row is rebuilt from the player's present lives, and stays empty without a player.
    const int32_t lives = _userVO ? _userVO->currentHP : 0;
    for (int32_t i = 0; i < lives; ++i) {
        auto heart = makeHeart();
        heart->setX(heartX(size_t(i)));
        heart->setY(HEART_Y);
    }
}

// Adds only the picture and leaves currentHP to the caller.
void PassScenePanel::addHP(int32_t x, int32_t y) {
    auto heart = makeHeart();
    heart->setX(x), heart->setY(y);
    // The heart is already in the list, so its own place is the last index: after three hearts the
    // new one goes to index 3.
    const double endX = heartX(_hpIconArray.length() - 1);
    rt::Tween::to(heart, HEART_SECONDS, {}, {.bezier = {{{"x", x}, {"y", y - 200}}, {{"x", endX}, {"y", HEART_Y}}}});
}

void PassScenePanel::loseHP() {
    // Shows the loss but does not lower currentHP, which it only reads. With no lives left nothing
    // happens, not even the tips.
    if (!_userVO || _userVO->currentHP <= 0) return;
    if (!_hpIconArray.proxyArray.empty()) {
        auto heart = _hpIconArray.proxyArray.back();
        // Off the list before it shrinks, so a second loss takes the next heart and addHP can fill
        // the freed place at once.
        _hpIconArray.proxyArray.pop_back();
        rt::Tween::killTweensOf(heart);
        // With more than one life the heart swells to double size and shrinks away. The last one
        // is removed at once.
        if (_userVO->currentHP > 1) {
            heart->setScale(2);
            rt::Tween::to(heart, HEART_SHRINK_SECONDS, {{"scaleX", 0}, {"scaleY", 0}},
                          {.onComplete = [this, h = heart.get()] {
                               h->removeFromParent();
                               updateCoin();
                           },
                           .owner = this});
        } else {
            heart->removeFromParent();
            updateCoin();
        }
    }
    popLoseHpTips();
}

// --- the lose-heart sequence -----------------------------------------------------------------------------

void PassScenePanel::hideLoseHpTips() {
    for (const auto& tip : _loseHpTipArray) {
        rt::Tween::killTweensOf(tip);
        tip->setVisible(false);
    }
}

void PassScenePanel::popLoseHpTips() {
    // First of three steps: the tips pop up one by one, flyLoseHpTips sends them to the place of
    // death, and endLoseHp asks for the revival. A new loss raises the round and starts again from
    // the beginning, so only the newest sequence can reach its end.
    const uint64_t round = ++_round;
    for (size_t i = 0; i < _loseHpTipArray.size(); ++i) {
        const auto& tip = _loseHpTipArray[i];
        rt::Tween::killTweensOf(tip);
        tip->setX(_loseHpTipStart[i].first), tip->setY(_loseHpTipStart[i].second);
        tip->setScale(0);
        tip->setVisible(true);
        // Only the last tip carries the next step. Tip i waits i pop lengths, so by the time the
        // last one is done all the others are standing.
        const bool last = i + 1 == _loseHpTipArray.size();
        rt::Tween::to(tip, TIP_POP_SECONDS, {{"scaleX", 1}, {"scaleY", 1}},
                      {.ease = rt::Ease::backOut,
                       .delay = TIP_POP_SECONDS * double(i),
                       .onComplete = last ? std::function<void()>([this, round] { flyLoseHpTips(round); }) : nullptr,
                       .owner = this});
    }
}

void PassScenePanel::flyLoseHpTips(uint64_t round) {
    // The round differs if another heart was lost, a level was set up or the player left in the
    // meantime.
    if (round != _round) return;
    const auto& view = ViewManager::userView;
    auto* parent = view ? view->parent() : nullptr;
    if (!parent || !_userVO) return;
    // The player's endX and endY belong to the parent of the player's view. They pass through
    // global coordinates to become a point in the HUD, where the tips live.
    const rt::Point death = parent->localToGlobal({double(_userVO->endX), double(_userVO->endY)});
    const rt::Point target = _mc->globalToLocal(death);
    for (const auto& tip : _loseHpTipArray) {
        // The random share gives each tip its own flight time, so they do not all arrive as one
        // block.
        rt::Tween::to(tip, TIP_FLY_SECONDS + TIP_FLY_SECONDS * rt::random(), {{"x", target.x}, {"y", target.y}},
                      {.ease = rt::Ease::backInOut});
    }
    // The view may have left its parent during the flight's set-up: then there is nobody to bring back.
    DelayedCallBackUtil::add([this, round] { endLoseHp(round); }, RELIVE_DELAY_MS, this);
}

void PassScenePanel::endLoseHp(uint64_t round) {
    // Checked again, since the round may have changed during the delay.
    if (round != _round) return;
    const auto& view = ViewManager::userView;
    if (!view || !view->parent()) return;
    hideLoseHpTips();
    // The HUD only announces the revival. Bringing the player back is up to whoever listens for
    // this event.
    PassScenePanelEvent relive(PassScenePanelEvent::USER_RELIVE);
    dispatchEvent(relive);
}

// --- the magic bar ---------------------------------------------------------------------------------------

std::vector<std::shared_ptr<SkillVO>> PassScenePanel::barSkills(const std::string& allSkillID) const {
    std::vector<std::string> ids;
    // Cuts the text at each slash. The piece after the last slash is added before the loop ends,
    // so a text without a slash gives one id.
    for (size_t start = 0;;) {
        const size_t slash = allSkillID.find('/', start);
        ids.push_back(allSkillID.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // A "-1" is dropped only when it comes first.
    if (!ids.empty() && ids.front() == "-1") ids.erase(ids.begin());
    // Moves both ids to the front, adding them if they are not listed. 201 goes in first, so 101
    // ends up before it: "305/201" becomes 101, 201, 305.
    for (const char* first : {"201", "101"}) {
        auto it = std::find(ids.begin(), ids.end(), first);
        if (it != ids.end()) ids.erase(it);
        ids.insert(ids.begin(), first);
    }
    std::vector<std::shared_ptr<SkillVO>> skills;
    if (!_userVO) return skills;
    for (const std::string& id : ids) {
        // Being listed is not enough: a magic the player lacks, or has at level 0, takes no slot.
        // This holds for the two ids put in above as well.
        auto skill = _userVO->skillList.searchItemOf("displayID", id);
        // A magic listed twice takes one slot.
        if (!skill || skill->level <= 0 || std::find(skills.begin(), skills.end(), skill) != skills.end()) continue;
        skills.push_back(skill);
    }
    return skills;
}

void PassScenePanel::setSkills(const std::string& allSkillID) {
    if (const auto& data = _store) _userVO = data->userVO();
    const auto skills = barSkills(allSkillID);
    // Every slot is emptied and loses its listener first, so a bar with fewer magics than before
    // keeps no old ones that could still be tapped.
    for (const auto& slot : _allSkillIconArray) {
        slot->mc->setVisible(false);
        slot->setData(nullptr);
        slot->skillVO.reset();
        slot->removeEventListener(rt::MouseEvent::CLICK, this, slot.get());
    }
    size_t used = 0;
    // Magics beyond the number of slots are left out. Their cards are then credited without a
    // flight in setSkillCardPostion.
    for (; used < skills.size() && used < _allSkillIconArray.length(); ++used) {
        const auto& slot = _allSkillIconArray.proxyArray[used];
        slot->setData(skills[used]);
        slot->addEventListener(rt::MouseEvent::CLICK, this, slot.get(),
                               [this, s = slot.get()](rt::Event&) { onSlotTap(s); });
    }
    if (_chooseSkillBar_mc) {
        // Centres the used slots on the stage. Three slots take three widths and two gaps, and
        // half of what remains is the left margin.
        const double n = double(used);
        _chooseSkillBar_mc->setX((rt::stage().stageWidth() - SLOT_WIDTH * n - SLOT_GAP * (n - 1)) / 2);
    }
}

std::shared_ptr<BarSkillIcon> PassScenePanel::slotOf(int32_t displayID) const {
    for (const auto& slot : _allSkillIconArray)
        if (slot->skillVO && slot->skillVO->displayID == displayID) return slot;
    return nullptr;
}

void PassScenePanel::doSkill(const std::shared_ptr<SkillVO>& skill) {
    if (!skill) return;
    // The argument only tells which slot to refresh. The slot is given its own record again, which
    // makes it show the changed number.
    if (auto slot = slotOf(skill->displayID)) slot->setData(slot->skillVO);
}

void PassScenePanel::onSlotTap(BarSkillIcon* tapped) {
    std::shared_ptr<BarSkillIcon> slot;
    // The raw pointer from the listener is matched against the list to get an owning one. A slot
    // no longer listed is ignored.
    for (const auto& s : _allSkillIconArray)
        if (s.get() == tapped) slot = s;
    if (!slot || !slot->skillVO) return;
    _curSkillIcon = slot;
    _curSkillVO = slot->skillVO;
    // With cards left the tap is passed on to castSkill, if one is set, and the number is not
    // lowered here. Without cards the tap offers to buy some.
    if (_curSkillVO->num > 0 && _curSkillVO->level > 0) {
        if (castSkill) castSkill(_curSkillVO->displayID);
        return;
    }
    askPurchase(_curSkillVO);
}

void PassScenePanel::askPurchase(const std::shared_ptr<SkillVO>& skill) {
    const std::string price = skill->config && skill->config->price ? *skill->config->price : "";
    // The price reads "shells/cards": "50/3" means 3 cards for 50 shells, and without a slash the
    // number of cards is 0. An unreadable price returns before the clock is stopped, so the game
    // is not left halted without a dialog.
    const size_t slash = price.find('/');
    int32_t shells = 0, cards = 0;
    try {
        shells = std::stoi(price.substr(0, slash));
        cards = slash == std::string::npos ? 0 : std::stoi(price.substr(slash + 1));
    } catch (const std::exception&) {
        rt::trace("魔法 " + std::to_string(skill->displayID) + " 的价格无法读取：" + price);
        return;
    }
    // Has to be read before the stop, as closeDialog uses it to decide whether to start the clock
    // again.
    const bool wasRunning = FrameManager::running();
    FrameManager::stop();
    const std::string name = skill->config && skill->config->skillName ? *skill->config->skillName : "";
    // Without a player, or with too few shells, the dialog only informs and has a single button.
    if (_userVO && _userVO->coin >= shells) {
        Alert::showAlert("花费 " + std::to_string(shells) + "贝壳 购买 " + std::to_string(cards) + " 张【" + name +
                             "】魔法卡么？",
                         &rt::stage(), true, -1, "确定",
                         guarded(this, [this, skill, shells, cards, wasRunning] { onBuy(skill, shells, cards, wasRunning); }),
                         "取消", guarded(this, [wasRunning] { closeDialog(wasRunning); }));
    } else {
        Alert::showAlert(std::to_string(shells) + "贝壳可购买 " + std::to_string(cards) + " 张魔法卡，您的贝壳不足，无法购买！",
                         &rt::stage(), true, -1, "悲剧", guarded(this, [wasRunning] { closeDialog(wasRunning); }));
    }
}

void PassScenePanel::closeDialog(bool clockWasRunning) {
    Alert::removeAlert();
    // A dialog opened under a scripted talk leaves the clock stopped for the talk.
    if (clockWasRunning) FrameManager::start();
}

// By value: closing the dialog frees the answer that holds the arguments.
void PassScenePanel::onBuy(std::shared_ptr<SkillVO> skill, int32_t shells, int32_t cards, bool clockWasRunning) {
    // The dialog is closed whatever comes of the purchase. The shells are then compared again, as
    // the check in askPurchase was made when the dialog opened.
    closeDialog(clockWasRunning);
    const auto& data = _store;
    if (!_userVO || !data || _userVO->coin < shells) return;
    // The store makes the purchase, and if it refuses, the HUD and its numbers stay as they were.
    if (!data->buySkillCards(skill, shells, cards)) return;
    doSkill(skill);
    updateCoin();
    TextTipManager::showTip("恭喜您获得 " + std::to_string(cards) + " 张魔法卡！");
}

// --- pause and settings ----------------------------------------------------------------------------------

void PassScenePanel::onPause() {
    // Remembers whether the clock ran, so that continuing does not start one that something else
    // had stopped before the pause.
    const bool wasRunning = FrameManager::running();
    FrameManager::stop();
    if (auto& scene = ViewManager::passSceneView) scene->stopMovie();
    Alert::showAlert("游戏已暂停", &rt::stage(), true, -1, "退出关卡", guarded(this, [this] { onPauseLeave(); }),
                     "继续游戏", guarded(this, [this, wasRunning] { onPauseContinue(wasRunning); }));
    AdManager::instance()->showInterstitial();
}

void PassScenePanel::onPauseContinue(bool clockWasRunning) {
    Alert::removeAlert();
    // If the clock was already stopped, the scene's animation stays stopped with it.
    if (!clockWasRunning) return;
    FrameManager::start();
    if (auto& scene = ViewManager::passSceneView) scene->startMovie();
}

void PassScenePanel::onPauseLeave() {
    Alert::removeAlert();
    // Cancels a flight or revival still waiting, which would otherwise fire after the level has
    // been left.
    ++_round;
    if (auto& scene = ViewManager::passSceneView) {
        // The game is ended while the scene is still in place, and the map is built only after the
        // scene has gone.
        scene->endGame();
        scene->removeSelf();
    }
    if (auto& home = ViewManager::mainSceneView) home->createMainScene();
    MainUI::setEnterPassMode();
    hideLoseHpTips();
}

void PassScenePanel::openSettings() {
    const auto& set = ViewManager::setPanel;
    // Returns before stopping anything, as a stopped clock without a settings panel would leave
    // the player stuck.
    if (!set) return;
    set->setVisible(true);
    FrameManager::stop();
    if (auto& scene = ViewManager::passSceneView) scene->stopMovie();
    PopManager::show(set->mc(), MainUI::skin_mc.get());
}
