#pragma once
// Role files written per test into a fresh application folder, with a manual clock, the game clock,
// tweens and the role cache reset: the ground of the role, fish and boss tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/PackLibrary.h"
#include "core/manager/FrameManager.h"
#include "model/vo/PassVO.h"
#include "runtime/assets/AssetFixture.h"
#include "runtime/assets/Library.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/util/RoleBuilder.h"

namespace kpt {

// One frame of a role file: its label ("" for none) and the width of its drawing, which tells the
// baked frames apart (a frame's bitmap is its box times the scale plus the margin).
struct RoleFrame {
    std::string label;
    int width = 100;
};

// A role file: root child mc with the frames, hit_mc (20 x 20, centred on its origin) at (10, 30)
// unless withHit is false; without withMc the clip is named otherwise.
inline std::string roleManifest(const std::vector<RoleFrame>& frames, bool withHit = true, bool withMc = true) {
    std::string children = R"([{"name":"art","symbol":"Art"})";
    if (withHit) children += R"(,{"name":"hit_mc","symbol":"Hit"})";
    children += "]";
    std::string fr;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (i) fr += ",";
        fr += "{";
        if (!frames[i].label.empty()) fr += R"("label":")" + frames[i].label + R"(",)";
        fr += R"("place":[{"child":"art","scaleX":)" + std::to_string(frames[i].width / 100.0) + "}";
        if (withHit) fr += R"(,{"child":"hit_mc","x":10,"y":30})";
        fr += "]}";
    }
    return R"({"format":1,"symbols":[
      {"name":"Art","type":"svg","file":"art.svg"},
      {"name":"Hit","type":"svg","file":"hit.svg","x":-10,"y":-10},
      {"name":"Role_mc","type":"clip","children":)" +
           children + R"(,"frames":[)" + fr + R"(]}],
      "root":{"children":[{"name":")" + std::string(withMc ? "mc" : "body") +
           R"(","symbol":"Role_mc"}],"frames":[{"place":[{"child":0}]}]}})";
}

struct RoleTest : AssetTest {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();

    void SetUp() override {
        AssetTest::SetUp();
        rt::setClock(clock);
        rt::Tween::resetForTests();
        rt::Timers::resetForTests();
        FrameManager::resetForTests();
        SoundManager::resetForTests();
        RoleBuilder::resetForTests();
        SymbolSource::setMake([](const std::string&) -> rt::DisplayObjectPtr { return nullptr; });
        FrameManager::start();
    }
    void TearDown() override {
        RoleBuilder::resetForTests();
        SymbolSource::resetForTests();
        SoundManager::resetForTests();
        FrameManager::resetForTests();
        rt::Tween::resetForTests();
        rt::Timers::resetForTests();
        PassVO::resetForTests();
        AssetTest::TearDown();
        rt::setClock(nullptr);
    }
    // A role file of these frames at monster/NAME.kpa; returns its url.
    std::string putRole(const std::string& name, const std::vector<RoleFrame>& frames, bool withHit = true,
                        bool withMc = true) {
        putLibrary("monster/" + name + ".kpa", roleManifest(frames, withHit, withMc),
                   {{"art.svg", svgRect(100, 50, "#e08030")}, {"hit.svg", svgRect(20, 20, "none")}});
        return "monster/" + name + ".kpa";
    }
    // The build's real global assets and skin behind SymbolSource (digits, bars, ice, icons).
    void usePack() {
        for (const char* name : {"uiSkin", "globalAsset"}) registerPackLibrary(name);
        SymbolSource::resetForTests();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->stepFrame();
            rt::FrameHooks::runFrame();
        }
    }
    // Runs display frames until the cache holds a finished record for (url, scale), at most `limit`.
    std::shared_ptr<RoleAssetVO> bakeDone(const std::string& url, double scale = 1, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            auto r = RoleBuilder::getBitmapData(url, scale);
            if (r && r->baked) return r;
            frames();
        }
        return RoleBuilder::getBitmapData(url, scale);
    }
};

// The frame widths of a list, read back from the baked bitmaps at scale 1.
inline std::vector<int> widthsOf(const RoleAssetVO::Frames& list) {
    std::vector<int> w;
    for (const auto& b : list) w.push_back(b->width() - RoleBuilder::FRAME_MARGIN);
    return w;
}

}  // namespace kpt
