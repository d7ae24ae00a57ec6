#pragma once
// A fault found while reading the workbook: its message and numeric code. Raised inside the reader's
// package only; the walk and the synchronous core turn it into a logged message, never into a throw
// through the game.
#include <stdexcept>
#include <string>

namespace teskal {

class ZipError : public std::runtime_error {
public:
    ZipError(const std::string& message, int code) : std::runtime_error(message), _code(code) {}
    int code() const { return _code; }

private:
    int _code;
};

}  // namespace teskal
