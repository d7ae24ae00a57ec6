// The game binary run headless as a player or a tester would: scripted input, signals, a second start,
// folders it cannot write. Its own progress is read back from the database it leaves.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/StoredPlayer.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "runtime/assets/AssetFixture.h"
#include "runtime/assets/Tar.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

const std::string GAME = std::string(KP_BINARY_DIR) + "/kelpavor";
const std::string APP = std::string(KP_BINARY_DIR) + "/app";
constexpr uid_t NOBODY = 65534;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t count(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}


struct GameBinary : testing::Test {
    fs::path root, data, script, errFile;
    std::string app = APP;

    void SetUp() override {
        ASSERT_TRUE(fs::exists(GAME)) << GAME;
        root = scratchDir("kp-binary");
        fs::permissions(root, fs::perms::all);  // others (the unprivileged runs) may go in
        data = root / "data";
        script = root / "script.txt";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    fs::path db() const { return data / "kelpavor2.db"; }

    // A checkout may sit in a folder only its owner can enter: nobody then reads a copy of the
    // application folder from the test's own open folder.
    void readableApplicationFolder() {
        const std::string probe = "setpriv --reuid=" + std::to_string(NOBODY) + " --regid=" + std::to_string(NOBODY) +
                                  " --clear-groups test -r '" + app + "/uiSkin.kpa'";
        if (system(probe.c_str()) == 0) return;
        const fs::path copy = root / "app";
        fs::copy(APP, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const auto& entry : fs::recursive_directory_iterator(copy))
            fs::permissions(entry.path(), fs::perms::others_read | (entry.is_directory() ? fs::perms::others_exec : fs::perms::none),
                            fs::perm_options::add);
        fs::permissions(copy, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        app = copy.string();
        // The leak checker reads its suppressions at exit, as nobody too.
        if (const char* lsan = getenv("LSAN_OPTIONS")) {
            std::string options = lsan;
            const std::string key = "suppressions=";
            if (auto at = options.find(key); at != std::string::npos) {
                const auto end = options.find(':', at);
                const fs::path from = options.substr(at + key.size(), end == std::string::npos ? end : end - at - key.size());
                const fs::path to = root / "lsan.supp";
                fs::copy_file(from, to, fs::copy_options::overwrite_existing);
                fs::permissions(to, fs::perms::others_read, fs::perm_options::add);
                options.replace(at + key.size(), from.string().size(), to.string());
                setenv("LSAN_OPTIONS", options.c_str(), 1);
            }
        }
    }

    void writeScript(const std::string& text) { std::ofstream(script) << text; }

    // Starts the game; its standard error goes to `err`. `extraEnv` entries are NAME=VALUE.
    pid_t start(const std::vector<std::string>& flags, const fs::path& err, const std::vector<std::string>& extraEnv = {},
                bool unprivileged = false) {
        std::vector<std::string> args;
        if (unprivileged)
            args = {"setpriv", "--reuid=" + std::to_string(NOBODY), "--regid=" + std::to_string(NOBODY), "--clear-groups"};
        if (!extraEnv.empty()) {
            args.push_back("env");
            args.insert(args.end(), extraEnv.begin(), extraEnv.end());
        }
        args.insert(args.end(), {GAME, "--headless", "--app-dir", app, "--data-dir", data.string()});
        args.insert(args.end(), flags.begin(), flags.end());
        pid_t pid = fork();
        if (pid == 0) {
            int out = ::open("/dev/null", O_WRONLY);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            dup2(out, 1);
            dup2(e, 2);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
    static int wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Runs to the end; the exit status, with standard error in `err`.
    int run(const std::vector<std::string>& flags, std::string& err, const std::vector<std::string>& extraEnv = {},
            bool unprivileged = false) {
        errFile = root / ("err" + std::to_string(runs++) + ".txt");
        int status = wait(start(flags, errFile, extraEnv, unprivileged));
        err = readText(errFile);
        return status;
    }
    int runs = 0;
};

// The built skin with its dialog symbol taken out, as a skin of an older art set would be.
void writeSkinWithoutTheDialog(const fs::path& to) {
    std::map<std::string, std::string> files;
    std::string error;
    ASSERT_TRUE(rt::readTar(readText(APP + "/uiSkin.kpa"), files, error)) << error;
    auto library = nlohmann::json::parse(files.at("library.json"));
    auto& symbols = library.at("symbols");
    const size_t before = symbols.size();
    symbols.erase(std::remove_if(symbols.begin(), symbols.end(),
                                 [](const nlohmann::json& s) { return s.value("name", "") == "showTipPanel_mc"; }),
                  symbols.end());
    ASSERT_EQ(symbols.size(), before - 1);
    files["library.json"] = library.dump();
    std::ofstream(to, std::ios::binary) << kpt::tarOf(files);
}

bool waitFor(const fs::path& file, const std::string& fragment, int seconds) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds); std::chrono::steady_clock::now() < end;) {
        if (readText(file).find(fragment) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

TEST_F(GameBinary, AFieldErrorThrownFromAFrameHandlerCostsOnlyThatCallAndTheCloseStillSaves) {
    writeScript("300 close\n");
    std::string err;
    EXPECT_EQ(run({"--frames", "600", "--script", script.string()}, err, {"KELPAVOR_FAULT_AT_FRAME=120"}), 0) << err;
    EXPECT_EQ(count(err, "threw: a fault for the tests at game frame 120"), 1u) << err;
    EXPECT_NE(err.find("应用程序被关闭"), std::string::npos) << err;
    // The close saved the row: its offline time is the close's, ten seconds of game after the login.
    const std::string login = stored(db(), "loginTime"), offline = stored(db(), "offlineTime");
    ASSERT_FALSE(login.empty());
    EXPECT_GT(offline, login);
}

TEST_F(GameBinary, ASecondStartOnTheSameFolderSaysSoAndTouchesNothing) {
    writeScript("100000 close\n");
    const fs::path firstErr = root / "first.txt";
    pid_t first = start({"--script", script.string()}, firstErr);
    ASSERT_TRUE(waitFor(firstErr, "获得玩家关卡数据成功", 60)) << readText(firstErr);
    // The first is held still meanwhile, so its autosaves cannot touch the file: it keeps its lock.
    kill(first, SIGSTOP);
    const auto before = fs::last_write_time(db());
    std::string err;
    EXPECT_EQ(run({"--frames", "100"}, err), 3);
    EXPECT_NE(err.find("another game is running on the data folder " + data.string()), std::string::npos) << err;
    EXPECT_EQ(err.find("数据库"), std::string::npos) << "the second start opened the database: " << err;
    EXPECT_EQ(fs::last_write_time(db()), before);
    kill(first, SIGCONT);
    // The first plays on; a closed terminal (SIGHUP) ends it through the exit save.
    const std::string saved = stored(db(), "offlineTime");
    std::this_thread::sleep_for(std::chrono::seconds(3));  // unpaced headless frames: many game seconds
    kill(first, SIGHUP);
    EXPECT_EQ(wait(first), 0);
    EXPECT_NE(readText(firstErr).find("应用程序被关闭"), std::string::npos);
    EXPECT_GT(stored(db(), "offlineTime"), saved);
}

TEST_F(GameBinary, AFolderThatCannotBeWrittenIsSaidOnceAndTheGamePlaysOn) {
    if (geteuid() == 0 && system("command -v setpriv > /dev/null") != 0) GTEST_SKIP() << "needs setpriv to drop root";
    struct Case {
        const char* what;
        bool firstStart;       // no copy yet
        bool copyWritable;     // the copy itself could be written (only its folder cannot)
    };
    for (const Case& c : {Case{"first start", true, false}, Case{"a copy in a read-only folder", false, false},
                          Case{"a writable copy in a read-only folder", false, true}}) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(data, ec);
        fs::create_directories(data);
        std::string err;
        if (!c.firstStart) {
            ASSERT_EQ(run({"--frames", "200"}, err), 0) << err;
        }
        if (c.copyWritable) {
            ASSERT_EQ(chown(db().c_str(), NOBODY, NOBODY), 0);
        }
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        const bool drop = geteuid() == 0;  // root writes anywhere: run as nobody
        if (drop) readableApplicationFolder();
        EXPECT_EQ(run({"--frames", "400"}, err, {}, drop), 0) << err;
        EXPECT_EQ(count(err, "progress will not be saved: "), 1u) << err;
        EXPECT_NE(err.find("获得玩家关卡数据成功"), std::string::npos) << err;
        EXPECT_EQ(err.find("保存数据失败"), std::string::npos) << err;
    }
}

TEST_F(GameBinary, WhatAKillDuringTheFirstStartLeftIsGoneAfterTheNextStart) {
    // A copy killed before its rename: the hidden temporary beside where the copy goes, and no copy.
    fs::create_directories(data);
    const fs::path temp = data / ".kelpavor2.db.Xk3q9Z";
    std::ofstream(temp) << std::string(3000, 'S');
    const fs::path other = data / ".kelpavor2.db.notours";  // not the copy's form: kept
    std::ofstream(other) << "x";
    std::string err;
    EXPECT_EQ(run({"--frames", "200"}, err), 0) << err;
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_NE(err.find("获得玩家关卡数据成功"), std::string::npos) << err;
    for (auto& e : fs::directory_iterator(data)) {
        const std::string n = e.path().filename().string();
        EXPECT_FALSE(n.rfind(".kelpavor2.db.", 0) == 0 && n.size() == 20) << n;
    }
}

// Scripted runs outside a level. The player row's offline time tells when the last save ran: the
// autosave every 300 game frames runs only while the game clock does.
TEST_F(GameBinary, BackThenLeavingAndReturningKeepsTheClockStoppedUntilCancel) {
    struct Case {
        const char* what;
        std::string script;
        bool clockRanOn;
    };
    // "取消" is the right button of the quit question.
    const Case cases[] = {
        {"left stopped", "80 back\n90 deactivate\n100 activate\n1200 quit\n", false},
        {"取消 starts it", "80 back\n90 deactivate\n100 activate\n150 down 654 470\n151 up 654 470\n1200 quit\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(data, ec);
        writeScript(c.script);
        std::string err;
        EXPECT_EQ(run({"--frames", "1300", "--script", script.string()}, err), 0) << err;
        EXPECT_NE(err.find("最大化"), std::string::npos) << err;
        // The save on leaving at frame 90 is the last one unless the clock ran on (a save by frame ~460).
        const std::string login = stored(db(), "loginTime"), offline = stored(db(), "offlineTime");
        ASSERT_FALSE(login.empty());
        const auto seconds = [](const std::string& t) { return std::stoi(t.substr(17, 2)) + 60 * std::stoi(t.substr(14, 2)); };
        const int after = seconds(offline) - seconds(login);
        if (c.clockRanOn) EXPECT_GE(after, 8) << offline << " " << login;
        else EXPECT_LE(after, 3) << offline << " " << login;
    }
}

TEST_F(GameBinary, WithoutTheDialogTheBackKeyQuitsThroughTheExitSave) {
    // An application folder whose skin lacks the dialog, and one without a skin at all.
    struct Case {
        const char* what;
        bool skin;
    };
    for (const Case& c : {Case{"a skin without showTipPanel_mc", true}, Case{"no skin", false}}) {
        SCOPED_TRACE(c.what);
        const fs::path app = root / (c.skin ? "app-noDialog" : "app-noSkin");
        fs::create_directories(app);
        for (auto& e : fs::directory_iterator(APP))
            if (e.path().filename() != "uiSkin.kpa") fs::create_symlink(e.path(), app / e.path().filename());
        if (c.skin) writeSkinWithoutTheDialog(app / "uiSkin.kpa");
        std::error_code ec;
        fs::remove_all(data, ec);
        // Two presses: the first quits (a second never comes to a question that is not there).
        writeScript("150 back\n151 back\n");
        std::string err;
        errFile = root / "err.txt";
        std::vector<std::string> flags = {"--frames", "1000", "--script", script.string()};
        pid_t pid = fork();
        if (pid == 0) {
            int out = ::open("/dev/null", O_WRONLY);
            int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            dup2(out, 1);
            dup2(e, 2);
            std::vector<std::string> args = {GAME, "--headless", "--app-dir", app.string(), "--data-dir", data.string()};
            args.insert(args.end(), flags.begin(), flags.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        EXPECT_EQ(wait(pid), 0);
        err = readText(errFile);
        // Left to the platform, the key closed the game at frame 150, once, through the exiting event.
        EXPECT_EQ(count(err, "app: closing at frame 150"), 1u) << err;
        if (c.skin) {
            // The game had its data: the exit path saved the player row, five seconds after the login.
            EXPECT_NE(err.find("应用程序被关闭"), std::string::npos) << err;
            EXPECT_GT(stored(db(), "offlineTime"), stored(db(), "loginTime"));
        } else {
            EXPECT_NE(err.find("加载UI错误："), std::string::npos) << err;
        }
    }
}
