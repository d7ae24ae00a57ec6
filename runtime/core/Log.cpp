#include "runtime/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
bool& echo() {
    static bool on = std::getenv("KELPAVOR_QUIET") == nullptr;
    return on;
}
}  // namespace

void trace(std::string_view line) {
    for (LogCapture* c : captures()) c->lines_.emplace_back(line);
    if (echo()) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

void setLogEcho(bool on) { echo() = on; }

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

}  // namespace rt
