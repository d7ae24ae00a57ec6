#pragma once
// The buff row under the HUD's top bar: one icon per running buff or curse of the player that has one,
// left to right in the order they came, the row centred on the screen. Icons count down on the game
// clock and leave by themselves; the row lays itself out again whenever one leaves.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/MyArray.h"
#include "view/ui/panel/BasePanel.h"

class BuffVO;
class BuffIcon;

class BuffTipPanel : public BasePanel {
public:
    static constexpr double ICON_GAP = 2;

    explicit BuffTipPanel(const rt::MovieClipPtr& clip);
    ~BuffTipPanel() override;

    // A buff with an icon gets one at the end of the row, replacing the icon of the same id.
    void addBuff(const std::shared_ptr<BuffVO>& buff);
    void removeBuffOfType(int32_t displayID);
    // Helpful buffs (buffType 1), harmful ones (buffType 0).
    void clearBuffs();
    void clearDeBuffs();

    const std::vector<std::shared_ptr<BuffIcon>>& icons() const { return _buffArray.proxyArray; }

private:
    void watch(const std::shared_ptr<BuffIcon>& icon);
    void onIconRemoved(BuffIcon* icon);
    void clearOfType(int32_t buffType);
    void layout();

    MyArray<BuffIcon> _buffArray;
};
