/*
 * Runs the statement's text on its connection, returning the result directly or through a posted
 * callback.
 */
#include "tool/sql/SqlStatement.h"

#include "runtime/core/Later.h"

namespace sql {

// executing_ is cleared before the handler runs, so the handler can start this statement again.
void Statement::execute(Handler onResult, const rt::Object* owner) {
    executing_ = true;
    auto result = std::make_shared<Result>(connection_->run(text, parameters));
    auto self = sharedAs<Statement>();
    rt::ObjectRef ownerRef(owner);
    rt::Later::post([self, result, onResult = std::move(onResult), ownerRef] {
        self->executing_ = false;
        if (onResult && ownerRef.alive()) onResult(*result);
    });
}

// Leaves executing_ untouched, even while an earlier result is pending.
Result Statement::executeNow() { return connection_->run(text, parameters); }

}  // namespace sql
