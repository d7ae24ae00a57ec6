#pragma once
// Opens a web address in the person's browser: http and https only, started without a shell
// (the address is one argument of xdg-open), so no address can become a command.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

class Browser {
public:
    // False (and a log line) for an address that is not http(s) or a browser that cannot be started.
    static bool open(std::string_view url);
    // The program started with the address as its only argument (tests use a harmless one).
    static void setProgram(std::string program);
    // Replaces the start itself (tests record the address); nullptr restores it.
    static void setLauncher(std::function<bool(const std::string&)> launcher);
    // Collects browsers that have exited.
    static void reap();
};

}  // namespace rt
