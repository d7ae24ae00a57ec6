#pragma once
// The base of the two scenes (home and level): a background bitmap, the layer every role and item
// of the field lives in, and a foreground. Pointer input reaches the children. Leaving a scene
// empties the whole role-frame cache.
#include <memory>

#include "core/base/MySprite.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

class BaseScene : public MySprite {
public:
    BaseScene();

    // Detaches the scene and drops every baked role frame. Both scenes override it and call it last.
    virtual void removeSelf();

    // The field background: its size is the field's.
    std::shared_ptr<rt::Bitmap> bgLayer;
    // The player, fish, boss, drops and everything else that lives on the field.
    std::shared_ptr<rt::Sprite> itemLayer;

protected:
    // Takes no pointer input itself; its children may.
    std::shared_ptr<rt::Sprite> fgLayer;
};
