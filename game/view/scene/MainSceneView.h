#pragma once
// The home scene: the living background behind the home screen and its menus. A sea floor with a
// wave, bubbles rising with their sounds, and one wandering pet for every caught boss, each with a
// hint when tapped. One instance for the run, re-entered on every return home.
//
// Its per-frame work is one subscription however often it is hooked (entering the stage, startMovie),
// and a second createMainScene while entered rebuilds the pets rather than adding a second set.
#include <array>
#include <memory>
#include <string>

#include "core/base/MyArray.h"
#include "runtime/display/MovieClip.h"
#include "view/scene/BaseScene.h"

class FrameManagerEvent;
class MonsterView;

class MainSceneView : public BaseScene {
public:
    static constexpr int WIDTH = 1024, HEIGHT = 768;
    static constexpr double WAVE_SCALE = 0.92, WAVE_X = -8.2, WAVE_Y = -24;
    static constexpr double PET_SCALE_BASE = 0.2, PET_SCALE_PER_LEVEL = 1.0 / 20;
    static constexpr int BUBBLE_PERIOD = 60, BOL2_PERIOD = 110, BOL1_PERIOD = 300;
    static constexpr int DASH_MARGIN_X = 100, DASH_MARGIN_Y = 200;
    static constexpr double DASH_SECONDS = 0.5;
    static inline const std::array<std::string, 5> HINTS = {
        "升级魔法可以让主人变得更强", "别忘了到宝宝界面照顾我们哦", "游戏中，双击屏幕可以施放加速魔法哦",
        "主人，收集更多的魔法卡才是王道啊", "霸王鱼变身卡助主人称霸海底"};

    // A bubble's rise in px per game frame, in its property bag.
    static inline const std::string SPEED = "speed";

    MainSceneView();
    ~MainSceneView() override;

    void createMainScene();
    // Pauses under a menu that covers the scene, and resumes.
    void stopMovie();
    void startMovie();
    void removeSelf() override;

    const rt::MovieClipPtr& wave() const { return _wave; }
    const MyArray<MonsterView>& pets() const { return _petArray; }
    const MyArray<rt::MovieClip>& bubbles() const { return _bolArray; }

private:
    void hookFrames();
    void unhookFrames();
    void onAdded(rt::Event&);
    void onFrame(FrameManagerEvent&);
    void makeBubble();
    void removePets();
    void onPetTap(const std::shared_ptr<MonsterView>& pet);

    rt::MovieClipPtr _wave;
    MyArray<MonsterView> _petArray;
    MyArray<rt::MovieClip> _bolArray;
};
