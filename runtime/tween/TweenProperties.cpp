/*
 * Keeps two program-wide lists of finders and picks from them the accessor for a given target. A
 * finder tests the target's class and answers with a get/set pair, or with nothing when the class
 * does not fit. The display object finders are entered before the first addition or lookup, and
 * lookups run from the newest entry back, so later definitions win.
 */
#include "runtime/tween/TweenProperties.h"

#include <utility>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {
namespace {
struct NumberEntry {
    std::string name;
    std::function<std::optional<Accessor>(Object&)> find;
};
// A static inside a function is built on first use, so properties can be defined from static
// initialisers in other files, whatever their order.
std::vector<NumberEntry>& numbers() {
    static std::vector<NumberEntry> n;
    return n;
}
std::vector<std::function<std::optional<ColorAccessor>(Object&)>>& colors() {
    static std::vector<std::function<std::optional<ColorAccessor>(Object&)>> c;
    return c;
}

// The display tree's own properties come first, so that a class of the game can redefine one.
void defineDisplayObjects() {
    static bool done = false;
    if (done) return;
    done = true;
    using D = DisplayObject;
    auto number = [](std::string name, double (D::*get)() const, void (D::*set)(double)) {
        numbers().push_back({std::move(name), [get, set](Object& o) -> std::optional<Accessor> {
                                 D* d = dynamic_cast<D*>(&o);
                                 if (!d) return std::nullopt;
                                 // The pair holds a plain pointer to the target, so it must not be
                                 // used once the target is gone.
                                 return Accessor{[d, get] { return (d->*get)(); }, [d, set](double v) { (d->*set)(v); }};
                             }});
    };
    number("x", &D::x, &D::setX);
    number("y", &D::y, &D::setY);
    number("scaleX", &D::scaleX, &D::setScaleX);
    number("scaleY", &D::scaleY, &D::setScaleY);
    number("rotation", &D::rotation, &D::setRotation);
    number("alpha", &D::alpha, &D::setAlpha);
    number("width", &D::width, &D::setWidth);
    number("height", &D::height, &D::setHeight);
    colors().push_back([](Object& o) -> std::optional<ColorAccessor> {
        D* d = dynamic_cast<D*>(&o);
        if (!d) return std::nullopt;
        return ColorAccessor{[d] { return d->colorTransform(); }, [d](const ColorTransform& c) { d->setColorTransform(c); }};
    });
}
}  // namespace

void TweenProperties::addNumber(std::string name, NumberFinder f) {
    defineDisplayObjects();
    numbers().push_back({std::move(name), std::move(f)});
}
void TweenProperties::addColor(ColorFinder f) {
    defineDisplayObjects();
    colors().push_back(std::move(f));
}

// Order of definition decides, not class depth. An entry whose class does not fit is passed over:
// with x redefined for one class, other display objects still reach the built-in x.
std::optional<Accessor> TweenProperties::find(Object& target, std::string_view name) {
    defineDisplayObjects();
    auto& n = numbers();
    for (auto it = n.rbegin(); it != n.rend(); ++it)
        if (it->name == name)
            if (auto a = it->find(target)) return a;
    return std::nullopt;
}

std::optional<ColorAccessor> TweenProperties::findColor(Object& target) {
    defineDisplayObjects();
    auto& c = colors();
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        if (auto a = (*it)(target)) return a;
    return std::nullopt;
}

}  // namespace rt
