// The small panels opened from the home screen, each drawn at its clip's origin (the game centres them):
// the settings, the help pages, the about box and the gift bag.
#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"
#include "tools/packgen/libraries/HomeArt.h"
#include "tools/packgen/libraries/HomeSceneArt.h"

namespace pack {

namespace {

// Makes one entry of a frame's list. The child name must be one added to the same clip with
// child(), and the entries run from back to front, so a background goes first.
Json placed(const std::string& child, double x, double y) { return {{"child", child}, {"x", x}, {"y", y}}; }

// textField supplies the font, size and box; setting "type" to "text" lets the result be given to
// child() directly, where a drawing or clip would be given by its library name.
Json label(const std::string& text, double size, double w, double h, const std::string& color = "#FFFFFF",
           const std::string& align = "center", bool bold = true) {
    Json t = textField(text, size, w, h, color, align, bold);
    t["type"] = "text";
    return t;
}

// The close cross, top right of a panel.
Clip closeButton(Library& lib) {
    // The settings, help and about panels all call this on the same library, so the face is drawn
    // on the first call and shared by the later ones. The returned clip is not registered here:
    // the caller does that under a name of its own, such as SetClose.
    if (!lib.has("PanelCloseFace")) {
        std::string b = "<circle cx=\"26\" cy=\"26\" r=\"23\" fill=\"#e0483c\" stroke=\"#ffffff\" stroke-width=\"4\"/>\n"
                        "<path d=\"M17 17 L35 35 M35 17 L17 35\" stroke=\"#ffffff\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
        lib.svg("PanelCloseFace", svgDocument(52, 52, "", b));
    }
    Clip c;
    c.child("face", "PanelCloseFace").frame(Json::array({placed("face", 0, 0)}));
    return c;
}

// A choice of the settings: frame "up" (not chosen) and "down" (chosen), a drawn label on both.
Clip choice(Library& lib, const std::string& art, double w, double h, const std::string& text) {
    // The caller registers the returned clip under the plain name in art, so the two drawings take
    // the suffixes Up and Down to stay apart from it.
    lib.svg(art + "Up", buttonSvg(w, h, 0x4a6d8c));
    lib.svg(art + "Down", buttonSvg(w, h, 0x3cb44a, true));
    Clip c;
    // One label child serves both frames. Its box is as wide as the button, so the centre
    // alignment does the horizontal centring and only y needs working out: for h = 56 it is (56 -
    // 22) / 2 - 6 = 11.
    c.child("up", art + "Up").child("down", art + "Down").child("label", label(text, 22, w, h - 10));
    // Both frames stop, so the clip rests on the state it was sent to instead of playing on into
    // the other one.
    c.frame(Json::array({placed("up", 0, 0), placed("label", 0, (h - 22) / 2 - 6)}), "up", Json::array({{{"do", "stop"}}}));
    c.frame(Json::array({placed("down", 0, 0), placed("label", 0, (h - 22) / 2 - 6)}), "down", Json::array({{{"do", "stop"}}}));
    return c;
}

}  // namespace

// Like the other panel builders here, this registers the parts in the library but returns the
// panel itself unregistered, for the caller to store under the panel's name. The place list grows
// beside the children, so a new widget needs both a child() and an entry in place, or it is never
// shown.
Clip setPanelClip(Library& lib) {
    const double w = 560, h = 420;
    lib.svg("SetPanelBg", panelSvg(w, h, "游戏设置"));
    Clip c;
    c.child("bg", "SetPanelBg");
    Json place = Json::array({placed("bg", 0, 0)});
    c.child("modeTitle", label("操作模式", 24, 200, 34, "#FFE27A", "left"));
    place.push_back(placed("modeTitle", 40, 78));
    const char* const modes[] = {"触屏", "重力感应", "触屏+重力感应", "虚拟摇杆"};
    // Two columns and two rows: i % 2 picks x = 40 or 290, and i / 2 picks y = 118 or 188. For i =
    // 3 that is (290, 188). The right column ends at 290 + 230 = 520, leaving the same 40 margin
    // as on the left.
    for (int i = 0; i < 4; ++i) {
        // id is the instance name inside the panel and art the library symbol it shows; both come
        // from the index, so the order of modes decides which text belongs to mode0_btn, mode1_btn
        // and so on.
        const std::string id = "mode" + std::to_string(i) + "_btn", art = "SetMode" + std::to_string(i);
        lib.clip(art, choice(lib, art, 230, 56, modes[i]));
        c.child(id, art);
        place.push_back(placed(id, 40 + (i % 2) * 250, 118 + (i / 2) * 70));
    }
    c.child("soundTitle", label("声音", 24, 200, 34, "#FFE27A", "left"));
    place.push_back(placed("soundTitle", 40, 262));
    // Sound is two separate choices, not one toggle, and they sit in the same columns as the
    // modes, at x = 40 and 290.
    lib.clip("SetSoundOn", choice(lib, "SetSoundOn", 230, 56, "开启声音"));
    lib.clip("SetSoundOff", choice(lib, "SetSoundOff", 230, 56, "关闭声音"));
    c.child("openSound_btn", "SetSoundOn").child("closeSound_btn", "SetSoundOff");
    place.push_back(placed("openSound_btn", 40, 302));
    place.push_back(placed("closeSound_btn", 290, 302));
    lib.clip("SetClose", closeButton(lib));
    c.child("close_btn", "SetClose");
    // The cross is 52 wide, so at x = w - 46 and y = -6 it hangs over the panel's corner by 6 on
    // both sides.
    place.push_back(placed("close_btn", w - 46, -6));
    c.frame(place);
    return c;
}

Clip helpPanelClip(Library& lib) {
    const double w = 620, h = 500, picW = PASS_PIC_W, picH = PASS_PIC_H;  // the briefing's pictures
    lib.svg("HelpPanelBg", panelSvg(w, h, "游戏帮助"));
    // The picture window, as the briefing's: the holder's mask is its size.
    lib.svg("HelpPicFrame", svgDocument(picW + 12, picH + 12, "",
                                        fmt("<rect x=\"1\" y=\"1\" width=\"%s\" height=\"%s\" rx=\"10\" fill=\"#02101f\" "
                                            "stroke=\"#8fe0ff\" stroke-width=\"3\"/>\n",
                                            num(picW + 10).c_str(), num(picH + 10).c_str())));
    lib.svg("HelpPicMask", svgDocument(picW, picH, "", fmt("<rect width=\"%s\" height=\"%s\" fill=\"#0a2a48\"/>\n",
                                                           num(picW).c_str(), num(picH).c_str())));
    Clip mask;
    mask.child("m", "HelpPicMask").frame(Json::array({placed("m", 0, 0)}));
    lib.clip("HelpPicMaskClip", mask);
    // The holder has nothing but its mask, at its own origin, so a picture put at the holder's
    // origin lines up with the window.
    Clip pic;
    pic.child("mask_mc", "HelpPicMaskClip").frame(Json::array({placed("mask_mc", 0, 0)}));
    lib.clip("HelpPic", pic);
    lib.clip("HelpPre", labelButton(lib, "HelpPreFace", 150, 54, 0xf29a1f, "上一页"));
    lib.clip("HelpNext", labelButton(lib, "HelpNextFace", 150, 54, 0xf29a1f, "下一页"));
    lib.clip("HelpClose", closeButton(lib));
    // Starts empty. The box is 540 wide, and wrapping over several lines is switched on because a
    // plain label is a single line.
    Json text = label("", 22, w - 80, 120, "#FFFFFF", "left", false);
    text["multiline"] = true;
    text["wordWrap"] = true;
    text["html"] = "";
    Clip c;
    c.child("bg", "HelpPanelBg").child("frame", "HelpPicFrame").child("explainPic_mc", "HelpPic").child("text_txt", text);
    c.child("page_txt", label("1 / 6", 24, 120, 34, "#FFE27A")).child("pre_btn", "HelpPre").child("next_btn", "HelpNext");
    c.child("close_btn", "HelpClose");
    // The picture frame is 12 larger than the picture both ways, so it sits 6 further left and 6
    // higher than explainPic_mc (y 64 against 70). The text starts 14 below the picture, following
    // picH. The next button is 150 wide, so w - 190 gives it the 40 margin that the previous
    // button has on the left.
    c.frame(Json::array({placed("bg", 0, 0), placed("frame", (w - picW) / 2 - 6, 64), placed("explainPic_mc", (w - picW) / 2, 70),
                         placed("text_txt", 40, 84 + picH), placed("page_txt", (w - 120) / 2, h - 70),
                         placed("pre_btn", 40, h - 82), placed("next_btn", w - 190, h - 82), placed("close_btn", w - 46, -6)}));
    return c;
}

Clip aboutPanelClip(Library& lib) {
    const double w = 540, h = 360;
    lib.svg("AboutPanelBg", panelSvg(w, h, "关于"));
    Clip content;
    Json lines = label("小鱼在大海里游弋，吃掉比自己小的鱼不断长大，领悟魔法，挑战各个海域的BOSS，收集可爱的宝宝！", 22,
                       w - 100, 120, "#E8F6FF", "center", false);
    lines["multiline"] = true;
    lines["wordWrap"] = true;
    content.child("title", label("鳍浪争霸最强版", 40, w - 60, 56, "#FFE27A"))
        .child("version", label("版本 1.0", 22, w - 60, 32, "#BFEFFF", "center", false))
        .child("lines", lines);
    // content_mc is placed at the panel's origin, so these are panel coordinates too. The boxes
    // are centred by their margins: 30 each side for w - 60, 50 each side for w - 100.
    content.frame(Json::array({placed("title", 30, 74), placed("version", 30, 140), placed("lines", 50, 190)}));
    lib.clip("AboutContent", content);
    lib.clip("AboutClose", closeButton(lib));
    Clip c;
    c.child("bg", "AboutPanelBg").child("content_mc", "AboutContent").child("close_btn", "AboutClose");
    c.frame(Json::array({placed("bg", 0, 0), placed("content_mc", 0, 0), placed("close_btn", w - 46, -6)}));
    return c;
}

Clip getGiftBagPanelClip(Library& lib) {
    const double w = 580, h = 420;
    lib.svg("GiftBagBg", panelSvg(w, h, "超值大礼包"));
    lib.svg("GiftBagGold", goldIconSvg(72));
    lib.svg("GiftBagShell", shellIconSvg(72));
    lib.svg("GiftBagCard", orbIconSvg(72, 0x8a5cf0, "卡"));
    lib.svg("GiftBagSea", orbIconSvg(72, 0x1f7fc4, "海"));
    Clip goods;
    struct Good {
        const char* art;
        const char* text;
    };
    const Good list[] = {{"GiftBagGold", "金币 ×2000"}, {"GiftBagShell", "贝壳 ×5000"}, {"GiftBagCard", "每种魔法卡 ×100"},
                         {"GiftBagSea", "开启全部海域"}};
    Json place = Json::array();
    // Four columns, 134 apart. The icon is 72 wide from x = 24 and the caption 130 wide from x =
    // -5, so both have their middle at 60 in the first column and the caption stays centred under
    // its icon. Changing either width means changing its offset.
    for (int i = 0; i < 4; ++i) {
        const std::string icon = "icon" + std::to_string(i), text = "text" + std::to_string(i);
        goods.child(icon, list[i].art).child(text, label(list[i].text, 17, 130, 28));
        place.push_back(placed(icon, 24 + i * 134, 0));
        place.push_back(placed(text, -5 + i * 134, 80));
    }
    goods.frame(place);
    lib.clip("GiftBagGoods", goods);
    lib.clip("GiftBagBuy", labelButton(lib, "GiftBagBuyFace", 190, 62, 0x3cb44a, "免费领取", 0, 0, 26));
    lib.clip("GiftBagCancel", labelButton(lib, "GiftBagCancelFace", 190, 62, 0xe0483c, "关闭", 0, 0, 26));
    Json note = label("进入第二海域后可以领取一次", 20, w - 60, 30, "#BFEFFF", "center", false);
    Clip c;
    c.child("bg", "GiftBagBg").child("goods", "GiftBagGoods").child("note", note);
    c.child("buy_btn", "GiftBagBuy").child("cancel_btn", "GiftBagCancel");
    // Both buttons are 190 wide, so x = 70 and x = w - 260 leave equal margins of 70.
    c.frame(Json::array({placed("bg", 0, 0), placed("goods", 20, 96), placed("note", 30, 238), placed("buy_btn", 70, h - 110),
                         placed("cancel_btn", w - 260, h - 110)}));
    return c;
}

}  // namespace pack
