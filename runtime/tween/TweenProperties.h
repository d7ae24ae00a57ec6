#pragma once
// How a tween reads and writes what it moves. A numeric property is a get/set pair; classes name theirs
// once (the display tree's x, y, scaleX, ... are built in), so that game code writes {{"x", 10}}. For a
// one-off value (a number on a record, a rectangle's offset) a tween property carries its own Accessor.
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/core/Object.h"
#include "runtime/gfx/Geometry.h"

namespace rt {

struct Accessor {
    std::function<double()> get;
    std::function<void(double)> set;

    explicit operator bool() const { return get && set; }

    // A plain number held somewhere that lives as long as the tween's target. Whole-number fields drop
    // the fraction toward zero and saturate at their range.
    template <typename T>
        requires std::is_arithmetic_v<T>
    static Accessor of(T& field) {
        return {[&field] { return static_cast<double>(field); },
                [&field](double v) {
                    if constexpr (std::is_integral_v<T>) {
                        v = std::clamp(v, static_cast<double>(std::numeric_limits<T>::lowest()),
                                       static_cast<double>(std::numeric_limits<T>::max()));
                    }
                    field = static_cast<T>(v);
                }};
    }
};

struct ColorAccessor {
    std::function<ColorTransform()> get;
    std::function<void(const ColorTransform&)> set;

    explicit operator bool() const { return get && set; }
};

class TweenProperties {
public:
    // Names a numeric property of T (and its subclasses). A later definition of the same name wins.
    template <typename T>
    static void define(std::string name, std::function<double(T&)> get, std::function<void(T&, double)> set) {
        addNumber(std::move(name), [get, set](Object& o) -> std::optional<Accessor> {
            T* t = dynamic_cast<T*>(&o);
            if (!t) return std::nullopt;
            return Accessor{[t, get] { return get(*t); }, [t, set](double v) { set(*t, v); }};
        });
    }
    // The colour transform that tint tweens move on T.
    template <typename T>
    static void defineColor(std::function<ColorTransform(T&)> get, std::function<void(T&, const ColorTransform&)> set) {
        addColor([get, set](Object& o) -> std::optional<ColorAccessor> {
            T* t = dynamic_cast<T*>(&o);
            if (!t) return std::nullopt;
            return ColorAccessor{[t, get] { return get(*t); }, [t, set](const ColorTransform& c) { set(*t, c); }};
        });
    }

    static std::optional<Accessor> find(Object& target, std::string_view name);
    static std::optional<ColorAccessor> findColor(Object& target);

private:
    using NumberFinder = std::function<std::optional<Accessor>(Object&)>;
    using ColorFinder = std::function<std::optional<ColorAccessor>(Object&)>;
    static void addNumber(std::string name, NumberFinder f);
    static void addColor(ColorFinder f);
};

}  // namespace rt
