/*
 * Fetches one house advert and shows it as a clickable picture in a popup clip. init sends the
 * request, and onReply or onFailed settles whether hasAd is true; showAd then puts up the clip and
 * loads the picture only at that point. All state is static: the clip and the loaded picture are
 * kept after onClose, so a later showing uses them again without a new download. init has to come
 * first, since it supplies the container.
 */
#include "sdk/adManager/MyAdManager.h"

#include <algorithm>

#include "runtime/assets/Picture.h"
#include "runtime/core/Log.h"
#include "runtime/device/Browser.h"
#include "runtime/device/Device.h"
#include "runtime/device/Json.h"
#include "runtime/device/WebLoader.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "sdk/GlobalConfig.h"
#include "sdk/PopManager.h"
#include "sdk/SdkRequest.h"
#include "tool/manager/SymbolSource.h"

namespace {
// Only its address matters: it is the key under which the listeners are added, and removal must
// pass the same address to find them.
const char LISTENER = 0;
const char CLIP_SYMBOL[] = "MyAd_mc";
const char MASK_SYMBOL[] = "Mask_mc";
constexpr double CORNER_INSET = 25;  // the close button's distance from the stage's corner
const char LOAD_FAILED[] = "404 Error";
}  // namespace

void MyAdManager::init(int32_t appId, rt::DisplayObjectContainer* container) {
    _appId = appId;
    _container = container;
    const rt::Capabilities& c = rt::Device::capabilities();
    // The loader and its listeners are made once; a repeated init reuses them, so one reply is not
    // handled twice.
    if (!_loader) {
        _loader = std::make_shared<rt::WebLoader>();
        rt::WebLoader* loader = _loader.get();
        _loader->addEventListener(rt::Event::COMPLETE, nullptr, &LISTENER, [loader](rt::Event&) { onReply(loader->data()); });
        _loader->addEventListener(rt::WebEvent::IO_ERROR, nullptr, &LISTENER,
                                  [](rt::Event& e) { onFailed(static_cast<rt::WebEvent&>(e).text); });
    }
    rt::trace("MyAdManager: init");
    _loader->load(sdk::SdkRequest::get(GlobalConfig::AD_PHP_URL(), {{"i", std::to_string(appId)},
                                                                    {"o", c.osName},
                                                                    {"l", c.language},
                                                                    {"v", c.appVersion}}));
}

void MyAdManager::onReply(const std::string& text) {
    rt::JsonResult r = rt::parseJson(text);
    auto code = r.ok() ? rt::jsonInt(r.value, "errorCode") : std::nullopt;
    if (!code) rt::traceOutside("MyAdManager: unreadable house advert: ", text);
    // An unreadable reply counts as -1, the same as before any reply, so hasAd is false.
    _errorCode = code ? int(*code) : -1;
    // Cleared before the result is looked at, so a reply without a usable one also withdraws an
    // earlier advert.
    _hasAdvert = false;
    const rt::Json* result = r.ok() ? rt::jsonMember(r.value, "result") : nullptr;
    if (_errorCode == 0 && result && result->is_object()) {
        // Missing fields become empty texts; the address checks in loadPicture and onPictureClick
        // turn those away later.
        _advert = {rt::jsonText(*result, "pic").value_or(""), rt::jsonText(*result, "link").value_or("")};
        _hasAdvert = true;
    }
    // Called after the state is settled, so the callback may call showAd at once.
    if (resultFun) resultFun(hasAd());
}

void MyAdManager::onFailed(const std::string& text) {
    rt::traceOutside("获得自家广告失败：", text);
    _errorCode = -1;
    _hasAdvert = false;
    if (resultFun) resultFun(false);
}

// --- showing -------------------------------------------------------------------------------------------

void MyAdManager::showAd(int corner) {
    if (!hasAd()) return openHomePage();
    if (!_container) return;
    // Made on the first showing and kept; if the symbol cannot be made, nothing is shown.
    if (!_clip) _clip = SymbolSource::makeClip(CLIP_SYMBOL);
    if (!_clip) return;
    const rt::Stage& stage = rt::stage();
    _container->addChild(_clip);
    // Centres the clip: 300 wide on a stage of 800, it gets x = 250.
    _clip->setX((stage.stageWidth() - _clip->width()) / 2);
    _clip->setY((stage.stageHeight() - _clip->height()) / 2);
    sdk::PopManager::show(_clip, _container, MASK_SYMBOL);
    // Added at each showing and taken off in onClose, to match.
    if (auto close = _clip->getChildByName("close_btn"))
        close->addEventListener(rt::MouseEvent::CLICK, nullptr, &LISTENER, [](rt::Event&) { onClose(); });
    // Skipped when the picture is there or still on its way. After a failed load neither holds, so
    // the next showing tries again.
    if (!_picture && !(_pictureLoader && _pictureLoader->busy())) loadPicture();
    // Comes after the clip is positioned, because the conversion to the clip's coordinates depends
    // on where it stands.
    placeCloseButton(corner);
}

void MyAdManager::openHomePage() {
    std::string home = GlobalConfig::HOMEPAGE_URL();
    // Without an address nothing opens; the trace is the only sign.
    if (home.empty()) return rt::trace("MyAdManager: no home page address set");
    rt::Browser::open(home);
}

void MyAdManager::placeCloseButton(int corner) {
    auto close = _clip->getChildByName("close_btn");
    if (!close) return;
    const double w = rt::stage().stageWidth(), h = rt::stage().stageHeight();
    rt::Point at;
    // On a stage of 960 by 640, RIGHT_DOWN gives (935, 615). With an unscaled clip standing at
    // (100, 50) the button's local position is then (835, 565).
    switch (corner) {
        case RIGHT_TOP: at = {w - CORNER_INSET, CORNER_INSET}; break;
        case RIGHT_DOWN: at = {w - CORNER_INSET, h - CORNER_INSET}; break;
        case LEFT_TOP: at = {CORNER_INSET, CORNER_INSET}; break;
        case LEFT_DOWN: at = {CORNER_INSET, h - CORNER_INSET}; break;
        default: return;
    }
    // The corner of the stage, wherever the clip stands: a button placed in the clip's own
    // coordinates would leave the screen on a clip smaller than the stage, above a modal mask.
    rt::Point local = _clip->globalToLocal(at);
    close->setX(local.x);
    close->setY(local.y);
}

void MyAdManager::setLoadingText(const std::string& text) {
    if (!_clip) return;
    // The text field may be gone, since onPictureLoaded removes it; the call then has no effect.
    if (auto t = _clip->getChildByNameAs<rt::TextField>("loading_txt")) t->setText(text);
}

// --- the picture ---------------------------------------------------------------------------------------

void MyAdManager::loadPicture() {
    setLoadingText("loading 0 %");
    // The address comes from the server's reply, so it is checked before any request is made.
    if (!rt::isWebAddress(_advert.pic)) {
        rt::traceOutside("MyAdManager: the advert's picture is not an http(s) address: ", _advert.pic);
        return setLoadingText(LOAD_FAILED);
    }
    // One loader serves every attempt, so its listeners are registered only once.
    if (!_pictureLoader) {
        _pictureLoader = std::make_shared<rt::WebLoader>();
        rt::WebLoader* loader = _pictureLoader.get();
        loader->addEventListener(rt::WebEvent::PROGRESS, nullptr, &LISTENER, [](rt::Event& e) {
            auto& w = static_cast<rt::WebEvent&>(e);
            onPictureProgress(w.bytesLoaded, w.bytesTotal);
        });
        loader->addEventListener(rt::Event::COMPLETE, nullptr, &LISTENER, [loader](rt::Event&) { onPictureLoaded(loader->data()); });
        loader->addEventListener(rt::WebEvent::IO_ERROR, nullptr, &LISTENER,
                                 [](rt::Event& e) { onPictureFailed(static_cast<rt::WebEvent&>(e).text); });
    }
    _pictureLoader->load(sdk::SdkRequest::get(_advert.pic, {}, sdk::SdkRequest::PICTURE_MAX_BYTES));
}

void MyAdManager::onPictureProgress(uint64_t loaded, uint64_t total) {
    // A reply without a length has no share to show yet.
    uint64_t percent = total ? std::min<uint64_t>(loaded * 100 / total, 100) : 0;
    setLoadingText("loading " + std::to_string(percent) + " %");
}

void MyAdManager::onPictureFailed(const std::string& why) {
    rt::traceOutside("MyAdManager: the advert's picture did not load: ", why);
    setLoadingText(LOAD_FAILED);
}

void MyAdManager::onPictureLoaded(const std::string& bytes) {
    std::string error;
    rt::BitmapDataPtr data = rt::decodePicture(bytes, error);
    // Bytes that do not decode end like a failed download, and _picture stays unset so that a
    // later showing can retry.
    if (!data) return onPictureFailed(error);
    _picture = std::make_shared<rt::Bitmap>(data, "auto", true);
    // The picture sits in a sprite of its own, which is what listens for the click that opens the
    // link.
    _pictureHolder = std::make_shared<rt::Sprite>();
    _pictureHolder->addChild(_picture);
    _pictureHolder->addEventListener(rt::MouseEvent::CLICK, nullptr, &LISTENER, [](rt::Event&) { onPictureClick(); });
    if (!_clip) return;
    // The picture takes the place of the clip's lowest child and stays at index 0, so the close
    // button remains above it and can be clicked.
    if (_clip->numChildren() > 0) _clip->removeChildAt(0);
    if (auto text = _clip->getChildByName("loading_txt")) text->removeFromParent();
    _clip->addChildAt(_pictureHolder, 0);
    // With the clip at its container's origin, the picture is stretched to the stage's size,
    // whatever its own proportions.
    _clip->setX(0);
    _clip->setY(0);
    _picture->setWidth(rt::stage().stageWidth());
    _picture->setHeight(rt::stage().stageHeight());
}

void MyAdManager::onPictureClick() {
    // Checked at the click, as the link was stored from the reply without a test.
    if (!rt::isWebAddress(_advert.link)) {
        return rt::traceOutside("MyAdManager: the advert's link is not an http(s) address: ", _advert.link);
    }
    rt::Browser::open(_advert.link);
}

// Takes the clip off the screen but keeps it. The close listener goes too, since the next showAd
// adds it again.
void MyAdManager::onClose() {
    if (!_clip) return;
    sdk::PopManager::remove(_clip.get());
    _clip->removeFromParent();
    if (auto close = _clip->getChildByName("close_btn")) close->removeEventListener(rt::MouseEvent::CLICK, nullptr, &LISTENER);
}

void MyAdManager::resetForTests() {
    // The download is closed before the state that its listeners write to is cleared.
    if (_pictureLoader) _pictureLoader->close();
    if (_clip) {
        // The popup is undone while _clip still holds the clip; the reset below drops that
        // reference.
        sdk::PopManager::remove(_clip.get());
        _clip->removeFromParent();
    }
    _appId = -1;
    _container = nullptr;
    _errorCode = -1;
    _hasAdvert = false;
    _advert = {};
    _loader.reset();
    _clip.reset();
    _picture.reset();
    _pictureHolder.reset();
    _pictureLoader.reset();
    resultFun = nullptr;
}
