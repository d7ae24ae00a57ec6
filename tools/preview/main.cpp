// preview: draws a symbol of the asset pack into a PNG, headless, for the people who make the art.
//
//   preview [options] LIBRARY [SYMBOL[/child/...]] -o OUT.png
//     LIBRARY          a library of the application folder (uiSkin.kpa, girl.kpa, monster/fishClown.kpa)
//     SYMBOL           a symbol of it; "/" or nothing for the library's root, "/mc" for a child of the root
//     --frame N        show frame N of the clip drawn (--label L: its labelled frame)
//     --sheet          every frame of the clip drawn, one row per label, captioned
//     --set P.PROP=V   before drawing, set a property of a child (x, y, width, height, scaleX, scaleY,
//                      alpha, visible, text, html); P is a child path, "." the drawn object itself
//     --add SYM@X,Y    put a new instance of SYM on top of the drawn object at (X, Y)
//     --library FILE   load another library first (its symbols are shared)
//     --backdrop PIC   draw over a picture of the application folder, at the stage's size
//     --scale S        draw S times larger (1)
//     --bg RRGGBB      background colour (a sea blue); "none" for transparent
//     --app-dir DIR    the application folder (default: app/ beside this program's folder)
//
//   preview --gallery FOLDER [--label L] [--scale S] -o OUT.png
//     every role file of a folder of the application folder ("." for the top), its mc side by side
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/assets/Library.h"
#include "runtime/assets/Picture.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

struct Options {
    std::string appDir, library, symbol, out, label, backdrop;
    int frame = 0;
    bool sheet = false;
    double scale = 1;
    uint32_t bg = 0xFF163A5C;
    std::vector<std::string> sets, adds, extraLibraries;
    std::string gallery;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "preview: %s\n", message.c_str());
    std::exit(1);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

LibraryPtr loadLibrary(const Options& o, const std::string& file) {
    std::string name = file.substr(0, file.rfind('.'));
    std::string error;
    auto lib = Library::read(name, readFile(fs::path(o.appDir) / file), error);
    if (!lib) fail(error);
    return Symbols::add(lib);
}

std::vector<std::string> split(const std::string& s, char c) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string part; std::getline(ss, part, c);)
        if (!part.empty()) out.push_back(part);
    return out;
}

DisplayObjectPtr child(const DisplayObjectPtr& from, const std::string& path) {
    DisplayObjectPtr at = from;
    for (auto& step : split(path, '/')) {
        auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(at);
        at = c ? c->getChildByName(step) : nullptr;
        if (!at) fail("no child " + step + " on the way to " + path);
    }
    return at;
}

void setProperty(const DisplayObjectPtr& root, const std::string& assignment) {
    size_t eq = assignment.find('='), dot = assignment.rfind('.', eq);
    if (eq == std::string::npos || dot == std::string::npos) fail("--set wants PATH.PROP=VALUE: " + assignment);
    std::string path = assignment.substr(0, dot), prop = assignment.substr(dot + 1, eq - dot - 1),
                value = assignment.substr(eq + 1);
    auto target = path == "." || path.empty() ? root : child(root, path);
    double v = std::atof(value.c_str());
    if (prop == "x") target->setX(v);
    else if (prop == "y") target->setY(v);
    else if (prop == "width") target->setWidth(v);
    else if (prop == "height") target->setHeight(v);
    else if (prop == "scaleX") target->setScaleX(v);
    else if (prop == "scaleY") target->setScaleY(v);
    else if (prop == "alpha") target->setAlpha(v);
    else if (prop == "visible") target->setVisible(value == "true" || value == "1");
    else if (prop == "text" || prop == "html") {
        auto tf = std::dynamic_pointer_cast<TextField>(target);
        if (!tf) fail(path + " is not a text field");
        if (prop == "text") tf->setText(value);
        else tf->setHtmlText(value);
    } else {
        fail("unknown property " + prop);
    }
}

void addInstance(const DisplayObjectPtr& root, const std::string& spec) {
    size_t at = spec.find('@');
    auto obj = Symbols::make(spec.substr(0, at));
    if (!obj) fail("no symbol " + spec.substr(0, at));
    if (at != std::string::npos) {
        auto xy = split(spec.substr(at + 1), ',');
        if (xy.size() == 2) {
            obj->setX(std::atof(xy[0].c_str()));
            obj->setY(std::atof(xy[1].c_str()));
        }
    }
    auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(root);
    if (!c) fail("cannot add to a symbol that holds no children");
    c->addChild(obj);
}

std::shared_ptr<TextField> caption(const std::string& text) {
    auto tf = std::make_shared<TextField>();
    TextFormat f("WenQuanYi Micro Hei", 14, 0xFFFFFF, true);
    tf->setDefaultTextFormat(f);
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    tf->setText(text);
    return tf;
}

// What the drawn object covers in its own space, never empty.
Rectangle boundsOf(const DisplayObject& o) {
    Rectangle r = o.getBounds(&o);
    if (r.width <= 0 || r.height <= 0) return {0, 0, 1, 1};
    return r;
}

BitmapDataPtr canvas(int w, int h, uint32_t bg) { return std::make_shared<BitmapData>(w, h, true, bg); }

void drawSheet(const Options& o, const MovieClipPtr& clip) {
    // One row per label, each frame in its own cell with its number; the cell fits the largest frame.
    struct Row {
        std::string label;
        std::vector<int> frames;
    };
    std::vector<Row> rows;
    Rectangle cell{0, 0, 1, 1};
    for (int f = 1; f <= clip->totalFrames(); ++f) {
        clip->gotoAndStop(f);
        std::string label = clip->currentFrameLabel();
        if (rows.empty() || !label.empty()) rows.push_back({label.empty() ? "(none)" : label, {}});
        rows.back().frames.push_back(f);
        Rectangle b = boundsOf(*clip);
        double x0 = std::min(cell.x, b.x), y0 = std::min(cell.y, b.y);
        double x1 = std::max(cell.x + cell.width, b.x + b.width), y1 = std::max(cell.y + cell.height, b.y + b.height);
        cell = {x0, y0, x1 - x0, y1 - y0};
    }
    const double pad = 8, head = 22, labelW = 120;
    const double cw = cell.width * o.scale + 2 * pad, ch = cell.height * o.scale + 2 * pad + head;
    size_t cols = 0;
    for (auto& r : rows) cols = std::max(cols, r.frames.size());
    auto out = canvas(int(labelW + cols * cw), int(rows.size() * ch), o.bg);
    for (size_t r = 0; r < rows.size(); ++r) {
        drawInto(*out, *caption(rows[r].label), Matrix::translation(8, r * ch + ch / 2 - 10));
        for (size_t i = 0; i < rows[r].frames.size(); ++i) {
            int f = rows[r].frames[i];
            clip->gotoAndStop(f);
            double x = labelW + i * cw, y = r * ch;
            out->fillRect({x + 2, y + head, cw - 4, ch - head - 2}, 0xFF24557F);
            drawInto(*out, *caption(std::to_string(f)), Matrix::translation(x + 4, y + 2));
            Matrix m = Matrix::translation(-cell.x, -cell.y)
                           .then(Matrix::scaling(o.scale, o.scale))
                           .then(Matrix::translation(x + pad, y + head + pad));
            drawInto(*out, *clip, m);
        }
    }
    if (!out->writePng(o.out)) fail("cannot write " + o.out);
}

void drawGallery(const Options& o) {
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(fs::path(o.appDir) / o.gallery))
        if (e.path().extension() == ".kpa") files.push_back((fs::path(o.gallery) / e.path().filename()).lexically_normal().string());
    std::sort(files.begin(), files.end());
    struct Shot {
        std::string name;
        MovieClipPtr root, mc;
        Rectangle bounds;
    };
    std::vector<Shot> shots;
    double cellW = 0, cellH = 0;
    for (auto& f : files) {
        std::string error;
        auto lib = Library::read(f.substr(0, f.rfind('.')), readFile(fs::path(o.appDir) / f), error);
        if (!lib) fail(error);
        auto root = lib->makeRoot();
        auto mc = root->getChildByNameAs<MovieClip>("mc");
        if (!mc) continue;  // not a role file
        if (!o.label.empty() && mc->frameOfLabel(o.label)) mc->gotoAndStop(o.label);
        Rectangle b = boundsOf(*mc);
        cellW = std::max(cellW, b.width * o.scale);
        cellH = std::max(cellH, b.height * o.scale);
        shots.push_back({fs::path(f).stem().string(), root, mc, b});
    }
    if (shots.empty()) fail("no role files in " + o.gallery);
    const double pad = 10, head = 22, cw = cellW + 2 * pad, ch = cellH + 2 * pad + head;
    const int cols = std::max(1, int(std::ceil(std::sqrt(shots.size() * ch / cw))));
    const int rows = int((shots.size() + cols - 1) / cols);
    auto out = canvas(int(cols * cw), int(rows * ch), o.bg);
    for (size_t i = 0; i < shots.size(); ++i) {
        double x = (i % cols) * cw, y = (i / cols) * ch;
        drawInto(*out, *caption(shots[i].name), Matrix::translation(x + 6, y + 2));
        // Bottom-aligned, so that sizes compare.
        Matrix m = Matrix::translation(-shots[i].bounds.x, -shots[i].bounds.y)
                       .then(Matrix::scaling(o.scale, o.scale))
                       .then(Matrix::translation(x + pad, y + ch - pad - shots[i].bounds.height * o.scale));
        drawInto(*out, *shots[i].mc, m);
    }
    if (!out->writePng(o.out)) fail("cannot write " + o.out);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    o.appDir = (fs::path(argv[0]).parent_path().parent_path() / "app").string();
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&] {
            if (i + 1 >= argc) fail(a + " wants a value");
            return std::string(argv[++i]);
        };
        if (a == "-o") o.out = value();
        else if (a == "--frame") o.frame = std::atoi(value().c_str());
        else if (a == "--label") o.label = value();
        else if (a == "--sheet") o.sheet = true;
        else if (a == "--gallery") o.gallery = value();
        else if (a == "--set") o.sets.push_back(value());
        else if (a == "--add") o.adds.push_back(value());
        else if (a == "--library") o.extraLibraries.push_back(value());
        else if (a == "--backdrop") o.backdrop = value();
        else if (a == "--scale") o.scale = std::atof(value().c_str());
        else if (a == "--bg") {
            std::string v = value();
            o.bg = v == "none" ? 0 : 0xFF000000u | uint32_t(std::strtoul(v.c_str(), nullptr, 16));
        } else if (a == "--app-dir") o.appDir = value();
        else if (a == "--help" || a == "-h") {
            std::puts("preview [--frame N | --label L | --sheet] [--set PATH.PROP=V] [--add SYM@X,Y] [--library FILE]\n"
                      "        [--backdrop PICTURE] [--scale S] [--bg RRGGBB|none] [--app-dir DIR] LIBRARY [SYMBOL] -o OUT.png");
            return 0;
        } else positional.push_back(a);
    }
    if (!o.gallery.empty() && !o.out.empty()) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        drawGallery(o);
        return 0;
    }
    if (positional.empty() || o.out.empty() || o.scale <= 0) fail("usage: preview [options] LIBRARY [SYMBOL] -o OUT.png (--help)");
    o.library = positional[0];
    o.symbol = positional.size() > 1 ? positional[1] : "/";

    // Sounds are decoded, never heard: no need of a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LogCapture log;
    for (auto& extra : o.extraLibraries) loadLibrary(o, extra);
    LibraryPtr lib = isPicturePath(o.library) ? nullptr : loadLibrary(o, o.library);

    DisplayObjectPtr drawn, holder;  // the holder keeps the parents of a child alive
    if (!lib) {
        std::string error;
        auto pic = decodePicture(readFile(fs::path(o.appDir) / o.library), error);
        if (!pic) fail(error);
        drawn = std::make_shared<Bitmap>(pic);
    } else if (o.symbol[0] == '/') {
        holder = lib->makeRoot();
        drawn = child(holder, o.symbol.substr(1));
    } else {
        auto steps = split(o.symbol, '/');
        auto sym = lib->find(steps[0]);
        if (!sym) fail(o.library + " has no symbol " + steps[0]);
        holder = sym->make();
        if (!holder) fail(steps[0] + " is a sound");
        drawn = child(holder, o.symbol.substr(steps[0].size()));
    }
    auto clip = std::dynamic_pointer_cast<MovieClip>(drawn);
    if (clip && o.frame) clip->gotoAndStop(o.frame);
    if (clip && !o.label.empty()) {
        if (!clip->frameOfLabel(o.label)) fail("no frame labelled " + o.label);
        clip->gotoAndStop(o.label);
    }
    for (auto& s : o.sets) setProperty(drawn, s);
    for (auto& a : o.adds) addInstance(drawn, a);

    if (o.sheet) {
        if (!clip) fail("--sheet needs a clip");
        drawSheet(o, clip);
    } else if (!o.backdrop.empty()) {
        std::string error;
        auto pic = decodePicture(readFile(fs::path(o.appDir) / o.backdrop), error);
        if (!pic) fail(error);
        auto out = canvas(int(pic->width() * o.scale), int(pic->height() * o.scale), o.bg);
        drawInto(*out, Bitmap(pic), Matrix::scaling(o.scale, o.scale));
        drawInto(*out, *drawn, Matrix::compose(drawn->x(), drawn->y(), drawn->scaleX(), drawn->scaleY(), drawn->rotation())
                                   .then(Matrix::scaling(o.scale, o.scale)));
        if (!out->writePng(o.out)) fail("cannot write " + o.out);
    } else {
        Rectangle b = boundsOf(*drawn);
        const double pad = 10;
        auto out = canvas(int(std::ceil(b.width * o.scale + 2 * pad)), int(std::ceil(b.height * o.scale + 2 * pad)), o.bg);
        drawInto(*out, *drawn,
                 Matrix::translation(-b.x, -b.y).then(Matrix::scaling(o.scale, o.scale)).then(Matrix::translation(pad, pad)));
        if (!out->writePng(o.out)) fail("cannot write " + o.out);
    }
    // A name the art lacks shows up in the log; say so, so that a missing symbol is never silent.
    for (auto& line : log.lines())
        if (line.find("Symbols:") != std::string::npos) std::fprintf(stderr, "preview: %s\n", line.c_str());
    return 0;
}
