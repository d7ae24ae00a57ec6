#include "sdk/adManager/MyAdManager.h"

#include "runtime/core/Log.h"
#include "runtime/device/Device.h"
#include "runtime/device/Json.h"
#include "runtime/device/WebLoader.h"
#include "sdk/GlobalConfig.h"

namespace {
const char LISTENER = 0;
}

void MyAdManager::init(int32_t appId, rt::DisplayObjectContainer* container) {
    _appId = appId;
    _container = container;
    const rt::Capabilities& c = rt::Device::capabilities();
    if (!_loader) {
        _loader = std::make_shared<rt::WebLoader>();
        rt::WebLoader* loader = _loader.get();
        _loader->addEventListener(rt::Event::COMPLETE, nullptr, &LISTENER, [loader](rt::Event&) { onReply(loader->data()); });
        _loader->addEventListener(rt::WebEvent::IO_ERROR, nullptr, &LISTENER,
                                  [](rt::Event& e) { onFailed(static_cast<rt::WebEvent&>(e).text); });
    }
    rt::trace("MyAdManager: init");
    _loader->load(rt::WebRequest::get(GlobalConfig::AD_PHP_URL(), {{"i", std::to_string(appId)},
                                                                   {"o", c.osName},
                                                                   {"l", c.language},
                                                                   {"v", c.appVersion}}));
}

void MyAdManager::onReply(const std::string& text) {
    rt::JsonResult r = rt::parseJson(text);
    auto code = r.ok() ? rt::jsonInt(r.value, "errorCode") : std::nullopt;
    _errorCode = code ? int(*code) : -1;
    _hasAdvert = false;
    const rt::Json* result = r.ok() ? rt::jsonMember(r.value, "result") : nullptr;
    if (_errorCode == 0 && result && result->is_object()) {
        _advert = {rt::jsonText(*result, "pic").value_or(""), rt::jsonText(*result, "link").value_or("")};
        _hasAdvert = true;
    }
    if (resultFun) resultFun(hasAd());
}

void MyAdManager::onFailed(const std::string& text) {
    rt::trace("获得自家广告失败：" + text);
    _errorCode = -1;
    _hasAdvert = false;
    if (resultFun) resultFun(false);
}

void MyAdManager::resetForTests() {
    _appId = -1;
    _container = nullptr;
    _errorCode = -1;
    _hasAdvert = false;
    _advert = {};
    _loader.reset();
    resultFun = nullptr;
}
