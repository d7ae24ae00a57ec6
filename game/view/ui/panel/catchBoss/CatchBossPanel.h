#pragma once
// The catch choice over a beaten boss: a paid catch for gold and a free one, each with its chance.
// The level scene shows it, masks it, hands it the player and the boss (setData) and closes it on
// either answer; the dialog itself only answers. A paid catch the player cannot afford is refused
// with an alert, and the choice stays up for the free catch.
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"

class UserVO;
class MonsterVO;

class CatchBossPanel : public BasePanel {
public:
    static inline const std::string NO_MONEY_TIP = "您的金币不足，只能免费捕获！";
    static inline const std::string NO_MONEY_BUTTON = "悲剧";

    explicit CatchBossPanel(const rt::MovieClipPtr& clip);
    ~CatchBossPanel() override;

    void setData(std::shared_ptr<UserVO> user, std::shared_ptr<MonsterVO> boss);

    // The whole percent of a chance: cut, never rounded, and proof against binary reals (0.29 is 29).
    static int percentOf(double rate);

    rt::MovieClipPtr moneyCatch_btn, coinCatch_btn;
    rt::TextFieldPtr moneyCatch_txt, coinCatch_txt;

private:
    void onMoneyCatch(rt::MouseEvent&);
    void onCoinCatch(rt::MouseEvent&);

    std::shared_ptr<UserVO> _userVO;
    std::shared_ptr<MonsterVO> _bossVO;
};
