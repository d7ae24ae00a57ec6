#pragma once
// The player fish on a fixture role file, in a stand-in level scene with a full-stage background (so
// pointer moves target it), with a joystick event source, a fake accelerometer (absent unless a test
// makes it present), seeded random and stand-in effect clips named after their symbols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/manager/ViewManager.h"
#include "game/view/scene/role/RoleFixture.h"
#include "game/view/ui/component/StandInSkin.h"
#include "model/proxy/ConfigProxy.h"
#include "runtime/device/Accelerometer.h"
#include "runtime/display/Stage.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/scene/role/UserViewEvent.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanelEvent.h"

namespace kpt {

// A clip named after its symbol, drawn as a box: centred on its origin, or from it for the burst
// icons (whose registration is their top-left corner).
inline rt::DisplayObjectPtr standInEffect(const std::string& symbol) {
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(symbol);
    c->graphics().beginFill(0x80FF80, 0.5);
    if (symbol.rfind("buffIcon", 0) == 0) c->graphics().drawRect(0, 0, 64, 64);
    else c->graphics().drawRect(-50, -30, 100, 60);
    c->graphics().endFill();
    return c;
}

struct UserTest : RoleTest {
    std::shared_ptr<PassSceneView> scene;
    std::shared_ptr<AimingCirclePanel> aim;
    std::shared_ptr<rt::FakeAccelerometer> tilt = std::make_shared<rt::FakeAccelerometer>();
    std::shared_ptr<standin::SoundRecorder> sounds = std::make_shared<standin::SoundRecorder>();
    std::shared_ptr<UserVO> vo = std::make_shared<UserVO>();
    std::shared_ptr<UserView> view;
    std::string url;
    std::vector<std::string> events;  // "userMoving x,y", "userMoveEnd", "userRemoveBuff id"

    void SetUp() override {
        RoleTest::SetUp();
        rt::Random::seed(18);
        SymbolSource::setMake(standInEffect);
        SoundManager::setBackend(sounds);
        ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE0;
        PassVO::passWidth = 1500, PassVO::passHeight = 1000;
        tilt->present = false;
        rt::Accelerometer::setSource(tilt);
        scene = std::make_shared<PassSceneView>();
        scene->bgLayer->setBitmapData(std::make_shared<rt::BitmapData>(rt::Stage::WIDTH, rt::Stage::HEIGHT, false, 0xFF1C6EA4));
        ViewManager::passSceneView = scene;
        rt::stage().addChild(scene);
        aim = std::make_shared<AimingCirclePanel>(std::make_shared<rt::MovieClip>());
        ViewManager::aimingCirclePanel = aim;
        url = putRole("player", {{"move", 100}, {"", 100}, {"attack", 100}, {"attacked", 100}, {"turnToRight", 100},
                                 {"turnToLeft", 100}});
        vo->speed = 12;
        vo->userFileURL = url;
        view = std::make_shared<UserView>();
        view->vo = vo;
        ViewManager::userView = view;
        for (const auto* type : {&UserViewEvent::USER_MOVING, &UserViewEvent::USER_MOVE_END, &UserViewEvent::USER_REMOVE_BUFF})
            view->addEventListener(*type, view.get(), type, [this](rt::Event& e) {
                auto& u = static_cast<UserViewEvent&>(e);
                if (e.type() == UserViewEvent::USER_MOVING) events.push_back(e.type() + " " + std::to_string(u.x) + "," + std::to_string(u.y));
                else if (u.buffVO) events.push_back(e.type() + " " + std::to_string(u.buffVO->displayID));
                else events.push_back(e.type());
            });
    }
    void TearDown() override {
        view->removeSelf();
        ViewManager::userView.reset();
        ViewManager::passSceneView.reset();
        ViewManager::aimingCirclePanel.reset();
        rt::Accelerometer::setSource(nullptr);
        ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE0;
        rt::Random::reset();
        RoleTest::TearDown();
    }
    // As a level starts it: body level 1, facing right, at (x, y) of the item layer; its frames baked.
    void enter(double x = 500, double y = 400) {
        vo->eatLevel = 1;
        vo->viewScale = 1;
        view->init(url, vo->eatLevel);
        view->setDerection(-1);
        view->setX(x), view->setY(y);
        vo->endX = int(x), vo->endY = int(y);
        scene->itemLayer->addChild(view);
        bakeDone(url, UserView::BAKE_SCALE);
        events.clear();
    }
    std::shared_ptr<BuffVO> timed(int id, int ms, int type = 0, int only = 0) {
        auto b = std::make_shared<BuffVO>();
        b->displayID = id;
        b->buffCdTime = ms;
        b->buffType = type;
        b->buffOnly = only;
        return b;
    }
    size_t count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
    bool isChild(const rt::DisplayObjectPtr& o) const { return o && o->parent() == view.get(); }
};

}  // namespace kpt
