#pragma once
// A display container that takes no pointer input and no keyboard focus, for itself and its children,
// from the moment it is made. A subclass that takes input switches it back on.
#include "runtime/display/Sprite.h"

class MySprite : public rt::Sprite {
public:
    MySprite() {
        setMouseEnabled(false);
        setMouseChildren(false);
        tabEnabled = false;
        tabChildren = false;
    }
};
