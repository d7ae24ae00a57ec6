#include "runtime/device/Settings.h"

#include <gtest/gtest.h>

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

}  // namespace
