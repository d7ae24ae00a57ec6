/*
 * Holds the list of scheduled notifications, at most one for each code. notifyUser() adds or
 * replaces an entry on a supported device, cancel() and cancelAll() remove entries, and open()
 * plays the player's tap by answering with the entry's code and action data.
 */
#include "runtime/device/services/LocalNotifications.h"

#include <algorithm>

namespace rt {
namespace {
std::shared_ptr<LocalNotifications>& single() {
    static auto s = std::make_shared<LocalNotifications>();
    return s;
}
}  // namespace

LocalNotifications& LocalNotifications::instance() { return *single(); }
void LocalNotifications::resetForTests() { single() = std::make_shared<LocalNotifications>(); }

void LocalNotifications::notifyUser(const LocalNotification& n) {
    record("notifyUser", n.code, n.fireDateMs, int(n.repeat));
    if (!isSupported()) return;
    auto same = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const LocalNotification& s) { return s.code == n.code; });
    // Replacing in place keeps the entry's position and the one-per-code rule that open() relies
    // on when it takes the first match.
    if (same != scheduled_.end()) *same = n;
    else scheduled_.push_back(n);
}

void LocalNotifications::cancel(const std::string& code) {
    record("cancel", code);
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [&](const LocalNotification& s) { return s.code == code; }),
                     scheduled_.end());
}

void LocalNotifications::cancelAll() {
    record("cancelAll");
    scheduled_.clear();
}

bool LocalNotifications::open(const std::string& code) {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const LocalNotification& s) { return s.code == code; });
    if (it == scheduled_.end()) return false;
    ServiceEvent e(NOTIFICATION_ACTION, code);
    // Copied before the erase, which invalidates it. The answer comes last, so a listener may
    // schedule the same code again.
    e.data = it->actionData;
    if (it->cancelOnSelect) scheduled_.erase(it);
    answer(e);
    return true;
}

}  // namespace rt
