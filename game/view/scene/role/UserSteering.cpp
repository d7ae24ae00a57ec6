#include "view/scene/role/UserSteering.h"

#include <algorithm>
#include <cmath>

#include "core/base/MyMath.h"

namespace UserSteering {

namespace {

int32_t cut(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

Point target(const MoveOrder& o, double randomX, double randomY) {
    if (o.reversed) {
        if (MyMath::getDistance(o.fishX, o.fishY, o.x, o.y) >= REVERSE_REACH) return o.end;
        Point p{cut(o.x - (o.x - o.fishX) * REVERSE_FACTOR), cut(o.y - (o.y - o.fishY) * REVERSE_FACTOR)};
        // Tested against the edge band, pushed further in: kept as the game has always played it.
        if (p.x < REVERSE_EDGE) p.x = cut(REVERSE_PUSH);
        if (p.x > o.fieldWidth - REVERSE_PUSH) p.x = cut(o.fieldWidth - REVERSE_PUSH);
        if (p.y < REVERSE_EDGE) p.y = cut(REVERSE_PUSH);
        if (p.y > o.fieldHeight - REVERSE_PUSH) p.y = cut(o.fieldHeight - REVERSE_PUSH);
        return p;
    }
    if (o.poisoned) {
        // Not clamped: the scene keeps the fish inside the field.
        return {cut(o.x + randomX * POISON_SPREAD_X - POISON_BACK), cut(o.y + randomY * POISON_SPREAD_Y - POISON_BACK)};
    }
    return {cut(std::clamp(o.x, 0.0, std::max(0.0, double(o.fieldWidth)))),
            cut(std::clamp(o.y, 0.0, std::max(0.0, double(o.fieldHeight))))};
}

Step step(double x, double y, Point end, double v) {
    int d = cut(MyMath::getDistance(x, y, end.x, end.y));
    if (d > ARRIVE_DISTANCE) {
        // (end - x) / (500 / v + d / v), written as a fraction so that v = 0 is a standstill.
        double f = v / (EASE_DISTANCE + d);
        return {x + (end.x - x) * f, y + (end.y - y) * f, false};
    }
    return {double(end.x), double(end.y), true};
}

}  // namespace UserSteering
