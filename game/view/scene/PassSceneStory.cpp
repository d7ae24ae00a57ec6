// The first-level story, played with the game clock stopped before the very first level starts: the
// guide greets the player, the boss of the third level comes in and carries the guide off, and the
// level begins as the boss swims away. A tap moves on only while a line waits for one, never during
// the boss's entrance or the capture.
#include <algorithm>
#include <array>
#include <string>

#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/UserVO.h"
#include "runtime/core/Log.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/MovieTalkTipView.h"

namespace {

constexpr int32_t STORY_BOSS_ID = 2;  // the boss of the third level
constexpr double PLAYER_X = 300, PLAYER_Y = 400;
constexpr double GUIDE_X = 600, GUIDE_Y = 400;
constexpr double BOSS_X = 850, BOSS_ENTRY_X = 1100, BOSS_EXIT_X = 1500;
constexpr double TURN_SECONDS = 0.2, BOSS_SLIDE_SECONDS = 1, CAPTURE_SECONDS = 3, BOSS_EXIT_SECONDS = 1;
constexpr double CAPTIVE_SCALE = 0.4;
constexpr double BUBBLE_TAIL_AT = 0.16;  // of the bubble's width, where its tail is
constexpr double BUBBLE_MARGIN = 10, STAGE_WIDTH = 1024;
constexpr double BUBBLE_TOP_MIN = 205;  // below the HUD's bars and buff row
constexpr int BOSS_ENTERS_AFTER = 5, BOSS_TAKES = 6, LAST_LINE = 8;
const std::string GUIDE_CLIP = "npc_mc", RING = "buffEffect105_mc";

enum class Speaker { GUIDE, PLAYER, BOSS };
struct Line {
    Speaker speaker;
    const char* text;
    const char* boyText;  // the player's line for any sex but 0, where it differs
};
const std::array<Line, LAST_LINE> LINES = {{
    {Speaker::GUIDE, "欢迎来到大海！我是你的向导。多吃比你小的鱼，你就会越长越大！", nullptr},
    {Speaker::PLAYER, "好呀！我一定会快快长大的！", nullptr},
    {Speaker::GUIDE, "别忘了领悟和升级魔法，还可以收集宠物，它们会帮你赚金币哦。", nullptr},
    {Speaker::PLAYER, "知道啦！我要做大海里最美的鱼！", "知道啦！我要做大海里最强的鱼！"},
    {Speaker::GUIDE, "嘘……小心，好像有什么大家伙游过来了！", nullptr},
    {Speaker::BOSS, "哈哈哈！这个小向导归我了！", nullptr},
    {Speaker::PLAYER, "快放开我的向导！", nullptr},
    {Speaker::BOSS, "想救它？到第三关来找我吧！", nullptr},
}};

}  // namespace

void PassSceneView::startStory() {
    // 1.
    if (userView && userView->vo) {
        rt::Tween::killTweensOf(userView);
        userView->setX(PLAYER_X), userView->setY(PLAYER_Y);
        UserVO& vo = *userView->vo;
        vo.curX = vo.endX = int32_t(PLAYER_X);
        vo.curY = vo.endY = int32_t(PLAYER_Y);
    }
    _npc_mc = SymbolSource::makeClip(GUIDE_CLIP);
    if (_npc_mc) {
        _npc_mc->setMouseEnabled(false);
        _npc_mc->setMouseChildren(false);
        _npc_mc->setX(GUIDE_X), _npc_mc->setY(GUIDE_Y);
        itemLayer->addChild(_npc_mc);
    }
    if (auto vo = ModelManager::configProxy()->buildBossVO(STORY_BOSS_ID)) {
        _npcBoss = roleOf<BossView>(vo);
    } else {
        rt::trace("故事：没有BOSS " + std::to_string(STORY_BOSS_ID));
    }
    addEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::storyClickHandler);
    // 2.
    showStoryLine(1);
}

void PassSceneView::showStoryLine(int line) {
    _storyLine = line;
    _storyWaiting = line != BOSS_TAKES;
    const Line& l = LINES[size_t(line - 1)];
    const bool boy = userView && userView->vo && userView->vo->sex != 0;
    const std::string text = boy && l.boyText ? l.boyText : l.text;
    rt::DisplayObject* who = l.speaker == Speaker::GUIDE ? static_cast<rt::DisplayObject*>(_npc_mc.get())
                             : l.speaker == Speaker::BOSS ? static_cast<rt::DisplayObject*>(_npcBoss.get())
                                                          : static_cast<rt::DisplayObject*>(userView.get());
    auto& bubble = ViewManager::movieTalkTipView;
    if (!bubble) return;
    // The bubble's art hangs from its top left with the tail low on its left: its tail goes to the top of
    // the speaker, the bubble kept inside the screen and below the HUD.
    const double x = who ? who->x() : 0, y = who ? who->y() - who->height() / 2 : 0;
    const double w = bubble->bg_mc ? bubble->bg_mc->width() : 0, h = bubble->bg_mc ? bubble->bg_mc->height() : 0;
    const double left = std::clamp(x - w * BUBBLE_TAIL_AT, BUBBLE_MARGIN, std::max(BUBBLE_MARGIN, STAGE_WIDTH - w - BUBBLE_MARGIN));
    const double top = std::max(BUBBLE_TOP_MIN, y - h);
    bubble->showTextTip(itemLayer.get(), text, int(left), int(top), MovieTalkTipView::CLICK);
}

void PassSceneView::storyClickHandler(rt::Event&) {
    if (!_storyWaiting) return;
    _storyWaiting = false;
    if (_storyLine == BOSS_ENTERS_AFTER) storyBossEnters();
    else if (_storyLine == LAST_LINE) storyEnd();
    else showStoryLine(_storyLine + 1);
}

void PassSceneView::storyBossEnters() {
    // 3.
    _storyLine = 0;
    if (auto& bubble = ViewManager::movieTalkTipView) bubble->removeSelf();
    if (_npc_mc) rt::Tween::to(_npc_mc, TURN_SECONDS, {{"scaleX", -1}}, {.owner = this});
    if (!_npcBoss) {
        storyGuideCaught();
        return;
    }
    _npcBoss->setX(BOSS_X), _npcBoss->setY(GUIDE_Y);
    itemLayer->addChildAt(_npcBoss, 0);
    rt::Tween::from(_npcBoss, BOSS_SLIDE_SECONDS, {{"x", BOSS_ENTRY_X}},
                    {.ease = rt::Ease::backOut, .onComplete = [this] {
                         // 4. The ring on the guide, the boss's line, and the guide drawn in.
                         if (auto ring = SymbolSource::makeClip(RING); ring && _npc_mc) ring->setName(RING), _npc_mc->addChild(ring);
                         showStoryLine(BOSS_TAKES);
                         if (!_npc_mc) {
                             storyGuideCaught();
                             return;
                         }
                         rt::Tween::to(_npc_mc, CAPTURE_SECONDS,
                                       {{"x", _npcBoss->x()}, {"scaleX", -CAPTIVE_SCALE}, {"scaleY", CAPTIVE_SCALE}},
                                       {.onComplete = [this] { storyGuideCaught(); }, .owner = this});
                     },
                     .owner = this});
}

void PassSceneView::storyGuideCaught() {
    // 5. The boss holds the guide.
    if (_npc_mc && _npcBoss) {
        _npc_mc->removeFromParent();
        _npc_mc->setX(0), _npc_mc->setY(0);
        _npc_mc->setScaleX(CAPTIVE_SCALE);
        _npcBoss->addChild(_npc_mc);
    }
    showStoryLine(BOSS_TAKES + 1);
}

void PassSceneView::storyEnd() {
    // 6.
    _storyLine = -1;
    removeStoryListeners();
    if (auto& bubble = ViewManager::movieTalkTipView) bubble->removeSelf();
    if (_npcBoss) {
        if (_npcBoss->body) _npcBoss->body->setScaleX(-1);
        std::weak_ptr<BossView> leaving = _npcBoss;
        rt::Tween::to(_npcBoss, BOSS_EXIT_SECONDS, {{"x", BOSS_EXIT_X}},
                      {.onComplete = [this, leaving] {
                           auto boss = leaving.lock();
                           if (!boss || boss != _npcBoss) return;
                           _npcBoss.reset();
                           _npc_mc.reset();
                           boss->removeSelf();
                       },
                       .owner = this});
    }
    // The entrance's swim was cut short by the story: the player may be hit from now on.
    if (userView) userView->removeBuffOfType(BuffVO::IS_DIE);
    gameGoon();
}

void PassSceneView::removeStoryListeners() {
    removeEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::storyClickHandler);
    _storyWaiting = false;
}
