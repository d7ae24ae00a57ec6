// Sharing a screenshot: the file and the system share on Android (this desktop), the sliding sheet
// on iOS, nothing on Windows. Screens go to screens/sdk-share-*.png.
#include <fstream>

#include "game/sdk/SdkFixture.h"
#include "runtime/display/Sprite.h"

namespace {

using sdktest::SdkFixture;
namespace fs = std::filesystem;

// Records what the manager reports. Tests opt in to the callback through setCallBack, so that the
// unset case can be tested too.
struct Share : SdkFixture {
    std::vector<std::string> told;  // what callBack was told
    void SetUp() override {
        SdkFixture::SetUp();
        loadPack({"uiSkin", "globalAsset"});
        rt::ShareSheet::instance().setSupported(true);
    }
    void setCallBack() {
        // The lambda captures the fixture, so it may be called only while the test is running.
        ShareManager::callBack = [this](const std::string& service) { told.push_back(service); };
    }
    // Taps the centre of the button's bounds in stage coordinates, wherever the sheet has slid to.
    // A missing button ends only this helper; the calling test goes on.
    static void tapOn(const std::string& button) {
        auto b = ShareManager::sheet()->getChildByName(button);
        ASSERT_TRUE(b) << button;
        rt::Rectangle r = b->getBounds(&rt::stage());
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The files in the share folder.
    std::vector<fs::path> shared() {
        std::vector<fs::path> out;
        // A missing folder, or a plain file in its place, gives an empty list instead of an
        // exception.
        if (fs::is_directory(docs / "plenWick"))
            for (auto& e : fs::directory_iterator(docs / "plenWick")) out.push_back(e.path());
        // Directory iteration has no fixed order.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A target larger than the picture: four colours, the split outside 1024 x 768.
std::shared_ptr<rt::Sprite> quarters() {
    auto s = std::make_shared<rt::Sprite>();
    auto& g = s->graphics();
    const struct {
        double x, y;
        uint32_t rgb;
    } parts[] = {{0, 0, 0x2E8B57}, {1100, 0, 0xFF0000}, {0, 800, 0x0000FF}, {1100, 800, 0xFFFF00}};
    for (auto& p : parts) {
        g.beginFill(p.rgb);
        // The first column is 1100 wide and the second 300, the first row 800 high and the second
        // 200: 1400 x 1000 in all.
        g.drawRect(p.x, p.y, p.x ? 300 : 1100, p.y ? 200 : 800);
        g.endFill();
    }
    s->setX(40);  // its own placement does not move the capture
    return s;
}

TEST_F(Share, OnAndroidTheCaptureIsWrittenAsAFileAndHandedToTheSystemShare) {
    auto target = quarters();
    rt::stage().addChild(target);
    // The rectangle starts at 100,100, but the pixels checked below show that the picture starts
    // at the target's own origin.
    ShareManager::share(&rt::stage(), target.get(), "我在咕噜鳍里过了第3关！", rt::Rectangle{100, 100, 1024, 768});
    auto files = shared();
    ASSERT_EQ(files.size(), 1u);
    std::string name = files[0].filename().string();
    EXPECT_EQ(ShareManager::lastFile(), "plenWick/" + name);
    // The name comes from the fixture's clock, so it can be predicted exactly.
    EXPECT_EQ(name, std::to_string(clock->epochMillis()) + ".jpg");
    std::ifstream in(files[0], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The content is PNG, as its eight-byte signature shows, although the name ends in .jpg.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string error;
    auto picture = rt::decodePicture(bytes, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 1024);
    EXPECT_EQ(picture->height(), 768);
    EXPECT_EQ(picture->getPixel32(0, 0), 0xFF2E8B57u);
    // Had the capture begun at 100,100, this pixel would be the target's 1123,867, which is
    // yellow. Had the whole target been scaled to fit, it would be yellow as well.
    EXPECT_EQ(picture->getPixel32(1023, 767), 0xFF2E8B57u);  // the top left only
    EXPECT_EQ(rt::ShareSheet::instance().calls(),
              std::vector<std::string>{"shareFile 咕噜鳍 我在咕噜鳍里过了第3关！ " + files[0].string()});
    EXPECT_FALSE(ShareManager::sheet());

    // A second share in the same millisecond gets a file of its own: the stage as the game shares it.
    target->removeFromParent();
    homeBackdrop();
    // The clock has not moved since the first share, so the plain name is taken and "-1" is added.
    ShareManager::share(&rt::stage(), &rt::stage(), "second", rt::Rectangle{0, 0, 1024, 768});
    files = shared();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(ShareManager::lastFile(), "plenWick/" + std::to_string(clock->epochMillis()) + "-1.jpg");
    EXPECT_EQ(rt::ShareSheet::instance().callCount("shareFile"), 2u);
    fs::create_directories(std::string(KP_BINARY_DIR) + "/screens");
    // Copied under .png, which matches the content; overwriting lets the test run again in the
    // same build folder.
    fs::copy_file(docs / ShareManager::lastFile(), std::string(KP_BINARY_DIR) + "/screens/sdk-share-file.png", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(told.empty());
}

TEST_F(Share, AFileThatCannotBeWrittenIsNotShared) {
    // The temporary stream closes at the end of the statement, so the file exists before the share
    // and blocks the creation of the folder.
    std::ofstream(docs / "plenWick") << "a file where the folder should be";
    ShareManager::share(&rt::stage(), &rt::stage(), "msg", rt::Rectangle{0, 0, 1024, 768});
    EXPECT_TRUE(rt::ShareSheet::instance().calls().empty());
    // The file name is kept only after a successful write.
    EXPECT_TRUE(ShareManager::lastFile().empty());
    EXPECT_TRUE(log->contains("ShareManager: the capture could not be written"));
}

TEST_F(Share, OnIOSTheSheetSlidesUpAndAServiceGetsTheCapture) {
    device("iPhone OS 17.2", "zh-CN");
    homeBackdrop();
    setCallBack();
    ShareManager::share(&rt::stage(), &rt::stage(), "快来咕噜鳍！", rt::Rectangle{0, 0, 1024, 768});
    auto sheet = ShareManager::sheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parent(), &rt::stage());
    // Centred, then cut to a whole pixel.
    EXPECT_EQ(sheet->x(), std::trunc((1024 - sheet->width()) / 2));
    // Starts 200 below the bottom edge of the 768 high stage, out of sight.
    EXPECT_EQ(sheet->y(), 768 + 200);
    frames(16);  // 0.5 s
    // The slide ends at half the stage height, 768 / 2.
    EXPECT_EQ(sheet->y(), 384);
    screenshot("sdk-share-sheet");
    // On iOS the picture is handed over in memory and no file is written.
    EXPECT_TRUE(shared().empty());

    tapOn("twitter_btn");
    ASSERT_EQ(rt::ShareSheet::instance().shares().size(), 1u);
    auto& s = rt::ShareSheet::instance().shares()[0];
    EXPECT_EQ(s.service, ShareManager::TWITTER);
    EXPECT_EQ(s.message, "快来咕噜鳍！");
    ASSERT_TRUE(s.picture);
    EXPECT_EQ(s.picture->width(), 1024);
    EXPECT_EQ(s.picture->height(), 768);
    EXPECT_EQ(told, std::vector<std::string>{"twitter"});
    // Choosing a service also takes the sheet off the stage.
    EXPECT_FALSE(sheet->parent());

    // The same sheet again, still one subscription per button.
    ShareManager::share(&rt::stage(), &rt::stage(), "again", rt::Rectangle{0, 0, 1024, 768});
    EXPECT_EQ(ShareManager::sheet(), sheet);
    // The sheet slides in again on each share, so its buttons can be tapped only after these
    // frames.
    frames(16);
    tapOn("sinaWeibo_btn");
    // A second subscription made by the second share would have put "sinaWeiBo" here twice.
    EXPECT_EQ(told, (std::vector<std::string>{"twitter", "sinaWeiBo"}));
    ShareManager::share(&rt::stage(), &rt::stage(), "and again", rt::Rectangle{0, 0, 1024, 768});
    frames(16);
    tapOn("close_btn");
    EXPECT_FALSE(sheet->parent());
    // Closing is not a choice: the callback hears nothing and no third share is made.
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(rt::ShareSheet::instance().shares().size(), 2u);
}

TEST_F(Share, ACallBackLeftUnsetIsSkipped) {
    device("iPad OS 17.2", "en");
    ShareManager::share(&rt::stage(), &rt::stage(), "msg", rt::Rectangle{0, 0, 1024, 768});
    frames(16);
    tapOn("facebook_btn");
    EXPECT_EQ(rt::ShareSheet::instance().shares().size(), 1u);
    // The share and the removal of the sheet do not depend on the callback. The manager keeps the
    // sheet after it has left the stage.
    EXPECT_FALSE(ShareManager::sheet()->parent());
    EXPECT_TRUE(log->contains("no callBack"));
}

TEST_F(Share, OnWindowsNothingHappens) {
    device("Windows 10", "en");
    // The callback is set so that an empty list at the end proves it was not called.
    setCallBack();
    ShareManager::share(&rt::stage(), &rt::stage(), "msg", rt::Rectangle{0, 0, 1024, 768});
    frames(16);
    EXPECT_FALSE(ShareManager::sheet());
    EXPECT_FALSE(ShareManager::capture());
    EXPECT_TRUE(shared().empty());
    EXPECT_TRUE(rt::ShareSheet::instance().calls().empty());
    EXPECT_TRUE(told.empty());
}

}  // namespace
