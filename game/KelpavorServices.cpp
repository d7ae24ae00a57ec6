/*
 * Binds the application's dialog and music requests either to the toolkit's Alert and SoundManager
 * or to a recorder that keeps open dialogs in a vector. Callers reach the active one through
 * current(), which reads a single shared slot and fills it with the toolkit version when it is
 * empty.
 */
#include "KelpavorServices.h"

#include "runtime/core/Log.h"
#include "tool/manager/SoundManager.h"
#include "view/ui/component/alert/Alert.h"

namespace {
// The game's own: the toolkit's message boxes and sound service.
class ToolkitServices : public KelpavorServices {
public:
    bool showAlert(const Dialog& d) override {
        return Alert::showAlert(d.html, d.container, d.showPop, d.icon, d.label1, d.action1, d.label2, d.action2, d.label3,
                         d.action3);
    }
    // The item is only a reference into Alert's list, so its fields are copied out before the box
    // is closed; afterwards the reference may no longer be valid.
    std::optional<Dialog> removeAlert() override {
        if (Alert::items().empty()) return std::nullopt;
        const AlertItem& item = *Alert::items().back();
        // Filled by position: the order must follow Dialog's fields, and two swapped labels would
        // still compile.
        Dialog d{item.html,   item.container, item.showPop, item.icon,   item.label1,
                 item.action1, item.label2,   item.action2, item.label3, item.action3};
        Alert::removeAlert();
        return d;
    }
    bool canPlayAll() const override { return SoundManager::canPlayAll; }
    void stopBgSound() override { SoundManager::stopBgSound(); }
    void playBgSound() override { SoundManager::playBgSound(SoundManager::bgSoundURL); }
};

std::shared_ptr<KelpavorServices>& slot() {
    static std::shared_ptr<KelpavorServices> s;
    return s;
}
}  // namespace

// The reference holds only while the slot keeps this object; a later set() may destroy it.
KelpavorServices& KelpavorServices::current() {
    if (!slot()) slot() = std::make_shared<ToolkitServices>();
    return *slot();
}

// With nullptr the slot is just emptied, and the next current() makes a new ToolkitServices.
void KelpavorServices::set(std::shared_ptr<KelpavorServices> services) { slot() = std::move(services); }

bool RecordedServices::showAlert(const Dialog& d) {
    if (!canShowDialogs) return false;
    _open.push_back(d);
    rt::traceAll("dialog:", d.html, "[" + d.label1 + "]", "[" + d.label2 + "]", "[" + d.label3 + "]");
    return true;
}

std::optional<KelpavorServices::Dialog> RecordedServices::removeAlert() {
    if (_open.empty()) return std::nullopt;
    Dialog d = std::move(_open.back());
    _open.pop_back();
    rt::traceAll("dialog closed:", d.html);
    return d;
}

void RecordedServices::stopBgSound() { ++musicStops; }
void RecordedServices::playBgSound() { ++musicPlays; }

// An empty label is refused because unused buttons have empty labels and would match. With
// duplicate labels the first button wins, and a button without an action still counts as pressed.
bool RecordedServices::press(const std::string& label) {
    if (_open.empty() || label.empty()) return false;
    // Copied: the action usually closes the dialog it belongs to.
    Dialog d = _open.back();
    const std::pair<const std::string*, const std::function<void()>*> buttons[] = {
        {&d.label1, &d.action1}, {&d.label2, &d.action2}, {&d.label3, &d.action3}};
    for (auto [text, action] : buttons) {
        if (*text != label) continue;
        if (*action) (*action)();
        return true;
    }
    return false;
}
