/*
 * Stacks the background, item and foreground layers in that order and, on removal, detaches the
 * scene before emptying the shared role-frame cache.
 */
#include "view/scene/BaseScene.h"

#include "tool/util/RoleBuilder.h"

BaseScene::BaseScene()
    : bgLayer(std::make_shared<rt::Bitmap>()),
      itemLayer(std::make_shared<rt::Sprite>()),
      fgLayer(std::make_shared<rt::Sprite>()) {
    setMouseChildren(true);
    fgLayer->setMouseEnabled(false);
    addChild(bgLayer);
    addChild(itemLayer);
    addChild(fgLayer);
}

void BaseScene::removeSelf() {
    removeFromParent();
    RoleBuilder::removeAllBitmapData();
}
