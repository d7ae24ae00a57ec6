/*
 * Checks where the app and data folders are found, that game paths cannot leave them, and how
 * files are read and written there, at once or over several frames. The folder tests change
 * environment variables through guards; the file tests work in the folders TempDirs provides.
 * Asynchronous reads advance when the queue of later work is drained, so those tests drain it by
 * hand, one call standing for a frame, and look at what the handlers collected.
 */
#include "runtime/device/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/Log.h"
#include "runtime/core/Object.h"
#include "runtime/device/FileRead.h"
#include "runtime/device/Files.h"
#include "runtime/device/TempDirs.h"

namespace {

struct FilesTest : TempDirs {};

using rt::Files;
using rt::Folder;
using rt::Folders;

// Sets a variable, or unsets it when value is null, and puts the former state back at the end of
// the scope. Guards on the same variable can nest, as they are destroyed in reverse order.
struct EnvGuard {
    std::string name;
    // No value means the variable was not set, which differs from set to an empty string.
    std::optional<std::string> old;
    EnvGuard(const char* n, const char* value) : name(n) {
        // Copied before setenv, which may change the text getenv points to.
        if (const char* v = std::getenv(n)) old = v;
        if (value) setenv(n, value, 1);
        else unsetenv(n);
    }
    ~EnvGuard() {
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

TEST(FoldersChoice, SetterBeatsEnvironmentBeatsDefault) {
    Folders::resetForTests();
    EnvGuard a("KELPAVOR_APP_DIR", "/from/env/app");
    EnvGuard d("KELPAVOR_DATA_DIR", nullptr);
    EnvGuard x("XDG_DATA_HOME", "/xdg");
    EnvGuard h("HOME", "/home/player");
    EXPECT_EQ(Folders::appDir(), "/from/env/app");
    EXPECT_EQ(Folders::dataDir(), "/xdg/kelpavor");
    {
        // A relative XDG_DATA_HOME counts as unset, so the choice falls to HOME.
        EnvGuard rel("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(Folders::dataDir(), "/home/player/.local/share/kelpavor");
    }
    {
        EnvGuard none("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Folders::dataDir(), "/home/player/.local/share/kelpavor");
    }
    EnvGuard d2("KELPAVOR_DATA_DIR", "/from/env/data");
    EXPECT_EQ(Folders::dataDir(), "/from/env/data");
    Folders::setAppDir("/flag/app");
    Folders::setDataDir("/flag/data");
    EXPECT_EQ(Folders::appDir(), "/flag/app");
    EXPECT_EQ(Folders::dataDir(), "/flag/data");
    // Drops the folders set above, or later tests would still look under /flag.
    Folders::resetForTests();
}

TEST(FoldersChoice, DefaultApplicationFolderIsBesideTheProgram) {
    Folders::resetForTests();
    EnvGuard a("KELPAVOR_APP_DIR", nullptr);
    EXPECT_TRUE(Folders::appDir().is_absolute());
    EXPECT_EQ(Folders::appDir().filename(), "app");
}

TEST_F(FilesTest, ResolveKeepsGamePathsInsideTheirFolder) {
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {
        {"data/kelpavor.xlsx", true}, {"monster/fish1", true},  {"", true},         {"a/./b", true},
        {"/etc/passwd", false},       {"../secret", false},     {"pic/../../x", false}, {"..", false},
    };
    for (auto& c : cases) {
        auto p = Folders::resolve(Folder::App, c.path);
        // An empty result is the refusal, while an empty path is accepted. pic/../../x is refused
        // because it climbs one level above its start.
        EXPECT_EQ(!p.empty(), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(p.string().rfind(app.string(), 0), 0u) << c.path;
        }
    }
    EXPECT_EQ(Folders::resolve(Folder::Documents, "stores/x.json"), docs / "stores/x.json");
}

TEST_F(FilesTest, WriteListCopyAndMakeFolder) {
    put(app / "data/a.txt", "alpha");
    // The explicit length keeps the leading NUL, which would otherwise end the string at once.
    put(app / "data/b.bin", std::string("\0\1\2", 3));
    std::filesystem::create_directories(app / "data/sub");

    auto entries = Files::list(Folder::App, "data");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(entries[0].size, 5u);
    EXPECT_EQ(entries[1].name, "b.bin");
    EXPECT_TRUE(entries[2].folder);

    EXPECT_TRUE(Files::copy(Folder::App, "data/b.bin", Folder::Documents, "copies/b.bin"));
    EXPECT_EQ(slurp(docs / "copies/b.bin"), std::string("\0\1\2", 3));

    EXPECT_TRUE(Files::write(Folder::Documents, "plenWick/1.jpg", "png bytes"));
    EXPECT_TRUE(Files::write(Folder::Documents, "plenWick/1.jpg", "new"));
    EXPECT_EQ(slurp(docs / "plenWick/1.jpg"), "new");
    EXPECT_EQ(*Files::read(Folder::Documents, "plenWick/1.jpg"), "new");

    EXPECT_TRUE(Files::makeFolder(Folder::Documents, "x/y/z"));
    // A folder that is already there counts as success; FaultsAreReportedAndLogged shows that a
    // file in its place does not.
    EXPECT_TRUE(Files::makeFolder(Folder::Documents, "x/y/z"));
    EXPECT_TRUE(std::filesystem::is_directory(docs / "x/y/z"));
    // Nothing of the writes is left over beside the files.
    EXPECT_EQ(Files::list(Folder::Documents, "plenWick").size(), 1u);
}

TEST_F(FilesTest, FaultsAreReportedAndLogged) {
    rt::setLogEcho(false);
    rt::LogCapture log;
    rt::FileStatus st;
    EXPECT_TRUE(Files::list(Folder::App, "missing", &st).empty());
    EXPECT_FALSE(st.ok);
    EXPECT_FALSE(Files::read(Folder::App, "missing.txt", &st));
    EXPECT_NE(st.error.find("missing.txt"), std::string::npos);
    EXPECT_FALSE(Files::copy(Folder::App, "nope", Folder::Documents, "x"));
    EXPECT_FALSE(Files::write(Folder::Documents, "../escape", "x"));
    EXPECT_FALSE(std::filesystem::exists(root / "escape"));
    put(app / "file", "x");
    EXPECT_FALSE(Files::makeFolder(Folder::App, "file"));
    EXPECT_TRUE(log.contains("missing.txt"));
    rt::setLogEcho(true);
}

// The handlers capture this, so a ReadLog must stay where it is and outlive its read.
struct ReadLog {
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    std::optional<std::string> bytes;
    std::optional<std::string> error;
    rt::FileRead::Handlers handlers() {
        return {[this](uint64_t l, uint64_t t) { progress.push_back({l, t}); },
                [this](std::string b) { bytes = std::move(b); }, [this](const std::string& e) { error = e; }};
    }
};

TEST_F(FilesTest, AsyncReadCompletesOnALaterFrameAfterProgress) {
    std::string big(2500, 'q');
    put(app / "pic/pass/pass1.jpg", big);
    ReadLog r;
    // sliceBytes is static, so it is put back before the assertions below, which could leave the
    // test early.
    size_t old = rt::FileRead::sliceBytes;
    rt::FileRead::sliceBytes = 1000;
    auto read = rt::FileRead::start(Folder::App, "pic/pass/pass1.jpg", r.handlers());
    EXPECT_TRUE(r.progress.empty());  // nothing inside the call
    int frames = 0;
    // The limit of ten keeps a read that never finishes from hanging the test.
    while (!r.bytes && frames < 10) {
        rt::Later::drain();
        ++frames;
    }
    rt::FileRead::sliceBytes = old;
    ASSERT_TRUE(r.bytes);
    EXPECT_EQ(*r.bytes, big);
    ASSERT_EQ(r.progress.size(), 3u);
    EXPECT_EQ(r.progress[0], std::make_pair(uint64_t(1000), uint64_t(2500)));
    EXPECT_EQ(r.progress[2], std::make_pair(uint64_t(2500), uint64_t(2500)));
    // Slices end at 1000, 2000 and 2500, one to a drain; the fourth drain is the one beyond the
    // three slices.
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(read->finished());
}

TEST_F(FilesTest, AsyncReadOfMissingFileGivesAnErrorAndCancelOrGoneOwnerGiveNothing) {
    rt::setLogEcho(false);
    ReadLog missing, cancelled, orphan;
    // The returned handle is dropped at once, yet the error must still arrive.
    rt::FileRead::start(Folder::App, "nope.lib", missing.handlers());
    put(app / "a", "abc");
    auto c = rt::FileRead::start(Folder::App, "a", cancelled.handlers());
    auto owner = std::make_shared<rt::Object>();
    rt::FileRead::start(Folder::App, "a", orphan.handlers(), owner.get());
    c->cancel();
    rt::Later::drain();
    // Released after one drain, when the read may already have reported progress, so only the
    // bytes are checked for orphan.
    owner.reset();
    for (int i = 0; i < 3; ++i) rt::Later::drain();
    ASSERT_TRUE(missing.error);
    EXPECT_NE(missing.error->find("nope.lib"), std::string::npos);
    EXPECT_FALSE(missing.bytes);
    EXPECT_FALSE(cancelled.bytes);
    EXPECT_TRUE(cancelled.progress.empty());
    EXPECT_FALSE(orphan.bytes);
    rt::setLogEcho(true);
}

}  // namespace
