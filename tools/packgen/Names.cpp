/*
 * Reads lists of names the game needs and checks library manifests against them. Each line is
 * first expanded through the source tables, then parsed into a Need or a library name, so the
 * parser only meets finished text. checkManifest later walks each Need's path through the
 * manifest, following children from symbol to symbol, and collects a message for what does not
 * match. Reading stops at the first fault, while checking carries on and reports them all.
 */
#include "tools/packgen/Names.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pack {

namespace {

const char* const KINDS[] = {"clip", "svg", "bitmap", "sound", "text", "any", "file", "library"};

// Expands every {table.column} of a line into one line per value (several placeholders multiply).
bool expand(const std::string& line, const Tables& tables, std::vector<std::string>& out, std::string& error) {
    // Only the first placeholder is replaced here; the recursive call handles the rest, so the
    // first one varies slowest. Two columns of 2 and 3 values give 6 lines, and a column without
    // values gives none.
    size_t open = line.find('{');
    if (open == std::string::npos) {
        out.push_back(line);
        return true;
    }
    size_t close = line.find('}', open);
    std::string ref = close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
    // {table.column:base} is the value without its folders and extension (a role file's base name).
    bool base = ref.size() > 5 && ref.compare(ref.size() - 5, 5, ":base") == 0;
    if (base) ref.resize(ref.size() - 5);
    size_t dot = ref.find('.');
    if (dot == std::string::npos || !tables.hasColumn(ref.substr(0, dot), ref.substr(dot + 1))) {
        error = "no table column " + (ref.empty() ? line.substr(open) : "{" + ref + "}");
        return false;
    }
    for (auto v : tables.column(ref.substr(0, dot), ref.substr(dot + 1))) {
        if (base) {
            // Without a slash rfind gives npos, and adding 1 wraps it to 0, which keeps the whole
            // value. The cut is at the first dot: "monster/fishClown.kpa" becomes "fishClown".
            v = v.substr(v.rfind('/') + 1);
            v = v.substr(0, v.find('.'));
        }
        if (!expand(line.substr(0, open) + v + line.substr(close + 1), tables, out, error)) return false;
    }
    return true;
}

// The pointer leads into the manifest, so it holds only while the manifest is alive and unchanged.
// Null means no such name.
const Json* findSymbol(const Json& manifest, const std::string& name) {
    for (auto& s : manifest["symbols"])
        if (s.value("name", "") == name) return &s;
    return nullptr;
}

// A string is looked up among the library's symbols, while an object is an inline body and stands
// for itself. Callers pass parts of the manifest, so the returned address outlives the call.
const Json* resolve(const Json& manifest, const Json& ref) {
    if (ref.is_string()) return findSymbol(manifest, ref.get<std::string>());
    if (ref.is_object()) return &ref;
    return nullptr;
}

// Null covers a symbol without children, an unknown instance name and a reference to a missing
// symbol alike; the walk in checkManifest then ends.
const Json* childSymbol(const Json& manifest, const Json& clip, const std::string& name) {
    if (!clip.contains("children")) return nullptr;
    for (auto& c : clip["children"])
        if (c.value("name", "") == name) return resolve(manifest, c["symbol"]);
    return nullptr;
}

std::string typeOf(const Json& s) {
    // A clip body (the root, an inline clip) has frames but may lack a type.
    if (s.contains("type")) return s["type"].get<std::string>();
    return s.contains("frames") ? "clip" : "";
}

}  // namespace

// "/mc" gives the single step "mc", and "/" alone gives none, which means the root itself.
std::vector<std::string> Need::steps() const {
    std::vector<std::string> out;
    std::stringstream ss(fromRoot() ? path.substr(1) : path);
    for (std::string s; std::getline(ss, s, '/');) out.push_back(s);
    return out;
}

bool readNames(const std::string& path, const Tables& tables, NamesList& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    out.file = path;
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        std::string where = path + ":" + std::to_string(lineNo);
        // Comments are cut before expansion, so a '#' inside a table value stays part of the line.
        std::string line = raw.substr(0, raw.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::vector<std::string> lines;
        if (!expand(line, tables, lines, error)) {
            error = where + ": " + error;
            return false;
        }
        for (auto& l : lines) {
            std::stringstream ss(l);
            Need n;
            // Fields end at whitespace, so a path cannot hold spaces, not even ones from a table
            // value. This also drops the '\r' of a Windows line end.
            ss >> n.kind >> n.path;
            if (std::find(std::begin(KINDS), std::end(KINDS), n.kind) == std::end(KINDS) || n.path.empty()) {
                error = where + ": expected KIND PATH, KIND one of clip svg bitmap sound text any file library";
                return false;
            }
            for (std::string opt; ss >> opt;) {
                // rfind from position 0 can only match at the start, so this is a prefix test.
                if (opt.rfind("labels=", 0) == 0) {
                    std::stringstream ls(opt.substr(7));
                    for (std::string lab; std::getline(ls, lab, ',');) n.labels.push_back(lab);
                } else if (opt.rfind("frames=", 0) == 0) {
                    n.frames = std::atoi(opt.c_str() + 7);
                } else {
                    error = where + ": unknown option " + opt;
                    return false;
                }
            }
            n.where = where;
            if (n.kind == "library") {
                out.libraries.push_back(n.path);
            } else {
                out.needs.push_back(std::move(n));
            }
        }
    }
    return true;
}

bool readAllNames(const std::string& folder, const Tables& tables, std::vector<NamesList>& out, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".names") files.push_back(e.path());
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    // A directory is listed in no set order; sorting keeps the lists and their messages the same
    // from run to run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        NamesList list;
        if (!readNames(f.string(), tables, list, error)) return false;
        out.push_back(std::move(list));
    }
    return true;
}

std::vector<std::string> checkManifest(const Json& manifest, const std::vector<Need>& needs) {
    std::vector<std::string> missing;
    for (auto& n : needs) {
        // Loose files live outside the libraries, so a manifest cannot answer for them.
        if (n.kind == "file") continue;
        auto steps = n.steps();
        const Json* s = nullptr;
        size_t i = 0;
        // A rooted path starts at the root body with all its steps still to walk. Any other path
        // spends its first step on a symbol name, so the walk begins at 1:
        // "LoadingPanel_mc/bar_mc/mask_mc" finds the symbol, then bar_mc and mask_mc as children.
        if (n.fromRoot()) {
            s = manifest.contains("root") ? resolve(manifest, manifest["root"]) : nullptr;
        } else if (!steps.empty()) {
            s = findSymbol(manifest, steps[0]);
            i = 1;
        }
        for (; s && i < steps.size(); ++i) s = childSymbol(manifest, *s, steps[i]);
        if (!s) {
            missing.push_back(n.where + ": no " + n.path);
            continue;
        }
        std::string type = typeOf(*s);
        if (n.kind != "any" && type != n.kind) {
            missing.push_back(n.where + ": " + n.path + " is a " + type + ", not a " + n.kind);
            continue;
        }
        if (n.frames || !n.labels.empty()) {
            int frames = 0;
            std::vector<std::string> labels;
            for (auto& f : (*s)["frames"]) {
                // A repeated entry counts as that many frames: one with repeat 5 and one without
                // make 6.
                frames += f.value("repeat", 1);
                if (f.contains("label")) labels.push_back(f["label"]);
            }
            if (n.frames && frames != n.frames)
                missing.push_back(n.where + ": " + n.path + " has " + std::to_string(frames) + " frames, not " +
                                  std::to_string(n.frames));
            for (auto& l : n.labels)
                if (std::find(labels.begin(), labels.end(), l) == labels.end())
                    missing.push_back(n.where + ": " + n.path + " has no frame labelled " + l);
        }
    }
    return missing;
}

}  // namespace pack
