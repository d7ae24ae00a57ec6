#pragma once
// A level entered as `kelpavor --level ID` enters it: the real start-up over the built application
// folder (workbook, save template, the pack), a fresh documents folder, a manual clock and a seeded
// random source, run until the level's rules have started. Each test runs in a process of its own.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "StartupFixture.h"
#include "LaunchOptions.h"
#include "core/ai/AIManager.h"
#include "core/ai/DropAI.h"
#include "dev/OfferAnswers.h"
#include "core/manager/FrameManager.h"
#include "core/manager/ViewManager.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/core/Random.h"
#include "runtime/device/Folders.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/Stage.h"
#include "runtime/gfx/BitmapData.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"
#include "tool/manager/PopManager.h"
#include "view/ui/panel/passEnter/PassStart.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

class LevelFixture : public StartupFixture {
protected:
    void enter(int32_t level, uint64_t seed = 7) {
        rt::Folders::setAppDir(std::filesystem::path(KP_BINARY_DIR) / "app");
        rt::Random::seed(seed);
        LaunchOptions::current = LaunchOptions();
        LaunchOptions::current.level = level;
        launch();
        ASSERT_TRUE(runUntil([] { return ViewManager::passSceneView && ViewManager::passSceneView->levelRunning(); }, 600))
            << "the level never started";
        scene = ViewManager::passSceneView;
        player = scene->userView;
        hud = ViewManager::passScenePanel;
        // The level's start offer, declined as the player would.
        if (answerStartOffer) declineStartOffer();
    }
    void TearDown() override {
        scene.reset(), player.reset(), hud.reset();
        AIManager::releaseAll();
        LaunchOptions::current = LaunchOptions();
        PassVO::resetForTests();
        PassStart::resetForTests();
        StartupFixture::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the role files have loaded and the entrance is over (the player can eat).
    void settle() {
        ASSERT_TRUE(runUntil([this] { return player->asset() && player->canEat() && !scene->monsterArray->proxyArray.empty(); }, 600));
        ASSERT_TRUE(runUntil([this] { return std::all_of(fish().begin(), fish().end(), [](auto& f) { return f->asset() != nullptr; }); }, 600));
    }
    const std::vector<std::shared_ptr<MonsterView>>& fish() const { return scene->monsterArray->proxyArray; }
    // A fish held still on the player's mouth, its record changed as given.
    std::shared_ptr<MonsterView> onTheMouth(const std::shared_ptr<MonsterView>& f) {
        f->stopMove();
        f->addBuffOfType(BuffVO::NOT_MOVE);
        auto mouth = player->mouthLocalPoint();
        EXPECT_TRUE(mouth.has_value());
        if (mouth) f->setX(mouth->x), f->setY(mouth->y);
        return f;
    }
    // A fish held still with its own mouth on the player's: it can bite.
    std::shared_ptr<MonsterView> mouthToMouth(const std::shared_ptr<MonsterView>& f) {
        onTheMouth(f);
        auto mine = player->mouthLocalPoint(), its = f->mouthLocalPoint();
        EXPECT_TRUE(mine && its);
        if (mine && its) f->setX(f->x() + mine->x - its->x), f->setY(f->y() + mine->y - its->y);
        return f;
    }
    // Runs until the next frame is a multiple of `n` of the game frame count.
    void untilFrameBefore(int n) {
        while ((FrameManager::enterFrameTimes() + 1) % n != 0) frame();
    }
    long countOf(int32_t displayID) const {
        return std::count_if(fish().begin(), fish().end(), [&](auto& f) { return f->vo->displayID == displayID; });
    }

    // The stage drawn on the CPU into the build tree's screens/ folder.
    void screenshot(const std::string& name) {
        rt::BitmapData shot(rt::Stage::WIDTH, rt::Stage::HEIGHT, false, 0xFF000000);
        rt::drawInto(shot, rt::stage());
        std::filesystem::create_directories(std::string(KP_BINARY_DIR) + "/screens");
        EXPECT_TRUE(shot.writePng(std::string(KP_BINARY_DIR) + "/screens/" + name + ".png"));
    }
    // Leaves the level as the HUD's exit does and enters another in the same run.
    void next(int32_t level) {
        scene->endGame();
        scene->removeSelf();
        frames(3);
        // A won level left its result up; a player would leave it for the map first.
        if (auto& result = ViewManager::passResultPanel; result && result->mc() && result->mc()->stage()) {
            PopManager::remove(result->mc().get());
            result->setVisible(false);
        }
        scene->sceneBD = PassSceneView::seaBackground(level);
        scene->createScene(level);
        ASSERT_TRUE(scene->levelRunning());
        declineStartOffer();
    }
    // Taps the open offer's button once it takes input (the transform card's cancel, the gift's go-on,
    // level 0's free transform), or through the first-level story to its end.
    void declineStartOffer() {
        OfferAnswers answers;
        if (scene->storyLine() > 0) {
            runUntil([&] { return FrameManager::running() || (answers.answer(*scene), false); }, 600);
            return;
        }
        runUntil([&] { return FrameManager::running() || answers.answer(*scene); }, 60);
    }

    bool answerStartOffer = true;
    std::shared_ptr<PassSceneView> scene;
    std::shared_ptr<UserView> player;
    std::shared_ptr<PassScenePanel> hud;
};
