// What the player sees of its scoring on the level scene: the score texts flying to the HUD, the
// combo numbers with their praise, the camera of a common level, and the shoal's warning arrow.
#include "core/base/MyBitmap.h"
#include "core/manager/ViewManager.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/TextTipManager.h"
#include "tool/util/TextUtil.h"
#include "view/scene/PassSceneRules.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/SceneCamera.h"
#include "view/scene/role/UserView.h"
#include "view/scene/role/UserViewEvent.h"
#include "view/ui/component/ComboNumView.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {
constexpr uint32_t SCORE_COLOR = 0xFFFFFF;
constexpr int SCORE_SIZE = 35;
const std::string SCORE_FONT = "Franklin Gothic Heavy";
constexpr int SCORE_STAGE_INDEX = 1;
constexpr double SCORE_START_SCALE = 2, SCORE_ALPHA = 0.7;
constexpr double SCORE_RISE = 30, SCORE_RISE_SPREAD = 33, SCORE_RISE_SECONDS = 0.2;
constexpr double SCORE_FLIGHT_SECONDS = 0.5, SCORE_END_SCALE = 0.7;

constexpr double COMBO_SCALE = 0.5, COMBO_FROM_SCALE = 0.1;
constexpr double COMBO_GROW_SECONDS = 0.5, COMBO_FADE_SECONDS = 0.5, COMBO_FADE_TO = 0.2;

constexpr double ARROW_SLIDE = 100, ARROW_SECONDS = 1;

// The parent is checked because the object may already have been taken off the stage by the time a
// tween ends.
void takeOff(rt::DisplayObject& o) {
    if (o.parent()) o.parent()->removeChild(&o);
}
}  // namespace

void PassSceneView::showRoleHeadTextMovie(int32_t score) {
    if (!visible() || !stage() || !userView || !passVO) return;
    auto mouth = userView->mouthStagePoint();
    if (!mouth) return;
    auto text = TextUtil::getTextBitmap(PassSceneRules::scoreTipText(score, passVO->itemID), SCORE_COLOR, SCORE_SIZE,
                                        true, SCORE_FONT, true);
    if (!text) return;
    rt::Stage& s = rt::stage();
    // The index is capped by the child count: an empty stage gives 0, any other gives 1, just
    // above the lowest child.
    s.addChildAt(text, std::min(SCORE_STAGE_INDEX, s.numChildren()));
    // The unscaled size is read before the scale is set, since the position below multiplies it by
    // the start scale. A text 40 wide is drawn 80 wide and starts 40 left of the mouth, which
    // centres it there.
    const double w = text->width(), h = text->height();  // at scale 1
    text->setScaleX(SCORE_START_SCALE), text->setScaleY(SCORE_START_SCALE);
    text->setX(mouth->x - w * SCORE_START_SCALE / 2);
    text->setY(mouth->y - h * SCORE_START_SCALE / 2);
    text->setSmoothing(true);
    text->setAlpha(SCORE_ALPHA);
    // The list lets removeAllScoreTip clear texts still in flight when the field is emptied.
    _scoreTipArray.proxyArray.push_back(text);
    // Without a HUD the text flies straight up from the mouth to the top edge of the stage.
    double endX = mouth->x, endY = 0;
    if (auto& hud = ViewManager::passScenePanel) endX = hud->coinEndX, endY = hud->coinEndY;
    // The random parts keep texts of quick bites apart: the rise is 30 to 63 pixels and the flight
    // 0.5 to 1.5 seconds.
    const double rise = SCORE_RISE + SCORE_RISE_SPREAD * rt::random();
    const double flight = SCORE_FLIGHT_SECONDS + rt::random();
    // This tween and the next both drive y and the scale. The second is delayed by exactly the
    // length of the first, so they follow each other and do not compete.
    rt::Tween::to(text, SCORE_RISE_SECONDS, {{"scaleX", 1}, {"scaleY", 1}, {"y", text->y() - rise}});
    MyBitmap* raw = text.get();
    rt::Tween::to(text, flight, {{"x", endX}, {"y", endY}, {"scaleX", SCORE_END_SCALE}, {"scaleY", SCORE_END_SCALE}},
                  {.delay = SCORE_RISE_SECONDS, .onComplete = [this, raw] {
                       // The list still holds the text while it leaves the stage, so the raw
                       // pointer stays valid; dropping it from the list must come last.
                       takeOff(*raw);
                       _scoreTipArray.removeItem(raw);
                   },
                   .owner = this});
}

void PassSceneView::removeAllScoreTip() {
    for (auto& t : _scoreTipArray.takeAll()) {
        // The flight's end callback uses a raw pointer to the text, so the tween has to be stopped
        // before the last reference goes at the end of the loop.
        rt::Tween::killTweensOf(t.get());
        takeOff(*t);
    }
}

void PassSceneView::showQuickHitMovie(int32_t x, int32_t y) {
    if (!userView || !userView->stage() || !userView->vo) return;
    // walkMonsters calls this after userEatMonster has raised the combo, so the number already
    // includes the present bite.
    const int32_t combo = userView->vo->combo;
    auto number = std::make_shared<ComboNumView>();
    number->setNumView(combo);
    // The number lies over the field for a second and must not catch the player's clicks.
    number->setMouseEnabled(false);
    number->setMouseChildren(false);
    number->setX(x), number->setY(y);
    number->setScaleX(COMBO_SCALE), number->setScaleY(COMBO_SCALE);
    itemLayer->addChild(number);
    // The tween runs from the small scale up to the one set above, so COMBO_SCALE has to be in
    // place before it starts.
    rt::Tween::from(number, COMBO_GROW_SECONDS, {{"scaleX", COMBO_FROM_SCALE}, {"scaleY", COMBO_FROM_SCALE}},
                    {.ease = rt::Ease::elasticOut});
    ComboNumView* raw = number.get();
    // The fade waits until the growth is over. It stops at alpha 0.2, and the number is then
    // removed, one second after it appeared.
    rt::Tween::to(number, COMBO_FADE_SECONDS, {{"alpha", COMBO_FADE_TO}},
                  {.ease = rt::Ease::backIn, .delay = COMBO_GROW_SECONDS, .onComplete = [raw] { takeOff(*raw); }});
    if (const char* praise = PassSceneRules::praiseFor(combo)) TextTipManager::showTip(praise);
}

void PassSceneView::userMovingHandler(UserViewEvent& e) {
    // On other level types the camera stays still and the player's position is not clamped here.
    if (!passVO || passVO->config->type != TYPE_COMMON_LEVEL || !userView) return;
    // The field's size (the background's, which may be missing).
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    // The player is held inside the field first; the camera then moves by the event's own x and y,
    // not by the clamped position.
    rt::Point clamped = SceneCamera::clampPlayer({userView->x(), userView->y()}, W, H);
    userView->setX(clamped.x), userView->setY(clamped.y);
    rt::Stage& s = rt::stage();
    rt::Point next = SceneCamera::follow({x(), y()}, {double(e.x), double(e.y)}, W, H, s.stageWidth(), s.stageHeight());
    setX(next.x), setY(next.y);
}

void PassSceneView::showWaveArrow(rt::Point fieldPoint) {
    if (!_warningIcon1_mc) return;
    rt::Stage& s = rt::stage();
    // The wave's point is in field coordinates, while the arrow sits on the stage, so it is
    // converted with the scene's present scroll included.
    rt::Point at = itemLayer->localToGlobal(fieldPoint);
    // An earlier slide still running would take the arrow off in the middle of this one when it
    // ended.
    rt::Tween::killTweensOf(_warningIcon1_mc.get());
    s.addChild(_warningIcon1_mc);
    _warningIcon1_mc->setY(at.y);
    // The arrow enters from the edge nearest the wave. On a stage 800 wide, a wave from the left
    // slides it from 0 to 100, one from the right from 800 to 700.
    const double from = at.x < 0 ? 0 : s.stageWidth();
    const double to = at.x < 0 ? ARROW_SLIDE : s.stageWidth() - ARROW_SLIDE;
    _warningIcon1_mc->setX(from);
    rt::MovieClip* arrow = _warningIcon1_mc.get();
    rt::Tween::to(_warningIcon1_mc, ARROW_SECONDS, {{"x", to}},
                  {.ease = rt::Ease::elasticOut, .onComplete = [arrow] { takeOff(*arrow); }});
}
