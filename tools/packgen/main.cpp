// packgen: writes the stand-in asset pack into the application folder. Every library, sound, music
// file and picture the names lists ask for is made here, from the source tables; a name the pack
// does not hold stops the build.
//
//   packgen --tables data --names data/pack --own tools/packgen --out build/app [--sources build/generated]
//
// --sources receives the game sources made with the art (the boss-call frame lists).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "tools/packgen/Names.h"
#include "tools/packgen/Pack.h"

namespace fs = std::filesystem;
using namespace pack;

namespace {

// Writes only what changed, so a rebuild leaves the rest of the folder's dates alone.
bool writeIfChanged(const fs::path& path, const Bytes& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size()) {
        std::ifstream in(path, std::ios::binary);
        Bytes old{std::istreambuf_iterator<char>(in), {}};
        if (old == bytes) return true;
    }
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tablesDir, namesDir, ownDir, outDir, sourcesDir;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--verbose") {
            verbose = true;
            continue;
        }
        if (i + 1 >= argc) break;
        if (a == "--tables") tablesDir = argv[i + 1];
        else if (a == "--names") namesDir = argv[i + 1];
        else if (a == "--own") ownDir = argv[i + 1];
        else if (a == "--out") outDir = argv[i + 1];
        else if (a == "--sources") sourcesDir = argv[i + 1];
        ++i;
    }
    if (tablesDir.empty() || namesDir.empty() || ownDir.empty() || outDir.empty()) {
        std::fputs("usage: packgen --tables DIR --names DIR --own DIR --out DIR [--sources DIR] [--verbose]\n", stderr);
        return 2;
    }
    auto started = std::chrono::steady_clock::now();

    std::string error;
    Tables tables;
    std::vector<NamesList> lists;
    if (!tables.load(tablesDir, error) || !readAllNames(namesDir, tables, lists, error)) {
        std::fprintf(stderr, "packgen: %s\n", error.c_str());
        return 1;
    }
    fs::path temp = fs::path(outDir) / ".packgen";
    fs::create_directories(temp);
    Pack pack{tables, ownDir, temp.string(), {}, {}, {}};
    for (auto& m : makers()) {
        auto t = std::chrono::steady_clock::now();
        m.make(pack);
        if (verbose)
            std::printf("packgen: %s %.2f s\n", m.name, std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
    }

    // The game loads its libraries into one registry, where the first of two equal names wins.
    std::map<std::string, std::string> owner;
    for (auto& lib : pack.libraries)
        for (auto& s : lib->manifest()["symbols"]) {
            auto [at, fresh] = owner.emplace(s["name"].get<std::string>(), lib->path());
            if (!fresh) pack.errors.push_back(lib->path() + ": symbol " + at->first + " is made by " + at->second + " too");
        }

    // Everything the lists name must be there.
    for (auto& list : lists) {
        for (auto& path : list.libraries) {
            auto it = std::find_if(pack.libraries.begin(), pack.libraries.end(), [&](auto& l) { return l->path() == path; });
            if (it == pack.libraries.end()) {
                pack.errors.push_back(list.file + ": no library " + path);
                continue;
            }
            for (auto& m : checkManifest((*it)->manifest(), list.needs)) pack.errors.push_back(path + ": " + m);
        }
        for (auto& n : list.needs)
            if (n.kind == "file" && !pack.files.count(n.path)) pack.errors.push_back(n.where + ": no file " + n.path);
    }
    fs::remove_all(temp);
    if (!pack.errors.empty()) {
        for (auto& e : pack.errors) std::fprintf(stderr, "packgen: %s\n", e.c_str());
        return 1;
    }

    size_t bytes = 0;
    for (auto& lib : pack.libraries) {
        Bytes archive = lib->archive();
        bytes += archive.size();
        if (!writeIfChanged(fs::path(outDir) / lib->path(), archive)) {
            std::fprintf(stderr, "packgen: cannot write %s\n", lib->path().c_str());
            return 1;
        }
    }
    for (auto& [path, data] : pack.files) {
        bytes += data.size();
        if (!writeIfChanged(fs::path(outDir) / path, data)) {
            std::fprintf(stderr, "packgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (auto& [path, data] : pack.sources) {
        if (sourcesDir.empty()) break;
        if (!writeIfChanged(fs::path(sourcesDir) / path, data)) {
            std::fprintf(stderr, "packgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("packgen: %zu libraries, %zu files, %.1f MB in %.1f s\n", pack.libraries.size(), pack.files.size(),
                bytes / 1e6, seconds);
    return 0;
}
