#pragma once
// The base of every panel (and of the level-map buttons and the pet slots): it wraps one skin clip,
// remembers the container the clip belonged to when it was wrapped, and shows or hides the panel by
// attaching the clip there (on top) or detaching it. It also places, anchors, centres and drags it.
//
// The `visible` getter is the clip's own flag, not whether it is attached: a mode switch detaches
// clips without touching it. Code that must know whether a panel is on screen asks its clip's stage().
#include <cstdint>
#include <memory>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/MovieClip.h"

namespace rt {
class MouseEvent;
}

class BasePanel : public rt::EventDispatcher {
public:
    static constexpr int32_t UNSET = -10000;  // an anchor not given
    static constexpr double DRAG_ALPHA = 0.5;
    static constexpr double DRAG_TOP = 15;  // a dragged panel never covers the top strip

    BasePanel() = default;

    virtual void setPoint(int32_t x, int32_t y);
    virtual void toStageCenter();
    virtual void toParentCenter();
    virtual void setDrag(const rt::MovieClipPtr& handle, double alpha = DRAG_ALPHA);
    virtual void setLayout(int32_t left = UNSET, int32_t top = UNSET, int32_t right = UNSET, int32_t down = UNSET);
    virtual void setLayoutCenter(bool on = true);
    // Also run on every resize of the screen.
    virtual void stageResizeHandler(rt::Event* e = nullptr);

    virtual bool visible() const;
    virtual void setVisible(bool v);
    virtual const rt::MovieClipPtr& mc() const { return _mc; }
    virtual void setMc(const rt::MovieClipPtr& clip) { _mc = clip; }
    virtual const rt::MovieClipPtr& drag_mc() const { return _drag_mc; }
    virtual void setDrag_mc(const rt::MovieClipPtr& handle) { _drag_mc = handle; }
    virtual double dragAlphaNum() const { return _dragAlphaNum; }
    virtual void setDragAlphaNum(double a) { _dragAlphaNum = a; }
    // Unhooks every listener of the panel and forgets the clip and the handle.
    virtual void removeSelf();

    bool isDraging() const { return _isDraging; }
    // The container the clip is shown in, and its background (its first child; none for an empty clip).
    std::shared_ptr<rt::DisplayObjectContainer> parentContainer() const { return _parent.lock(); }
    const rt::DisplayObjectPtr& bg_mc() const { return _bg_mc; }

protected:
    // For subclasses, first thing in their constructor.
    virtual void init(const rt::MovieClipPtr& clip);

    rt::MovieClipPtr _mc;
    std::weak_ptr<rt::DisplayObjectContainer> _parent;
    rt::DisplayObjectPtr _bg_mc;
    rt::MovieClipPtr _drag_mc;
    double _dragAlphaNum = DRAG_ALPHA;
    bool _isDraging = false;
    int32_t _left = UNSET, _top = UNSET, _right = UNSET, _down = UNSET;
    bool _isCenter = false;

private:
    void onAddedToStage(rt::Event& e);
    void onStageResize(rt::Event& e) { stageResizeHandler(&e); }
    void armDrag();
    void unhookDrag();
    void onDragDown(rt::MouseEvent& e);
    void onDragMove(rt::MouseEvent& e);
    void onDragEnd(rt::Event& e);
    void centreOn(double width, double height);
};
