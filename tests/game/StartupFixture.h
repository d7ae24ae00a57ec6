#pragma once
// The application started in folders of its own: an application folder with the built workbook and
// database template, small stand-in libraries and a launch picture; an empty documents folder; a manual
// clock; the device's stand-ins fresh; dialogs and music recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KelpavorMain.h"
#include "KelpavorServices.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"

class StartupFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes one stand-in library: uiSkin holds the loading panel; the others one bitmap-free symbol
    // each, named after the library + "Art".
    void putLibrary(const std::string& name);
    void putFile(const std::string& path, const std::string& bytes);
    void removeFile(const std::string& path);

    // Makes the application and puts it on the stage.
    void launch();
    // One display frame, then the clock moves one frame on.
    void frame();
    // Frames until the condition holds (true) or the limit runs out (false).
    bool runUntil(const std::function<bool()>& done, int limit = 300);
    // Launches and runs until the player data is ready.
    void launchToEnd();
    // The mask of the loading bar, or null.
    std::shared_ptr<rt::DisplayObject> bar() const;
    // The bar's first width, then every target it was sent to; runs until the chain ends (the player
    // data is ready) or the frames run out.
    std::vector<double> barTargets(int limit = 300);

    std::filesystem::path root, app, docs;
    std::shared_ptr<rt::ManualClock> clock;
    std::shared_ptr<RecordedServices> services;
    std::shared_ptr<KelpavorMain> game;
    std::unique_ptr<rt::LogCapture> log;
};
