#pragma once
// The application loop joined to the display tree's stage: input to rt::Stage, the frame's DrawList from
// the walk of the whole stage. The stage takes one pointer; while one is down, other touches are ignored.
#include "runtime/app/StageLink.h"

namespace rt {

class DisplayStageLink : public StageLink {
public:
    void pointerDown(Point p, int pointerId) override;
    void pointerMove(Point p, int pointerId) override;
    void pointerUp(Point p, int pointerId) override;
    void pointerLeave() override;
    bool backKey() override;
    void keyDown(unsigned keyCode) override;
    void activate() override;
    void deactivate() override;
    bool exiting() override;
    bool quitRequested() const override;
    std::optional<Point> centreOf(const std::string& path) const override;
    void drawList(DrawList& out) override;

private:
    int primary_ = -1;  // the pointer that is down, -1 when none
};

}  // namespace rt
