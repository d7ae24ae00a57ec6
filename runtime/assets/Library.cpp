/*
 * Turns a tar archive into a Library: its named symbols and a root timeline. Library::read unpacks
 * the archive into a map from path to bytes, parses library.json and gives both to ManifestReader,
 * which registers the named symbols, refuses clips that contain each other, and then builds the
 * timelines. The small readers at the top share one policy: a missing optional key takes its
 * fallback, but a key with the wrong type is a fault. A fault is thrown as ManifestFault from
 * wherever it is found and becomes the error text in Library::read, so the caller gets a complete
 * library or none.
 */
#include "runtime/assets/Library.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "runtime/assets/Symbols.h"
#include "runtime/assets/Tar.h"
#include "runtime/core/Log.h"
#include "runtime/media/SoundClip.h"

namespace rt {
namespace {

using Json = nlohmann::json;

// A fault of the manifest, with where it was found; caught in Library::read, never leaves this file.
struct ManifestFault {
    std::string text;
};

// `where` names the place in the manifest, such as "clip hero, frame 6", and is carried down
// through the calls so that the message can point there. Being noreturn, this can end functions
// that otherwise return a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ManifestFault{where.empty() ? what : where + ": " + what};
}

const char* typeName(const Json& j) { return j.type_name(); }

// The fallback is returned as it is, without checks. Ranges are left to the caller, since they
// differ from key to key.
double number(const Json& o, const char* key, double fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number()) fail(where, std::string("\"") + key + "\" should be a number, not " + typeName(*it));
    double v = it->get<double>();
    if (!std::isfinite(v)) fail(where, std::string("\"") + key + "\" is not finite");
    return v;
}

bool flag(const Json& o, const char* key, bool fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_boolean()) fail(where, std::string("\"") + key + "\" should be true or false");
    return it->get<bool>();
}

// A null `fallback` makes the key required. It is a pointer so that an empty text can still serve
// as a fallback, as optText() does.
std::string text(const Json& o, const char* key, const std::string& where, const std::string* fallback = nullptr) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (fallback) return *fallback;
        fail(where, std::string("\"") + key + "\" is missing");
    }
    if (!it->is_string()) fail(where, std::string("\"") + key + "\" should be a text, not " + typeName(*it));
    return it->get<std::string>();
}

std::string optText(const Json& o, const char* key, const std::string& where) {
    static const std::string none;
    return text(o, key, where, &none);
}

// Takes "#FF8000" or the same value as a whole number, 16744448. A number with a fraction is
// neither form and fails at the end.
uint32_t colour(const Json& o, const char* key, uint32_t fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (it->is_number_unsigned() || it->is_number_integer()) {
        auto v = it->get<int64_t>();
        if (v < 0 || v > 0xFFFFFF) fail(where, std::string("\"") + key + "\" is out of range");
        return uint32_t(v);
    }
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        // The digits are checked before stoul, which by itself would accept a sign, leading spaces
        // or trailing rubbish.
        if (s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return uint32_t(std::stoul(s.substr(1), nullptr, 16));
    }
    fail(where, std::string("\"") + key + "\" should be \"#RRGGBB\" or a number");
}

// The type must match exactly. The result refers into `o`, so it is valid only as long as that
// JSON value is.
const Json& member(const Json& o, const char* key, Json::value_t type, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) fail(where, std::string("\"") + key + "\" is missing");
    if (it->type() != type) fail(where, std::string("\"") + key + "\" has the wrong type (" + typeName(*it) + ")");
    return *it;
}

// Compares whole segments between slashes: "a/../b" is refused, while "a..b" is an ordinary name
// and passes.
bool safeMemberPath(const std::string& p) {
    if (p.empty() || p[0] == '/') return false;
    size_t at = 0;
    // `at` may equal the size, which checks the empty segment after a trailing slash; the step
    // past the end then stops the loop.
    while (at <= p.size()) {
        size_t next = p.find('/', at);
        if (next == std::string::npos) next = p.size();
        if (p.compare(at, next - at, "..") == 0) return false;
        at = next + 1;
    }
    return true;
}

}  // namespace

// Reads one manifest into a Library. Named symbols are made first as shells, so that clips can refer to
// symbols written after them; clips are filled in last.
class ManifestReader {
public:
    static constexpr int MAX_NESTING = 64;  // inline clips inside inline clips

    // Both arguments are kept by reference and must outlive the reader. A reader serves one
    // manifest, and after a fault its library is left half filled.
    ManifestReader(Library& lib, std::map<std::string, std::string>& files) : lib_(lib), files_(files) {}

    void read(const Json& doc) {
        if (!doc.is_object()) fail("library.json", "the manifest should be a JSON object");
        if (!doc.contains("format")) fail("library.json", "\"format\" is missing");
        if (number(doc, "format", 0, "library.json") != 1) fail("library.json", "format should be 1");
        // The default package is the last part of the library's name: "ui/menu" gives "menu".
        // Without a slash, npos + 1 wraps to 0 and the whole name is used.
        std::string defaultPackage = lib_.name_.substr(lib_.name_.find_last_of('/') + 1);
        // This has to come before the symbols, because shell() copies the package into each one.
        lib_.package_ = text(doc, "package", "library.json", &defaultPackage);
        if (lib_.package_.empty()) fail("library.json", "\"package\" is empty");

        const Json& list = doc.contains("symbols") ? member(doc, "symbols", Json::value_t::array, "library.json")
                                                   : Json::array();
        // The pointers refer into `list`, which lives until this function returns, so they still
        // hold when the timelines are built.
        std::vector<std::pair<const Json*, std::shared_ptr<Symbol>>> clips;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& s = list[i];
            // Until the name is known, the symbol's position, counted from 1, stands in for it in
            // messages.
            std::string where = "symbol " + std::to_string(i + 1);
            if (!s.is_object()) fail(where, "should be an object");
            std::string name = text(s, "name", where);
            where = "symbol " + name;
            // Since no name here holds a dot, a dotted reference can never match a symbol of this
            // library, and child() passes it on to Symbols::find.
            if (name.empty() || name.find('.') != std::string::npos)
                fail(where, "a symbol name must be non-empty and hold no dot");
            // The duplicate is skipped before its body is read, so faults inside it are not
            // reported.
            if (lib_.byName_.count(name)) {
                trace("Library " + lib_.name_ + ": symbol " + name + " is written twice; the first stays");
                continue;
            }
            auto sym = shell(s, where);
            sym->name = name;
            lib_.byName_[name] = sym;
            lib_.symbols_.push_back(sym);
            // Bitmaps, texts, drawings and sounds refer to no other symbol and can be filled at
            // once. A clip may name symbols further down the list and has to wait.
            if (sym->kind == Symbol::Kind::Clip) clips.emplace_back(&s, sym);
            else fillContent(*sym, s, where);
        }
        // Runs on the raw JSON, before a timeline exists. A clip that held itself would also keep
        // itself alive, since a timeline's children hold shared pointers to their symbols.
        checkCycles(clips);
        for (auto& [json, sym] : clips) sym->timeline = timeline(*json, "clip " + sym->name);

        auto root = doc.find("root");
        if (root == doc.end()) {
            // A library without a root is valid and gets a timeline with no frames and no
            // children, so root_ is not null after a successful read.
            lib_.root_ = std::make_shared<Timeline>();
        } else if (root->is_string()) {
            auto sym = lib_.byName_.find(root->get<std::string>());
            if (sym == lib_.byName_.end() || sym->second->kind != Symbol::Kind::Clip)
                fail("root", "names no clip symbol of this library: " + root->get<std::string>());
            // The root shares the clip's timeline instead of copying it. The clip's timeline must
            // be set by now, which is why the root is read last.
            lib_.root_ = sym->second->timeline;
        } else if (root->is_object()) {
            // An inline root needs no cycle check: it has no name, so no clip can refer back to
            // it.
            lib_.root_ = timeline(*root, "root");
        } else {
            fail("root", "should be a clip body or the name of a clip symbol");
        }
    }

private:
    // Makes a symbol with its kind and origin but no content and no name. Named symbols get their
    // name in read(); inline ones stay nameless.
    std::shared_ptr<Symbol> shell(const Json& s, const std::string& where) {
        auto sym = std::make_shared<Symbol>();
        sym->package = lib_.package_;
        sym->library = lib_.name_;
        std::string type = text(s, "type", where);
        if (type == "clip") sym->kind = Symbol::Kind::Clip;
        else if (type == "bitmap") sym->kind = Symbol::Kind::Bitmap;
        else if (type == "svg") sym->kind = Symbol::Kind::Svg;
        else if (type == "text") sym->kind = Symbol::Kind::Text;
        else if (type == "sound") sym->kind = Symbol::Kind::Sound;
        else fail(where, "unknown type \"" + type + "\"");
        return sym;
    }

    // Looks only in the unpacked archive, never on disk. The bytes are returned by reference into
    // files_.
    const std::string& file(const Json& s, const std::string& where) {
        std::string path = text(s, "file", where);
        if (!safeMemberPath(path)) fail(where, "file \"" + path + "\" is not a path inside the library");
        auto it = files_.find(path);
        if (it == files_.end()) fail(where, "file \"" + path + "\" is not in the library");
        return it->second;
    }

    // `error` is filled by the picture and SVG readers and passed on with the symbol's place in
    // front. Clips do nothing here because timeline() builds their content.
    void fillContent(Symbol& sym, const Json& s, const std::string& where) {
        std::string error;
        switch (sym.kind) {
        case Symbol::Kind::Bitmap:
            sym.picture = LibraryPicture::read(file(s, where), "Library " + lib_.name_ + ": " + where, error);
            if (!sym.picture) fail(where, error);
            sym.smoothing = flag(s, "smoothing", false, where);
            break;
        case Symbol::Kind::Svg:
            sym.svg = SvgArt::parse(file(s, where), {number(s, "x", 0, where), number(s, "y", 0, where)}, error);
            if (!sym.svg) fail(where, error);
            break;
        case Symbol::Kind::Sound:
            // An inline sound has no name, so the library's name is given instead.
            sym.sound = SoundClip::fromMemory(file(s, where), sym.name.empty() ? lib_.name_ : sym.name);
            if (!sym.sound) fail(where, "the sound cannot be decoded");
            break;
        case Symbol::Kind::Text:
            readText(sym.text, s, where);
            break;
        case Symbol::Kind::Clip:
            break;
        }
    }

    void readText(TextSymbol& t, const Json& s, const std::string& where) {
        // "html" wins when both keys are present, and "text" is then not looked at. With neither,
        // the field starts empty.
        if (s.contains("html")) {
            t.text = text(s, "html", where);
            t.html = true;
        } else {
            t.text = optText(s, "text", where);
        }
        static const std::string defaultFont = CharFormat{}.font;
        t.format.font = text(s, "font", where, &defaultFont);
        t.format.size = number(s, "size", 12, where);
        // Zero is refused for the size, whereas the box below may be 0 wide or high.
        if (!(*t.format.size > 0 && *t.format.size <= 1000)) fail(where, "\"size\" is out of range");
        t.format.color = colour(s, "color", 0, where);
        t.format.bold = flag(s, "bold", false, where);
        t.format.italic = flag(s, "italic", false, where);
        std::string align = optText(s, "align", where);
        if (align.empty() || align == "left") t.format.align = TextFormatAlign::LEFT;
        else if (align == "center") t.format.align = TextFormatAlign::CENTER;
        else if (align == "right") t.format.align = TextFormatAlign::RIGHT;
        else fail(where, "\"align\" should be left, center or right");
        t.width = number(s, "width", 100, where);
        t.height = number(s, "height", 20, where);
        if (!(t.width >= 0 && t.height >= 0 && t.width <= 8192 && t.height <= 8192))
            fail(where, "the text box size is out of range");
        t.multiline = flag(s, "multiline", false, where);
        t.wordWrap = flag(s, "wordWrap", false, where);
    }

    // Named clips that contain each other (directly or through inline bodies) would be made forever.
    void checkCycles(const std::vector<std::pair<const Json*, std::shared_ptr<Symbol>>>& clips) {
        std::map<std::string, std::set<std::string>> uses;
        // Gathers the names a clip refers to, looking through inline bodies: if A holds an inline
        // clip that holds B, then A uses B. Malformed entries are passed over, since timeline()
        // reports them later with a better place.
        std::function<void(const Json&, std::set<std::string>&, int)> collect = [&](const Json& body,
                                                                                 std::set<std::string>& out, int depth) {
            auto ch = body.find("children");
            if (depth > MAX_NESTING) return;  // refused when the clips are built
            if (ch == body.end() || !ch->is_array()) return;
            for (const Json& c : *ch) {
                if (!c.is_object()) continue;
                auto s = c.find("symbol");
                if (s == c.end()) continue;
                if (s->is_string()) out.insert(s->get<std::string>());
                else if (s->is_object()) collect(*s, out, depth + 1);
            }
        };
        // Each clip gets an entry even when it uses nothing, and visit() relies on this to tell
        // clips from other names.
        for (auto& [json, sym] : clips) collect(*json, uses[sym->name], 0);
        std::map<std::string, int> state;  // 1 on the path, 2 done
        // Depth-first search with marks. If A uses B and B uses A, visiting A marks it 1 and goes
        // on to B, which finds A still at 1 and fails with "clip B: contains itself (through A)".
        // A clip reached twice by separate ways is at 2 the second time and passes.
        std::function<void(const std::string&)> visit = [&](const std::string& n) {
            state[n] = 1;
            for (const std::string& m : uses[n]) {
                if (!uses.count(m)) continue;  // not a clip of this library
                if (state[m] == 1) fail("clip " + n, "contains itself (through " + m + ")");
                if (state[m] == 0) visit(m);
            }
            state[n] = 2;
        };
        for (auto& [json, sym] : clips)
            if (state[sym->name] == 0) visit(sym->name);
    }

    // Resolves a child's symbol, given as a name or written inline. This library's symbols come
    // before the shared ones, so a local name hides a shared one.
    SymbolPtr child(const Json& ref, const std::string& where) {
        if (ref.is_string()) {
            std::string n = ref.get<std::string>();
            // A clip found here may still lack its timeline, because clips are built in list
            // order. The shared pointer sees it once it is filled in.
            if (auto it = lib_.byName_.find(n); it != lib_.byName_.end()) return it->second;
            if (auto shared = Symbols::find(n)) return shared;
            fail(where, "names an unknown symbol \"" + n + "\"");
        }
        if (ref.is_object()) {
            auto sym = shell(ref, where);
            if (sym->kind == Symbol::Kind::Clip) {
                // 64 nested levels pass and the 65th fails, the same bound at which collect()
                // stops looking. The count goes down again on the way out, so siblings do not add
                // up; after a throw it no longer matters.
                if (++depth_ > MAX_NESTING) fail(where, "inline clips nest too deeply");
                sym->timeline = timeline(ref, where);
                --depth_;
            } else {
                fillContent(*sym, ref, where);
            }
            return sym;
        }
        fail(where, "\"symbol\" should be a name or a symbol body");
    }

    // Children are read before frames, because placements and actions refer to them and are
    // checked against them here.
    TimelinePtr timeline(const Json& body, const std::string& where) {
        if (!body.is_object()) fail(where, "should be an object");
        auto t = std::make_shared<Timeline>();
        std::map<std::string, int> byInstance;
        if (body.contains("children")) {
            const Json& kids = member(body, "children", Json::value_t::array, where);
            for (size_t i = 0; i < kids.size(); ++i) {
                const Json& c = kids[i];
                // Unnamed children are reported by their index from 0, the number a placement
                // uses; frames are counted from 1.
                std::string cw = where + ", child " + std::to_string(i);
                if (!c.is_object()) fail(cw, "should be an object");
                std::string inst = optText(c, "name", cw);
                if (!inst.empty()) cw = where + ", child " + inst;
                if (!c.contains("symbol")) fail(cw, "\"symbol\" is missing");
                SymbolPtr sym = child(c["symbol"], cw);
                if (sym->kind == Symbol::Kind::Sound) fail(cw, "a sound cannot be a child");
                // emplace keeps the first entry, so when two children share a name, placements by
                // that name mean the earlier one. The later one can still be placed by index.
                if (!inst.empty()) byInstance.emplace(inst, int(i));
                // Stores a recipe, not an object: each call makes a new instance from the shared
                // symbol and names it. Capturing the pointer by value keeps the symbol alive as
                // long as the timeline.
                t->children.push_back({inst, [sym, inst] {
                                           auto o = sym->make();
                                           o->setName(inst);
                                           return o;
                                       }});
            }
        }
        const Json& frames = member(body, "frames", Json::value_t::array, where);
        if (frames.empty()) fail(where, "has no frames");
        for (size_t i = 0; i < frames.size(); ++i) {
            const Json& f = frames[i];
            // Counts frames as played, after repeats. If the first entry repeats 5 times, the
            // second is reported as frame 6.
            std::string fw = where + ", frame " + std::to_string(t->frames.size() + 1);
            if (!f.is_object()) fail(fw, "should be an object");
            Timeline::Frame frame;
            // A child may appear once in a frame, whether it is referred to by index or by name,
            // since both are turned into the index first.
            std::set<int> placed;
            if (f.contains("place")) {
                for (const Json& p : member(f, "place", Json::value_t::array, fw)) {
                    if (!p.is_object()) fail(fw, "a placement should be an object");
                    Timeline::Placement pl;
                    pl.child = childIndex(p, *t, byInstance, fw);
                    if (!placed.insert(pl.child).second) fail(fw, "places a child twice");
                    pl.x = number(p, "x", 0, fw);
                    pl.y = number(p, "y", 0, fw);
                    pl.scaleX = number(p, "scaleX", 1, fw);
                    pl.scaleY = number(p, "scaleY", 1, fw);
                    pl.rotation = number(p, "rotation", 0, fw);
                    pl.alpha = number(p, "alpha", 1, fw);
                    pl.visible = flag(p, "visible", true, fw);
                    frame.placements.push_back(pl);
                }
            }
            if (f.contains("actions"))
                for (const Json& a : member(f, "actions", Json::value_t::array, fw))
                    frame.actions.push_back(action(a, byInstance, fw));
            std::string label = optText(f, "label", fw);
            // The label gets the number of the first frame of a repeated run, so it has to be
            // taken before the frames are added.
            if (!label.empty()) t->labels.push_back({label, int(t->frames.size()) + 1});
            double repeat = number(f, "repeat", 1, fw);
            // Tested while still a double, so a huge value is refused before the conversion to
            // int. With 4 frames read, a repeat of 3 makes frames 5, 6 and 7.
            if (repeat != std::floor(repeat) || repeat < 1 || t->frames.size() + repeat > Library::MAX_FRAMES)
                fail(fw, "\"repeat\" should be a whole number from 1, within " + std::to_string(Library::MAX_FRAMES) +
                             " frames a clip");
            t->frames.push_back(frame);
            // Repeats keep the placements but not the actions, so a "stop" or "dispatch" belongs
            // to the first frame of the run alone.
            frame.actions.clear();
            for (int r = 1; r < int(repeat); ++r) t->frames.push_back(frame);
        }
        return t;
    }

    // Indexes are checked as 64-bit values before narrowing, so an oversized one cannot wrap round
    // to a valid child.
    int childIndex(const Json& p, const Timeline& t, const std::map<std::string, int>& byInstance,
                   const std::string& where) {
        auto it = p.find("child");
        if (it == p.end()) fail(where, "a placement without \"child\"");
        if (it->is_number_integer() || it->is_number_unsigned()) {
            auto i = it->get<int64_t>();
            if (i < 0 || i >= int64_t(t.children.size())) fail(where, "child " + std::to_string(i) + " does not exist");
            return int(i);
        }
        if (it->is_string()) {
            auto n = byInstance.find(it->get<std::string>());
            if (n == byInstance.end()) fail(where, "no child named \"" + it->get<std::string>() + "\"");
            return n->second;
        }
        fail(where, "\"child\" should be an index or an instance name");
    }

    Timeline::Action action(const Json& a, const std::map<std::string, int>& byInstance, const std::string& where) {
        if (!a.is_object()) fail(where, "an action should be an object");
        using K = Timeline::Action::Kind;
        Timeline::Action act;
        std::string what = text(a, "do", where);
        // Action targets must be instance names, unlike placements, which also take an index.
        // Checking them here means a misspelt name fails on loading and not in play.
        auto namedChild = [&] {
            std::string c = text(a, "child", where);
            if (!byInstance.count(c)) fail(where, what + " names no child \"" + c + "\"");
            return c;
        };
        if (what == "stop") act.kind = K::Stop;
        else if (what == "stopAndRemove") act.kind = K::StopAndRemove;
        else if (what == "mouseOff") act.kind = K::MouseOff;
        else if (what == "show") act.kind = K::ShowChild, act.target = namedChild();
        else if (what == "hide") act.kind = K::HideChild, act.target = namedChild();
        else if (what == "childGotoAndPlay") {
            act.kind = K::ChildGotoAndPlay;
            act.target = namedChild();
            // Only the presence and type of the label are checked, not whether the child has such
            // a label.
            act.label = text(a, "label", where);
        } else if (what == "dispatch") {
            act.kind = K::Dispatch;
            // For a dispatch, `target` holds the event name instead of a child's.
            act.target = text(a, "event", where);
            if (act.target.empty()) fail(where, "dispatch of an empty event name");
            act.bubbles = flag(a, "bubbles", false, where);
        } else {
            fail(where, "unknown action \"" + what + "\"");
        }
        return act;
    }

    Library& lib_;
    std::map<std::string, std::string>& files_;
    // How many inline clips enclose the one being built; 0 at the start of each named clip and of
    // the root.
    int depth_ = 0;
};

std::shared_ptr<Library> Library::read(const std::string& name, std::string_view archive, std::string& error) {
    std::map<std::string, std::string> files;
    if (!readTar(archive, files, error)) return nullptr;
    auto manifest = files.find("library.json");
    if (manifest == files.end()) {
        error = "library.json is missing";
        return nullptr;
    }
    // The last argument turns off exceptions for syntax errors, which give a discarded value
    // instead.
    Json doc = Json::parse(manifest->second, nullptr, false);
    if (doc.is_discarded()) {
        error = "library.json is not JSON";
        return nullptr;
    }
    auto lib = std::make_shared<Library>();
    // The name must be set before the reader runs: the default package, each symbol's origin and
    // the messages use it.
    lib->name_ = name;
    try {
        ManifestReader(*lib, files).read(doc);
    } catch (const ManifestFault& f) {
        error = "library.json: " + f.text;
        return nullptr;
    } catch (const Json::exception& e) {
        // The JSON library's own exceptions end the same way as a manifest fault, so neither kind
        // leaves this function.
        error = std::string("library.json: ") + e.what();
        return nullptr;
    }
    return lib;
}

// Looks only in this library, and gives null for an unknown name.
SymbolPtr Library::find(const std::string& symbolName) const {
    auto it = byName_.find(symbolName);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace rt
