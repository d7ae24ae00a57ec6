#pragma once
// The maker's own house advert: a picture with a link, named by the house-advert address (a setting).
// Start-up only asks for it; without an answer there is no advert.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Object.h"

namespace rt {
class DisplayObjectContainer;
class Event;
class WebLoader;
}  // namespace rt

class MyAdManager {
public:
    static constexpr int RIGHT_TOP = 0;
    static constexpr int RIGHT_DOWN = 1;
    static constexpr int LEFT_TOP = 2;
    static constexpr int LEFT_DOWN = 3;

    struct Advert {
        std::string pic, link;
    };

    // Told true or false when the request ends; the game sets none.
    static inline std::function<void(bool)> resultFun;

    // Keeps both and asks for the advert.
    static void init(int32_t appId, rt::DisplayObjectContainer* container);
    static bool hasAd() { return _errorCode == 0 && _hasAdvert; }
    static const Advert& advert() { return _advert; }
    static int32_t appId() { return _appId; }
    static rt::DisplayObjectContainer* container() { return _container; }

    static void resetForTests();

private:
    static void onReply(const std::string& text);
    static void onFailed(const std::string& text);

    static inline int32_t _appId = -1;
    static inline rt::DisplayObjectContainer* _container = nullptr;
    static inline int _errorCode = -1;
    static inline bool _hasAdvert = false;
    static inline Advert _advert;
    static inline std::shared_ptr<rt::WebLoader> _loader;
};
