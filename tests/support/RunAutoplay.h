#pragma once
// The built autoplay tool run as a person runs it: its exit status and what it printed.
#include <array>
#include <cstdio>
#include <string>

struct AutoplayRun {
    int status = -1;
    std::string out;
};

// `errors` keeps the tool's stderr in `out` after its stdout; otherwise stderr is dropped.
inline AutoplayRun runAutoplay(const std::string& args, bool errors = false) {
    const std::string command = std::string(KP_BINARY_DIR) + "/tools/autoplay " + args + (errors ? " 2>&1" : " 2>/dev/null");
    AutoplayRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    r.status = pclose(p);
    return r;
}
