#pragma once
// The one-time gift bag, claimable from the second sea on: gold, shells, every sea opened and cards of
// every magic. The payout is stored as one transaction with the player row: if it fails, nothing
// changes in memory or in the file, an alert says so and the bag stays claimable.
#include <functional>
#include <string>

#include "view/ui/panel/BasePanel.h"

namespace rt {
class MouseEvent;
}

class GetGiftBagPanel : public BasePanel {
public:
    static constexpr int32_t GIFT_MONEY = 2000, GIFT_COIN = 5000, GIFT_CARDS = 100;
    static constexpr int32_t ALL_SEAS = 5;  // every sea counts as opened: no sea gift comes any more
    static constexpr int TIP_SIZE = 60;
    static inline const std::string CLAIMED = "大礼包只能领取一次，您已经领取过了！", CLAIMED_OK = "好吧";
    static inline const std::string TOO_EARLY = "进入第二海域才能领取礼包哦，加油吧！", TOO_EARLY_OK = "确定";
    static inline const std::string FAILED = "礼包物品保存失败，这次没有领取成功，请稍后再试！", FAILED_OK = "确定";
    static inline const std::string DONE = "您已经获得了大礼包的所有物品！";

    explicit GetGiftBagPanel(const rt::MovieClipPtr& clip);
    ~GetGiftBagPanel() override;

    void setVisible(bool v) override;
    void removeSelf() override;

    // Stores the payout (the cards, and the player row as the record holds it); the player database's
    // own operation unless a test replaces it.
    std::function<bool(int32_t cards)> store;

    rt::MovieClipPtr buy_btn, cancel_btn;

private:
    void onBuy(rt::MouseEvent&);
    void onCancel(rt::MouseEvent&);
    void unhook();
};
