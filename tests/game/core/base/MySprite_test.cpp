#include "core/base/MySprite.h"

#include <gtest/gtest.h>

#include "runtime/display/Stage.h"

namespace {

TEST(MySprite, TakesNoPointerInputForItselfOrItsChildren) {
    rt::Stage::reset();
    auto& stage = rt::Stage::instance();
    auto view = std::make_shared<MySprite>();
    EXPECT_FALSE(view->mouseEnabled());
    EXPECT_FALSE(view->mouseChildren());
    EXPECT_FALSE(view->tabEnabled);
    EXPECT_FALSE(view->tabChildren);

    // A button inside it is filled where the pointer goes down, yet the press reaches the stage.
    auto button = std::make_shared<rt::Sprite>();
    button->graphics().beginFill(0xFF0000);
    button->graphics().drawRect(0, 0, 100, 100);
    view->addChild(button);
    stage->addChild(view);
    EXPECT_EQ(stage->targetAt(50, 50).get(), static_cast<rt::DisplayObject*>(stage.get()));

    // Switched back on, the same press finds the button.
    view->setMouseChildren(true);
    EXPECT_EQ(stage->targetAt(50, 50), button);
    rt::Stage::reset();
}

}  // namespace
