#pragma once
// Every question, warning and offer put to the player: message boxes that stack, the newest on top.
// removeAlert always closes the newest, whichever box's action calls it. In a stack of masked boxes
// only the first gets the mask. Neither this nor the boxes touch the frame clock: their callers do.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "view/ui/component/alert/AlertItem.h"

class Alert {
public:
    static constexpr int CLOCK = 0;
    static constexpr int HEART = 1;
    static constexpr int FISH_FOOD = 2;
    static constexpr int CRYSTAL = 3;
    static constexpr int MONEY = 4;  // gold
    static constexpr int COIN = 5;   // shells

    using Action = AlertItem::Action;

    // Whether a box was shown: none when the skin lacks the dialog's art (the log names the symbol).
    static bool showAlert(const std::string& html, rt::DisplayObjectContainer* container, bool showPop = true,
                          int icon = -1, const std::string& label1 = "", Action action1 = nullptr,
                          const std::string& label2 = "", Action action2 = nullptr, const std::string& label3 = "",
                          Action action3 = nullptr);
    static void removeAlert();

    // The open boxes, oldest first.
    static const std::vector<std::shared_ptr<AlertItem>>& items() { return _alertItemArray; }
    static bool isPop() { return _isPop; }
    static void resetForTests();

private:
    static inline std::vector<std::shared_ptr<AlertItem>> _alertItemArray;
    static inline bool _isPop = false;
};
