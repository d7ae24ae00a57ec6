// The UI skin: the loading panel, the message box, the pop-up mask, icons, the click and coin sounds,
// and the root clip holding every panel of the shell by name.
#include "tools/packgen/FishArt.h"
#include "tools/packgen/Pack.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/CarouselArt.h"
#include "tools/packgen/libraries/Common.h"
#include "tools/packgen/libraries/DialogArt.h"
#include "tools/packgen/libraries/DropArt.h"
#include "tools/packgen/libraries/HomeArt.h"
#include "tools/packgen/libraries/HudArt.h"
#include "tools/packgen/libraries/LevelArt.h"
#include "tools/packgen/libraries/MapArt.h"
#include "tools/packgen/libraries/PetsArt.h"
#include "tools/packgen/libraries/StatusArt.h"

namespace pack {

namespace {

constexpr double BAR_WIDTH = 285, BAR_HEIGHT = 24;  // a full bar is 285 px: the game sets mask_mc's width
constexpr uint32_t SLOT = 0x0b2f55;
constexpr double JOYSTICK_X = 130, JOYSTICK_Y = 630;
constexpr double BUFF_ROW_Y = 130;

// The panels of the shell in the order the shell makes them. Empty until their screens are drawn:
// a screen's art goes into its entry here.
const char* const PANELS[] = {
    "mainPanel_mc",      "passScenePanel_mc",  "buffTipPanel_mc",      "passEnterPanel_mc", "passDetailPanel_mc",
    "petListPanel_mc",   "catchBossPanel_mc",  "chooseRolePanel_mc",   "setPanel_mc",       "aboutPanel_mc",
    "passExplainPanel_mc", "passResultPanel_mc", "aimingCirclePanel_mc", "helpPanel_mc",   "getGiftBagPanel_mc",
    "npcPanel_mc",       "changeBigFishPanel_mc", "learnSkillPanel_mc",
};

void loadingPanel(Library& lib) {
    const double panelW = 480, panelH = 150, panelX = (1024 - panelW) / 2, panelY = 560;
    std::string panel = panelSvg(panelW, panelH, "加载中");
    // The slot the bar sits in, drawn into the panel so the rim's outside matches it.
    panel.insert(panel.rfind("</svg>"),
                 "<rect x=\"" + num((panelW - BAR_WIDTH) / 2 - 10) + "\" y=\"62\" width=\"" + num(BAR_WIDTH + 20) +
                     "\" height=\"" + num(BAR_HEIGHT + 20) + "\" rx=\"" + num(BAR_HEIGHT / 2 + 10) + "\" fill=\"" +
                     hex(SLOT) + "\"/>\n");
    lib.svg("LoadingPanelBg", panel);
    lib.svg("LoadingBarTrack", barTrackSvg(BAR_WIDTH, BAR_HEIGHT));
    lib.svg("LoadingBarFill", barFillSvg(BAR_WIDTH, BAR_HEIGHT));
    lib.svg("LoadingBarRim", barRimSvg(BAR_WIDTH, BAR_HEIGHT, SLOT), -4, -4);
    // The fill is revealed, not stretched: its gradient runs across the bar only, and the rim drawn
    // over it rounds both its ends.
    lib.clip("LoadingBarMask", artClip("LoadingBarFill"));
    Clip bar;
    bar.child("track", "LoadingBarTrack").child("mask_mc", "LoadingBarMask").child("rim", "LoadingBarRim");
    bar.frame(Json::array({{{"child", "track"}}, {{"child", "mask_mc"}}, {{"child", "rim"}}}));
    lib.clip("LoadingBar", bar);

    FishLook guide;
    guide.body = 0xFF9F2E;
    guide.stripes = 2;
    lib.svg("LoadingFish", fishSvg(guide, {.tail = 12, .fin = 0.4}, 70, 48));
    Clip c;
    c.child("bg", "LoadingPanelBg").child("fish", "LoadingFish").child("bar_mc", "LoadingBar");
    c.frame(Json::array({{{"child", "bg"}, {"x", panelX}, {"y", panelY}},
                         {{"child", "fish"}, {"x", panelX + 24}, {"y", panelY + 56}},
                         {{"child", "bar_mc"}, {"x", panelX + (panelW - BAR_WIDTH) / 2}, {"y", panelY + 72}}}));
    lib.clip("LoadingPanel_mc", c);
}

void messageBox(Library& lib) {
    const double w = 480, h = 300, bw = 124, bh = 54;
    lib.svg("AlertBg", panelSvg(w, h));
    struct Face {
        const char* name;
        uint32_t colour;
        const char* label;
    };
    // Left, middle, right: the labels are the game's to set; these read well meanwhile.
    const Face faces[] = {{"leftBtn", 0x3cb44a, "确定"}, {"middleBtn", 0xf29a1f, "继续"}, {"rightBtn", 0xe0483c, "取消"}};
    Clip box;
    box.child("bg", "AlertBg");
    box.child("tip_txt", Json{{"type", "text"}, {"html", "提示"}, {"font", GAME_FONT}, {"size", 24}, {"color", "#FFFFFF"},
                              {"bold", true}, {"align", "center"}, {"width", w - 60}, {"height", 150},
                              {"multiline", true}, {"wordWrap", true}});
    Json place = Json::array({{{"child", "bg"}}, {{"child", "tip_txt"}, {"x", 30}, {"y", 40}}});
    for (int i = 0; i < 3; ++i) {
        const Face& f = faces[i];
        std::string face = std::string(f.name) + "Face", lit = std::string(f.name) + "FaceLit";
        lib.svg(face, buttonSvg(bw, bh, f.colour));
        lib.svg(lit, buttonSvg(bw, bh, f.colour, true));
        Clip bg;
        bg.child("up", face).child("down", lit);
        bg.frame(Json::array({{{"child", "up"}}}), "", Json::array({{{"do", "stop"}}}));
        bg.frame(Json::array({{{"child", "down"}}}));
        lib.clip(std::string(f.name) + "Bg", bg);
        Clip button;
        button.child("bg_mc", std::string(f.name) + "Bg");
        button.child("text_txt", [&] {
            Json t = textField(f.label, 24, bw, 34);
            t["type"] = "text";
            return t;
        }());
        button.frame(Json::array({{{"child", "bg_mc"}}, {{"child", "text_txt"}, {"y", 9}}}));
        std::string symbol = std::string(f.name) + "_mc";
        lib.clip(symbol, button);
        std::string instance = std::string(f.name) + "_mc";
        box.child(instance, symbol);
        place.push_back({{"child", instance}, {"x", 36 + i * (bw + 18)}, {"y", h - bh - 34}});
    }
    box.frame(place);
    lib.clip("showTipPanel_mc", box);
}

void icons(Library& lib) {
    lib.svg("clockIcon", clockIconSvg(64));
    lib.svg("fishFoodIcon", fishFoodIconSvg(64));
    lib.svg("moneyIcon", goldIconSvg(64));
    lib.svg("coinIcon", shellIconSvg(64));
    lib.clip("clockIcon_mc", artClip("clockIcon"));
    lib.clip("fishFood_mc", artClip("fishFoodIcon"));
    lib.clip("moneyIcon_mc", artClip("moneyIcon"));
    lib.clip("coinIcon1_mc", artClip("coinIcon"));

    // The cast tip: its holder shows the magic's icon in place of this one.
    lib.svg("SkillTipPlaceholder", orbIconSvg(64, 0x8a5cf0, "魔"));
    Clip holder = artClip("SkillTipPlaceholder");
    lib.clip("SkillTipIcon", holder);
    Clip tip;
    tip.child("icon_mc", "SkillTipIcon").frame(Json::array({{{"child", "icon_mc"}}}));
    lib.clip("SkillTip_mc", tip);
}

void popMask(Library& lib) {
    lib.svg("MaskFill", svgDocument(64, 64, "", "<rect width=\"64\" height=\"64\" fill=\"#031528\" opacity=\"0.6\"/>\n"));
    lib.clip("mask_mc", artClip("MaskFill"));
}

// A panel's clip. Each screen's art goes here as it is drawn, one branch per panel; the others stay an
// empty frame for their panels to find.
Clip panel(Pack& pack, Library& lib, const std::string& name) {
    if (name == "passScenePanel_mc") return hudPanel(lib);
    if (name == "aimingCirclePanel_mc") return joystickPanel(lib);
    if (name == "mainPanel_mc") return mainPanelClip(lib);
    if (name == "chooseRolePanel_mc") return chooseRolePanelClip(lib);
    if (name == "setPanel_mc") return setPanelClip(lib);
    if (name == "helpPanel_mc") return helpPanelClip(lib);
    if (name == "aboutPanel_mc") return aboutPanelClip(lib);
    if (name == "getGiftBagPanel_mc") return getGiftBagPanelClip(lib);
    if (name == "petListPanel_mc") return petListPanelClip(lib);
    if (Clip dialog; dialogPanel(pack, lib, name, dialog)) return dialog;
    if (name == "passEnterPanel_mc") return passEnterPanelClip(lib);
    if (name == "passDetailPanel_mc") return passDetailPanelClip(lib);
    if (name == "passExplainPanel_mc") return passExplainPanelClip(lib);
    // The buff row has no children: they would widen its centring.
    return Clip().frame(Json::array());
}

void root(Pack& pack, Library& lib) {
    Clip r;
    Json place = Json::array();
    for (const char* p : PANELS) {
        lib.clip(p, panel(pack, lib, p));
        r.child(p, p);
        // The joystick low left, clear of the magic bar and of the mini button at (980, 700).
        // The buff row under the HUD's top bar and progress heads.
        if (std::string(p) == "aimingCirclePanel_mc") place.push_back({{"child", p}, {"x", JOYSTICK_X}, {"y", JOYSTICK_Y}});
        else if (std::string(p) == "buffTipPanel_mc") place.push_back({{"child", p}, {"y", BUFF_ROW_Y}});
        else place.push_back(dialogPlacement(p));
    }
    r.frame(place);
    lib.root(r);
}

}  // namespace

void makeUiSkin(Pack& pack) {
    Library& lib = pack.library("uiSkin.kpa");
    loadingPanel(lib);
    messageBox(lib);
    icons(lib);
    addHeartIcon(lib);
    addStatusSkin(lib);
    popMask(lib);
    addWaveArrow(lib);
    addSounds(pack, lib);
    addSkillCard(lib);
    root(pack, lib);
}

}  // namespace pack
