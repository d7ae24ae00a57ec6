/*
 * Wraps a skin clip and handles its showing, placing and dragging. init records the clip, its
 * container and its background, and once the clip reaches the stage the panel follows stage
 * resizes. Showing attaches the clip to the recorded container and hiding detaches it. Dragging
 * runs from a press on the handle to a release anywhere on the stage. removeSelf ends all this and
 * leaves the panel without a clip, after which most methods return early.
 */
#include "view/ui/panel/BasePanel.h"

#include "runtime/core/Log.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"

void BasePanel::init(const rt::MovieClipPtr& clip) {
    _mc = clip;
    if (!_mc) {
        rt::trace("面板缺少皮肤元件");
        return;
    }
    // The container is held weakly, so the panel does not keep it alive; setVisible locks it
    // before use.
    rt::DisplayObjectContainer* parent = _mc->parent();
    _parent = parent ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(parent->shared_from_this())
                     : std::shared_ptr<rt::DisplayObjectContainer>();
    _bg_mc = _mc->numChildren() > 0 ? _mc->getChildAt(0) : nullptr;
    _mc->addEventListener(rt::Event::ADDED_TO_STAGE, this, &BasePanel::onAddedToStage);
}

void BasePanel::onAddedToStage(rt::Event&) {
    rt::stage().addEventListener(rt::Event::RESIZE, this, &BasePanel::onStageResize);
    if (_drag_mc) armDrag();
}

void BasePanel::setPoint(int32_t x, int32_t y) {
    if (!_mc) return;
    _mc->setX(x);
    _mc->setY(y);
}

void BasePanel::centreOn(double width, double height) {
    if (!_mc) return;
    // The background is measured rather than the whole clip, so parts that stick out do not shift
    // the panel. On an 800 by 600 stage a 300 by 200 background puts the clip at 250, 200. Without
    // a background the clip's origin lands on the middle.
    const double bgW = _bg_mc ? _bg_mc->width() : 0, bgH = _bg_mc ? _bg_mc->height() : 0;
    _mc->setX((width - bgW) / 2);
    _mc->setY((height - bgH) / 2);
}

void BasePanel::toStageCenter() { centreOn(rt::stage().stageWidth(), rt::stage().stageHeight()); }

void BasePanel::toParentCenter() {
    if (!_mc || !_mc->parent()) return;
    centreOn(_mc->parent()->width(), _mc->parent()->height());
}

void BasePanel::setDrag(const rt::MovieClipPtr& handle, double alpha) {
    // Must run before the new handle is stored, as it unhooks whatever _drag_mc points to.
    unhookDrag();
    _drag_mc = handle;
    _dragAlphaNum = alpha;
    if (_drag_mc) armDrag();
}

void BasePanel::armDrag() {
    rt::Stage& stage = rt::stage();
    _drag_mc->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &BasePanel::onDragDown);
    // Release is heard on the stage because the pointer may be off the handle by then; leaving the
    // window ends the drag too.
    stage.addEventListener(rt::MouseEvent::MOUSE_UP, this, &BasePanel::onDragEnd);
    stage.addEventListener(rt::MouseEvent::MOUSE_LEAVE, this, &BasePanel::onDragEnd);
    _drag_mc->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &BasePanel::onDragMove);
}

void BasePanel::unhookDrag() {
    rt::Stage& stage = rt::stage();
    stage.removeEventListener(rt::MouseEvent::MOUSE_UP, this, &BasePanel::onDragEnd);
    stage.removeEventListener(rt::MouseEvent::MOUSE_LEAVE, this, &BasePanel::onDragEnd);
    if (!_drag_mc) return;
    _drag_mc->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &BasePanel::onDragDown);
    _drag_mc->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &BasePanel::onDragMove);
}

void BasePanel::onDragDown(rt::MouseEvent&) {
    if (!_mc) return;
    _isDraging = true;
    // Brings the pressed panel in front of its siblings.
    if (rt::DisplayObjectContainer* parent = _mc->parent()) parent->setChildIndex(_mc.get(), parent->numChildren() - 1);
    const rt::DisplayObjectContainer* handleParent = _drag_mc->parent();
    const double w = handleParent ? handleParent->width() : 0, h = handleParent ? handleParent->height() : 0;
    rt::Stage& stage = rt::stage();
    _mc->startDrag(false, rt::Rectangle{0, DRAG_TOP, stage.stageWidth() - w, stage.stageHeight() - h});
}

void BasePanel::onDragMove(rt::MouseEvent&) {
    // The fade waits for the first move, so a press without a move leaves the panel opaque.
    if (_isDraging && _mc && _mc->alpha() != _dragAlphaNum) _mc->setAlpha(_dragAlphaNum);
}

void BasePanel::onDragEnd(rt::Event&) {
    if (!_mc) return;
    _mc->setAlpha(1);
    _isDraging = false;
    _mc->stopDrag();
}

void BasePanel::setLayout(int32_t left, int32_t top, int32_t right, int32_t down) {
    _left = left, _top = top, _right = right, _down = down;
    stageResizeHandler();
}

// Only stores the flag; the centring takes effect at the next showing, setLayout or resize.
void BasePanel::setLayoutCenter(bool on) { _isCenter = on; }

void BasePanel::stageResizeHandler(rt::Event*) {
    if (!_mc) return;
    // Centring overrides all four anchors.
    if (_isCenter) {
        toStageCenter();
        return;
    }
    const rt::Stage& stage = rt::stage();
    // Anchors place the clip's origin, not its edges: right 100 on an 800 wide stage gives x 700.
    // Right is applied after left and down after top, so the later one wins when both are given.
    // An axis with no anchor keeps its position.
    if (_left != UNSET) _mc->setX(_left);
    if (_right != UNSET) _mc->setX(stage.stageWidth() - _right);
    if (_top != UNSET) _mc->setY(_top);
    if (_down != UNSET) _mc->setY(stage.stageHeight() - _down);
}

bool BasePanel::visible() const { return _mc && _mc->visible(); }

void BasePanel::setVisible(bool v) {
    if (!_mc) return;
    _mc->setVisible(v);
    auto parent = _parent.lock();
    if (v) {
        if (_isCenter) toStageCenter();
        // Adding it again also lifts an already attached clip to the top.
        if (parent) parent->addChild(_mc);
        else rt::trace("面板没有可显示的容器：" + _mc->name());
        return;
    }
    // Already detached: the flag set above is all there is to change.
    if (!_mc->stage()) return;
    // Put somewhere else by other code: not ours to take away.
    if (_mc->parent() == parent.get()) parent->removeChild(_mc);
    else rt::trace("面板元件不在原来的容器里，未移除：" + _mc->name());
}

void BasePanel::removeSelf() {
    // Needs the handle, so it comes before the resets below. The clip itself is not detached here.
    unhookDrag();
    rt::stage().removeEventListener(rt::Event::RESIZE, this, &BasePanel::onStageResize);
    // Forgotten clips must not call back into the panel when they are added again.
    if (_mc) _mc->removeEventListener(rt::Event::ADDED_TO_STAGE, this, &BasePanel::onAddedToStage);
    _mc.reset();
    _drag_mc.reset();
}
