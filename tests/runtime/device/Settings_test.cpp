/*
 * Checks which settings file wins when several give the same name, and what happens to files and
 * values that cannot be used. Each test writes JSON into the fixture's temporary folders, loads it
 * and reads single names back. The settings are static and outlive a test, so both tests reset
 * them at the start and at the end.
 */
#include "runtime/device/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/Log.h"
#include "runtime/device/TempDirs.h"

namespace {

struct SettingsTest : TempDirs {};

TEST_F(SettingsTest, TheDocumentsFolderWinsOverTheApplicationFolder) {
    rt::Settings::resetForTests();
    put(app / "settings.json", R"({"ANALYSIS_PHP_URL": "http://a/stat", "HOMEPAGE_URL": "http://a/", "N": 3})");
    put(docs / "settings.json", R"({"HOMEPAGE_URL": "https://b/"})");
    rt::setLogEcho(false);
    rt::LogCapture log;
    // The files are merged name by name: the first address comes from the application folder
    // because the documents folder does not give one.
    rt::Settings::load();
    EXPECT_EQ(rt::Settings::get("ANALYSIS_PHP_URL"), "http://a/stat");
    EXPECT_EQ(rt::Settings::get("HOMEPAGE_URL"), "https://b/");
    EXPECT_FALSE(rt::Settings::has("N"));  // only texts
    EXPECT_FALSE(rt::Settings::has("AD_PHP_URL"));
    EXPECT_TRUE(log.contains("N"));

    put(docs / "settings.json", "{broken");
    EXPECT_FALSE(rt::Settings::loadFile(rt::Folder::Documents, "settings.json"));
    EXPECT_TRUE(log.contains("settings: cannot read"));
    EXPECT_EQ(rt::Settings::get("HOMEPAGE_URL"), "https://b/");  // what was read stays
    rt::setLogEcho(true);
    rt::Settings::resetForTests();
}

TEST_F(SettingsTest, AFileNamedByTheEnvironmentStandsInForTheApplicationFolders) {
    rt::Settings::resetForTests();
    put(app / "settings.json", R"({"AD_PHP_URL": "http://a/ad", "HOMEPAGE_URL": "http://a/"})");
    put(docs / "settings.json", R"({"HOMEPAGE_URL": "https://docs/"})");
    // It lies in the documents folder but under another name, so the environment variable is what
    // leads to it.
    const auto elsewhere = docs / "elsewhere.json";
    put(elsewhere, R"({"ANALYSIS_PHP_URL": "https://c/stat", "HOMEPAGE_URL": "https://c/"})");
    setenv(rt::Settings::FILE_VARIABLE, elsewhere.c_str(), 1);
    rt::Settings::load();
    // Cleared before the checks so that the variable cannot reach a later load.
    unsetenv(rt::Settings::FILE_VARIABLE);
    EXPECT_EQ(rt::Settings::get("ANALYSIS_PHP_URL"), "https://c/stat");
    EXPECT_FALSE(rt::Settings::has("AD_PHP_URL"));                // the application folder's is not read
    EXPECT_EQ(rt::Settings::get("HOMEPAGE_URL"), "https://docs/");  // the documents folder still wins

    rt::Settings::resetForTests();
    rt::setLogEcho(false);
    rt::LogCapture log;
    // A missing file is logged, with no falling back to the application folder, whose AD_PHP_URL
    // exists all the while.
    setenv(rt::Settings::FILE_VARIABLE, (docs / "missing.json").c_str(), 1);
    rt::Settings::load();
    unsetenv(rt::Settings::FILE_VARIABLE);
    EXPECT_TRUE(log.contains("settings: cannot read"));
    EXPECT_FALSE(rt::Settings::has("AD_PHP_URL"));
    rt::setLogEcho(true);
    rt::Settings::resetForTests();
}

}  // namespace
