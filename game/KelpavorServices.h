#pragma once
// What the application asks of the dialogs and the music: the quit and pause questions, and the music
// stopped on leaving and played again on returning. The toolkit's Alert and SoundManager answer it in
// the game; tests put a record of the open dialogs in their place.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class DisplayObjectContainer;
}

class KelpavorServices {
public:
    // One message box: everything it was opened with, so that it can be opened again as it was.
    struct Dialog {
        std::string html;
        rt::DisplayObjectContainer* container = nullptr;
        bool showPop = true;
        int icon = -1;
        std::string label1;
        std::function<void()> action1;
        std::string label2;
        std::function<void()> action2;
        std::string label3;
        std::function<void()> action3;
    };

    virtual ~KelpavorServices() = default;

    // Whether a box was shown (a skin without the dialog's art shows none).
    virtual bool showAlert(const Dialog& d) = 0;
    // Closes the newest open dialog and gives back what it was opened with; nothing when none is open.
    virtual std::optional<Dialog> removeAlert() = 0;

    virtual bool canPlayAll() const = 0;
    virtual void stopBgSound() = 0;
    // Plays the music last asked for again.
    virtual void playBgSound() = 0;

    static KelpavorServices& current();
    // nullptr puts the game's own back.
    static void set(std::shared_ptr<KelpavorServices> services);
};

// The stand-in: open dialogs as records, music as a switch and a count. Tests press its buttons.
class RecordedServices : public KelpavorServices {
public:
    bool showAlert(const Dialog& d) override;
    std::optional<Dialog> removeAlert() override;
    bool canPlayAll() const override { return soundOn; }
    void stopBgSound() override;
    void playBgSound() override;

    const std::vector<Dialog>& open() const { return _open; }
    const Dialog* newest() const { return _open.empty() ? nullptr : &_open.back(); }
    // Presses a button of the newest dialog by its label; false when it has none of that label.
    bool press(const std::string& label);

    bool soundOn = true;
    bool canShowDialogs = true;  // false: as a skin without the dialog's art
    int musicStops = 0, musicPlays = 0;

private:
    std::vector<Dialog> _open;
};
