/*
 * Builds an asset library in memory as a JSON manifest plus a map of file bytes, and turns both
 * into one tar stream. A Clip gathers children and frames in a JSON body, which clip() or root()
 * then copies into the manifest. The art and sound helpers store bytes under a path made from the
 * symbol's name and record that same path in its entry. archive() only reads this state, so it
 * belongs after the last symbol has been added.
 */
#include "tools/packgen/Library.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace pack {

Clip::Clip() {
    body["children"] = Json::array();
    body["frames"] = Json::array();
}

Clip& Clip::child(const std::string& name, const Json& symbol) {
    body["children"].push_back({{"name", name}, {"symbol", symbol}});
    return *this;
}

// An empty label, empty actions and a repeat of 1 or less are left out of the JSON, so a reader
// must count a frame without "repeat" as one, as checkManifest does.
Clip& Clip::frame(Json placements, const std::string& label, Json actions, int repeat) {
    Json f = Json::object();
    if (!label.empty()) f["label"] = label;
    if (repeat > 1) f["repeat"] = repeat;
    f["place"] = std::move(placements);
    if (!actions.empty()) f["actions"] = std::move(actions);
    body["frames"].push_back(std::move(f));
    return *this;
}

Clip Clip::still(const std::vector<std::tuple<std::string, Json, double, double>>& children) {
    Clip c;
    Json place = Json::array();
    for (auto& [name, symbol, x, y] : children) {
        c.child(name, symbol);
        Json p = {{"child", name}};
        // Zero offsets are left out: a child at (10, 0) gets an x of 10 and no y.
        if (x != 0) p["x"] = x;
        if (y != 0) p["y"] = y;
        place.push_back(p);
    }
    c.frame(place);
    return c;
}

Library::Library(std::string path) : path_(std::move(path)) {
    manifest_["format"] = 1;
    manifest_["symbols"] = Json::array();
}

bool Library::has(const std::string& symbol) const {
    for (auto& s : manifest_["symbols"])
        if (s["name"] == symbol) return true;
    return false;
}

void Library::add(Json symbol) {
    // A second maker of one name is a slip in the generator, not art to keep.
    if (has(symbol["name"])) throw std::runtime_error(path_ + ": symbol made twice: " + symbol["name"].get<std::string>());
    manifest_["symbols"].push_back(std::move(symbol));
}

void Library::svg(const std::string& name, const std::string& svgText, double x, double y) {
    std::string file = "art/" + name + ".svg";
    files_[file] = Bytes(svgText.begin(), svgText.end());
    Json s = {{"name", name}, {"type", "svg"}, {"file", file}};
    if (x != 0) s["x"] = x;
    if (y != 0) s["y"] = y;
    add(std::move(s));
}

void Library::bitmap(const std::string& name, const Bytes& png, bool smoothing) {
    std::string file = "art/" + name + ".png";
    files_[file] = png;
    add({{"name", name}, {"type", "bitmap"}, {"file", file}, {"smoothing", smoothing}});
}

void Library::sound(const std::string& name, const Bytes& wav) {
    std::string file = "sound/" + name + ".wav";
    files_[file] = wav;
    add({{"name", name}, {"type", "sound"}, {"file", file}});
}

void Library::text(const std::string& name, Json props) {
    Json s = {{"name", name}, {"type", "text"}};
    // Copied after name and type are set, so a prop with either of those keys would replace the
    // symbol's own.
    for (auto& [k, v] : props.items()) s[k] = v;
    add(std::move(s));
}

void Library::clip(const std::string& name, const Clip& clip) {
    Json s = {{"name", name}, {"type", "clip"}};
    for (auto& [k, v] : clip.body.items()) s[k] = v;
    add(std::move(s));
}

// The body goes in without a name or type, and a second call replaces the first.
void Library::root(const Clip& clip) { manifest_["root"] = clip.body; }

Bytes Library::archive() const {
    std::string m = manifest_.dump(1);
    Bytes manifest(m.begin(), m.end());
    // The list holds pointers, so the local manifest and files_ must stay in place until ustar has
    // copied them.
    std::vector<std::pair<std::string, const Bytes*>> list{{"library.json", &manifest}};
    for (auto& [name, bytes] : files_) list.push_back({name, &bytes});
    return ustar(list);
}

Bytes ustar(const std::vector<std::pair<std::string, const Bytes*>>& files) {
    Bytes out;
    for (auto& [name, bytes] : files) {
        if (name.size() > 99) throw std::runtime_error("archive name too long: " + name);
        unsigned char h[512] = {};
        std::memcpy(h, name.data(), name.size());
        std::snprintf(reinterpret_cast<char*>(h + 100), 8, "%07o", 0644);
        std::snprintf(reinterpret_cast<char*>(h + 108), 8, "%07o", 0);
        std::snprintf(reinterpret_cast<char*>(h + 116), 8, "%07o", 0);
        // Numeric fields are octal text with a closing zero byte: a size of 700 is written as
        // 00000001274.
        std::snprintf(reinterpret_cast<char*>(h + 124), 12, "%011llo", static_cast<unsigned long long>(bytes->size()));
        std::snprintf(reinterpret_cast<char*>(h + 136), 12, "%011o", 0);
        h[156] = '0';
        std::memcpy(h + 257, "ustar", 6);
        std::memcpy(h + 263, "00", 2);
        // The checksum is summed with its own eight bytes taken as spaces, so they are filled
        // before the loop and overwritten only after it.
        std::memset(h + 148, ' ', 8);
        unsigned sum = 0;
        for (unsigned char c : h) sum += c;
        std::snprintf(reinterpret_cast<char*>(h + 148), 8, "%06o", sum);
        h[155] = ' ';
        out.insert(out.end(), h, h + 512);
        out.insert(out.end(), bytes->begin(), bytes->end());
        // Pads to the next 512-byte block: a first file of 700 bytes ends at 1212 with its header,
        // and out grows to 1536.
        out.resize((out.size() + 511) / 512 * 512, 0);
    }
    // Two zero blocks mark the end of the archive.
    out.resize(out.size() + 1024, 0);
    return out;
}

}  // namespace pack
