// textsheet [OUT.png]: the stage with Chinese text at sizes 12 to 80 (a yellow span, bold, italic),
// glowing text bitmaps over the sea as the toasts and score numbers make them, and a 12 px field
// shown at three times its size. Drawn by the screen renderer (headless: SDL_VIDEODRIVER=offscreen),
// or by the CPU renderer where no window can be had. For looking at.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/gfx/GLRenderer.h"
#include "runtime/text/TextField.h"

using namespace rt;

namespace {

TextFieldPtr field(const std::string& html, TextFormat f) {
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(f);
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    tf->setHtmlText(html);
    tf->setMouseEnabled(false);
    tf->setSelectable(false);
    return tf;
}

// The game's text bitmap: a field with the black glow drawn into a transparent bitmap of its box.
BitmapPtr textBitmap(const std::string& html, uint32_t color, double size, bool bold, bool italic = false,
                     const char* font = "") {
    auto tf = field(html, TextFormat(*font ? std::optional<std::string>(font) : std::nullopt, size, color, bold, italic));
    tf->setFilters({std::make_shared<GlowFilter>(0x000000, 1, 2, 2, 3)});
    auto data = std::make_shared<BitmapData>(int(tf->width()), int(tf->height()), true, 0);
    drawInto(*data, *tf);
    return std::make_shared<Bitmap>(data, "auto", true);
}

}  // namespace

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "textsheet.png";
    auto stage = Stage::instance();

    auto paper = std::make_shared<Sprite>();
    paper->graphics().beginFill(0xE8EEF4);
    paper->graphics().drawRect(0, 0, Stage::WIDTH, 420);
    paper->graphics().endFill();
    paper->graphics().beginFill(0x1A6FA8);
    paper->graphics().drawRect(0, 420, Stage::WIDTH, Stage::HEIGHT - 420);
    paper->graphics().endFill();
    stage->addChild(paper);

    double y = 4;
    for (int size : {12, 16, 20, 24, 30, 40, 60, 80}) {
        auto band = std::make_shared<Sprite>();  // the yellow needs a darker ground to be seen
        auto tf = field(std::to_string(size) + " 恭喜<font color='#FFFF00'>一次</font><b>加粗</b><i>斜体</i><b><i>粗斜</i></b>",
                        TextFormat("Franklin Gothic Heavy", size, 0x203040u));
        band->graphics().beginFill(0x8A98B0);
        band->graphics().drawRect(0, 0, tf->width(), tf->height());
        band->graphics().endFill();
        band->setX(8);
        band->setY(y);
        band->addChild(tf);
        stage->addChild(band);
        y += tf->height() + 2;
    }

    struct Tip {
        const char* html;
        uint32_t color;
        double size;
        bool bold, italic;
        const char* font;
        double scale;
    } tips[] = {
        {"不错哦，你已经吃了【10条】鱼了", 0xFFFF00, 40, true, false, "", 1},
        {"恭喜领悟<font color='#ff6600'>加速</font>魔法", 0xFFFFFF, 40, true, false, "", 1},
        {"+ 1250", 0xFFFFFF, 35, true, true, "Franklin Gothic Heavy", 2},
        {"金币不足&amp;能量 &lt;30&gt;", 0xFFCC00, 60, true, false, "", 1},
    };
    double ty = 430;
    for (const Tip& t : tips) {
        auto b = textBitmap(t.html, t.color, t.size, t.bold, t.italic, t.font);
        b->setScale(t.scale);
        b->setX(16);
        b->setY(ty);
        b->setAlpha(t.scale > 1 ? 0.7 : 1);  // the score number flies at 0.7, scaled 2
        stage->addChild(b);
        ty += b->height() + 4;
    }
    // The glow up close: one tip's pixels three times over, unsmoothed.
    auto close = textBitmap("鱼+1", 0xFFFF00, 20, true);
    close->setSmoothing(false);
    close->setScale(3);
    close->setX(840);
    close->setY(680);
    stage->addChild(close);

    // A 12 px bubble text wrapped at 250 px inside a clip scaled 3: rasterised at the shown scale.
    auto bubble = std::make_shared<Sprite>();
    auto small = std::make_shared<TextField>();
    small->setDefaultTextFormat(TextFormat("", 12, 0x000000u));
    small->setWordWrap(true);
    small->setWidth(130);
    small->setAutoSize(TextFieldAutoSize::LEFT);
    small->setHtmlText("小鱼小鱼快快长大，吃掉比你<font color='#ff0000'>小</font>的鱼就能变大哦！Eat the small fish.");
    bubble->graphics().beginFill(0xFFFFFF);
    bubble->graphics().drawRoundRect(-4, -4, small->width() + 8, small->height() + 8, 8, 8);
    bubble->graphics().endFill();
    bubble->addChild(small);
    bubble->setScale(3);
    bubble->setX(640);
    bubble->setY(492);
    stage->addChild(bubble);

    BitmapDataPtr shot;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("textsheet", 0, 0, Stage::WIDTH, Stage::HEIGHT, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (w) {
            GLRenderer r(w);
            if (r.ok()) {
                r.beginFrame(Stage::COLOR);
                r.draw(drawStage());
                r.endFrame(false);
                shot = r.readCanvas();
                std::printf("renderer: %s\n", r.driverName().c_str());
            }
        }
        if (w) SDL_DestroyWindow(w);
        SDL_Quit();
    }
    if (!shot) {
        shot = std::make_shared<BitmapData>(Stage::WIDTH, Stage::HEIGHT, false, 0xFF000000);
        drawInto(*shot, *stage);
        std::printf("renderer: cairo\n");
    }
    if (!shot->writePng(out)) {
        std::fprintf(stderr, "textsheet: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
