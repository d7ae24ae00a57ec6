/*
 * Shares a message with a picture of a display object. On iPhone and iPad a sheet of service
 * buttons slides in and the click does the sharing; on other systems except Windows the picture is
 * written to a file and passed to the share sheet at once. The message and capture are kept in
 * static members between share and the click, so a new share replaces those of the one before.
 */
#include "sdk/ShareManager.h"

#include <cmath>

#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/device/Device.h"
#include "runtime/device/Files.h"
#include "runtime/device/services/ShareSheet.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "sdk/PNGEncoder.h"
#include "sdk/SystemManager.h"
#include "tool/manager/SymbolSource.h"

namespace {
constexpr double SHEET_START_BELOW = 200;  // the sheet starts this far under the stage
constexpr double SHEET_SLIDE_SECONDS = 0.5;
const char SHEET_SYMBOL[] = "ShareUI_mc";

// The sheet's buttons and the service each one shares to (none: the close button).
const struct {
    const char* button;
    // A pointer to the string, read only when a button is clicked, so it does not matter whether
    // the strings are constructed before or after this table.
    const std::string* service;
} BUTTONS[] = {{"sinaWeibo_btn", &ShareManager::SINA_WEIBO},
               {"twitter_btn", &ShareManager::TWITTER},
               {"facebook_btn", &ShareManager::FACEBOOK},
               {"close_btn", nullptr}};

const char LISTENER = 0;  // the key of the buttons' subscriptions
}  // namespace

void ShareManager::share(rt::DisplayObjectContainer* container, const rt::DisplayObject* target,
                         const std::string& message, std::optional<rt::Rectangle> rectangle) {
    // Stored before the checks, so it changes even when nothing is shared, as on Windows or
    // without a target.
    _message = message;
    const std::string os = SystemManager::osOf(rt::Device::capabilities().osName);
    if (os == SystemManager::WINDOWS || !target) return;
    if (os == SystemManager::IPAD || os == SystemManager::IPHONE) {
        showSheet(container);
        // The buttons need the capture only on a click, which comes after this call has returned.
        _capture = captureOf(*target, rectangle);
        return;
    }
    _capture = captureOf(*target, rectangle);
    shareAsFile();
}

rt::BitmapDataPtr ShareManager::captureOf(const rt::DisplayObject& target, const std::optional<rt::Rectangle>& rectangle) {
    // Without a rectangle the bounds are measured in the target's own coordinates, so its position
    // on the stage plays no part. Fractions are cut: 320.7 by 480.2 gives 320 by 480.
    rt::Rectangle size = rectangle ? *rectangle : target.getBounds(&target);
    // Opaque and filled with white, which shows wherever the target draws nothing.
    auto bmp = std::make_shared<rt::BitmapData>(int(size.width), int(size.height), false, 0xFFFFFFFF);
    rt::drawInto(*bmp, target);
    return bmp;
}

void ShareManager::showSheet(rt::DisplayObjectContainer* container) {
    if (!container) return;
    // Made on first use and kept for later shares; if the symbol cannot be made, no sheet appears.
    if (!_sheet) _sheet = SymbolSource::makeClip(SHEET_SYMBOL);
    if (!_sheet) return;
    _container = container;
    container->addChild(_sheet);
    const rt::Stage& stage = rt::stage();
    // Truncated to a whole pixel: a 301 wide sheet on an 800 wide stage lands at 249, not 249.5.
    _sheet->setX(std::trunc((stage.stageWidth() - _sheet->width()) / 2));
    _sheet->setY(stage.stageHeight() + SHEET_START_BELOW);
    // On a stage 480 high the sheet starts at 680 and slides up to 240.
    rt::Tween::to(_sheet, SHEET_SLIDE_SECONDS, {{"y", stage.stageHeight() / 2.0}});
    for (auto& b : BUTTONS) {
        auto button = _sheet->getChildByName(b.button);
        if (!button) continue;
        // The lambda captures this pointer by value; it points to a static string, so it is still
        // valid at the click.
        const std::string* service = b.service;
        button->addEventListener(rt::MouseEvent::CLICK, nullptr, &LISTENER, [service](rt::Event&) {
            if (service) onService(*service);
            else removeSheet();
        });
    }
}

// callBack runs right after the request to share is made, so it reports the chosen service, not a
// finished share.
void ShareManager::onService(const std::string& service) {
    rt::ShareSheet::instance().shareTo(service, _message, _capture);
    if (callBack) callBack(service);
    else rt::traceAll("ShareManager: no callBack set for", service);
    removeSheet();
}

void ShareManager::removeSheet() {
    if (!_sheet) return;
    // A click may come during the slide; without this the tween would go on moving the detached
    // sheet. The sheet object itself is kept for the next share.
    rt::Tween::killTweensOf(_sheet);
    _sheet->removeFromParent();
}

// Needs _capture to be set. Each failure is logged and ends the share, and _lastFile changes only
// after a successful write.
void ShareManager::shareAsFile() {
    std::string png = PNGEncoder::encode(*_capture);
    if (png.empty()) {
        rt::trace("ShareManager: the capture could not be encoded; nothing shared");
        return;
    }
    std::string path = freeFileName();
    rt::FileStatus written = rt::Files::write(rt::Folder::Documents, path, png);
    if (!written) {
        rt::traceAll("ShareManager: the capture could not be written; nothing shared:", written.error);
        return;
    }
    _lastFile = path;
    // The share sheet gets the resolved path, while _lastFile stays relative to the Documents
    // folder.
    rt::ShareSheet::instance().shareFile(SHARE_TITLE, _message, rt::Folders::resolve(rt::Folder::Documents, path).string());
}

std::string ShareManager::freeFileName() {
    const std::string stem = FILE_FOLDER + "/" + std::to_string(rt::clock().epochMillis());
    std::string path = stem + ".jpg";
    // Two shares in the same millisecond would get the same name, so a taken name is followed by
    // "-1", then "-2", until one is free.
    for (int n = 1; rt::Files::exists(rt::Folder::Documents, path); ++n) path = stem + "-" + std::to_string(n) + ".jpg";
    return path;
}

void ShareManager::resetForTests() {
    // Must come before the reset, because removeSheet needs the pointer to stop the tween and
    // detach the sheet.
    if (_sheet) removeSheet();
    _sheet.reset();
    _container = nullptr;
    _capture.reset();
    _message.clear();
    _lastFile.clear();
    callBack = nullptr;
}
