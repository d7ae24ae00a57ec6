// textsheet OUT.png: Chinese text at sizes 12 to 80 with a yellow span, bold and italic, glowing text
// bitmaps over the sea, and a small field shown at three times its size. For looking at.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/text/GlowFilter.h"
#include "runtime/text/TextBlock.h"

namespace {

// A field and its glow rasterised as the game's text bitmaps are: a transparent bitmap of the box.
cairo_surface_t* textBitmap(const rt::TextBlock& block, const rt::GlowFilter& glow, double scale) {
    int w = int(std::ceil(block.width() * scale)), h = int(std::ceil(block.height() * scale));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    block.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    glow.apply(cairo_image_surface_get_data(s), w, h, cairo_image_surface_get_stride(s), scale);
    cairo_surface_mark_dirty(s);
    return s;
}

void blit(cairo_t* cr, cairo_surface_t* s, double x, double y) {
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
}

}  // namespace

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "textsheet.png";
    const int W = 1400, H = 1300;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.95, 0.97);
    cairo_paint(cr);

    const int sizes[] = {12, 16, 20, 24, 30, 40, 60, 80};
    double y = 10;
    for (int size : sizes) {
        rt::TextBlock t;
        rt::TextFormat f("Franklin Gothic Heavy", size, 0x203040u);
        t.setDefaultTextFormat(f);
        t.setAutoSize(rt::TextFieldAutoSize::LEFT);
        t.setHtmlText(std::to_string(size) + "px 恭喜您掌握了<font color='#FFFF00'>仅此一次</font>"
                      "<b>加粗</b> <i>斜体</i> <b><i>粗斜</i></b> Abc");
        cairo_save(cr);
        cairo_translate(cr, 10, y);
        cairo_set_source_rgb(cr, 0.55, 0.6, 0.7);  // the yellow needs a dark ground to be seen
        cairo_rectangle(cr, 0, 0, t.width(), t.height());
        cairo_fill(cr);
        t.draw(cr);
        cairo_restore(cr);
        y += t.height() + 6;
    }

    // Text bitmaps with the black glow, on the sea.
    double seaTop = y + 10;
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, seaTop, 0, H);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.1, 0.45, 0.7);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.02, 0.15, 0.35);
    cairo_set_source(cr, sea);
    cairo_rectangle(cr, 0, seaTop, W, H - seaTop);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);

    rt::GlowFilter glow;
    glow.color = 0x000000;
    glow.alpha = 1;
    glow.blurX = glow.blurY = 2;
    glow.strength = 3;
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
    double ty = seaTop + 12;
    for (const Tip& tip : tips) {
        rt::TextBlock t;
        rt::TextFormat f(tip.font[0] ? std::optional<std::string>(tip.font) : std::nullopt, tip.size, tip.color,
                         tip.bold, tip.italic);
        t.setDefaultTextFormat(f);
        t.setAutoSize(rt::TextFieldAutoSize::LEFT);
        t.setHtmlText(tip.html);
        cairo_surface_t* bmp = textBitmap(t, glow, tip.scale);
        blit(cr, bmp, 20, ty);
        ty += cairo_image_surface_get_height(bmp) + 8;
        cairo_surface_destroy(bmp);
    }

    // A 12 px bubble text wrapped at 250 px, shown at three times its size: raster at the shown scale.
    rt::TextBlock small;
    small.setDefaultTextFormat(rt::TextFormat("", 12, 0x000000));
    small.setAutoSize(rt::TextFieldAutoSize::LEFT);
    small.setWordWrap(true);
    small.setWidth(250);
    small.setHtmlText("小鱼小鱼快快长大，吃掉比你<font color='#ff0000'>小</font>的鱼就能变大哦！Eat the small fish.");
    cairo_surface_t* sharp = textBitmap(small, rt::GlowFilter{0xFFFFFF, 1, 2, 2, 3}, 3);
    cairo_save(cr);
    cairo_translate(cr, 620, seaTop + 12);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(sharp), cairo_image_surface_get_height(sharp));
    cairo_fill(cr);
    blit(cr, sharp, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(sharp);

    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(sheet, out);
    cairo_surface_destroy(sheet);
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "textsheet: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
