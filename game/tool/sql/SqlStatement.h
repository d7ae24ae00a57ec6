#pragma once
// A statement whose outcome comes later: execute() runs it at once on the main thread and delivers
// the result on a later display frame (rt::Later), in the order statements were started, never
// inside the call. It counts as executing until the result is delivered, which is what "the shared
// statement is busy" means to the player database.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Object.h"
#include "tool/sql/SqlConnection.h"

namespace sql {

class Statement : public rt::Object {
public:
    using Handler = std::function<void(const Result&)>;

    explicit Statement(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}

    std::string text;
    Params parameters;

    bool executing() const { return executing_; }
    // Runs the statement now; `onResult` gets the outcome on a later frame, unless `owner` is gone by then.
    void execute(Handler onResult, const rt::Object* owner = nullptr);
    // Runs the statement now and returns its outcome, for the saves that cannot wait (quitting).
    Result executeNow();

private:
    std::shared_ptr<Connection> connection_;
    bool executing_ = false;
};

}  // namespace sql
