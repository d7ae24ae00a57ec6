// What text costs the game per use: a toast's glowing text bitmap, one typewriter step of a boss
// line (cut, set as HTML, made bold, measured), and a field's raster at twice its size.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "runtime/display/DrawTree.h"
#include "runtime/text/TextField.h"
#include "runtime/text/Utf8.h"

using namespace rt;

namespace {

double microsPer(int runs, const std::function<void()>& fn) {
    fn();  // fonts and caches warm
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / runs;
}

}  // namespace

int main() {
    double toast = microsPer(200, [] {
        TextField tf;
        tf.setDefaultTextFormat(TextFormat(std::nullopt, 40, 0xFFFF00u, true, false));
        tf.setAutoSize(TextFieldAutoSize::LEFT);
        tf.setHtmlText("不错哦，你已经吃了【<font color='#ff6600'>10条</font>】鱼了");
        tf.setFilters({std::make_shared<GlowFilter>(0x000000, 1, 2, 2, 3)});
        BitmapData bmp(int(tf.width()), int(tf.height()), true, 0);
        drawInto(bmp, tf);
    });

    const std::string line =
        "哈哈哈，小鱼儿，你居然敢闯进<font color='#ffff00'>我的海域</font>！今天就让你尝尝我的厉害，看你还能往哪里逃！";
    TextField talk;
    talk.setDefaultTextFormat(TextFormat(std::nullopt, 20, 0x000000u));
    talk.setAutoSize(TextFieldAutoSize::LEFT);
    talk.setWordWrap(true);
    talk.setWidth(250);
    size_t n = charCount(line), step = 0;
    TextFormat bold;
    bold.bold = true;
    double reveal = microsPer(500, [&] {
        talk.setHtmlText(cutChars(line, ++step % n + 1));
        talk.setTextFormat(bold);
        (void)talk.textHeight();
    });
    double raster = microsPer(200, [&] {
        talk.setText(cutChars(line, 20 + (++step % 2)));
        talk.raster(2);
    });

    std::printf("toast_text_bitmap_us: %.1f\n", toast);
    std::printf("reveal_step_us: %.1f\n", reveal);
    std::printf("talk_raster_x2_us: %.1f\n", raster);
    return 0;
}
