/*
 * Gives a test its own application and documents folders, points the runtime at them, and undoes
 * both when the test ends.
 */
#pragma once
// Fresh application and documents folders for each test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/Later.h"
#include "runtime/device/Folders.h"
#include "support/ScratchDir.h"

struct TempDirs : testing::Test {
    std::filesystem::path root, app, docs;
    void SetUp() override {
        root = scratchDir("kp-device");
        app = root / "app";
        docs = root / "docs";
        // Only the application folder is made here; docs appears with the first put() into it.
        std::filesystem::create_directories(app);
        rt::Folders::setAppDir(app);
        rt::Folders::setDataDir(docs);
        rt::Later::resetForTests();
    }
    void TearDown() override {
        rt::Folders::resetForTests();
        rt::Later::resetForTests();
        std::error_code ec;
        // With an error code a failed removal is ignored instead of throwing out of the teardown.
        std::filesystem::remove_all(root, ec);
    }
    void put(const std::filesystem::path& p, const std::string& bytes) {
        std::filesystem::create_directories(p.parent_path());
        // Replaces an existing file; the temporary stream closes with the statement, so the bytes
        // can be read back at once.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
