/*
 * Records share requests and, on a supported device, appends each one to shares_. Both share
 * methods return false when the device is unsupported, and nothing is stored then.
 */
#include "runtime/device/services/ShareSheet.h"

namespace rt {
namespace {
std::shared_ptr<ShareSheet>& single() {
    static auto s = std::make_shared<ShareSheet>();
    return s;
}
}  // namespace

ShareSheet& ShareSheet::instance() { return *single(); }
void ShareSheet::resetForTests() { single() = std::make_shared<ShareSheet>(); }

bool ShareSheet::shareFile(const std::string& title, const std::string& message, const std::string& filePath) {
    record("shareFile", title, message, filePath);
    if (!isSupported()) return false;
    shares_.push_back({"system", title, message, filePath, nullptr});
    return true;
}

// The service name is ignored: the answer is the same for each one.
bool ShareSheet::isServiceAvailable(const std::string&) const { return isSupported(); }

bool ShareSheet::shareTo(const std::string& service, const std::string& message, BitmapDataPtr picture) {
    record("shareTo", service, message);
    if (!isSupported()) return false;
    // The picture reaches only this entry; record() above gets just the service and message.
    shares_.push_back({service, "", message, "", std::move(picture)});
    return true;
}

}  // namespace rt
