/*
 * The constructor saves the variable's current state before changing it, and the destructor puts
 * that state back.
 */
#include "common/scoped_env.h"

#include <cstdlib>
#include <utility>

namespace sprucer::testing {

ScopedEnv::ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str()); old != nullptr) {
        had_ = true;
        // Copied at once, because the following setenv or unsetenv may invalidate the pointer
        // getenv returned.
        old_ = old;
    }
    if (value != nullptr) {
        ::setenv(name_.c_str(), value, 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

ScopedEnv::~ScopedEnv() {
    if (had_) {
        ::setenv(name_.c_str(), old_.c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

} // namespace sprucer::testing
