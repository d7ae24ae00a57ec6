#pragma once
// A fault found while reading the workbook: its message and numeric code. Raised inside the reader's
// package only; the walk and the synchronous core turn it into a logged message, never into a throw
// through the game.
#include <stdexcept>
#include <string>

class ZipError : public std::runtime_error {
public:
    // Faults of the archive and its parts have code 0; the inflater's have its own.
    explicit ZipError(const std::string& message, int code = 0) : std::runtime_error(message), _code(code) {}
    int code() const { return _code; }

private:
    int _code;
};

