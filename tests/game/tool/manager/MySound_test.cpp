/*
 * Covers a sound file's failure to load and the link between a sound and the channels its plays
 * return. Load errors arrive through the deferred-call queue, which the tests drain by hand. The
 * fixture makes a scratch directory the app folder and closes the audio device before deleting it.
 */
#include "tool/manager/MySound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/device/Folders.h"
#include "runtime/media/Audio.h"
#include "runtime/media/TestSounds.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

struct Errors : rt::Object {
    int count = 0;
    void onError(rt::Event&) { ++count; }
};

struct MySoundTest : testing::Test {
    fs::path dir;
    void SetUp() override {
        rt::setLogEcho(false);
        rt::Later::resetForTests();
        dir = scratchDir("kp-mysound");
        rt::Folders::setAppDir(dir);
    }
    void TearDown() override {
        rt::Later::resetForTests();
        rt::Audio::close();
        rt::Folders::resetForTests();
        std::error_code ec;
        fs::remove_all(dir, ec);
        rt::setLogEcho(true);
    }
};

TEST_F(MySoundTest, AnUnreadableFileReportsOnALaterFrameAndPlaysNothing) {
    // A missing file, a path leading out of the app folder and an absolute path all end in the
    // same error.
    for (const char* path : {"sound/none.mp3", "../outside.mp3", "/etc/passwd"}) {
        auto s = std::make_shared<MySound>();
        auto errors = std::make_shared<Errors>();
        s->load(path);
        // Adding the listener after load is early enough, because the error waits for the drain.
        s->addEventListener(MySound::IO_ERROR, errors.get(), &Errors::onError);
        EXPECT_EQ(errors->count, 0) << path;  // never inside the call
        rt::Later::drain();
        EXPECT_EQ(errors->count, 1) << path;
        // Even a failed sound returns a channel, so callers can stop it without a null check.
        auto channel = s->play(0, 10000);
        ASSERT_TRUE(channel);
        channel->stop();
        EXPECT_FALSE(s->close()) << path;
    }
}

TEST_F(MySoundTest, AChannelStopsOnlyItsOwnPlay) {
    ASSERT_TRUE(makeMp3(dir / "a.mp3", 0.5, 440, 0.3));
    auto s = std::make_shared<MySound>();
    s->load("a.mp3");
    auto first = s->play(0, 0);
    auto second = s->play(100, 2);
    first->stop();  // the second play took over: it keeps sounding
    EXPECT_TRUE(s->playing());
    second->stop();
    EXPECT_FALSE(s->playing());
    // A stopped sound can be played again without another load.
    s->play(0, 0);
    EXPECT_TRUE(s->close());
    EXPECT_FALSE(s->playing());
    EXPECT_FALSE(s->close());  // closed already
    second->stop();            // after the close: nothing to stop
}

}  // namespace
