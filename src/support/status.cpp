/*
 * Keeps the shared Status and Reason values and turns a failed package call into a thrown
 * RuntimeError whose text shows both.
 */
#include "support/status.h"

#include "support/vb_error.h"

namespace sprucer {

std::int16_t Status = STATUS_OK;
std::int16_t Reason = STATUS_OK;

void RaisePackageError(const char* procedure, std::int16_t status) {
    // The two-argument form reports whatever Reason an earlier operation left behind.
    Status = status;
    throw RuntimeError(PACKAGE_ERROR, procedure,
                       std::string(procedure) + ":" + " Status=" + StrNum(Status) +
                           " Reason=" + StrNum(Reason));
}

void RaisePackageError(const char* procedure, std::int16_t status, std::int16_t reason) {
    Reason = reason;
    RaisePackageError(procedure, status);
}

std::string StrNum(long long value) {
    std::string text = std::to_string(value);
    // StrNum(5) is " 5" and StrNum(-7) is "-7".
    return value < 0 ? text : " " + text;
}

std::string VersionBanner(std::string_view unit, std::string_view version) {
    std::string banner(unit);
    banner += " Version ";
    banner += version;
    return banner;
}

} // namespace sprucer
