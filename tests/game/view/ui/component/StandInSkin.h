/*
 * Lets the toolkit run without its art, real time or audio. Small builders assemble clips whose
 * child names are the ones the views and tests look up, and a map from symbol name to builder
 * feeds SymbolSource, so each request gets a newly built object. Time moves when a test calls the
 * frame helper, which steps the clock and then runs the frame hooks; taps go through the stage's
 * pointer calls. Requested sounds are noted by name instead of being heard. Much of the state is
 * global, so the fixture resets it both before and after a test, and a derived fixture has to call
 * the base SetUp before it makes any view.
 */
#pragma once
// The skin and global symbols the toolkit makes, drawn in code, and a fixture that puts them behind
// SymbolSource with a fresh stage, a manual clock, the game clock and a recording sound backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/manager/FrameManager.h"
#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/manager/TextTipManager.h"
#include "view/ui/component/alert/Alert.h"

namespace standin {

// The format is set as the default so that text assigned later takes it. One flag drives both
// multiline and word wrap; a caller that needs them apart changes one afterwards, as the talk
// bubble does.
inline rt::TextFieldPtr field(const std::string& name, double x, double y, double w, double h, double size,
                              uint32_t color, bool wrap, rt::TextFormatAlign align = rt::TextFormatAlign::LEFT) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f("WenQuanYi Micro Hei", size, color);
    f.align = align;
    t->setDefaultTextFormat(f);
    t->setName(name);
    t->setX(x), t->setY(y);
    t->setWidth(w), t->setHeight(h);
    t->setMultiline(wrap);
    t->setWordWrap(wrap);
    return t;
}

inline rt::MovieClipPtr clip(const std::string& name = {}) {
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(name);
    return c;
}

inline rt::MovieClipPtr button(const std::string& name, double x, double y) {
    auto b = clip(name);
    b->setX(x), b->setY(y);
    auto bg = clip("bg_mc");
    auto& g = bg->graphics();
    g.beginFill(0xB8561A);
    // The dark shape ends at y = 56 and the bright one over it at 50, which leaves a 6 px lip
    // along the bottom.
    g.drawRoundRect(0, 4, 130, 52, 26);
    g.endFill();
    g.beginFill(0xF7A23A);
    g.drawRoundRect(0, 0, 130, 50, 26);
    g.endFill();
    g.beginFill(0xFFD27A, 0.7);
    g.drawRoundRect(10, 4, 110, 16, 14);
    g.endFill();
    b->addChild(bg);
    b->addChild(field("text_txt", 0, 10, 130, 34, 22, 0xFFFFFF, false, rt::TextFormatAlign::CENTER));
    return b;
}

inline rt::MovieClipPtr dialog() {
    auto d = clip();
    auto& g = d->graphics();
    g.beginFill(0x0B3A5E);
    g.drawRoundRect(0, 0, 520, 300, 40);
    g.endFill();
    g.beginFill(0x1F6FA3);
    g.drawRoundRect(8, 8, 504, 284, 34);
    g.endFill();
    g.beginFill(0x7FD3F0, 0.25);
    g.drawRoundRect(20, 16, 480, 60, 30);
    g.endFill();
    d->addChild(field("tip_txt", 40, 36, 440, 130, 24, 0xFFFFFF, true, rt::TextFormatAlign::CENTER));
    // Three buttons of 130 px at 40, 195 and 350 leave 25 px between them and 40 px at either side
    // of the 520 px box.
    d->addChild(button("leftBtn_mc", 40, 220));
    d->addChild(button("middleBtn_mc", 195, 220));
    d->addChild(button("rightBtn_mc", 350, 220));
    return d;
}

inline rt::MovieClipPtr maskClip() {
    auto m = clip();
    m->graphics().beginFill(0x000000, 0.55);
    m->graphics().drawRect(0, 0, 100, 100);
    m->graphics().endFill();
    return m;
}

// The bubble of the speech and the tutorial pointer: fixed art, its text box word-wrapped.
inline rt::MovieClipPtr movieTalkTip() {
    auto m = clip();
    auto bg = clip("bg_mc");
    auto& g = bg->graphics();
    g.beginFill(0x5A4632);
    // This shape reaches 4 px past the light one on all four sides and so shows as its outline;
    // the tail follows the same idea, with its dark tip 10 px lower.
    g.drawRoundRect(-4, -4, 468, 178, 48);
    g.moveTo(60, 160), g.lineTo(30, 215), g.lineTo(120, 160);
    g.endFill();
    g.beginFill(0xFFF8E6);
    g.drawRoundRect(0, 0, 460, 170, 44);
    g.moveTo(64, 160), g.lineTo(36, 205), g.lineTo(114, 160);
    g.endFill();
    m->addChild(bg);
    m->addChild(field("text_txt", 24, 18, 412, 134, 22, 0x000000, true));
    return m;
}

// Origin at the bottom centre of the background.
inline rt::MovieClipPtr talkTip() {
    auto m = clip();
    auto bg = clip("bg_mc");
    auto& g = bg->graphics();
    g.beginFill(0xFFFFFF, 0.95);
    // The body spans y from -50 to -8 and the tail ends at 0, so the clip's origin is the tip that
    // points at the speaker.
    g.drawRoundRect(-50, -50, 100, 42, 20);
    g.moveTo(-8, -9), g.lineTo(0, 0), g.lineTo(8, -9);
    g.endFill();
    m->addChild(bg);
    auto t = field("text_txt", 0, 0, 100, 20, 16, 0x000000, false);
    // Line breaks are allowed but word wrap stays off, because the view itself decides by the
    // length of the text whether to wrap.
    t->setMultiline(true);
    m->addChild(t);
    return m;
}

inline rt::MovieClipPtr skillTip() {
    auto m = clip();
    auto holder = clip("icon_mc");
    // Gives the view something to replace: a test expects exactly one child in the holder after an
    // icon is shown, which fails if this one is left in.
    holder->addChild(std::make_shared<rt::Sprite>());  // the placeholder of the art
    m->addChild(holder);
    return m;
}

// The circles are centred on (r, r), so the clip's bounds start at its origin: r = 30 gives a 60
// by 60 disc, with a rim of 30 - 23.4 = 6.6 px. Code that centres an icon from its width can then
// rely on the left edge being at x = 0.
inline rt::MovieClipPtr disc(uint32_t rim, uint32_t fill, double r) {
    auto c = clip();
    auto& g = c->graphics();
    g.beginFill(rim);
    g.drawCircle(r, r, r);
    g.endFill();
    g.beginFill(fill);
    g.drawCircle(r, r, r * 0.78);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.5);
    g.drawEllipse(r * 0.55, r * 0.35, r * 0.6, r * 0.35);
    g.endFill();
    return c;
}

// Holds builders rather than finished clips, because a display object has one parent at a time and
// two boxes cannot share an instance. The static inside an inline function is one map for the
// whole program.
inline std::map<std::string, std::function<rt::DisplayObjectPtr()>>& library() {
    static std::map<std::string, std::function<rt::DisplayObjectPtr()>> lib = {
        {"showTipPanel_mc", [] { return dialog(); }},
        {"mask_mc", [] { return maskClip(); }},
        {"MovieTalkTip_mc", [] { return movieTalkTip(); }},
        {"TalkTip_mc", [] { return talkTip(); }},
        {"SkillTip_mc", [] { return skillTip(); }},
        {"clockIcon_mc", [] { return disc(0x6B6B6B, 0xE8E8F0, 30); }},
        {"fishFood_mc", [] { return disc(0x7A4A12, 0xD9A441, 30); }},
        {"moneyIcon_mc", [] { return disc(0xA87400, 0xFFD21F, 30); }},
        {"coinIcon1_mc", [] { return disc(0xB05A7A, 0xFFC4D6, 30); }},
        {"skillIcon101", [] { return disc(0x1B4F9C, 0x49C2FF, 60); }},
        {"skillIcon102", [] { return disc(0x8C1B1B, 0xFF7A49, 60); }},
    };
    return lib;
}

// Records the effects played, by symbol.
struct SoundRecorder : SoundBackend {
    // One entry for each playEffect call, in order and with repeats, so a test can count how often
    // a sound was asked for.
    std::vector<std::string> played;
    // Answers for any symbol, so no sound is treated as absent and each request goes on to
    // playEffect.
    std::shared_ptr<rt::SoundClip> findSound(const std::string& symbol) override {
        static const std::string wav = [] {
            // 441 stereo 16-bit samples at 44100 Hz are 10 ms of silence in 1764 bytes, which
            // makes the RIFF size 36 + 1764 = 1800. The number helpers copy the host's own byte
            // order, so the header is right on a little-endian machine.
            std::string pcm(4 * 441, '\0');
            auto u32 = [](uint32_t x) { return std::string(reinterpret_cast<const char*>(&x), 4); };
            auto u16 = [](uint16_t x) { return std::string(reinterpret_cast<const char*>(&x), 2); };
            return "RIFF" + u32(36 + uint32_t(pcm.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(44100) +
                   u32(44100 * 4) + u16(4) + u16(16) + "data" + u32(uint32_t(pcm.size())) + pcm;
        }();
        return rt::SoundClip::fromMemory(wav, symbol);
    }
    void playEffect(const std::string& symbol, rt::SoundClip&, int, double) override { played.push_back(symbol); }
    size_t count(const std::string& symbol) const { return std::count(played.begin(), played.end(), symbol); }
};

struct ToolkitTest : testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<SoundRecorder> sound = std::make_shared<SoundRecorder>();

    void SetUp() override {
        rt::setClock(clock);
        rt::Stage::reset();
        rt::Tween::resetForTests();
        rt::Timers::resetForTests();
        rt::Later::resetForTests();
        FrameManager::resetForTests();
        SoundManager::resetForTests();
        // Set after the reset above, so that the reset cannot undo it.
        SoundManager::setBackend(sound);
        SymbolSource::setMake([](const std::string& name) -> rt::DisplayObjectPtr {
            // Uses find rather than operator[], which would insert an empty function for an
            // unknown name and throw when it is called. An unknown name gives null.
            auto it = library().find(name);
            return it == library().end() ? nullptr : it->second();
        });
    }
    void TearDown() override {
        // The toolkit's managers are reset before the tweens, the stage and the clock, so what
        // they still hold is let go while those are in place.
        Alert::resetForTests();
        PopManager::resetForTests();
        TextTipManager::resetForTests();
        SoundManager::resetForTests();
        SymbolSource::resetForTests();
        FrameManager::resetForTests();
        rt::Tween::resetForTests();
        rt::Stage::reset();
        rt::setClock(nullptr);
    }
    rt::Stage& stage() { return rt::stage(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the hooks see the new time. The tests count 30 frames to a
            // second: 45 frames are 1.5 s.
            clock->stepFrame();
            rt::FrameHooks::runFrame();
        }
    }
    void tap(double x, double y) {
        stage().pointerDown(x, y);
        stage().pointerUp(x, y);
    }
    // Aims at the centre of the bounds on the stage. Whatever lies on top at that point receives
    // the tap, so an object covered by another cannot be reached this way.
    void tapOn(const rt::DisplayObject& o) {
        auto r = o.getBounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The stage drawn on the CPU, as a PNG in the build tree's screens/ folder.
    std::string screenshot(const std::string& name) {
        rt::BitmapData shot(rt::Stage::WIDTH, rt::Stage::HEIGHT, false, 0xFF000000);
        rt::drawInto(shot, stage());
        std::filesystem::create_directories(std::string(KP_BINARY_DIR) + "/screens");
        std::string path = std::string(KP_BINARY_DIR) + "/screens/" + name + ".png";
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function returns a string.
        EXPECT_TRUE(shot.writePng(path));
        return path;
    }
};

}  // namespace standin
