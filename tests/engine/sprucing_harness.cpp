/*
 * Lets tests run the real engine on one file and get the results back as values. A test first sets
 * the global options with ApplyProfile(), then calls SpruceFile(), which prepares the engine,
 * processes the file under the given host and collects output, log and status. Options are left
 * alone by SpruceFile(), so they carry over from one file to the next.
 */
#include "engine/sprucing_harness.h"

#include <filesystem>
#include <sstream>

#include "common/temp_dir.h"
#include "engine/driver.h"
#include "engine/options.h"
#include "engine/run_log.h"
#include "engine/startup.h"
#include "language/basiclan.h"
#include "support/status.h"

namespace sprucer::testing {

// Can be called before every file: the keyword table and the two product strings are set only if
// still missing, while the logging flag and the status are reset each time.
void PrepareEngine() {
    if (!BabIsInitialized()) {
        BabInit(std::string(SPRUCER_BIN_DIR) + "/BASICLAN.KEY");
    }
    if (gVersion.empty()) {
        gVersion = "1.0c";
    }
    if (gProductShort.empty()) {
        gProductShort = "Sprucer";
    }
    sbSetLogTemplateDir(SPRUCER_BIN_DIR);
    mLoggingDisabled = false;
    Status = 0;
    Reason = 0;
}

// Starts from the default options and joins section and key into the option's name: "Enabled=Yes"
// under "[Spell]" sets Spell.Enabled to "Yes". It stops at the first problem and returns its text,
// leaving the options set before it in place.
std::string ApplyProfile(const std::string& iniText) {
    sbResetOptions();
    std::istringstream in(iniText);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        // getline() splits at the line feed only, so the carriage return of a CR LF ending would
        // otherwise become part of the value.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';') {
            continue;
        }
        line = line.substr(first);
        if (line.front() == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            return "not a key line: " + line;
        }
        const std::string name = section + "." + line.substr(0, eq);
        const OptionInfo* option = fnFindOption(name);
        if (option == nullptr) {
            return "unknown option " + name;
        }
        const std::string problem = fsSetOptionText(*option, line.substr(eq + 1));
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

// Uses slot 1 of the engine's file arrays, which has to exist before the path is stored. If the
// selection fails, only selected, status and reason are filled in.
SpruceResult SpruceFile(const std::string& path, Host& host) {
    ScopedHost scope(host);
    PrepareEngine();
    sbFileSetClear();
    sbFileSetResize(1);
    yFile[1] = path;
    gCurFile = 1;
    SpruceResult result;
    bool ok = false;
    sbProcessSelection(1, ok);
    result.selected = ok;
    if (ok) {
        sbProcessFile(1);
        result.outcome = yOutcome[1];
        result.status = Status;
        result.reason = Reason;
        // The temporary files are read before they are removed, and both happen before
        // sbFileSetClear() drops their names.
        result.output = TempDir::Read(yTempOut[1]);
        result.log = TempDir::Read(yTempLog[1]);
        std::error_code ignored;
        std::filesystem::remove(yTempOut[1], ignored);
        std::filesystem::remove(yTempLog[1], ignored);
    } else {
        result.status = Status;
        result.reason = Reason;
    }
    sbFileSetClear();
    Status = 0;
    Reason = 0;
    return result;
}

// A CR LF ends a line and does not start another: "a\r\n\r\nb\r\n" gives a, an empty line and b. A
// last piece without an ending is kept, and empty input gives no lines.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Reads the current options, so the profile in question has to be applied first.
bool ProfileInsertsLines() {
    const auto& cb = Options.CommentBlocks;
    return cb.Module || cb.UDP || cb.Event || Options.General.InsertLogging ||
           Options.General.OptionExplicit;
}

} // namespace sprucer::testing
