#pragma once
// A horizontal carousel of cards in a scroll window. The card nearest the middle of the screen is
// shown full size, its neighbours smaller, lower and fainter by their distance from it. The strip
// follows a drag (a third of the way each move) and on release snaps to the next or previous card, or
// back; showItem scrolls it 30 px a display frame to a card and snaps there. Every snap ends with
// CHANGE, after which curShowIndex and itemData tell the centred card.
//
// Geometry is in stage pixels of the 1024 px stage: the strip stands so that content x 350 at scroll
// offset 0 is the stage's middle. Everything runs on display frames and pointer events, so it goes on
// while the game clock is stopped.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/MyArray.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/MovieClip.h"
#include "view/ui/component/dragBox/dragBoxItem/DragBoxBaseItem.h"

namespace rt {
class MouseEvent;
}

class DragBox2 : public rt::EventDispatcher {
public:
    static inline const std::string CHANGE = "change";
    static inline const std::string ITEM_SYMBOL = "uiSkin.skillDragBoxItem_mc";

    static constexpr int ITEM_SPACE = 47;
    static constexpr int LAYOUT_HORIZONTAL = 0, LAYOUT_VERTICAL = 1;  // only the first is built
    static constexpr int CENTER_X = 350, CENTER_Y = 1;
    static constexpr int ITEM_INIT_WIDTH = 242;
    static constexpr double ITEM_CHANGE_SCALE = 0.75;
    static constexpr int ITEM_CHANGE_SMALL_Y = 66;
    static constexpr double SIDE_ALPHA = 0.3;
    static constexpr double SNAP_SECONDS = 0.3;
    // The magnification band, in stage x: cards whose origin is inside it are sized by their distance.
    static constexpr double STAGE_MIDDLE = 512, BAND_LEFT = 233, BAND_RIGHT = 791, BAND_UNIT = 259;
    static constexpr double BAND_SCALE_LOSS = 0.25, BAND_ALPHA_LOSS = 0.7, BAND_DROP = 65;
    static constexpr double DRAG_SHARE = 3;      // each move goes a third of the way
    static constexpr double SCROLL_STEP = 30;    // px a display frame while showItem scrolls

    using ItemMaker = std::function<std::shared_ptr<DragBoxBaseItem>(const rt::MovieClipPtr&)>;
    enum class Direction { None, Forward, Back };

    // Empties the strip.
    explicit DragBox2(std::shared_ptr<rt::DisplayObjectContainer> strip);
    ~DragBox2() override;

    // Makes each card's wrapper; set before setItemView.
    void setItemType(ItemMaker maker) { _itemType = std::move(maker); }
    const ItemMaker& itemType() const { return _itemType; }
    // Builds `count` cards (at least one) of the skin's card symbol in the window (content space).
    void setItemView(unsigned count, const rt::Rectangle& window, int space = ITEM_SPACE, int layout = LAYOUT_HORIZONTAL);
    // Card i shows entry i; a missing or empty entry leaves it without data.
    void setData(std::vector<std::any> data);
    const std::vector<std::any>& data() const { return _data; }
    // Scrolls to card i and snaps there (ends any scroll or snap under way). Outside the cards: nothing.
    void showItem(int i);
    const std::any& itemData() const { return _itemData; }
    // Ends every scroll, snap and listener, and takes the cards away.
    void removeSelf();

    int curShowIndex = 0;  // the centred card after the last snap

    // For the magic page and tests.
    const std::vector<rt::MovieClipPtr>& itemMcArray() const { return _ItemMcArray; }
    const std::vector<std::shared_ptr<DragBoxBaseItem>>& itemArray() const { return _itemArray; }
    double scrollOffset() const { return _viewRec.x; }
    bool scrolling() const { return _scrollTarget != nullptr; }

private:
    void applyWindow();
    void magnify();
    void setCardsMouse(bool on);
    rt::Point pointerInContent() const;
    void onPress(rt::MouseEvent& e);
    void onMove(rt::MouseEvent& e);
    void onRelease(rt::Event& e);
    void release(rt::Point end);
    void onItemTap(size_t index);
    void onScrollFrame(rt::Event& e);
    void endScroll();
    void endSnap();
    void snap(Direction direction);
    void tweenCard(int index, bool big);
    int indexOfClip(const rt::MovieClip* clip) const;
    std::any entry(size_t i) const;
    void clearCards();
    void unhookDrag();

    std::shared_ptr<rt::DisplayObjectContainer> _list_mc;
    rt::Rectangle _viewRec;
    ItemMaker _itemType;
    int _itemSpace = ITEM_SPACE;
    int _layout = LAYOUT_HORIZONTAL;
    int _toShowIndex = 0;
    std::vector<rt::MovieClipPtr> _ItemMcArray;
    std::vector<std::shared_ptr<DragBoxBaseItem>> _itemArray;
    std::vector<std::any> _data;
    std::any _itemData;
    rt::Point _startPoint, _endPoint;
    MyArray<rt::MovieClip> _curShowItemArray;  // the cards in the band after the last magnification
    rt::MovieClipPtr _scrollTarget;            // the card showItem scrolls to, while it scrolls
};
