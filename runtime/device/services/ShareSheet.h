#pragma once
// Sharing a picture with a text: the system's share of a file, and the social share views of named
// services. A desktop has neither: each share is recorded and reported as not done.
#include <memory>
#include <string>
#include <vector>

#include "runtime/device/services/StandIn.h"
#include "runtime/gfx/BitmapData.h"

namespace rt {

class ShareSheet : public StandIn {
public:
    struct Share {
        std::string service;  // "system" for the system share, else the service's name
        std::string title, message, filePath;
        BitmapDataPtr picture;
    };

    static ShareSheet& instance();
    static void resetForTests();

    // The system share of a file (a picture in the documents folder). False when there is none.
    bool shareFile(const std::string& title, const std::string& message, const std::string& filePath);
    // A service's social share view ("sinaWeiBo", "twitter", "facebook"); false where it is missing.
    bool isServiceAvailable(const std::string& service) const;
    bool shareTo(const std::string& service, const std::string& message, BitmapDataPtr picture);

    // Shares actually handed to a service (only on a supported device).
    const std::vector<Share>& shares() const { return shares_; }

private:
    std::vector<Share> shares_;
};

}  // namespace rt
