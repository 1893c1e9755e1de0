// Sets (or, with nullptr, removes) one environment variable for a scope and restores the
// previous state afterwards; tests use it to point the profile or temporary directory
// somewhere else.
#pragma once

#include <string>

namespace sprucer::testing {

class ScopedEnv {
public:
    ScopedEnv(std::string name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

} // namespace sprucer::testing
