#include "tools/packgen/Tables.h"

#include <algorithm>
#include <filesystem>

namespace pack {

bool Tables::load(const std::string& folder, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".tsv") files.push_back(e.path());
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        TsvTable t;
        if (!readTsv(f.string(), t, error)) return false;
        tables_[f.stem().string()] = std::move(t);
    }
    return true;
}

bool Tables::hasColumn(const std::string& table, const std::string& column) const {
    auto t = tables_.find(table);
    return t != tables_.end() && std::find(t->second.header.begin(), t->second.header.end(), column) != t->second.header.end();
}

std::vector<std::string> Tables::column(const std::string& table, const std::string& column) const {
    std::vector<std::string> out;
    auto t = tables_.find(table);
    if (t == tables_.end()) return out;
    auto& h = t->second.header;
    auto c = std::find(h.begin(), h.end(), column);
    if (c == h.end()) return out;
    size_t i = c - h.begin();
    for (auto& row : t->second.rows) {
        const std::string& v = row[i];
        if (v == "-1" || v.empty()) continue;
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    return out;
}

std::vector<std::map<std::string, std::string>> Tables::rows(const std::string& table) const {
    std::vector<std::map<std::string, std::string>> out;
    auto t = tables_.find(table);
    if (t == tables_.end()) return out;
    for (auto& row : t->second.rows) {
        std::map<std::string, std::string> m;
        for (size_t i = 0; i < t->second.header.size(); ++i) m[t->second.header[i]] = row[i];
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace pack
