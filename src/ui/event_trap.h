// One error trap for every window's event handlers: while error traps are on, a run-time
// error that escapes a handler ends in the fatal error report, named after the handler and
// its form; with traps off (the Debug menu) it is left to the debugger.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "engine/startup.h"
#include "support/global.h"
#include "support/status.h"

namespace sprucer {

template <typename F> void sbTrapEvent(const char* procedure, const char* form, F&& body) {
    Status = 0;
    Reason = 0;
    if (!gbErrorTraps) {
        body();
        return;
    }
    try {
        body();
    } catch (const RuntimeError& e) {
        SPRUCError(static_cast<std::int16_t>(e.Number()), std::string(procedure) + " " + form);
    } catch (const std::exception&) {
        SPRUCError(static_cast<std::int16_t>(PACKAGE_ERROR), std::string(procedure) + " " + form);
    }
}

} // namespace sprucer
