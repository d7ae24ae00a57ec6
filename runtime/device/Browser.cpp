/*
 * Starts a browser as a child process for an address that passes isWebAddress(), and collects it
 * after it exits. The first successful start adds a Network-phase hook, so reap() then runs every
 * frame without blocking. An installed launcher replaces the start but not the address check.
 */
#include "runtime/device/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "runtime/core/FrameHooks.h"
#include "runtime/core/Log.h"
#include "runtime/device/WebRequest.h"

extern char** environ;

namespace rt {
namespace {
std::string& program() {
    static std::string p = "xdg-open";
    return p;
}
std::function<bool(const std::string&)>& launcher() {
    static std::function<bool(const std::string&)> l;
    return l;
}
std::vector<pid_t>& children() {
    static std::vector<pid_t> c;
    return c;
}
}  // namespace

bool Browser::open(std::string_view url) {
    std::string address(url);
    if (!isWebAddress(address)) {
        traceAll("browser: not an http or https address:", address);
        return false;
    }
    if (launcher()) return launcher()(address);
    reap();
    std::string prog = program();
    std::vector<char*> argv = {prog.data(), address.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself, which is why rc and not
    // errno goes to strerror().
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        traceAll("browser: cannot start", prog + ":", std::strerror(rc));
        return false;
    }
    children().push_back(pid);
    static const FrameHooks::Id hook = FrameHooks::add(FramePhase::Network, [] { reap(); });
    (void)hook;
    return true;
}

void Browser::reap() {
    auto& c = children();
    for (size_t i = 0; i < c.size();) {
        int status = 0;
        // 0 means still running; the pid (exited) or -1 (error) drops the entry. i then stays,
        // because the next pid has moved into its slot.
        if (waitpid(c[i], &status, WNOHANG) != 0) c.erase(c.begin() + long(i));
        else ++i;
    }
}

void Browser::setProgram(std::string p) { program() = std::move(p); }
void Browser::setLauncher(std::function<bool(const std::string&)> l) { launcher() = std::move(l); }

}  // namespace rt
