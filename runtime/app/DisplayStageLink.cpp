/*
 * Hands the loop's input to the display tree's stage, letting one pointer through at a time: the
 * id that goes down is kept in primary_ until that same id goes up. For scripts it works the other
 * way round, turning a path of names into a point by splitting it and searching the shown objects
 * depth first. Drawing takes the list for the whole stage and adds it after whatever the caller's
 * list already holds.
 */
#include "runtime/app/DisplayStageLink.h"

#include <sstream>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/Stage.h"

namespace rt {

void DisplayStageLink::pointerDown(Point p, int id) {
    if (primary_ >= 0 && primary_ != id) return;
    primary_ = id;
    stage().pointerDown(p.x, p.y);
}

// With nothing down, moves from every id pass, so a mouse can hover; once one is down, only its
// own moves do.
void DisplayStageLink::pointerMove(Point p, int id) {
    if (primary_ >= 0 && primary_ != id) return;
    stage().pointerMove(p.x, p.y);
}

void DisplayStageLink::pointerUp(Point p, int id) {
    // This also drops an up whose down was ignored, so a second finger lifting cannot end the
    // first one's press.
    if (primary_ != id) return;
    primary_ = -1;
    stage().pointerUp(p.x, p.y);
}

void DisplayStageLink::pointerLeave() { stage().pointerLeave(); }
bool DisplayStageLink::backKey() { return stage().backKey(); }
void DisplayStageLink::keyDown(unsigned keyCode) { stage().keyDown(keyCode); }
void DisplayStageLink::activate() { stage().activate(); }
void DisplayStageLink::deactivate() { stage().deactivate(); }
bool DisplayStageLink::exiting() { return stage().exiting(); }
bool DisplayStageLink::quitRequested() const { return stage().quitRequested(); }

namespace {

// The rest of the path below `at`, each name a shown child of the one before.
const DisplayObject* below(const DisplayObject& at, const std::vector<std::string>& names, size_t i) {
    if (i == names.size()) return &at;
    auto* box = dynamic_cast<const DisplayObjectContainer*>(&at);
    if (!box) return nullptr;
    // Siblings may share a name, so a match that lacks the rest of the path is not final. For
    // "a/b" with two children called a, the second is tried when the first holds no b.
    for (const DisplayObjectPtr& child : box->children())
        if (child->visible() && child->name() == names[i])
            if (const DisplayObject* hit = below(*child, names, i + 1)) return hit;
    return nullptr;
}

// Depth first in drawing order: the first shown object that starts the path and holds the rest of it.
const DisplayObject* first(const DisplayObject& at, const std::vector<std::string>& names) {
    // A hidden object rules out its whole subtree, which is how a hit is known to have only shown
    // parents.
    if (!at.visible()) return nullptr;
    if (at.name() == names[0])
        if (const DisplayObject* hit = below(at, names, 1)) return hit;
    if (auto* box = dynamic_cast<const DisplayObjectContainer*>(&at))
        for (const DisplayObjectPtr& child : box->children())
            if (const DisplayObject* hit = first(*child, names)) return hit;
    return nullptr;
}

}  // namespace

std::optional<Point> DisplayStageLink::centreOf(const std::string& path) const {
    std::vector<std::string> names;
    std::istringstream in(path);
    for (std::string n; std::getline(in, n, '/');) names.push_back(n);
    // An empty path gives no names, and first() reads names[0] without checking.
    if (names.empty()) return std::nullopt;
    const DisplayObject* hit = first(stage(), names);
    if (!hit) return std::nullopt;
    Rectangle r = hit->getBounds(&stage());
    return Point{r.x + r.width / 2, r.y + r.height / 2};
}

void DisplayStageLink::drawList(DrawList& out) {
    DrawList list = drawStage();
    if (out.empty()) out = std::move(list);
    else out.insert(out.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
}

}  // namespace rt
