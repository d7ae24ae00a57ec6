/*
 * Decides where the two base folders are and joins game paths to them. appDir() and dataDir() work
 * out their answer at each call, so a setter takes effect on the next resolve(). The overrides
 * live in function-local statics, which exist from their first use whatever the order of start-up.
 */
#include "runtime/device/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace rt {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& appOverride() {
    static std::optional<fs::path> p;
    return p;
}
std::optional<fs::path>& dataOverride() {
    static std::optional<fs::path> p;
    return p;
}

fs::path fromEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v && *v ? fs::path(v) : fs::path();
}

fs::path programDir() {
    std::error_code ec;
    // The link names the running program itself, so the answer does not depend on the current
    // folder unless the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path homeDir() {
    if (auto h = fromEnv("HOME"); !h.empty()) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

}  // namespace

void Folders::setAppDir(const fs::path& dir) { appOverride() = dir; }
void Folders::setDataDir(const fs::path& dir) { dataOverride() = dir; }

fs::path Folders::appDir() {
    if (appOverride()) return *appOverride();
    if (auto e = fromEnv("KELPAVOR_APP_DIR"); !e.empty()) return e;
    // A build keeps its data in build/app; an install in share/kelpavor beside bin/.
    fs::path dir = programDir();
    std::error_code ec;
    if (fs::is_directory(dir / "app", ec)) return dir / "app";
    // For a program in /usr/bin this tries /usr/share/kelpavor.
    if (fs::is_directory(dir.parent_path() / "share" / "kelpavor", ec)) return dir.parent_path() / "share" / "kelpavor";
    return dir / "app";
}

fs::path Folders::dataDir() {
    if (dataOverride()) return *dataOverride();
    if (auto e = fromEnv("KELPAVOR_DATA_DIR"); !e.empty()) return e;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (auto x = fromEnv("XDG_DATA_HOME"); !x.empty() && x.is_absolute()) return x / "kelpavor";
    return homeDir() / ".local" / "share" / "kelpavor";
}

fs::path Folders::resolve(Folder folder, std::string_view relative) {
    fs::path rel(relative);
    // Joining an absolute path to the base would discard the base, so it is refused first.
    if (rel.has_root_path()) return {};
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    for (const auto& part : rel)
        if (part == "..") return {};
    fs::path base = folder == Folder::App ? appDir() : dataDir();
    return relative.empty() ? base : base / rel;
}

void Folders::resetForTests() {
    appOverride().reset();
    dataOverride().reset();
}

}  // namespace rt
