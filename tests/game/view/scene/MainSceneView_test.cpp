// The home scene on the built art and workbook: background, wave, bubbles and their sounds on the
// global frame count, one pet per caught boss sized by its level, re-entry, and a pet's tap.
#include <gtest/gtest.h>

#include "game/view/ui/panel/MapFixture.h"
#include "runtime/display/MouseEvent.h"
#include "view/scene/role/MonsterView.h"
#include "view/ui/component/TalkTipView.h"

namespace kpt {
namespace {

struct MainSceneTest : MapTest {
    std::shared_ptr<MainSceneView> scene;
    void SetUp() override {
        MapTest::SetUp();
        scene = std::make_shared<MainSceneView>();
        ViewManager::mainSceneView = scene;
    }
    void TearDown() override {
        scene->removeSelf();
        scene.reset();
        MapTest::TearDown();
    }
    static void click(MonsterView& pet) {
        rt::MouseEvent e(rt::MouseEvent::CLICK, true, 0, 0, 0, 0);
        pet.dispatchEvent(e);
    }
    std::string hintOf(MonsterView& pet) {
        for (const auto& c : pet.children())
            if (auto tip = std::dynamic_pointer_cast<TalkTipView>(c)) return tip->text_txt ? tip->text_txt->text() : "";
        return "";
    }
};

TEST_F(MainSceneTest, WithoutPetsTheSceneHasItsFloorWaveAndBubbles) {
    scene->createMainScene();
    ASSERT_EQ(scene->parent(), &rt::stage());
    EXPECT_EQ(rt::stage().getChildIndex(scene.get()), 0);
    EXPECT_EQ(PassVO::passWidth, 1024);
    EXPECT_EQ(PassVO::passHeight, 768);
    ASSERT_TRUE(scene->bgLayer->bitmapData());
    EXPECT_DOUBLE_EQ(scene->bgLayer->width(), 1024);
    EXPECT_DOUBLE_EQ(scene->bgLayer->height(), 768);
    ASSERT_TRUE(scene->wave());
    EXPECT_EQ(scene->getChildIndex(scene->wave().get()), 1);
    EXPECT_DOUBLE_EQ(scene->wave()->scaleX(), 0.92);
    EXPECT_DOUBLE_EQ(scene->wave()->x(), -8.2);
    EXPECT_DOUBLE_EQ(scene->wave()->y(), -24);
    // Wide enough at its scale to cover the screen.
    EXPECT_GE(scene->wave()->getBounds(nullptr).right(), 1024);
    EXPECT_TRUE(scene->pets().proxyArray.empty());
    EXPECT_EQ(scene->itemLayer->numChildren(), 0);
    // A bubble on the 60th frame of the global count, rising.
    while (FrameManager::enterFrameTimes() < 60) frames();
    ASSERT_EQ(scene->bubbles().length(), 1u);
    const auto& bol = scene->bubbles().proxyArray[0];
    EXPECT_GE(bol->scaleX(), 0.1);
    EXPECT_LE(bol->scaleX(), 0.4);
    EXPECT_GE(bol->alpha(), 0.3);
    const double y = bol->y();
    frames();
    EXPECT_LT(bol->y(), y);
    EXPECT_GE(y - bol->y(), 1);
    EXPECT_LE(y - bol->y(), 3);
    screenshot("home-no-pets");
}

TEST_F(MainSceneTest, FrameCountsThatMeetBringABubbleAndBothSounds) {
    scene->createMainScene();
    // Frame 3300 is a multiple of 60, 110 and 300.
    while (FrameManager::enterFrameTimes() < 3299) frames();
    const size_t bubbles = scene->bubbles().length();
    sound->played.clear();
    frames();
    ASSERT_EQ(FrameManager::enterFrameTimes(), 3300);
    EXPECT_EQ(sound->count("RandomBolSound1"), 1u);
    EXPECT_EQ(sound->count("RandomBolSound2"), 1u);
    // Bubbles that rose past the top are gone; the new one starts 20 px under the floor and rises at once.
    ASSERT_GE(scene->bubbles().length(), 1u);
    EXPECT_GE(scene->bubbles().proxyArray.back()->y(), 768 + 20 - 3);
    EXPECT_LE(scene->bubbles().proxyArray.back()->y(), 768 + 20 - 1);
    EXPECT_LE(scene->bubbles().length(), bubbles + 1);
    for (const auto& b : scene->bubbles()) EXPECT_GE(b->y(), 0);
    // Stopped, the scene's frame work is unhooked: no bubble, no sound.
    scene->stopMovie();
    sound->played.clear();
    const size_t now = scene->bubbles().length();
    for (int i = 0; i < 120; ++i) frames();
    EXPECT_EQ(scene->bubbles().length(), now);
    EXPECT_TRUE(sound->played.empty());
    // Resumed twice: still one subscription (one bubble per 60 frames).
    scene->startMovie();
    scene->startMovie();
    while (FrameManager::enterFrameTimes() % 60 != 59) frames();
    const size_t before = scene->bubbles().length();
    frames();
    EXPECT_EQ(scene->bubbles().length(), before + 1);
}

TEST_F(MainSceneTest, PetsAreSizedByTheirLevelAndComeBackOnceOnReentry) {
    for (int i = 0; i < 10; ++i) addPet(2 + 3 * i, 10);
    addPet(59, 1);
    scene->createMainScene();
    ASSERT_EQ(scene->pets().length(), 11u);
    for (size_t i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(scene->pets().proxyArray[i]->bakeScale(), 0.7);
    EXPECT_DOUBLE_EQ(scene->pets().proxyArray[10]->bakeScale(), 0.25);
    for (const auto& pet : scene->pets()) {
        EXPECT_EQ(pet->parent(), scene->itemLayer.get());
        EXPECT_TRUE(pet->mouseEnabled());
        EXPECT_GE(pet->x(), 0);
        EXPECT_LT(pet->x(), 1024);
    }
    for (int i = 0; i < 60; ++i) frames();
    // Each roams on its own leg.
    int moving = 0;
    for (const auto& pet : scene->pets()) moving += rt::Tween::isTweening(pet) ? 1 : 0;
    EXPECT_EQ(moving, 11);
    screenshot("home-ten-pets");

    // A second entry while entered rebuilds, never adds.
    scene->createMainScene();
    EXPECT_EQ(scene->pets().length(), 11u);
    EXPECT_EQ(scene->itemLayer->numChildren(), 11);
    // Left and entered again: floor, wave and every pet once.
    scene->removeSelf();
    EXPECT_FALSE(scene->parent());
    EXPECT_FALSE(scene->bgLayer->bitmapData());
    EXPECT_FALSE(scene->wave()->parent());
    EXPECT_EQ(scene->itemLayer->numChildren(), 0);
    EXPECT_EQ(RoleBuilder::entryCount(), 0u);
    scene->createMainScene();
    EXPECT_TRUE(scene->bgLayer->bitmapData());
    EXPECT_EQ(scene->getChildIndex(scene->wave().get()), 1);
    EXPECT_EQ(scene->pets().length(), 11u);
    EXPECT_EQ(scene->itemLayer->numChildren(), 11);
}

TEST_F(MainSceneTest, APetWithoutItsBossRowIsSkippedAndLogged) {
    addPet(2, 1);
    addPet(4000, 3);  // no such boss
    scene->createMainScene();
    EXPECT_EQ(scene->pets().length(), 1u);
    EXPECT_TRUE(log->contains("4000"));
}

TEST_F(MainSceneTest, ATappedPetSaysAHintCriesAndDashes) {
    addPet(2, 1);
    addPet(5, 10);
    scene->createMainScene();
    for (int i = 0; i < 90; ++i) frames();  // the role files bake
    auto pet = scene->pets().proxyArray[0];
    auto other = scene->pets().proxyArray[1];
    ASSERT_EQ(scene->itemLayer->getChildIndex(pet.get()), 0);
    sound->played.clear();
    rt::Random::script({0.99, 0.5, 0.5});
    click(*pet);
    EXPECT_EQ(hintOf(*pet), MainSceneView::HINTS[4]);
    EXPECT_EQ(sound->count("BossSound2"), 1u);
    EXPECT_EQ(scene->itemLayer->getChildIndex(pet.get()), 1);
    EXPECT_TRUE(rt::Tween::isTweening(pet));
    // Again at once: a new hint, a new cry, the dash restarted toward the new point.
    rt::Random::script({0.0, 0.0, 0.0});
    click(*pet);
    EXPECT_EQ(hintOf(*pet), MainSceneView::HINTS[0]);
    EXPECT_EQ(sound->count("BossSound2"), 2u);
    rt::Random::seed(7);
    for (int i = 0; i < 30; ++i) frames();
    // The dash of 0.5 s ends at (100, 200), away from the edges.
    EXPECT_NEAR(pet->x(), 100, 60);
    EXPECT_NEAR(pet->y(), 200, 60);
    (void)other;
    screenshot("home-pets-hint");
}

}  // namespace
}  // namespace kpt
