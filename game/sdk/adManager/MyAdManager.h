#pragma once
// The maker's own house advert: a picture with a link, named by the house-advert address (a setting).
// Start-up asks for it; a button of the home menu shows it over the stage, or opens the maker's home
// page while there is none. Addresses from the reply are used only when they are http(s): the link
// through the browser, the picture through a web loader, each capped and timed out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Object.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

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

    // Shows the advert over the container with its close button 25 px in from that corner of the
    // stage (another value leaves the button where it is); without an advert, opens the home page.
    static void showAd(int corner = RIGHT_TOP);

    // Tests: the advert clip (made on the first showing) and the picture once loaded.
    static const rt::MovieClipPtr& clip() { return _clip; }
    static const rt::BitmapPtr& picture() { return _picture; }

    static void resetForTests();

private:
    static void onReply(const std::string& text);
    static void onFailed(const std::string& text);
    static void openHomePage();
    static void loadPicture();
    static void onPictureProgress(uint64_t loaded, uint64_t total);
    static void onPictureLoaded(const std::string& bytes);
    static void onPictureFailed(const std::string& why);
    static void placeCloseButton(int corner);
    static void setLoadingText(const std::string& text);
    static void onClose();
    static void onPictureClick();

    static inline int32_t _appId = -1;
    static inline rt::DisplayObjectContainer* _container = nullptr;
    static inline int _errorCode = -1;
    static inline bool _hasAdvert = false;
    static inline Advert _advert;
    static inline std::shared_ptr<rt::WebLoader> _loader;
    static inline rt::MovieClipPtr _clip;
    static inline rt::BitmapPtr _picture;
    static inline std::shared_ptr<rt::Sprite> _pictureHolder;  // takes the picture's clicks
    static inline std::shared_ptr<rt::WebLoader> _pictureLoader;
};
