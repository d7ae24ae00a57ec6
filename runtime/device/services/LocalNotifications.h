#pragma once
// Local notifications scheduled on the device (the daily reminder). Unsupported on a desktop.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/device/services/StandIn.h"

namespace rt {

struct LocalNotification {
    enum class Repeat { None, Hour, Day, Week, Month, Year };
    std::string code;  // scheduling under a code replaces what it held
    std::string title, body, tickerText, actionLabel;
    int64_t fireDateMs = 0;  // epoch milliseconds of the first showing
    Repeat repeat = Repeat::None;
    int badge = 0;
    bool vibrate = false;
    std::string icon;  // "message", ...
    bool cancelOnSelect = true;
    std::map<std::string, std::string> actionData;
};

class LocalNotifications : public StandIn {
public:
    // Sent when the player opens a notification: text is its code, data its action data.
    static inline const std::string NOTIFICATION_ACTION = "notificationAction";

    static LocalNotifications& instance();
    static void resetForTests();

    // Where supported, the notification is kept under its code; elsewhere only recorded.
    void notifyUser(const LocalNotification& n);
    void cancel(const std::string& code);
    void cancelAll();
    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }

    // Tests: the player opens the notification of that code. False when none is scheduled.
    bool open(const std::string& code);

private:
    std::vector<LocalNotification> scheduled_;
};

}  // namespace rt
