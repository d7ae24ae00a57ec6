/*
 * Reduces the device's OS name and language code to the SDK's few words; isIOS gives a useful
 * answer only once init has run.
 */
#include "sdk/SystemManager.h"

#include "runtime/core/Log.h"
#include "runtime/device/Device.h"

void SystemManager::init() {
    const rt::Capabilities& c = rt::Device::capabilities();
    os = osOf(c.osName);
    language = languageOf(c.language);
    rt::traceAll("SystemManager:", c.osName, c.language);
}

// An empty or unknown name falls through to ANDROID.
std::string SystemManager::osOf(std::string_view osName) {
    if (osName.find("iPad") != std::string_view::npos) return IPAD;
    if (osName.find("iPhone") != std::string_view::npos) return IPHONE;
    if (osName.find("Windows") != std::string_view::npos) return WINDOWS;
    return ANDROID;
}
