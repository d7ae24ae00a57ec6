/*
 * Keeps each store as one JSON object in a file under stores/, with its values in memory while the
 * store is open. open() checks the name, shares a store that is still held, or loads a new one.
 * Setters change the map and mark it dirty, and flush() writes the whole map through
 * Files::writeAtomically(). Nothing here flushes by itself, so changes not flushed are lost when
 * the last holder lets go.
 */
#include "runtime/device/KeyValueStore.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// Weak pointers let a store go with its last holder; the entry stays behind, expired, until the
// next open() fills it again.
std::map<std::string, std::weak_ptr<KeyValueStore>>& openStores() {
    static std::map<std::string, std::weak_ptr<KeyValueStore>> m;
    return m;
}

// What a crash left behind: temporary files of a write that never reached its rename.
void removeStaleTemporaries(const std::filesystem::path& file) {
    std::error_code ec;
    std::string prefix = ".";
    prefix += file.filename().string();
    prefix += '.';
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        // Matches the names writeAtomically() makes: for "save.json" that is ".save.json." and six
        // more characters. A store's own file cannot match, since a store name may not start with
        // a dot.
        if (n.size() == prefix.size() + 6 && n.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ec2;
            std::filesystem::remove(it->path(), ec2);
        }
    }
}

}  // namespace

bool KeyValueStore::validName(std::string_view name) {
    // With no slash allowed below and no leading dot, a name cannot lead out of the stores folder.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string KeyValueStore::filePath(std::string_view name) {
    return Folders::resolve(Folder::Documents, "stores/" + std::string(name) + ".json").string();
}

std::shared_ptr<KeyValueStore> KeyValueStore::open(std::string_view name) {
    if (!validName(name)) {
        traceAll("key-value store: not a store name:", std::string(name));
        return nullptr;
    }
    // The data folder is part of the key, so the same name opens another store after the folder
    // changes. A newline cannot occur in a valid name, so it marks where the name begins.
    std::string key = Folders::dataDir().string() + "\n" + std::string(name);
    auto& m = openStores();
    if (auto s = m[key].lock()) return s;
    std::shared_ptr<KeyValueStore> s(new KeyValueStore(std::string(name)));
    s->load();
    m[key] = s;
    return s;
}

void KeyValueStore::load() {
    std::string path = filePath(name_);
    std::error_code ec;
    // A store that was never flushed has no file; that is no fault and nothing is logged.
    if (!std::filesystem::exists(path, ec)) return;
    removeStaleTemporaries(path);
    FileStatus st;
    auto text = Files::read(Folder::Documents, "stores/" + name_ + ".json", &st);
    if (!text) return;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        traceAll("key-value store", name_, "is unreadable; starting empty");
        return;
    }
    // Values go straight into the map, not through set(), so a freshly loaded store is not dirty.
    // A skipped value (null, a real, a list, an object) is missing from the map, and the next
    // flush drops it from the file.
    for (auto& [k, v] : j.items()) {
        if (v.is_string()) values_[k] = v.get<std::string>();
        else if (v.is_boolean()) values_[k] = v.get<bool>();
        else if (v.is_number_integer()) values_[k] = v.get<int64_t>();
        else traceAll("key-value store", name_, "skips the value of", k);
    }
}

std::optional<KeyValueStore::Value> KeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> KeyValueStore::getText(const std::string& key) const {
    auto it = values_.find(key);
    // The type is checked first because std::get throws when the variant holds another type.
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
}

std::optional<int64_t> KeyValueStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int64_t>(it->second)) return std::nullopt;
    return std::get<int64_t>(it->second);
}

std::optional<bool> KeyValueStore::getBool(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return std::nullopt;
    return std::get<bool>(it->second);
}

void KeyValueStore::set(const std::string& key, Value v) {
    // Replaces a value of any type, and marks the store dirty even when the new value equals the
    // old.
    values_[key] = std::move(v);
    dirty_ = true;
}

void KeyValueStore::remove(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void KeyValueStore::clear() {
    // Must come before the clearing, which would make the map look empty.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

FileStatus KeyValueStore::flush() {
    nlohmann::json j = nlohmann::json::object();
    // The visitor receives the stored type itself, so text, integers and Booleans keep their JSON
    // types and load() can tell them apart again.
    for (auto& [k, v] : values_) std::visit([&, &k = k](auto& x) { j[k] = x; }, v);
    // Replace invalid UTF-8 instead of throwing: a store never refuses to be written.
    FileStatus st = Files::writeAtomically(filePath(name_), j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    // After a failed write the store stays dirty, so the caller can see that a flush is still due.
    if (st) dirty_ = false;
    return st;
}

}  // namespace rt
