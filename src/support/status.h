// Status and Reason: the result of the last package operation, shared by every package.
// Misuse of a package sets them and raises PackageError, which carries the run-time error
// number (PACKAGE_ERROR) the way a Visual Basic Err.Raise would.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace sprucer {

extern std::int16_t Status;
extern std::int16_t Reason;

inline constexpr std::int16_t STATUS_OK = 0;
inline constexpr std::int16_t STATUS_ALREADY_INITIALIZED = 1;
inline constexpr std::int16_t STATUS_NOT_INITIALIZED = 2;
inline constexpr std::int16_t STATUS_INVALID_ARGUMENT = 3;
inline constexpr std::int16_t STATUS_NOT_FOUND = 4;
inline constexpr std::int16_t STATUS_BAD_DATA = 4;
inline constexpr std::int16_t STATUS_INTERNAL_ERROR = 6;
inline constexpr std::int16_t STATUS_ALREADY_OPEN = 10;
inline constexpr std::int16_t STATUS_NOT_OPEN = 11;
inline constexpr std::int16_t STATUS_PAST_END = 12;
inline constexpr std::int16_t STATUS_CANNOT_PROCESS = 13;
inline constexpr std::int16_t STATUS_READ_FAILED = 18;
inline constexpr std::int16_t STATUS_WRITE_FAILED = 19;
inline constexpr std::int16_t STATUS_KEYFILE_MISSING = -7;
inline constexpr std::int16_t STATUS_KEYFILE_IO = -13;

// Engine reasons.
inline constexpr std::int16_t REASON_INVALID_DATA_1 = -1;
inline constexpr std::int16_t REASON_INVALID_DATA_2 = -2;
inline constexpr std::int16_t REASON_FILE_TOO_LARGE = -3;
inline constexpr std::int16_t REASON_TOO_MANY_TOKENS = -4;
inline constexpr std::int16_t REASON_BINARY_FORM = 2;
inline constexpr std::int16_t REASON_LINE_TOO_LONG = -987;

inline constexpr int PACKAGE_ERROR = 32000;

// A run-time error: the number is the Visual Basic error number (PACKAGE_ERROR for package
// misuse, 53 for a missing file, ...); source names the procedure that raised it.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, std::string source, const std::string& description)
        : std::runtime_error(description), number_(number), source_(std::move(source)) {}
    int Number() const noexcept { return number_; }
    const std::string& Source() const noexcept { return source_; }

private:
    int number_;
    std::string source_;
};

// Sets Status (and Reason when given) and raises PACKAGE_ERROR on behalf of procedure.
[[noreturn]] void RaisePackageError(const char* procedure, std::int16_t status);
[[noreturn]] void RaisePackageError(const char* procedure, std::int16_t status,
                                    std::int16_t reason);

// Decimal text with one leading blank when not negative, as Visual Basic's Str$ writes it.
std::string StrNum(long long value);

// The banner a package writes to the log when it initialises: unit + " Version " + version.
std::string VersionBanner(std::string_view unit, std::string_view version);

} // namespace sprucer
