#pragma once
// The row of buff icons shown with the head-up display: the panel around its skin clip. Until it is
// drawn it records what it is asked, one line a call ("addBuff 1009", "clearBuffs"), and keeps the
// buffs it would show.
#include <memory>
#include <string>
#include <vector>

#include "view/ui/panel/BasePanel.h"

class BuffVO;

class BuffTipPanel : public BasePanel {
public:
    explicit BuffTipPanel(const rt::MovieClipPtr& clip) { init(clip); }

    void addBuff(const std::shared_ptr<BuffVO>& buff);
    void clearBuffs();
    void clearDeBuffs();

    const std::vector<std::string>& calls() const { return _calls; }
    const std::vector<std::shared_ptr<BuffVO>>& shown() const { return _shown; }
    void clearCalls() { _calls.clear(); }

private:
    void clearOfType(int32_t buffType);
    std::vector<std::string> _calls;
    std::vector<std::shared_ptr<BuffVO>> _shown;
};
