#pragma once
// One asset library being made: its manifest (library.json) and the files it names, written as one
// ustar archive. Helpers add a symbol and its file in one call, so a library's maker reads as its art.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pack {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<unsigned char>;

// A clip's body: its children (instances by name) and frames. Placements are plain JSON objects
// ({"child": "bar_mc", "x": 10}); a frame is {"label": ..., "place": [...], "actions": [...]}.
struct Clip {
    Json body = Json::object();
    Clip();
    // An instance `name` of a symbol (a name in the library, or an inline body).
    Clip& child(const std::string& name, const Json& symbol);
    Clip& frame(Json placements, const std::string& label = "", Json actions = Json::array(), int repeat = 1);
    // One frame placing every child at the given spots (name, x, y), in order.
    static Clip still(const std::vector<std::tuple<std::string, Json, double, double>>& children);
};

class Library {
public:
    // `path` is the file in the application folder (uiSkin.kpa, monster/fishClown.kpa).
    explicit Library(std::string path);

    const std::string& path() const { return path_; }
    bool has(const std::string& symbol) const;

    // Vector art whose top-left corner is drawn at local (x, y).
    void svg(const std::string& name, const std::string& svgText, double x = 0, double y = 0);
    void bitmap(const std::string& name, const Bytes& png, bool smoothing = true);
    void sound(const std::string& name, const Bytes& wav);
    // A text field; `props` holds text, size, color, bold, align, width, height, ...
    void text(const std::string& name, Json props);
    void clip(const std::string& name, const Clip& clip);
    void root(const Clip& clip);

    const Json& manifest() const { return manifest_; }
    // The archive: library.json first, then the files in name order; no dates, no owners.
    Bytes archive() const;

private:
    void add(Json symbol);
    std::string path_;
    Json manifest_;
    std::map<std::string, Bytes> files_;
};

// A ustar archive of the given files (names relative, in the order given).
Bytes ustar(const std::vector<std::pair<std::string, const Bytes*>>& files);

}  // namespace pack
