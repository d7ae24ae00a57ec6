/*
 * Walks a tar archive in memory from header to header, in blocks of 512 bytes. Each header's
 * checksum and size are checked before its data is read; a pax or GNU long-name entry supplies the
 * name for the entry after it, and regular files are copied into the caller's map. Files read
 * before a fault stay in that map, so the result must be checked before the map is used.
 */
#include "runtime/assets/Tar.h"

#include <cstdint>
#include <optional>

namespace rt {
namespace {

constexpr size_t BLOCK = 512;

// Header fields are NUL- or space-terminated octal.
std::optional<uint64_t> octal(std::string_view field) {
    uint64_t v = 0;
    bool any = false;
    for (char c : field) {
        // Padding before the first digit is skipped, and after a digit it ends the number. A field
        // of padding alone gives 0.
        if (c == '\0' || c == ' ') {
            if (any) break;
            continue;
        }
        if (c < '0' || c > '7') return std::nullopt;
        // Tested before multiplying, since a value above this would lose its top bits when shifted
        // by three.
        if (v > (UINT64_MAX >> 3)) return std::nullopt;
        v = v * 8 + uint64_t(c - '0');
        any = true;
    }
    return v;
}

std::string cString(std::string_view field) {
    // A name that fills its field has no NUL; find then gives npos and substr takes the whole
    // field.
    size_t end = field.find('\0');
    return std::string(field.substr(0, end));
}

bool checksumOk(std::string_view h) {
    auto stored = octal(h.substr(148, 8));
    if (!stored) return false;
    uint64_t sum = 0;
    // The checksum field itself counts as eight spaces, and bytes are summed unsigned, as the tar
    // format lays down.
    for (size_t i = 0; i < BLOCK; ++i) sum += (i >= 148 && i < 156) ? uint8_t(' ') : uint8_t(h[i]);
    return sum == *stored;
}

// "path" from pax records ("LEN path=VALUE\n" ...).
std::optional<std::string> paxPath(std::string_view data) {
    std::optional<std::string> path;
    while (!data.empty()) {
        size_t space = data.find(' ');
        if (space == std::string_view::npos) break;
        size_t len = 0;
        for (char c : data.substr(0, space)) {
            // Checking len against the data on each digit stops a long number before it can
            // overflow. A bad record ends the search with the path found so far.
            if (c < '0' || c > '9' || len > data.size()) return path;
            len = len * 10 + size_t(c - '0');
        }
        // The length counts its own digits, the space and the newline: "14 path=a.png\n" is 14
        // bytes. A length no greater than the space's position would make the subtraction below
        // wrap.
        if (len <= space || len > data.size()) break;
        std::string_view rec = data.substr(space + 1, len - space - 1);
        if (!rec.empty() && rec.back() == '\n') rec.remove_suffix(1);
        if (rec.substr(0, 5) == "path=") path = std::string(rec.substr(5));
        data.remove_prefix(len);
    }
    return path;
}

std::string cleanName(std::string name) {
    while (name.substr(0, 2) == "./") name.erase(0, 2);
    return name;
}

}  // namespace

bool readTar(std::string_view archive, std::map<std::string, std::string>& files, std::string& error) {
    size_t at = 0;
    std::optional<std::string> longName;
    while (true) {
        if (at + BLOCK > archive.size()) {
            // A missing end-of-archive marker is tolerated; half a header is not.
            if (at == archive.size()) return true;
            error = "archive cut short";
            return false;
        }
        std::string_view h = archive.substr(at, BLOCK);
        if (h.find_first_not_of('\0') == std::string_view::npos) return true;
        if (!checksumOk(h)) {
            error = "not a tar archive (bad header at byte " + std::to_string(at) + ")";
            return false;
        }
        auto size = octal(h.substr(124, 12));
        // The test above left room for a whole header, so this subtraction cannot wrap, whereas
        // adding a huge size to `at` could.
        if (!size || *size > archive.size() - at - BLOCK) {
            error = "archive cut short";
            return false;
        }
        std::string_view data = archive.substr(at + BLOCK, *size);
        char type = h[156];
        // Data is padded to whole blocks: 513 bytes take up 1024, and 0 bytes take none.
        at += BLOCK + (*size + BLOCK - 1) / BLOCK * BLOCK;
        // The last file may lack its padding; stopping at the end lets the loop finish normally.
        if (at > archive.size()) at = archive.size();

        if (type == 'x') {
            longName = paxPath(data);
            continue;
        }
        if (type == 'L') {
            longName = cString(data);
            continue;
        }
        if (type != '0' && type != '\0') {
            // A long name belongs to the very next entry, so a skipped directory or link uses it
            // up and the following file does not inherit it.
            longName.reset();
            continue;
        }
        std::string name;
        if (longName) {
            name = *longName;
        } else {
            name = cString(h.substr(0, 100));
            // Only POSIX ustar has a prefix field; GNU headers keep other fields there.
            std::string prefix = h.substr(257, 6) == std::string_view("ustar\0", 6) ? cString(h.substr(345, 155)) : "";
            if (!prefix.empty()) name = prefix + "/" + name;
        }
        longName.reset();
        // emplace does not replace, so the first entry of a name wins, as does a file already in
        // the caller's map.
        files.emplace(cleanName(name), std::string(data));
    }
}

}  // namespace rt
