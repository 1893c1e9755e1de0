// File validation: the first non-blank line decides whether a file is a text-form source
// and which dialect it shows; files that cannot be opened are reported and refused.
#include "language_fixture.h"

#include "support/status.h"

#include <sys/stat.h>

namespace sprucer::testing {
namespace {

// One row of the table: the bytes put into the file and the three results they must give. The name
// becomes part of the test name, so it must be unique and hold only letters and digits.
struct FirstLines {
    std::string name;
    std::string bytes;
    std::string dialect;
    int status; // Status after the call (it starts at 0)
    int reason;
};

// GoogleTest prints a parameter through this operator. Giving only the name keeps a failure in the
// BinaryBlob row from dumping 100000 bytes.
std::ostream& operator<<(std::ostream& os, const FirstLines& c) {
    return os << c.name;
}

class ValidateFile : public LanguageTest, public ::testing::WithParamInterface<FirstLines> {};

TEST_P(ValidateFile, AcceptsOrRejects) {
    const FirstLines& c = GetParam();
    const std::string path = dir_.Write("file.bas", c.bytes);
    // No row expects "x", so a call that leaves the argument untouched fails in every row.
    std::string dialect = "x";
    BabValidateFile(path, dialect);
    EXPECT_EQ(dialect, c.dialect);
    EXPECT_EQ(Status, c.status);
    EXPECT_EQ(Reason, c.reason);
    // Refusing a file for its content is silent. Only the cases further down, where the file
    // cannot be opened, show a box.
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

// Reason 1 marks a readable line that matches no known start. Reason 2 marks input without a
// usable line: nothing but blanks, a NUL, byte 255 or too long a line. The length limit is 2048
// without the line end: "Sub " plus 2044 letters is 2048 and passes, one letter more is 2049 and
// fails. The Nul row gives its length because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, ValidateFile,
    ::testing::Values(
        FirstLines{"Vb3Form", "VERSION 2.00\r\nBegin Form Form1\r\n", "3", 0, 0},
        FirstLines{"Vb4Form", "VERSION 4.00\r\nBegin VB.Form Form1\r\n", "4", 0, 0},
        FirstLines{"Vb6Form", "VERSION 5.00\r\nBegin VB.Form Form1\r\n", "4", 0, 0},
        FirstLines{"Vb4Class", "VERSION 1.0 CLASS\r\nBEGIN\r\n", "4", 0, 0},
        FirstLines{"LaterForm", "VERSION 7.00\r\n", "?", 0, 0},
        FirstLines{"VersionWithExtraWord", "VERSION 4.00 x y\r\n", "?", 0, 0},
        FirstLines{"AttributeName", "Attribute VB_Name = \"Module1\"\r\n", "4", 0, 0},
        FirstLines{"AttributeOther", "Attribute VB_Exposed = False\r\n", "?", 0, 0},
        FirstLines{"BlankLinesThenOption", "\r\n   \r\n\t\r\nOption Explicit\r\n", "?", 0, 0},
        FirstLines{"Comment", "'Module\r\n", "?", 0, 0},
        FirstLines{"IndentedDeclare", "  Declare Sub A Lib \"k\" ()\r\n", "?", 0, 0},
        FirstLines{"LowerCaseSub", "sub main ()\r\n", "?", 0, 0},
        FirstLines{"PublicDeclaration", "Public x As Integer\r\n", "?", 0, 0},
        FirstLines{"DefInt", "DefInt A-Z\r\n", "?", 0, 0},
        FirstLines{"Rem", "REM module\r\n", "?", 0, 0},
        FirstLines{"LoneCrLines", "\rType T\r", "?", 0, 0},
        FirstLines{"Assignment", "x = 1\r\n", "?", STATUS_BAD_DATA, 1},
        FirstLines{"Empty", "", "?", STATUS_BAD_DATA, 2},
        FirstLines{"OnlyBlankLines", "\r\n  \r\n", "?", STATUS_BAD_DATA, 2},
        FirstLines{"Nul", std::string("Sub\0 A\r\n", 9), "?", STATUS_BAD_DATA, 2},
        FirstLines{"Byte255", "Sub A\xff\r\n", "?", STATUS_BAD_DATA, 2},
        FirstLines{"TooLong", "Sub " + std::string(2045, 'a') + "\r\n", "?", STATUS_BAD_DATA, 2},
        FirstLines{"AtTheLimit", "Sub " + std::string(2044, 'a') + "\r\n", "?", 0, 0},
        FirstLines{"BinaryBlob", std::string(100000, '\x01'), "?", STATUS_BAD_DATA, 2}),
    [](const ::testing::TestParamInfo<FirstLines>& info) { return info.param.name; });

class ValidateFileErrors : public LanguageTest {};

TEST_F(ValidateFileErrors, BlankPathRaises) {
    std::string dialect;
    // A blank path is a caller's error, so it raises instead of showing a message, and Status is
    // set as well.
    EXPECT_THROW(BabValidateFile("   ", dialect), RuntimeError);
    EXPECT_EQ(Status, STATUS_INVALID_ARGUMENT);
}

TEST_F(ValidateFileErrors, MissingFileIsReportedAndRefused) {
    // Starts as a valid dialect to prove that a failed open resets it to "?".
    std::string dialect = "4";
    const std::string path = dir_.File("missing.bas");
    BabValidateFile(path, dialect);
    EXPECT_EQ(Status, STATUS_CANNOT_PROCESS);
    EXPECT_EQ(dialect, "?");
    // Must be fatal, since the next lines read the first box.
    ASSERT_EQ(host_.MessageBoxes().size(), 1U);
    EXPECT_EQ(host_.MessageBoxes()[0].text,
              "The following error occurred processing " + path + ".\r\n\r\nFile not found");
    EXPECT_EQ(host_.MessageBoxes()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(host_.MessageBoxes()[0].icon, MsgIcon::Exclamation);
}

TEST_F(ValidateFileErrors, DirectoryIsRefused) {
    std::string dialect;
    BabValidateFile(dir_.Path(), dialect);
    EXPECT_EQ(Status, STATUS_CANNOT_PROCESS);
    EXPECT_EQ(host_.MessageBoxes().size(), 1U);
}

TEST_F(ValidateFileErrors, UnavailableDeviceOffersRetry) {
    const std::string path = dir_.File("pipe.bas");
    // A pipe has a directory entry but is no regular file, which leads to the retry question
    // rather than "File not found".
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Retry makes the call try again and ask a second time, and Cancel ends the loop. Hence two
    // boxes below.
    host_.AnswerMessageBox(MsgAnswer::Retry).AnswerMessageBox(MsgAnswer::Cancel);
    std::string dialect;
    BabValidateFile(path, dialect);
    EXPECT_EQ(Status, STATUS_CANNOT_PROCESS);
    ASSERT_EQ(host_.MessageBoxes().size(), 2U);
    EXPECT_EQ(host_.MessageBoxes()[0].buttons, MsgButtons::RetryCancel);
    // Position 0 means that the text begins with the path and a blank line. The wording after that
    // is left open.
    EXPECT_EQ(host_.MessageBoxes()[0].text.find(path + "\r\n\r\n"), 0U);
}

} // namespace
} // namespace sprucer::testing
