/*
 * Scrolls a row of cards by moving one number, _viewRec.x, which applyWindow hands to the strip as
 * its scroll rectangle. A drag and showItem both change that offset and call magnify, which
 * restyles the cards and records those in the band near the middle. Both then end in snap, which
 * uses that band, the direction and the two ends of the row to choose a card, and tweens the
 * offset to it. setItemView has to build the cards before any of this runs, and a new press,
 * scroll or rebuild first stops whatever is under way.
 */
#include "view/ui/component/dragBox/DragBox2.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SymbolSource.h"

namespace {
const std::string SCROLL_X = "scrollX";  // the window's offset, as a tween property
}

DragBox2::DragBox2(std::shared_ptr<rt::DisplayObjectContainer> strip) : _list_mc(std::move(strip)) {
    if (!_list_mc) {
        rt::trace("拖动列表缺少容器");
        _list_mc = std::make_shared<rt::Sprite>();
    }
    _list_mc->removeChildren();
}

DragBox2::~DragBox2() { removeSelf(); }

void DragBox2::setItemView(unsigned count, const rt::Rectangle& window, int space, int layout) {
    _viewRec = window;
    _itemSpace = std::max(space, 0);
    _layout = layout;
    // At least one card must exist, since front() below and the last index in snap rely on it.
    count = std::max(count, 1u);
    clearCards();
    // New cards stand from the first on.
    curShowIndex = _toShowIndex = 0;
    _itemData.reset();

    for (unsigned i = 0; i < count; ++i) {
        rt::MovieClipPtr card = SymbolSource::makeClip(ITEM_SYMBOL);
        if (!card) card = std::make_shared<rt::MovieClip>();
        card->setAlpha(SIDE_ALPHA);
        _list_mc->addChild(card);
        if (_layout == LAYOUT_HORIZONTAL) {
            if (i == 0) {
                card->setX(CENTER_X), card->setY(CENTER_Y);
                card->setScale(1);
            } else {
                const rt::MovieClipPtr& before = _ItemMcArray.back();
                // Scale goes first because the x below uses the card's scaled width.
                card->setScale(ITEM_CHANGE_SCALE);
                card->setY(ITEM_CHANGE_SMALL_Y);
                // Half a full card, half a small card and the gap: with art 242 px wide, card 1
                // stands at 350 + 121 + 90.75 + 47 = 608.75.
                card->setX(before->x() + ITEM_INIT_WIDTH / 2.0 + card->width() / 2 + _itemSpace);
            }
        }
        _ItemMcArray.push_back(card);
        _itemArray.push_back(_itemType ? _itemType(card) : std::make_shared<DragBoxBaseItem>(card));
        // The card's pointer is the key by which clearCards takes this listener off again.
        card->addEventListener(rt::TouchEvent::TOUCH_TAP, this, card.get(), [this, i](rt::Event&) { onItemTap(i); });
    }
    _ItemMcArray.front()->setAlpha(1);
    applyWindow();
    _list_mc->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &DragBox2::onPress);
}

void DragBox2::clearCards() {
    // Scroll, snap and drag stop before the arrays are emptied, because their handlers index into
    // them.
    endScroll();
    endSnap();
    unhookDrag();
    for (const rt::MovieClipPtr& card : _ItemMcArray) {
        rt::Tween::killTweensOf(card);
        card->removeEventListener(rt::TouchEvent::TOUCH_TAP, this, card.get());
        _list_mc->removeChild(card);
    }
    _ItemMcArray.clear();
    _itemArray.clear();
    _curShowItemArray.proxyArray.clear();
}

std::any DragBox2::entry(size_t i) const {
    // An empty value past the end lets setData clear cards that have no entry.
    if (i >= _data.size()) return {};
    return _data[i];
}

void DragBox2::setData(std::vector<std::any> data) {
    _data = std::move(data);
    for (size_t i = 0; i < _itemArray.size(); ++i) {
        std::any d = entry(i);
        _ItemMcArray[i]->setProperty("data", d);
        _itemArray[i]->setItemData(d);
    }
}

void DragBox2::applyWindow() { _list_mc->setScrollRect(_viewRec); }

void DragBox2::magnify() {
    _curShowItemArray.proxyArray.clear();
    for (const rt::MovieClipPtr& card : _ItemMcArray) {
        const rt::Point g = card->localToGlobal({0, 0});
        if (g.x > BAND_LEFT && g.x < BAND_RIGHT) {
            // A card at stage x 382.5 is 129.5 from the middle, so d is 0.5, its scale 0.875, its
            // alpha 0.65 and its y 32.5.
            const double d = std::abs(g.x - STAGE_MIDDLE) / BAND_UNIT;
            card->setScale(1 - BAND_SCALE_LOSS * d);
            card->setAlpha(1 - BAND_ALPHA_LOSS * d);
            card->setY(BAND_DROP * d);
            // Cards are visited in row order, so entry 0 is the leftmost in the band; snap depends
            // on that.
            _curShowItemArray.proxyArray.push_back(card);
        } else {
            // Outside the band the alpha stays as it last was.
            card->setScale(ITEM_CHANGE_SCALE);
            card->setY(BAND_DROP);
        }
    }
}

// Off, a press anywhere on the cards is a press on the strip itself: it drags, it never taps a card.
void DragBox2::setCardsMouse(bool on) { _list_mc->setMouseChildren(on); }

rt::Point DragBox2::pointerInContent() const { return {_list_mc->mouseX(), _list_mc->mouseY()}; }

// --- the drag -------------------------------------------------------------------------------------

void DragBox2::onPress(rt::MouseEvent& e) {
    // The finger takes over from a scroll or a snap under way.
    endScroll();
    endSnap();
    _startPoint = _list_mc->globalToLocal({e.stageX, e.stageY});
    // Move and release are heard on the stage, so the drag goes on when the pointer leaves the
    // strip.
    rt::Stage& stage = rt::stage();
    stage.addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &DragBox2::onMove);
    stage.addEventListener(rt::MouseEvent::MOUSE_UP, this, &DragBox2::onRelease);
    stage.addEventListener(rt::MouseEvent::MOUSE_LEAVE, this, &DragBox2::onRelease);
}

void DragBox2::onMove(rt::MouseEvent& e) {
    // A press that moved is no tap on a card.
    setCardsMouse(false);
    const rt::Point p = _list_mc->globalToLocal({e.stageX, e.stageY});
    // A finger moved left makes the difference positive and brings later cards in: a gap of 30 px
    // adds 10 to the offset.
    if (_layout == LAYOUT_HORIZONTAL) _viewRec.x += (_startPoint.x - p.x) / DRAG_SHARE;
    else _viewRec.y += (_startPoint.y - p.y) / DRAG_SHARE;
    // The window moves before magnify, which reads the cards' positions on the stage.
    applyWindow();
    if (_layout == LAYOUT_HORIZONTAL) magnify();
}

void DragBox2::unhookDrag() {
    rt::Stage& stage = rt::stage();
    stage.removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &DragBox2::onMove);
    stage.removeEventListener(rt::MouseEvent::MOUSE_UP, this, &DragBox2::onRelease);
    stage.removeEventListener(rt::MouseEvent::MOUSE_LEAVE, this, &DragBox2::onRelease);
}

void DragBox2::onRelease(rt::Event&) { release(pointerInContent()); }

void DragBox2::release(rt::Point end) {
    _endPoint = end;
    unhookDrag();
    setCardsMouse(true);
    // In the other layout the drag just stops where it is, with no snap and no CHANGE.
    if (_layout != LAYOUT_HORIZONTAL) return;
    const Direction d = _endPoint.x < _startPoint.x   ? Direction::Forward
                        : _endPoint.x > _startPoint.x ? Direction::Back
                                                      : Direction::None;
    snap(d);
}

void DragBox2::onItemTap(size_t index) {
    if (index >= _itemArray.size()) return;
    // This holds until the snap completes, which stores the centred card's data instead.
    _itemData = _itemArray[index]->itemData();
    // The release before this tap has started the snap already: running it again keeps the centred card.
    if (int(index) != curShowIndex) release(pointerInContent());
}

// --- the snap -------------------------------------------------------------------------------------

int DragBox2::indexOfClip(const rt::MovieClip* clip) const {
    for (size_t i = 0; i < _ItemMcArray.size(); ++i)
        if (_ItemMcArray[i].get() == clip) return int(i);
    return -1;
}

void DragBox2::tweenCard(int index, bool big) {
    // Lets snap pass a neighbour that does not exist, such as -1 or one past the last card.
    if (index < 0 || index >= int(_ItemMcArray.size())) return;
    const double scale = big ? 1 : ITEM_CHANGE_SCALE;
    rt::Tween::to(_ItemMcArray[index], SNAP_SECONDS,
                  {{"y", big ? CENTER_Y : ITEM_CHANGE_SMALL_Y},
                   {"alpha", big ? 1 : SIDE_ALPHA},
                   {"scaleX", scale},
                   {"scaleY", scale}});
}

void DragBox2::snap(Direction direction) {
    const int last = int(_ItemMcArray.size()) - 1;
    // A card is centred when the offset equals its x less 350, so this is the offset that centres
    // the last card.
    const double lastOffset = _ItemMcArray[last]->x() - CENTER_X;
    const auto& band = _curShowItemArray.proxyArray;
    auto bandIndex = [&](size_t k) { return k < band.size() ? indexOfClip(band[k].get()) : -1; };
    int index = curShowIndex;
    // The ends are tested before the direction: a row pulled past its first or last card returns
    // to that card whichever way the finger went.
    if (_viewRec.x < 0) {
        index = 0;
        tweenCard(0, true);
        tweenCard(1, false);
    } else if (_viewRec.x > lastOffset) {
        index = last;
        tweenCard(last, true);
        tweenCard(last - 1, false);
    } else if (direction == Direction::Back) {
        index = bandIndex(0);
        tweenCard(bandIndex(1), false);
        tweenCard(bandIndex(0), true);
    } else if (direction == Direction::Forward) {
        index = bandIndex(1);
        tweenCard(bandIndex(0), false);
        tweenCard(bandIndex(1), true);
    }
    curShowIndex = index < 0 ? 0 : index;  // a band card that is not there

    // Only the offset moves here, through the accessor on _viewRec.x; the cards' x stays fixed, so
    // the target remains valid. Card 1 at 608.75 gives 258.75.
    rt::Tween::to(this, SNAP_SECONDS, {{SCROLL_X, _ItemMcArray[curShowIndex]->x() - CENTER_X, rt::Accessor::of(_viewRec.x)}},
                  {.onUpdate = [this] { applyWindow(); },
                   .onComplete =
                       [this] {
                           // The final offset and the new data are in place before CHANGE, so its
                           // listeners read the centred card.
                           applyWindow();
                           _itemData = _itemArray[curShowIndex]->itemData();
                           dispatchEvent(CHANGE);
                       },
                   .owner = this});
}

// Only the offset stops: its cards settle as that snap sent them, and the next snap overwrites them.
void DragBox2::endSnap() { rt::Tween::killTweensOf(this); }

// --- the programmatic scroll ----------------------------------------------------------------------

void DragBox2::showItem(int i) {
    if (i < 0 || i >= int(_ItemMcArray.size())) {
        rt::trace("拖动列表没有这张卡片：" + std::to_string(i));
        return;
    }
    endScroll();
    endSnap();
    _toShowIndex = i;
    setCardsMouse(false);
    // A record changed since the data was given is drawn again.
    _itemArray[i]->setItemData(entry(size_t(i)));
    // The pointer also marks a scroll as running, and endScroll needs it to find the clip that
    // carries the listener.
    _scrollTarget = _ItemMcArray[i];
    _scrollTarget->addEventListener(rt::Event::ENTER_FRAME, this, &DragBox2::onScrollFrame);
}

void DragBox2::endScroll() {
    if (!_scrollTarget) return;
    _scrollTarget->removeEventListener(rt::Event::ENTER_FRAME, this, &DragBox2::onScrollFrame);
    _scrollTarget.reset();
}

void DragBox2::onScrollFrame(rt::Event&) {
    if (!_scrollTarget || !_list_mc->stage()) return;
    // Read before the step, so the row travels 30 px more once the target is past the middle.
    // Going ahead, a target seen at 500 ends at 470; with cards 258.75 apart the one before it is
    // then at about 211, outside the band's 233, which makes the target entry 0.
    const rt::Point g = _scrollTarget->localToGlobal({0, 0});
    const bool ahead = _toShowIndex > curShowIndex;
    _viewRec.x += ahead ? SCROLL_STEP : -SCROLL_STEP;
    applyWindow();
    magnify();
    if (ahead ? g.x < STAGE_MIDDLE : g.x > STAGE_MIDDLE) {
        endScroll();
        setCardsMouse(true);
        // The target has just passed the middle: it is the band card this direction picks.
        snap(ahead ? Direction::Back : Direction::Forward);
    }
}

void DragBox2::removeSelf() {
    // A second call finds no cards and changes nothing more, so the destructor can follow an
    // explicit removeSelf.
    clearCards();
    _list_mc->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &DragBox2::onPress);
}
