#pragma once
// A named store of typed values (text, integer, Boolean) kept in the documents folder between runs.
// Changes stay in memory until flush(), which replaces the file atomically: a crash leaves the store
// as it was at the last flush or as it is now, never half of either.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/device/Files.h"

namespace rt {

class KeyValueStore {
public:
    using Value = std::variant<std::string, int64_t, bool>;

    // The store of that name (letters, digits, '_', '-', '.'; not starting with '.'), read from disk on
    // the first open; the same object while anyone holds it. nullptr for a name that is no file name.
    // A store file that cannot be read is logged and the store starts empty.
    static std::shared_ptr<KeyValueStore> open(std::string_view name);
    static bool validName(std::string_view name);

    const std::string& name() const { return name_; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::optional<Value> get(const std::string& key) const;
    // Empty when missing or of another type.
    std::optional<std::string> getText(const std::string& key) const;
    std::optional<int64_t> getInt(const std::string& key) const;
    std::optional<bool> getBool(const std::string& key) const;

    void set(const std::string& key, Value v);
    void setText(const std::string& key, std::string v) { set(key, Value(std::move(v))); }
    void setInt(const std::string& key, int64_t v) { set(key, Value(v)); }
    void setBool(const std::string& key, bool v) { set(key, Value(v)); }
    void remove(const std::string& key);
    void clear();
    const std::map<std::string, Value>& values() const { return values_; }

    FileStatus flush();
    bool dirty() const { return dirty_; }

    // Where the store lives, under the documents folder.
    static std::string filePath(std::string_view name);

private:
    explicit KeyValueStore(std::string name) : name_(std::move(name)) {}
    void load();

    std::string name_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace rt
