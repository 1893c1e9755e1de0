// Reading make files and project files into processable and other entries.
#include <filesystem>

#include "app/project_file.h"
#include "engine/options.h"
#include "app_fixture.h"

namespace sprucer::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns the available entries of ReadProjectFile's result into plain lists in the same order, so
// that one ElementsAre checks content, order and count together.
class ProjectFileTest : public AppTest {
protected:
    std::vector<std::string> Names(const ProjectContents& p) const {
        std::vector<std::string> names;
        for (const ProjectEntry& e : p.available) {
            names.push_back(e.name);
        }
        return names;
    }
    std::vector<std::string> Paths(const ProjectContents& p) const {
        std::vector<std::string> paths;
        for (const ProjectEntry& e : p.available) {
            paths.push_back(e.path);
        }
        return paths;
    }
    // The parent directories come first because a relative name may lead into one that does not
    // exist yet, as in P/Sub/a.bas. The content is filler.
    void Touch(const std::string& relative) {
        std::filesystem::create_directories(DirectoryOf(dir.File(relative)));
        dir.Write(relative, "x\r\n");
    }
};

TEST_F(ProjectFileTest, MakeFileListsSourcesAndLibrariesAndIgnoresSettings) {
    Touch("FORM1.FRM");
    Touch("MODULE1.BAS");
    // CMDIALOG.VBX is listed but never created, so its place in other, with no message box shown,
    // proves that a missing library is not reported. The ProjWin lines must turn up in neither
    // list.
    const std::string mak = dir.Write(
        "P.MAK", "FORM1.FRM\r\nMODULE1.BAS\r\nCMDIALOG.VBX\r\nProjWinSize=152,402,248,215\r\n"
                 "ProjWinShow=2\r\n");
    const ProjectContents p = ReadProjectFile(mak);
    ASSERT_TRUE(p.readOk);
    EXPECT_THAT(Names(p), ElementsAre("FORM1.FRM", "MODULE1.BAS"));
    EXPECT_THAT(Paths(p), ElementsAre(dir.File("FORM1.FRM"), dir.File("MODULE1.BAS")));
    EXPECT_THAT(p.other, ElementsAre("CMDIALOG.VBX"));
    EXPECT_THAT(host.MessageBoxes(), IsEmpty());
}

TEST_F(ProjectFileTest, ProjectFourLinesGoToTheirLists) {
    Touch("FORM1.FRM");
    Touch("MODULE1.BAS");
    Touch("CLASS1.CLS");
    // Form carries a bare file name, while Module and Class put a name and a semicolon before
    // theirs, which must be gone from the result. IconForm, Name and the section heading have to
    // leave no trace in either list.
    const std::string vbp = dir.Write(
        "P.VBP", "Form=FORM1.FRM\r\n"
                 "Module=Module1; MODULE1.BAS\r\n"
                 "Class=Class1; CLASS1.CLS\r\n"
                 "Object={F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.0#0; COMDLG32.OCX\r\n"
                 "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:\\WINDOWS\\SYSTEM\\"
                 "STDOLE2.TLB#OLE Automation\r\n"
                 "IconForm=\"Form1\"\r\n"
                 "Name=\"Project1\"\r\n"
                 "THUNK.DLL\r\n"
                 "[MS Transaction Server]\r\n");
    const ProjectContents p = ReadProjectFile(vbp);
    EXPECT_THAT(Names(p), ElementsAre("FORM1.FRM", "MODULE1.BAS", "CLASS1.CLS"));
    // Object loses its class id and version but keeps the blank that followed the semicolon;
    // Reference keeps only the text behind its last number sign. THUNK.DLL has no key and comes
    // through whole.
    EXPECT_THAT(p.other,
                ElementsAre("Object= COMDLG32.OCX", "Reference=OLE Automation", "THUNK.DLL"));
}

TEST_F(ProjectFileTest, MissingFilesAreReportedAndListedAsOther) {
    const std::string vbp = dir.Write("P.VBP", "Form=MISSING.FRM\r\nGONE.BAS\r\n");
    const ProjectContents p = ReadProjectFile(vbp);
    EXPECT_THAT(p.available, IsEmpty());
    EXPECT_THAT(p.other, ElementsAre("Form=MISSING.FRM", "GONE.BAS"));
    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    // A line with a key and a bare name have message texts of their own, compared to the letter,
    // so one shared constant for both would fail one of these checks.
    EXPECT_EQ(host.MessageBoxes()[0].text,
              "The following error occured processing\r\nMISSING.FRM\r\n\r\nFile Not Found");
    EXPECT_EQ(host.MessageBoxes()[1].text,
              "The following error occurred processing\r\nGONE.BAS\r\n\r\nFile Not Found");
    EXPECT_EQ(host.MessageBoxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(host.MessageBoxes()[0].title, "Sprucer for Visual Basic ");
}

// Visual Basic 5 and 6 list the files with a definition part of their own under keys of
// their own; each is processed when its extension is one the user named, in either list.
struct DesignerCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and free of
    // blanks and punctuation.
    const char* label;
    std::vector<std::string> codeExt;
    std::vector<std::string> formExt;
    std::vector<const char*> available;
    std::vector<const char*> other;
};

class DesignerEntryTest : public ProjectFileTest,
                          public ::testing::WithParamInterface<DesignerCase> {};

TEST_P(DesignerEntryTest, AreProcessedWhenTheirExtensionIsListed) {
    const DesignerCase& c = GetParam();
    Options.Files.CodeExt = c.codeExt;
    Options.Files.FormExt = c.formExt;
    // All seven files exist, so what separates available from other here is the extension lists
    // and not a failed lookup.
    for (const char* f : {"Main.frm", "ctlGrid.ctl", "DataEnv.Dsr", "ppgColor.pag", "docHome.dob",
                          "Util.bas", "CItem.cls"}) {
        Touch(f);
    }
    // The userdocument line has a lower-case key and blanks around its name: the key must still be
    // recognised, and in other it must appear trimmed as userdocument=docHome.dob. Type and
    // Description belong in neither list.
    const std::string vbp = dir.Write(
        "P.VBP", "Type=Exe\r\n"
                 "Form=Main.frm\r\n"
                 "UserControl=ctlGrid.ctl\r\n"
                 "Designer=DataEnv.Dsr\r\n"
                 "PropertyPage=ppgColor.pag\r\n"
                 "userdocument= docHome.dob \r\n"
                 "Module=Util; Util.bas\r\n"
                 "Class=CItem; CItem.cls\r\n"
                 "Description=\"Designer test\"\r\n");
    const ProjectContents p = ReadProjectFile(vbp);
    std::vector<std::string> expected(c.available.begin(), c.available.end());
    EXPECT_EQ(Names(p), expected);
    std::vector<std::string> other(c.other.begin(), c.other.end());
    EXPECT_EQ(p.other, other);
    EXPECT_THAT(host.MessageBoxes(), IsEmpty());
}

// NotListed leaves CLS out of both lists and still expects CItem.cls, so a Class line does not
// depend on them. The cases also mix spelling, such as DSR against DataEnv.Dsr, because extensions
// match without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DesignerEntryTest,
    ::testing::Values(
        DesignerCase{"NotListed",
                     {"BAS"},
                     {"FRM"},
                     {"Main.frm", "Util.bas", "CItem.cls"},
                     {"UserControl=ctlGrid.ctl", "Designer=DataEnv.Dsr",
                      "PropertyPage=ppgColor.pag", "userdocument=docHome.dob"}},
        DesignerCase{"AsForms",
                     {"BAS", "CLS"},
                     {"FRM", "CTL", "DSR", "PAG", "DOB"},
                     {"Main.frm", "ctlGrid.ctl", "DataEnv.Dsr", "ppgColor.pag", "docHome.dob",
                      "Util.bas", "CItem.cls"},
                     {}},
        DesignerCase{"SomeAsCode",
                     {"BAS", "ctl"},
                     {"FRM", "PAG"},
                     {"Main.frm", "ctlGrid.ctl", "ppgColor.pag", "Util.bas", "CItem.cls"},
                     {"Designer=DataEnv.Dsr", "userdocument=docHome.dob"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProjectFileTest, AMissingUserControlIsReportedLikeAMissingForm) {
    Options.Files.FormExt = {"FRM", "CTL"};
    const std::string vbp = dir.Write("P.VBP", "UserControl=GONE.CTL\r\n");
    const ProjectContents p = ReadProjectFile(vbp);
    EXPECT_THAT(p.available, IsEmpty());
    EXPECT_THAT(p.other, ElementsAre("UserControl=GONE.CTL"));
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text,
              "The following error occured processing\r\nGONE.CTL\r\n\r\nFile Not Found");
}

struct ResolveCase {
    const char* label;
    std::vector<const char*> onDisk; // files created, relative to the temporary directory
    const char* projectDir;          // relative to the temporary directory
    const char* listed;
    const char* expected; // relative to the temporary directory; "" not found
};

class ResolveTest : public ProjectFileTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveTest, ResolvesListedNamesOnce) {
    const ResolveCase& c = GetParam();
    for (const char* f : c.onDisk) {
        Touch(f);
    }
    // Some cases put no file into the project directory, such as ParentDirectory with APP/PROJ, so
    // it has to be created on its own.
    std::filesystem::create_directories(dir.File(c.projectDir));
    std::string listed = c.listed;
    // The temporary directory is known only at run time, so a marker stands for it. The marker is
    // five characters long, and what follows it, /ABS/A.BAS, is put behind the real directory.
    if (listed.rfind("<abs>", 0) == 0) {
        listed = dir.Path() + listed.substr(5);
    }
    const std::string got = ResolveProjectName(dir.File(c.projectDir), listed);
    EXPECT_EQ(got, *c.expected == 0 ? std::string{} : dir.File(c.expected));
}

// SUB\A.BAS has to come back as P/Sub/a.bas, each step matched without regard to case and returned
// in its spelling on disk. Form1.FRM fits both form1.frm and FORM1.frm and equals neither, so
// nothing is chosen. That case needs a file system that tells case apart, as otherwise only one
// file would exist.
INSTANTIATE_TEST_SUITE_P(
    Names, ResolveTest,
    ::testing::Values(
        ResolveCase{"Exact", {"P/A.BAS"}, "P", "A.BAS", "P/A.BAS"},
        ResolveCase{"OtherCase", {"P/Form1.frm"}, "P", "FORM1.FRM", "P/Form1.frm"},
        ResolveCase{"DirectoryInOtherCase", {"P/Sub/a.bas"}, "P", "SUB\\A.BAS", "P/Sub/a.bas"},
        ResolveCase{
            "TwoCaseMatchesAreNotFound", {"P/form1.frm", "P/FORM1.frm"}, "P", "Form1.FRM", ""},
        ResolveCase{"ParentDirectory",
                    {"APP/COMMON/UTIL.BAS"},
                    "APP/PROJ",
                    "..\\COMMON\\UTIL.BAS",
                    "APP/COMMON/UTIL.BAS"},
        ResolveCase{"TwoParentSteps", {"X.BAS"}, "APP/PROJ", "..\\..\\X.BAS", "X.BAS"},
        ResolveCase{"DotStep", {"P/A.BAS"}, "P", ".\\A.BAS", "P/A.BAS"},
        ResolveCase{"Absolute", {"ABS/A.BAS"}, "P", "<abs>/ABS/A.BAS", "ABS/A.BAS"},
        ResolveCase{"DriveLetterNotFound", {"P/A.BAS"}, "P", "C:\\P\\A.BAS", ""},
        ResolveCase{"DirectoryIsNotAFile", {"P/D/x"}, "P", "D", ""},
        ResolveCase{"Missing", {}, "P", "NONE.BAS", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProjectFileTest, AFileListedTwiceIsProcessedOnce) {
    Touch("Form1.frm");
    // All three spellings lead to Form1.frm on disk, so duplicates have to be recognised by the
    // resolved file and not by the listed text.
    const std::string vbp = dir.Write("P.VBP", "Form=FORM1.FRM\r\nForm=Form1.frm\r\nform1.frm\r\n");
    const ProjectContents p = ReadProjectFile(vbp);
    EXPECT_THAT(Paths(p), ElementsAre(dir.File("Form1.frm")));
}

TEST_F(ProjectFileTest, EveryLineEndIsAccepted) {
    Touch("A.BAS");
    Touch("B.BAS");
    Touch("C.BAS");
    // A lone carriage return, a lone line feed, and a last name ended only by the end of the file.
    const std::string mak = dir.Write("P.MAK", "A.BAS\rB.BAS\nC.BAS");
    EXPECT_THAT(Names(ReadProjectFile(mak)), ElementsAre("A.BAS", "B.BAS", "C.BAS"));
}

TEST_F(ProjectFileTest, TheExtensionIsTakenFromTheFileNameNotADirectory) {
    Touch("LIB.V2/A.BAS");
    // Taking everything after the first dot would give V2\A.BAS as the extension and lose the
    // file. The names keep the directory and backslash of the listing.
    const std::string mak = dir.Write("P.MAK", "LIB.V2\\A.BAS\r\nLIB.V2\\GRID.VBX\r\n");
    const ProjectContents p = ReadProjectFile(mak);
    EXPECT_THAT(Names(p), ElementsAre("LIB.V2\\A.BAS"));
    EXPECT_THAT(p.other, ElementsAre("LIB.V2\\GRID.VBX"));
}

TEST_F(ProjectFileTest, AProjectThatCannotBeReadSaysWhy) {
    // The name exists but is a directory, so reading fails in another way than for a missing file;
    // only the presence of a reason is checked, not its wording.
    std::filesystem::create_directory(dir.File("D.VBP"));
    const ProjectContents dirAsProject = ReadProjectFile(dir.File("D.VBP"));
    EXPECT_FALSE(dirAsProject.readOk);
    EXPECT_FALSE(dirAsProject.error.empty());
    const ProjectContents missing = ReadProjectFile(dir.File("NONE.VBP"));
    EXPECT_FALSE(missing.readOk);
    EXPECT_EQ(missing.error, "File not found");
}

} // namespace
} // namespace sprucer::testing
