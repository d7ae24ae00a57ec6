// The beaten boss: its bites and shells, the catch with its two offers and the net, and the talk after
// the catch (the next boss with the captive guide, or the guide's thanks on the last boss level). The
// catch and its talk run with the game clock stopped, on tweens made meanwhile and on taps.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserPetVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/manager/TextTipManager.h"
#include "tool/util/DelayedCallBackUtil.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/panel/catchBoss/CatchBossPanel.h"
#include "view/ui/panel/catchBoss/CatchBossPanelEvent.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {
const std::string SHELL = "coinIcon1_mc", FOOD = "fishFood_mc", NET = "catchBossNet_mc";
const std::string NPC = "npc_mc", RING = "buffEffect105_mc";
// Keys of the two values that dropBossCoins stores on each shell and moveBossCoins reads back:
// when it was made and how far it sinks per call.
const std::string MAKE_TIME = "makeTime", SPEED = "speed";
// The dash takes 1 second, but the bite block and the dash end after 500 ms, when the delayed
// callback sets the boss wandering again.
constexpr double DASH_EDGE = 200, DASH_SECONDS = 1, DASH_END_MS = 500;
constexpr double SHELL_SCALE = 0.6, SHELL_SPEED = 2, SHELL_SPEED_SPREAD = 3, SHELL_THROW = 300;
constexpr double SHELL_EDGE = 20, SHELL_BOTTOM = 100;
constexpr double SHELL_PICK_AFTER_MS = 300, SHELL_TO_PLAYER_SECONDS = 0.3;
constexpr double CATCH_MOVE_SECONDS = 0.5;
constexpr size_t FREE_CATCH_PETS = 2;          // up to this many pets a free net always holds
constexpr double FOOD_SCALE = 3, NET_SCALE = 4, NET_SECONDS = 1, FOOD_BEHIND = 3;
constexpr double CAUGHT_SECONDS = 1, ESCAPE_SECONDS = 0.5, ESCAPE_OUTSIDE = 200;
const std::string CAUGHT_TIP = "恭喜，捕获成功！", ESCAPED_TIP = "悲剧，捕获失败！";
constexpr uint32_t CAUGHT_COLOR = 0xFFFF00, ESCAPED_COLOR = 0xFF6600;
// Added to the level's itemID to find the next boss: after itemID 6 the boss of 9 is built.
constexpr int32_t NEXT_BOSS_STEP = 3;
constexpr double NPC_X = 700, NPC_FROM_X = 1100, NPC_IN_SECONDS = 1, NPC_OUT_X = 1300, NPC_OUT_SECONDS = 1;
constexpr double NPC_SCALE = 0.5;
constexpr double TALK_ABOVE = 200;
constexpr int FACE_LEFT = 1, FACE_RIGHT = -1;

// Equal positions count as facing right, since only a target strictly to the left gives FACE_LEFT.
int faceFor(double from, double to) { return to < from ? FACE_LEFT : FACE_RIGHT; }
}  // namespace

// --- bites on the beaten boss ------------------------------------------------------------------------

void PassSceneView::beatenBossBite() {
    // Both views must be set before the call, as they are used here unchecked. Once startCatch has
    // changed the state from FAIL, this line also ends all further bites.
    if (bossView->state != BossView::FAIL || !bossView->canTouch() || !userView->canTouch()) return;
    if (!userView->hit->hitTestObject(*bossView->body, itemLayer.get()) || !userView->canEat() || !bossView->canEated()) return;
    MonsterVO& boss = *bossView->vo;
    // Tested before the HP is lowered, so the bite that takes the last point still drops shells. A
    // boss with 3 HP gives shells on three bites, and the fourth one leads to the catch.
    if (boss.curHP <= 0) {
        lastBossBite();
        return;
    }
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    userView->eat();
    SoundManager::playHitBoss(boss.displayID);
    boss.curHP -= 1;
    bossView->setHP(1);
    ++_outcome.shellBites;
    bossView->addBuffOfType(BuffVO::NOT_BE_EATED);
    // The target keeps 200 away from every edge: in a level 1000 wide, tx lies between 200 and
    // 800.
    const double tx = DASH_EDGE + (W - 2 * DASH_EDGE) * rt::random();
    const double ty = DASH_EDGE + (H - 2 * DASH_EDGE) * rt::random();
    bossView->moveTo(int(tx), int(ty), DASH_SECONDS);
    // A weak pointer, so the waiting callback does not keep a boss alive that the scene has
    // already dropped.
    std::weak_ptr<BossView> weakBoss = bossView;
    DelayedCallBackUtil::add(
        [this, weakBoss] {
            auto b = weakBoss.lock();
            // By now the level may have ended or another boss may have taken the place of this
            // one; the callback must then leave everything alone.
            if (!b || b != bossView || !_levelRunning || !b->vo) return;
            b->vo->moveType = MonsterVO::WANDER;
            b->wander();
            b->removeBuffOfType(BuffVO::NOT_BE_EATED);
        },
        DASH_END_MS, this);
    dropBossCoins();
}

// Throws the configured number of shells from the boss's place in random directions, and lists
// them in _eatBossCoinArray, from which moveBossCoins sinks and collects them.
void PassSceneView::dropBossCoins() {
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    const double bx = bossView->x(), by = bossView->y();
    for (int32_t i = 0; i < passVO->config->bossDropCoinNum; ++i) {
        auto shell = SymbolSource::make(SHELL);
        // Without the symbol no shell can be made, so the whole throw is given up, not just this
        // one.
        if (!shell) return;
        shell->setX(bx), shell->setY(by);
        shell->setScaleX(SHELL_SCALE), shell->setScaleY(SHELL_SCALE);
        shell->setProperty(MAKE_TIME, FrameManager::curTime());
        // Between 2 and 5 per call of moveBossCoins, so shells thrown together drift apart as they
        // sink.
        shell->setProperty(SPEED, SHELL_SPEED + SHELL_SPEED_SPREAD * rt::random());
        itemLayer->addChild(shell);
        _eatBossCoinArray.proxyArray.push_back(shell);
        const double seconds = rt::random();
        const double reach = SHELL_THROW * rt::random();
        const double a = 2 * std::numbers::pi * rt::random();
        // Held 20 inside both side edges: from bx 100, a throw of 300 straight left would give
        // -200 and is set to 20.
        const double x = std::clamp(bx + reach * std::cos(a), SHELL_EDGE, W - SHELL_EDGE);
        // Only the lower side is limited. A shell may land above the top edge, from where it sinks
        // back into view.
        const double y = std::min(by + reach * std::sin(a), H - SHELL_BOTTOM);
        rt::Tween::to(shell, seconds, {{"x", x}, {"y", y}});
    }
}

void PassSceneView::moveBossCoins() {
    const double H = PassVO::passHeight;
    // Works on a copy of the list, because shells are removed from the real one inside the loop.
    const std::vector<std::shared_ptr<rt::DisplayObject>> shells = _eatBossCoinArray.proxyArray;
    for (const auto& shell : shells) {
        // Sinking goes on whether or not the player can touch; only the pick-up further down
        // depends on that.
        if (shell->y() < H) {
            shell->setY(shell->y() + shell->propertyOr<double>(SPEED, SHELL_SPEED));
        } else {
            _eatBossCoinArray.removeItem(shell);
            shell->removeFromParent();
            continue;
        }
        if (!userView || !userView->canTouch() || !shell->hitTestObject(*userView->body, itemLayer.get())) continue;
        // Shells start at the boss, right where the player has just bitten, and would be swallowed
        // at once without this wait. A shell exactly 300 ms old still has to wait.
        if (FrameManager::curTime() - shell->propertyOr<double>(MAKE_TIME, 0) <= SHELL_PICK_AFTER_MS) continue;
        userView->eatItem();
        SoundManager::playGetCoin();
        // Counted at the touch, not when the shell reaches the counter after its flight.
        ++_outcome.shells;
        // Off the list before the flight, so later calls neither sink the shell nor collect it a
        // second time. It stays on the layer for the tween to move.
        _eatBossCoinArray.removeItem(shell);
        // The throw may still be running, and would pull against the flight to the player.
        rt::Tween::killTweensOf(shell);
        std::weak_ptr<UserView> weakPlayer = userView;
        rt::DisplayObject* raw = shell.get();
        rt::Tween::to(shell, SHELL_TO_PLAYER_SECONDS, {{"x", userView->x()}, {"y", userView->y()}},
                      {.onComplete = [weakPlayer, raw] {
                           auto p = weakPlayer.lock();
                           auto& hud = ViewManager::passScenePanel;
                           // With the player or the panel gone, or the shell already taken off the
                           // layer, there is nothing to hand over, so the shell is just removed.
                           if (!p || !hud || !raw->parent()) {
                               raw->removeFromParent();
                               return;
                           }
                           hud->addCoin(raw->sharedAs<rt::DisplayObject>(), int32_t(p->x()), int32_t(p->y()));
                       }});
    }
}

// The bite after the last HP: everything running ends now, shells not yet at the counter are lost.
void PassSceneView::lastBossBite() {
    // Must come before the clearing below: a shell flight that finishes here can still hand its
    // icon to the panel, and removeAllCoinIcon then takes that away too.
    rt::Tween::completeAll();
    SoundManager::playHitBoss(bossView->vo->displayID);
    if (auto& hud = ViewManager::passScenePanel) hud->removeAllCoinIcon();
    clearItems(_eatBossCoinArray);
    const int32_t id = bossView->vo->displayID;
    const auto& pets = userView->vo->petList.proxyArray;
    // A pet's petID is compared with the boss's displayID. A player who already owns this one wins
    // the level directly, with no catch offered.
    if (std::any_of(pets.begin(), pets.end(), [id](const auto& p) { return p && p->petID == id; })) {
        _outcome.caught = Outcome::ALREADY_PET;
        passWin();
        return;
    }
    startCatch();
}

void PassSceneView::startCatch() {
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    // Set before anything else because both offer handlers return unless the state is CATCH,
    // including the direct call made below when there is no panel.
    bossView->state = BossView::CATCH;
    bossView->vo->curHP -= 1;
    bossView->setHP(1);
    bossView->addBuffOfType(BuffVO::NOT_BE_EATED);
    bossView->stopMove();
    FrameManager::stop();
    miniButtonLocked = true;
    // Plain tweens: a moveTo would end with "moveToEnd" on the boss.
    bossView->setDerection(faceFor(bossView->x(), 3 * W / 4));
    // The two take up places at mid height, a quarter in from either side: in a level of 1000 by
    // 600 the boss goes to 750, 300 and the player to 250, 300.
    rt::Tween::to(bossView, CATCH_MOVE_SECONDS, {{"x", 3 * W / 4}, {"y", H / 2}});
    userView->stopMove();
    userView->setDerection(faceFor(userView->x(), W / 4));
    std::weak_ptr<UserView> weakPlayer = userView;
    std::weak_ptr<BossView> weakBoss = bossView;
    rt::Tween::to(userView, CATCH_MOVE_SECONDS, {{"x", W / 4}, {"y", H / 2}},
                  {.onComplete = [weakPlayer, weakBoss] {
                       // On the way each faces its own direction of travel; on arrival they turn
                       // towards each other.
                       if (auto p = weakPlayer.lock()) p->setDerection(FACE_RIGHT);
                       if (auto b = weakBoss.lock()) b->setDerection(FACE_LEFT);
                   }});
    auto& panel = ViewManager::catchBossPanel;
    if (!panel || !panel->mc()) {
        rt::trace("捕获BOSS：没有捕获面板，免费捕获");
        rt::Event e(CatchBossPanelEvent::FREE_CATCH_BOSS);
        // Called by hand with an event of its own, so the catch goes on as if the free offer had
        // been tapped instead of waiting for a choice that cannot come.
        coinCatchBoss(e);
        return;
    }
    panel->setVisible(true);
    PopManager::show(panel->mc(), panel->mc()->parent());
    panel->setData(userView->vo, bossView->vo);
    panel->addEventListener(CatchBossPanelEvent::FREE_CATCH_BOSS, this, &PassSceneView::coinCatchBoss);
    panel->addEventListener(CatchBossPanelEvent::MONEY_CATCH_BOSS, this, &PassSceneView::moneyCatchBoss);
}

// Drops the tap that ends the talk as well as the two offers, so one call clears the listeners of
// every stage of the catch.
void PassSceneView::removeCatchListeners() {
    auto& panel = ViewManager::catchBossPanel;
    if (!panel) return;
    panel->removeEventListener(CatchBossPanelEvent::FREE_CATCH_BOSS, this, &PassSceneView::coinCatchBoss);
    panel->removeEventListener(CatchBossPanelEvent::MONEY_CATCH_BOSS, this, &PassSceneView::moneyCatchBoss);
    removeEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::afterCatchTap);
    _waitingAfterCatchTap = false;
}

void PassSceneView::closeCatchPanel() {
    auto& panel = ViewManager::catchBossPanel;
    // A panel with no mask in PopManager is not open, so closing does nothing, as in the free
    // catch without a panel.
    if (!panel || !panel->mc() || !PopManager::maskOf(panel->mc().get())) return;
    panel->setVisible(false);
    PopManager::remove(panel->mc().get());
}

void PassSceneView::moneyCatchBoss(rt::Event&) {
    if (!bossView || !userView || bossView->state != BossView::CATCH) return;
    // The state stays CATCH after a choice, so taking both listeners off is what keeps a second
    // tap from throwing another net.
    removeCatchListeners();
    // Paid as the net lands, with its outcome in one write: no file ever holds the price without the net.
    _netPrice = int32_t(bossView->vo->moneyCatchNum);
    closeCatchPanel();
    _outcome.catchKind = Outcome::CATCH_MONEY;
    throwNet(true);
}

void PassSceneView::coinCatchBoss(rt::Event&) {
    if (!bossView || !userView || bossView->state != BossView::CATCH) return;
    removeCatchListeners();
    // A price of 0 tells netBoss that there is nothing to pay, so a missed free net stores
    // nothing.
    _netPrice = 0;
    closeCatchPanel();
    _outcome.catchKind = Outcome::CATCH_FREE;
    throwNet(false);
}

void PassSceneView::throwNet(bool withFood) {
    const MonsterVO& boss = *bossView->vo;
    // Each draw is made when the net lands, as the odds are decided then.
    const size_t pets = userView->vo->petList.length();
    // The rates and the pet count are copied at the throw, the random draw is made at landing.
    // With 2 pets a free net always holds; with 3 and a rate of 0.4 it holds when the draw is
    // below 0.4.
    auto decide = [this, withFood, pets, rateMoney = boss.moneyCatchRate, rateFree = boss.coinCatchRate] {
        if (!_levelRunning || !bossView) return;
        if (withFood) netBoss(rt::random() < rateMoney);
        else netBoss(pets <= FREE_CATCH_PETS || rt::random() < rateFree);
    };
    auto net = SymbolSource::makeClip(NET);
    if (withFood) {
        if (auto food = SymbolSource::make(FOOD)) {
            food->setScaleX(FOOD_SCALE), food->setScaleY(FOOD_SCALE);
            bossView->addChild(food);
            const double distance = std::hypot(userView->x() - bossView->x(), userView->y() - bossView->y());
            // The food flies from three times the distance between the two, measured in the boss's
            // own coordinates, to its place on the boss: 100 apart means a start at x -300.
            rt::Tween::from(food, NET_SECONDS, {{"x", -FOOD_BEHIND * distance}}, {.ease = rt::Ease::linear});
        }
    }
    if (!net) {
        rt::trace("捕获BOSS：没有捕获网");
        // Fades the boss to the alpha it already has, which changes nothing visible and serves as
        // a one second timer, so the outcome is decided as late as with a net.
        rt::Tween::to(bossView, NET_SECONDS, {{"alpha", bossView->alpha()}}, {.onComplete = decide, .owner = this});
        return;
    }
    // As a child of the boss the net follows it to its place and later shrinks or leaves together
    // with it.
    bossView->addChild(net);
    net->play();
    rt::Tween::from(net, NET_SECONDS, {{"scaleX", NET_SCALE}, {"scaleY", NET_SCALE}},
                    {.ease = rt::Ease::linear, .onComplete = decide, .owner = this});
}

void PassSceneView::netBoss(bool success) {
    _netResult = success ? 1 : 0;
    // The pet with the price, or the price alone; a missed free net changes nothing.
    if (const auto& data = ModelManager::dataCenterProxy(); data && (success || _netPrice > 0))
        data->storeNetResult(bossView->vo, success, _netPrice);
    // Cleared only after the store call has used it, so the same price cannot be taken again.
    _netPrice = 0;
    if (auto& hud = ViewManager::passScenePanel) hud->updateMoney();
    _outcome.caught = success ? Outcome::CAUGHT : Outcome::ESCAPED;
    // Puts the boss above everything else in its layer, so it is not hidden on its way to the
    // player or out of the level. The boss is itself one of the children, hence the minus one.
    if (auto parent = bossView->parent()) parent->setChildIndex(bossView.get(), parent->numChildren() - 1);
    auto end = [this] {
        if (_levelRunning) netBossEnd();
    };
    if (success) {
        TextTipManager::showTip(CAUGHT_TIP, CAUGHT_COLOR);
        // A caught boss shrinks to nothing at the player's place, read once as the tween starts.
        rt::Tween::to(bossView, CAUGHT_SECONDS, {{"x", userView->x()}, {"y", userView->y()}, {"scaleX", 0}, {"scaleY", 0}},
                      {.onComplete = end, .owner = this});
    } else {
        TextTipManager::showTip(ESCAPED_TIP, ESCAPED_COLOR);
        rt::Tween::to(bossView, ESCAPE_SECONDS, {{"x", PassVO::passWidth + ESCAPE_OUTSIDE}}, {.onComplete = end, .owner = this});
    }
}

// Brings in whoever speaks after the catch, held or escaped alike, then waits for a tap that
// afterCatchTap answers.
void PassSceneView::netBossEnd() {
    const double playerY = userView ? userView->y() : PassVO::passHeight / 2;
    auto& bubble = ViewManager::movieTalkTipView;
    if (!_npc_mc) _npc_mc = SymbolSource::makeClip(NPC);
    if (passVO->itemID < LAST_BOSS_LEVEL) {
        auto next = ModelManager::configProxy()->buildBossVO(passVO->itemID + NEXT_BOSS_STEP);
        // The words come from the boss just beaten, not from the next one that appears to say
        // them; without any, the text is empty.
        const std::string nextTalk = bossView && bossView->vo ? bossView->vo->nextTalk.value_or("") : "";
        if (next) {
            _npcBoss = roleOf<BossView>(next);
            if (_npc_mc) {
                // The guide sits at the boss's origin as its child, so the tweens that move the
                // boss carry both.
                _npc_mc->setX(0), _npc_mc->setY(0);
                _npc_mc->setScaleX(NPC_SCALE), _npc_mc->setScaleY(NPC_SCALE);
                // Looked up by name first, because a clip kept from before may already wear its
                // ring and must not get a second one.
                if (!_npc_mc->getChildByName(RING))
                    if (auto ring = SymbolSource::make(RING)) ring->setName(RING), _npc_mc->addChild(ring);
                _npcBoss->addChild(_npc_mc);
            }
            // The final place is set first, as Tween::from starts at x 1100 and runs to the value
            // found here, 700.
            _npcBoss->setX(NPC_X), _npcBoss->setY(playerY);
            itemLayer->addChild(_npcBoss);
            rt::Tween::from(_npcBoss, NPC_IN_SECONDS, {{"x", NPC_FROM_X}}, {.ease = rt::Ease::linear});
            // Its frames are still loading: it is as tall as the bosses' start talk allows for.
            const rt::Point at = bubbleSpot(NPC_X, playerY - std::max(_npcBoss->height() / 2, TALK_ABOVE));
            if (bubble) bubble->showTextTip(this, nextTalk, int(at.x), int(at.y), MovieTalkTipView::CLICK);
        } else {
            rt::trace("捕获之后：没有下一个BOSS " + std::to_string(passVO->itemID + NEXT_BOSS_STEP));
        }
    } else if (_npc_mc) {
        // Undoes the half size and the ring that the clip may have from being shown as a captive.
        _npc_mc->setScaleX(1), _npc_mc->setScaleY(1);
        if (auto ring = _npc_mc->getChildByName(RING)) ring->removeFromParent();
        _npc_mc->setX(NPC_X), _npc_mc->setY(playerY);
        itemLayer->addChild(_npc_mc);
        rt::Tween::from(_npc_mc, NPC_IN_SECONDS, {{"x", NPC_FROM_X}}, {.ease = rt::Ease::linear});
        const rt::Point at = bubbleSpot(NPC_X, playerY - std::max(_npc_mc->height() / 2, TALK_ABOVE));
        if (bubble) bubble->showTextTip(this, THANKS_TALK, int(at.x), int(at.y), MovieTalkTipView::CLICK);
    }
    // Set up in every case, even with no speaker or bubble, since the tap is the way on to
    // passWin.
    _waitingAfterCatchTap = true;
    addEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::afterCatchTap);
}

void PassSceneView::afterCatchTap(rt::Event&) {
    // Removed at once, or a second tap during the walk out would start it again and could win the
    // level twice.
    removeEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::afterCatchTap);
    _waitingAfterCatchTap = false;
    if (auto& bubble = ViewManager::movieTalkTipView) bubble->removeSelf();
    auto win = [this] {
        if (_levelRunning) passWin();
    };
    // Asked before the guide, who has a parent too while captive: the other branch would then move
    // the guide alone and leave the boss standing.
    if (_npcBoss) {
        rt::Tween::to(_npcBoss, NPC_OUT_SECONDS, {{"x", NPC_OUT_X}}, {.ease = rt::Ease::linear, .onComplete = win, .owner = this});
    } else if (_npc_mc && _npc_mc->parent()) {
        _npc_mc->setScaleX(-1);
        rt::Tween::to(_npc_mc, NPC_OUT_SECONDS, {{"x", NPC_OUT_X}}, {.ease = rt::Ease::linear, .onComplete = win, .owner = this});
    } else {
        // Nobody came in, for example because no next boss was found, so there is no walk out to
        // wait for.
        passWin();
    }
}
