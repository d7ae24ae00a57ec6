#include "runtime/tween/TweenProperties.h"

#include <utility>
#include <vector>

namespace rt {
namespace {
struct NumberEntry {
    std::string name;
    std::function<std::optional<Accessor>(Object&)> find;
};
std::vector<NumberEntry>& numbers() {
    static std::vector<NumberEntry> n;
    return n;
}
std::vector<std::function<std::optional<ColorAccessor>(Object&)>>& colors() {
    static std::vector<std::function<std::optional<ColorAccessor>(Object&)>> c;
    return c;
}
}  // namespace

void TweenProperties::addNumber(std::string name, NumberFinder f) { numbers().push_back({std::move(name), std::move(f)}); }
void TweenProperties::addColor(ColorFinder f) { colors().push_back(std::move(f)); }

std::optional<Accessor> TweenProperties::find(Object& target, std::string_view name) {
    auto& n = numbers();
    for (auto it = n.rbegin(); it != n.rend(); ++it)
        if (it->name == name)
            if (auto a = it->find(target)) return a;
    return std::nullopt;
}

std::optional<ColorAccessor> TweenProperties::findColor(Object& target) {
    auto& c = colors();
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        if (auto a = (*it)(target)) return a;
    return std::nullopt;
}

}  // namespace rt
