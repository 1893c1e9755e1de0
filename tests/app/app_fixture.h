// Shared set-up of the app-layer tests: a temporary directory, a scripted host, default
// options and an empty file set; helpers that make a spruced entry by hand (temporary output
// and run log on another file system than the sources) and read files back.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"

namespace sprucer::testing {

class AppTest : public ::testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    // Entry k of the file set: source path, with hand-made temporary output and log holding
    // the given text, marked unsaved. The temporaries live in /dev/shm when it exists.
    void MakeSprucedEntry(std::size_t k, const std::string& source, const std::string& spruced,
                          const std::string& log = "LOG\r\n");

    // Files whose names contain ".sprucer-" anywhere under dir (left-overs of a save).
    static std::vector<std::string> LeftOvers(const std::string& dir);
    static bool Exists(const std::string& path);
    static std::string Read(const std::string& path) { return TempDir::Read(path); }
    // True when some message box's text contains fragment.
    bool Told(const std::string& fragment) const;

    TempDir dir;
    InstalledScriptedHost host;
    std::vector<std::string> temps; // hand-made temporaries, removed at the end
};

} // namespace sprucer::testing
