#pragma once
// Sharing a screenshot with a text. On iOS a sheet of three services slides up and the picked one's
// share view gets the picture; on Android (and this desktop) the picture is written into the
// documents folder and handed to the system share; on Windows nothing happens.
#include <functional>
#include <optional>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/gfx/BitmapData.h"
#include "runtime/gfx/Geometry.h"

class ShareManager {
public:
    static inline const std::string SHARE_TITLE = "咕噜鳍";
    static inline const std::string FILE_FOLDER = "plenWick";
    // The service names callBack is told.
    static inline const std::string SINA_WEIBO = "sinaWeiBo", TWITTER = "twitter", FACEBOOK = "facebook";

    // Called after an iOS share with the service's name; left unset, it is skipped.
    static inline std::function<void(const std::string&)> callBack;

    // Captures the target (the rectangle's size, or the target's own; its position is not used) and
    // shares the picture with the message.
    static void share(rt::DisplayObjectContainer* container, const rt::DisplayObject* target, const std::string& message,
                      std::optional<rt::Rectangle> rectangle = std::nullopt);

    // Tests: the iOS sheet (made on the first iOS share), the last capture and the last file written
    // (a documents-folder path, empty when none).
    static const rt::MovieClipPtr& sheet() { return _sheet; }
    static const rt::BitmapDataPtr& capture() { return _capture; }
    static const std::string& lastFile() { return _lastFile; }
    static void resetForTests();

private:
    static rt::BitmapDataPtr captureOf(const rt::DisplayObject& target, const std::optional<rt::Rectangle>& rectangle);
    static void showSheet(rt::DisplayObjectContainer* container);
    static void onService(const std::string& service);
    static void removeSheet();
    static void shareAsFile();
    // "plenWick/<epoch ms>.jpg", with a counter before ".jpg" when that file exists already.
    static std::string freeFileName();

    static inline rt::MovieClipPtr _sheet;
    static inline rt::DisplayObjectContainer* _container = nullptr;
    static inline rt::BitmapDataPtr _capture;
    static inline std::string _message;
    static inline std::string _lastFile;
};
