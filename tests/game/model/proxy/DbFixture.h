#pragma once
// A player database in folders of its own: a fresh application folder holding the built template,
// an empty documents folder, a manual clock, and the configuration tables of the built workbook.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/proxy/DataCenterProxy.h"
#include "runtime/core/Clock.h"
#include "tool/sql/SqlValue.h"

class DbFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new proxy over the same folders, as at the next start of the game.
    void restart();
    // Empties the documents folder: the next load is a first run.
    void resetFolders();
    // Starts the load chain and delivers completions until "getInitData" (true) or nothing is left (false).
    bool load();
    // Delivers what statements have finished.
    void pump(int frames = 5);
    // One display frame: the frame clock's tick and the completions due.
    void frame();

    std::filesystem::path workingPath() const { return docs / "kelpavor2.db"; }
    // Runs a statement on the working copy directly, as a second program would.
    sql::Result working(const std::string& text);
    static void rawRun(const std::filesystem::path& file, const std::string& text);
    bool templateUntouched() const;
    std::shared_ptr<UserPassVO> pass(int id, int life, int speed, int best);
    int anyBossID() const;

    std::filesystem::path root, app, docs;
    std::shared_ptr<rt::ManualClock> clock;
    std::shared_ptr<DataCenterProxy> proxy;
    std::vector<std::string> sent;  // the proxy's events, in order
    std::string templateBytes;
};
