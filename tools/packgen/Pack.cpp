/*
 * Holds the pack's shared state for the makers: libraries found or created by path, the
 * generator's own tables, and the list of makers to run.
 */
#include "tools/packgen/Pack.h"

#include "tools/packgen/libraries/HomeSceneArt.h"

#include "TsvTable.h"

namespace pack {

Library& Pack::library(const std::string& path) {
    for (auto& l : libraries)
        if (l->path() == path) return *l;
    // Each library sits behind its own pointer, so references handed out earlier stay valid when
    // the vector grows.
    libraries.push_back(std::make_unique<Library>(path));
    return *libraries.back();
}

std::vector<std::map<std::string, std::string>> Pack::ownTable(const std::string& name) {
    TsvTable t;
    std::string error;
    std::vector<std::map<std::string, std::string>> out;
    if (!readTsv(ownData + "/" + name + ".tsv", t, error)) {
        // A failed read is recorded and yields no rows, so the caller carries on and errors must
        // be checked afterwards.
        errors.push_back(error);
        return out;
    }
    for (auto& row : t.rows) {
        std::map<std::string, std::string> m;
        for (size_t i = 0; i < t.header.size(); ++i) m[t.header[i]] = row[i];
        out.push_back(std::move(m));
    }
    return out;
}

const std::vector<Maker>& makers() {
    static const std::vector<Maker> list = {
        {"uiSkin", makeUiSkin},   {"globalAsset", makeGlobalAsset}, {"later libraries", makeLaterLibraries},
        {"roles", makeRoles},     {"music", makeMusic},             {"pictures", makePictures},
        {"bossCallAsset", makeBossCallAsset},
        {"pass pictures", makePassPictures},
    };
    return list;
}

}  // namespace pack
