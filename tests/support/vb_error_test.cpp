/*
 * Pins down how system error codes become numbered errors with fixed texts, and how a raised error
 * carries its number, source and text. A table drives the plain mapping, while separate tests
 * cover the cases where the file's path decides the result. The last tests cover number formatting
 * and the package error, which reports through the global Status and Reason as well as through the
 * exception.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "common/temp_dir.h"
#include "support/vb_error.h"

namespace sprucer {
namespace {

struct ErrnoCase {
    int err;
    int number;
    const char* text;
};

class VbErrors : public ::testing::TestWithParam<ErrnoCase> {};

// The file-error check runs for each row too, so a number added to the table must also be known to
// VbIsFileError.
TEST_P(VbErrors, MapErrnoToNumberAndText) {
    const int number = VbErrorFromErrno(GetParam().err);
    EXPECT_EQ(number, GetParam().number);
    EXPECT_EQ(VbErrorText(number), GetParam().text);
    EXPECT_TRUE(VbIsFileError(number));
}

INSTANTIATE_TEST_SUITE_P(Cases, VbErrors,
                         ::testing::Values(ErrnoCase{ENOENT, 53, "File not found"},
                                           ErrnoCase{ETXTBSY, 55, "File already open"},
                                           ErrnoCase{EIO, 57, "Device I/O error"},
                                           ErrnoCase{ENOSPC, 61, "Disk full"},
                                           ErrnoCase{ENXIO, 68, "Device unavailable"},
                                           ErrnoCase{EACCES, 70, "Permission denied"},
                                           ErrnoCase{EROFS, 75, "Path/File access error"},
                                           ErrnoCase{EISDIR, 75, "Path/File access error"},
                                           ErrnoCase{ENOTDIR, 76, "Path not found"}));

TEST(VbErrorsWithPath, MissingDirectoryIsPathNotFound) {
    testing::TempDir dir;
    // ENOENT alone can't tell a missing file from a missing directory, so the path decides. The
    // temporary directory exists, "no" inside it does not, and a bare name has no directory part
    // to miss.
    EXPECT_EQ(VbErrorFromErrno(ENOENT, dir.File("none.bas")), VBERR_FILE_NOT_FOUND);
    EXPECT_EQ(VbErrorFromErrno(ENOENT, dir.File("no/none.bas")), VBERR_PATH_NOT_FOUND);
    EXPECT_EQ(VbErrorFromErrno(ENOENT, "bare.bas"), VBERR_FILE_NOT_FOUND);
}

TEST(VbErrorsWithPath, FileErrorCarriesNumberAndText) {
    const RuntimeError e = VbFileError("BabInit", EACCES);
    EXPECT_EQ(e.Number(), VBERR_PERMISSION_DENIED);
    EXPECT_EQ(e.Source(), "BabInit");
    EXPECT_STREQ(e.what(), "Permission denied");
    EXPECT_EQ(VbErrorText(VBERR_INPUT_PAST_END), "Input past end of file");
    EXPECT_EQ(VbErrorText(VBERR_DISK_NOT_READY), "Disk not ready");
    EXPECT_FALSE(VbIsFileError(PACKAGE_ERROR));
}

TEST(StatusText, StrNumHasALeadingBlankWhenNotNegative) {
    EXPECT_EQ(StrNum(0), " 0");
    EXPECT_EQ(StrNum(42), " 42");
    EXPECT_EQ(StrNum(-987), "-987");
}

TEST(StatusText, RaisePackageErrorSetsStatusAndReason) {
    // Both globals start at zero so that the values checked below can only come from the raise.
    Status = 0;
    Reason = 0;
    try {
        RaisePackageError("StbInitPieces", STATUS_INVALID_ARGUMENT, 23);
        // Reached only if nothing was thrown; FAIL then leaves the test at once.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), PACKAGE_ERROR);
        EXPECT_EQ(e.Source(), "StbInitPieces");
    }
    EXPECT_EQ(Status, STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(Reason, 23);
    Status = 0;
    Reason = 0;
}

} // namespace
} // namespace sprucer
