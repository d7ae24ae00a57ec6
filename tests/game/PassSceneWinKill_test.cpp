// A won level's saving killed at random moments from the winning bite to the result's exit: the file
// always opens and holds the state from before the win (no row, the starting gold) or the state after
// it (the row with its stars and the gold with both rewards), never a half.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>

#include "LevelFixture.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/MouseEvent.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/role/BossView.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/panel/catchBoss/CatchBossPanel.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "support/StoredPlayer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class WinKill : public LevelFixture {
protected:
    fs::path db() const { return docs / "kelpavor2.db"; }
    // Opens the file as the next start would (a hot journal is rolled back) and reads one integer.
    bool read(const std::string& query, int64_t& v, std::string& check) const {
        sqlite3* con = nullptr;
        bool ok = sqlite3_open_v2(db().c_str(), &con, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        sqlite3_stmt* st = nullptr;
        if (ok && sqlite3_prepare_v2(con, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            check = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        st = nullptr;
        v = -1;
        ok = ok && sqlite3_prepare_v2(con, query.c_str(), -1, &st, nullptr) == SQLITE_OK;
        if (ok && sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(con);
        return ok;
    }
    int64_t one(const std::string& query) const {
        int64_t v = -1;
        std::string check;
        EXPECT_TRUE(read(query, v, check)) << query;
        EXPECT_EQ(check, "ok");
        return v;
    }
    void exec(const std::string& query) const { EXPECT_TRUE(runOnFile(db(), query)) << query; }
    static void tell(int fd, char c) {
        if (::write(fd, &c, 1) != 1) _exit(9);
    }
    // The child: the way to the win (after telling 'a', telling 'w' once it is won), the result, its exit;
    // then it waits to be killed.
    std::function<void(int fd)> toTheWin;
    [[noreturn]] void child(int fd) {
        rt::setLogEcho(false);
        toTheWin(fd);
        if (scene->outcome().result != PassSceneView::Outcome::WON) _exit(4);
        frames(3);
        auto& exit = ViewManager::passResultPanel->exit_btn;
        if (!exit || !exit->stage()) _exit(5);
        rt::MouseEvent click(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
        exit->dispatchEvent(click);
        frames(3);
        tell(fd, 'b');
        for (;;) pause();
    }
    // Forks the child; waits for its first byte, then `delay` (or, with none, for every byte), kills it.
    // The microseconds from the bite to the win's frame ending and to the exit, when seen.
    struct Round {
        long winUs = -1, endUs = -1, netUs = -1;
    };
    Round run(long delayUs) {
        Round r;
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            child(fds[1]);
        }
        close(fds[1]);
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c != 'a') ADD_FAILURE() << "the child never bit";
        const auto bite = Clock::now();
        if (delayUs >= 0) {
            usleep(useconds_t(delayUs));
        } else {
            while (::read(fds[0], &c, 1) == 1) {
                const long us = long(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - bite).count());
                if (c == 'w') r.winUs = us;
                if (c == 'n') r.netUs = us;
                if (c == 'b') {
                    r.endUs = us;
                    break;
                }
            }
        }
        kill(pid, SIGKILL);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        return r;
    }
};

TEST_F(WinKill, KilledFromTheWinningBiteToTheResultsExitTheFileHoldsTheStateBeforeOrAfterTheWin) {
    enter(1);
    settle();
    toTheWin = [this](int fd) {
        const ConfigPassVO& row = *scene->passVO->config;
        player->vo->curScore = row.totalScore - 1;
        auto f = onTheMouth(fish().front());
        f->vo->level = 1;
        f->vo->score = 1;
        tell(fd, 'a');
        frame();
        tell(fd, 'w');
    };
    ASSERT_TRUE(runUntil([this] { return fish().size() >= 1; }, 300));
    ASSERT_EQ(one("select count(*) from userPass"), 0);
    // The parent's record is saved as it stands, so the state before the win is in the file.
    ASSERT_TRUE(ModelManager::dataCenterProxy()->saveNow());
    const int64_t start = one("select money from userData");
    // One run to its end: the state after the win, and how long the way takes.
    const Round whole = run(-1);
    ASSERT_GT(whole.endUs, 0);
    ASSERT_EQ(one("select count(*) from userPass"), 1);
    const int64_t after = one("select money from userData");
    const int64_t stars = one("select lifeLevel * 10 + speedLevel from userPass where passID = 1");
    ASSERT_GT(after, start);  // both rewards of a first clear with 5 hearts, fast
    ASSERT_EQ(stars, 53);
    std::mt19937 rng(2027);
    int beforeSeen = 0, afterSeen = 0, hotJournals = 0;
    for (int round = 0; round < 100; ++round) {
        exec("delete from userPass; update userData set money = " + std::to_string(start));
        // Half the kills fall in the win's frame, where the write is, half anywhere up to the exit.
        const long window = round % 2 ? long(whole.endUs * 1.1) : std::max(whole.winUs, 1L);
        run(std::uniform_int_distribution<long>(0, window)(rng));
        if (fs::exists(db().string() + "-journal") && fs::file_size(db().string() + "-journal") > 0) ++hotJournals;
        const int64_t rows = one("select count(*) from userPass"), money = one("select money from userData");
        if (rows == 0) {
            ++beforeSeen;
            EXPECT_EQ(money, start) << "round " << round;
        } else {
            ++afterSeen;
            EXPECT_EQ(rows, 1) << "round " << round;
            EXPECT_EQ(one("select lifeLevel * 10 + speedLevel from userPass where passID = 1"), 53) << "round " << round;
            EXPECT_EQ(money, after) << "round " << round;
        }
        if (HasFailure()) break;
    }
    std::printf("kills before the win's write: %d, after: %d, inside it (a journal left): %d\n", beforeSeen, afterSeen,
                hotJournals);
    EXPECT_GT(beforeSeen, 0);
    EXPECT_GT(afterSeen, 0);
}

// A boss level from its beaten boss's last bite: the gold catch, its net, the talk after it, the win and
// the result's exit. The file holds one of: no row and no pet with the starting gold; no row, the pet
// and the starting gold less the price; the row with its stars, the pet and that gold plus the rewards.
TEST_F(WinKill, ABossLevelWithAGoldCatchKilledOnItsWayKeepsNoPetWithoutItsPrice) {
    constexpr int32_t START = 5000;
    enter(2);
    auto& bubble = ViewManager::movieTalkTipView;
    const auto click = [](rt::EventDispatcher& on) {
        rt::MouseEvent e(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
        on.dispatchEvent(e);
    };
    // The start talk, then the boss beaten down and bitten until the catch is offered.
    ASSERT_TRUE(runUntil([&] { return bubble->waitingForClick(); }, 600));
    click(rt::stage());
    frame();
    auto boss = scene->bossView;
    ASSERT_TRUE(runUntil([&] { return boss->asset() && player->asset(); }, 300));
    const ConfigPassVO& row = *scene->passVO->config;
    const_cast<ConfigPassVO&>(row).bossDropCoinHP = 0;  // one bite of the beaten boss brings the catch
    scene->passVO->allMonsterVoArray.clear();
    auto icon = SymbolSource::make("hitBoss_mc");
    ASSERT_TRUE(icon);
    icon->setX(boss->x()), icon->setY(boss->y());
    icon->setProperty("hp", boss->vo->curHP - row.bossDropCoinHP);
    icon->setProperty("speed", 10.0);
    scene->itemLayer->addChild(icon);
    scene->hitIconArray->proxyArray.push_back(icon);
    frame();
    ASSERT_EQ(boss->state, BossView::FAIL);
    ASSERT_TRUE(runUntil([&] { return boss->canEated(); }, 900));
    for (int i = 0; i < 60 && boss->state != BossView::CATCH; ++i) {
        if (auto mouth = player->mouthLocalPoint()) boss->setX(mouth->x), boss->setY(mouth->y);
        frame();
    }
    ASSERT_EQ(boss->state, BossView::CATCH);
    player->stopMove();
    player->setX(PassSceneView::DIE_X);
    ASSERT_TRUE(runUntil([] { return ViewManager::catchBossPanel->visible(); }, 60));
    const int32_t price = int32_t(boss->vo->moneyCatchNum);
    player->vo->money = START;
    ASSERT_TRUE(ModelManager::dataCenterProxy()->saveNow());
    ASSERT_EQ(one("select count(*) from userPet"), 0);
    rt::Random::setSource([] { return 0.0; });  // the net catches; the extra gold is 1
    toTheWin = [&](int fd) {
        tell(fd, 'a');
        click(*ViewManager::catchBossPanel->moneyCatch_btn);
        if (!runUntil([this] { return scene->netResult() == 1; }, 120)) _exit(6);
        tell(fd, 'n');
        if (!runUntil([this] { return scene->waitingAfterCatchTap(); }, 200)) _exit(7);
        click(*scene);
        if (!runUntil([this] { return scene->outcome().result == PassSceneView::Outcome::WON; }, 200)) _exit(8);
        tell(fd, 'w');
    };
    const Round whole = run(-1);
    ASSERT_GT(whole.endUs, 0);
    ASSERT_GT(whole.netUs, 0);
    const int64_t after = one("select money from userData");
    ASSERT_EQ(one("select count(*) from userPass"), 1);
    ASSERT_EQ(one("select count(*) from userPet"), 1);
    ASSERT_GT(after, START - price);
    std::mt19937 rng(2028);
    int states[3] = {0, 0, 0};
    for (int round = 0; round < 100; ++round) {
        exec("delete from userPass; delete from userPet; update userData set money = " + std::to_string(START));
        // Half the kills up to the net's landing, where the pet and its price are written, half to the exit.
        const long window = round % 2 ? long(whole.endUs * 1.1) : long(whole.netUs * 1.2);
        run(std::uniform_int_distribution<long>(0, window)(rng));
        const int64_t rows = one("select count(*) from userPass"), pets = one("select count(*) from userPet");
        const int64_t money = one("select money from userData");
        if (rows == 0 && pets == 0) {
            ++states[0];
            EXPECT_EQ(money, START) << "round " << round;
        } else if (rows == 0) {
            ++states[1];
            EXPECT_EQ(pets, 1) << "round " << round;
            EXPECT_EQ(money, START - price) << "round " << round;
        } else {
            ++states[2];
            EXPECT_EQ(pets, 1) << "round " << round;
            EXPECT_EQ(money, after) << "round " << round;
        }
        if (HasFailure()) break;
    }
    std::printf("kills with no pet: %d, the pet alone: %d, the win: %d\n", states[0], states[1], states[2]);
    EXPECT_GT(states[0], 0);
    EXPECT_GT(states[1], 0);
    EXPECT_GT(states[2], 0);
}

}  // namespace
