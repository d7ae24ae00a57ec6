#pragma once
// The transform-card offer. The card variant (use a card, cancel; five cards for 150 gold when none is
// left) opens each level; the free variant opens in the first level as the fish nears its top body.
// It answers with events and never closes itself on them: the level scene closes it after a free use
// and otherwise shrinks it into the mini button that opens it again.
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"

class ChangeBigFishPanel : public BasePanel {
public:
    static constexpr int CARD_PRICE = 150;  // gold for one pack
    static constexpr int CARD_PACK = 5;     // cards in a pack
    static constexpr uint32_t TIP_COLOR = 0xFFFF00;
    static constexpr int TIP_SIZE = 80;
    static inline const std::string NUM_TIP = "变身卡数量  X ";
    static inline const std::string BUY_QUESTION = "您没有变身卡了，是否150金币购买5张霸王鱼变身卡？";
    static inline const std::string NO_MONEY_TIP = "金币不足，不能购买变身卡！";

    explicit ChangeBigFishPanel(const rt::MovieClipPtr& clip);
    ~ChangeBigFishPanel() override;

    // The free variant, or the card variant showing `cardNum` (the player's transform cards).
    void showPanel(bool isFree, int cardNum = 0);
    void closePanel();

    int cardNum() const { return _cardNum; }

    rt::TextFieldPtr numTip_txt;
    rt::MovieClipPtr use_btn, cancel_btn, freeUse_btn, boy_mc, girl_mc, freeUseTip_mc, useCardTip_mc;

private:
    void onFreeUse(rt::MouseEvent&);
    void onUse(rt::MouseEvent&);
    void onCancel(rt::MouseEvent&);
    void buyCards();
    void showCount();
    // Only the big fish of the player's sex stays; the other leaves the dialog for good.
    void keepOwnSex();

    int _cardNum = 0;
};
