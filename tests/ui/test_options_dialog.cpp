// The options dialog: every option it edits goes from the dialog through OK into the record,
// the profile and the next opening; the enabling rules, number boxes, spin limits, extension
// lists, file choices, the Visual Basic 4 level, Cancel, the close question and page help.
#include "engine/driver.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/startup.h"
#include "support/filename.h"
#include "support/profile.h"
#include "ui/help_window.h"
#include "ui/kit_ui.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <functional>

using namespace sprucer;

namespace {

// The directory is made on the first call and shared by the whole run, then deleted with its
// contents when the static is destroyed. Files written by one test are still there for the next,
// so names such as REAL.DIC and not-a-dir must not clash between tests.
QTemporaryDir& Home() {
    static QTemporaryDir dir;
    return dir;
}

// A misspelt option name comes back as a readable marker, so the comparison that fails prints it.
// The round-trip test compares this text before it calls ProfileValue, which uses the looked-up
// entry without a check; keep that order.
std::string OptionText(const char* name) {
    const OptionInfo* info = fnFindOption(name);
    return info == nullptr ? std::string("<unknown option>") : fsGetOptionText(*info);
}

// Reads the value from the file and not from the record, so it proves that OK really wrote it. The
// "<missing>" text tells an absent key from one with an empty value. The name must be a known
// option, because info is used unchecked.
std::string ProfileValue(const char* name) {
    const OptionInfo* info = fnFindOption(name);
    std::string value;
    IfbGetStringPrivate(info->section, info->key, "<missing>", value, fsProfileFile());
    return value;
}

// Setting the text does not by itself make an entry, so the validate handler is called directly,
// with no need for focus to move. In the tables below, list 0 starts with MAK, 1 with FRM and 2
// with BAS.
void TypeExtension(OptionsDialog& d, int list, const QString& text) {
    d.cboExtension[static_cast<std::size_t>(list)]->Edit()->setText(text);
    d.cboExtension_Validate(list);
}

// One row of the round-trip table. The edit runs on a dialog that is already shown and has to move
// the option away from its default, or the row is rejected before the dialog opens.
struct RoundTrip {
    const char* option;
    // A std::function and not a plain function pointer, because some rows capture the dictionary
    // or block file name.
    std::function<void(OptionsDialog&)> edit;
    std::string expected; // as the profile writes it
};

} // namespace

// Qt Test runs initTestCase once and init before each test, or before each row of a test that has
// a _data slot. The tests share the global Options record and the profile file, so their
// independence rests on init. Many of them call the dialog's handlers directly on a dialog that is
// not shown; show() appears where the opening itself matters or real keys are sent.
class OptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void everyEditedOptionRoundTrips();
    void theNextEngineRunUsesTheDialogsChoice();
    void dialectFourOpensSelectedAndSavesBack();
    void noDialectSavesQuestionMark();
    void noneChosenGroupsSaveNinetyNine();
    void inLineTwoOpensWithRemove();
    void backupChoiceSurvivesALaterCancel();
    void cancelDiscardsEdits();
    void asIsDisablesTheIndentationChoices();
    void checkBoxesEnableTheirNumberBoxes();
    void numberBoxesTakeDigitsOnly();
    void negativeValueIsRefused();
    void leavingANumberBoxAsksOutsideItsRange_data();
    void leavingANumberBoxAsksOutsideItsRange();
    void spinButtonsStopAtTheirLimits_data();
    void spinButtonsStopAtTheirLimits();
    void extensionEntries_data();
    void extensionEntries();
    void lastExtensionCannotBeRemoved();
    void vbLevelSwitchesTheEighthPage();
    void continuationWarningOnlyForVisualBasic3();
    void commentBlockWithoutFileWarnsAndSavesAnyway();
    void defineBlockPassesKindAndFileAndTakesTheSavedName();
    void missingDictionaryIsRefusedOnLeaving();
    void backupDirectoryComesFromTheChooser();
    void closeRequestAsksAndActsAsOkOrCancel();
    void helpOpensThePageOfTheCurrentTab();
    void failedProfileWriteIsReportedOnce();
};

// The home variable is set before start-up, so that start-up already finds the temporary directory
// in it. Setting it afterwards would be too late for anything start-up takes from it.
void OptionsDialogTest::initTestCase() {
    qputenv("SPRUCER_HOME", Home().path().toUtf8());
    sbStartUp();
    // A fatal report now throws, so that it surfaces in the test that caused it.
    sbSetFatalExitHandler([] { throw std::runtime_error("fatal error report"); });
}

// Puts the shared state back: profile name, profile file, record and the flag behind the once-only
// write warning. The round-trip test also calls this by hand between its rows.
void OptionsDialogTest::init() {
    // The name goes back first, because the remove below asks for the current profile file and a
    // test may have pointed it elsewhere. Removing a file that does not exist is no error, so a
    // test that saved nothing needs no special case.
    sbSetProfileFile("");
    std::filesystem::remove(fsProfileFile());
    sbResetOptions();
    sbResetProfileWarning();
}

// Takes each row through the dialog, the record, the profile, a second opening, a fresh start and
// a new dialog. For Indentation.IndentAmount the box is set to 6, and "6" must then come back from
// the record, from the file, from the reopened dialog and from one built after the profile is read
// again.
void OptionsDialogTest::everyEditedOptionRoundTrips() {
    const std::string dictionary = Home().path().toStdString() + "/MINE.DIC";
    const std::string blockFile = Home().path().toStdString() + "/MINE.DEF";
    // The files are real, so the names put into the dictionary and comment block boxes below point
    // at something that exists.
    testkit::fsWriteFile(Home(), "MINE.DIC", "word\r\n");
    testkit::fsWriteFile(Home(), "MINE.DEF", "' @Module\r\n");
    const auto dic = QString::fromStdString(dictionary);
    const auto def = QString::fromStdString(blockFile);
    const std::vector<RoundTrip> cases = {
        {"General.OptionExplicit", [](OptionsDialog& d) { d.chkOptionExplicit->click(); }, "Yes"},
        {"General.AlignAs", [](OptionsDialog& d) { d.chkAlign->click(); }, "Yes"},
        {"General.AlignAsColumn", [](OptionsDialog& d) { d.txtAlignColumn->setText("45"); }, "45"},
        {"General.NextVariable", [](OptionsDialog& d) { d.chkForNext->click(); }, "Yes"},
        {"General.SplitDeclarations", [](OptionsDialog& d) { d.chkSplitDeclaration->click(); },
         "Yes"},
        {"General.SplitConsts", [](OptionsDialog& d) { d.chkSplitConst->click(); }, "Yes"},
        {"General.SplitIfs", [](OptionsDialog& d) { d.chkSplitIf->click(); }, "Yes"},
        {"General.SplitLabels", [](OptionsDialog& d) { d.chkSplitLabels->click(); }, "Yes"},
        {"General.SplitMultiLines", [](OptionsDialog& d) { d.chkSplitMultiLine->click(); }, "Yes"},
        {"General.Continuations", [](OptionsDialog& d) { d.optLines[1]->click(); }, "1"},
        {"General.InsertContinuations", [](OptionsDialog& d) { d.chkContinue->click(); }, "Yes"},
        {"General.ContinuationColumn",
         [](OptionsDialog& d) {
             // Ticking this box enables the line-length box. It also brings up the Visual Basic 3
             // warning, since the level is off after a reset and the dialog is shown; the scripted
             // host takes that message.
             d.chkContinue->click();
             d.txtLineLength->setText("80");
         },
         "80"},
        {"Indentation.AsIs", [](OptionsDialog& d) { d.chkASIS->click(); }, "No"},
        {"Indentation.CodeLine",
         [](OptionsDialog& d) {
             // As-Is must be unticked first: the indent buttons are disabled while it is on, and
             // click() does nothing on a disabled button. The rows below that leave As-Is alone
             // use setChecked or setText instead, which work on disabled controls too.
             d.chkASIS->click();
             d.optIndent[1]->click();
         },
         "1"},
        {"Indentation.IndentAmount", [](OptionsDialog& d) { d.txtIndentBy->setText("6"); }, "6"},
        {"Indentation.Declarations", [](OptionsDialog& d) { d.chkDeclaration->setChecked(true); },
         "Yes"},
        {"Indentation.BaseLines", [](OptionsDialog& d) { d.chkBaseLine->setChecked(true); }, "Yes"},
        {"Indentation.CaseStructure",
         [](OptionsDialog& d) { d.optIndentCase[2]->setChecked(true); }, "2"},
        {"Indentation.IfStructure", [](OptionsDialog& d) { d.optElse[1]->setChecked(true); }, "1"},
        {"Files.Backup",
         [](OptionsDialog& d) {
             // Button 1 is the choice of a separate directory and enables the box, so it comes
             // before the text. This row checks the choice and the next one checks the directory,
             // with the same edit.
             d.optBackupDir[1]->click();
             d.txtBackupDir->setText("/srv/backups/");
         },
         "1"},
        {"Files.BackupDirectory",
         [](OptionsDialog& d) {
             d.optBackupDir[1]->click();
             d.txtBackupDir->setText("/srv/backups/");
         },
         "/srv/backups/"},
        {"Files.SaveInBackup", [](OptionsDialog& d) { d.chkOverwrite->click(); }, "No"},
        {"Files.Overwrite", [](OptionsDialog& d) { d.optOVerwrite[0]->click(); }, "0"},
        {"Files.LogOverwrite", [](OptionsDialog& d) { d.optOVerwriteLog[2]->click(); }, "2"},
        {"Files.ProjectExt", [](OptionsDialog& d) { TypeExtension(d, 0, "vbg"); }, "MAK VBG"},
        {"Files.FormExt", [](OptionsDialog& d) { TypeExtension(d, 1, "ctl"); }, "FRM CTL"},
        {"Files.CodeExt", [](OptionsDialog& d) { TypeExtension(d, 2, "dsr"); }, "BAS DSR"},
        {"Spell.Comments", [](OptionsDialog& d) { d.chkSpellWhat[0]->click(); }, "Yes"},
        {"Spell.FormLiterals", [](OptionsDialog& d) { d.chkSpellWhat[1]->click(); }, "Yes"},
        {"Spell.CodeLiterals", [](OptionsDialog& d) { d.chkSpellWhat[2]->click(); }, "Yes"},
        {"Spell.IgnoreCaps", [](OptionsDialog& d) { d.chkSpellWhat[3]->click(); }, "Yes"},
        {"Spell.IgnoreNumbers", [](OptionsDialog& d) { d.chkSpellWhat[4]->click(); }, "Yes"},
        {"Spell.IgnoreVBWords", [](OptionsDialog& d) { d.chkSpellWhat[5]->click(); }, "No"},
        {"Spell.CustomDictionary", [dic](OptionsDialog& d) { d.txtDictionary->setText(dic); },
         dictionary},
        {"Spell.Enabled", [](OptionsDialog& d) { d.chkSpellDisable->click(); }, "Yes"},
        {"WhiteSpace.Change", [](OptionsDialog& d) { d.optWhiteSpace[2]->click(); }, "2"},
        {"WhiteSpace.BeforeStart", [](OptionsDialog& d) { d.chkInsertBlank[0]->click(); }, "Yes"},
        {"WhiteSpace.AfterStart", [](OptionsDialog& d) { d.chkInsertBlank[1]->click(); }, "Yes"},
        {"WhiteSpace.BeforeEnd", [](OptionsDialog& d) { d.chkInsertBlank[2]->click(); }, "Yes"},
        {"WhiteSpace.AfterEnd", [](OptionsDialog& d) { d.chkInsertBlank[3]->click(); }, "Yes"},
        {"Comments.StandAlone", [](OptionsDialog& d) { d.optInlineStart[3]->click(); }, "3"},
        {"Comments.StandAloneColumn", [](OptionsDialog& d) { d.txtCommentStart->setText("8"); },
         "8"},
        {"Comments.InLine", [](OptionsDialog& d) { d.optInLine[1]->click(); }, "1"},
        {"Comments.InLineColumn", [](OptionsDialog& d) { d.txtCommentInline->setText("50"); },
         "50"},
        {"Comments.InLineRight", [](OptionsDialog& d) { d.optRight->click(); }, "Yes"},
        {"Comments.InLineNext", [](OptionsDialog& d) { d.optNextLine->click(); }, "Yes"},
        {"CommentBlocks.Where", [](OptionsDialog& d) { d.optPositionBlock[1]->click(); }, "1"},
        {"CommentBlocks.Overwrite", [](OptionsDialog& d) { d.chkOverwriteBlock->setChecked(true); },
         "Yes"},
        {"CommentBlocks.Module",
         [def](OptionsDialog& d) {
             // The tick and the file name go in together, because OK warns about a chosen block
             // that has no file.
             d.chkComments[0]->click();
             d.txtCommentFile[0]->setText(def);
         },
         "Yes"},
        {"CommentBlocks.ModuleFile", [def](OptionsDialog& d) { d.txtCommentFile[0]->setText(def); },
         blockFile},
        {"CommentBlocks.UDP",
         [def](OptionsDialog& d) {
             d.chkComments[1]->click();
             d.txtCommentFile[1]->setText(def);
         },
         "Yes"},
        {"CommentBlocks.UDPFile", [def](OptionsDialog& d) { d.txtCommentFile[1]->setText(def); },
         blockFile},
        {"CommentBlocks.Event",
         [def](OptionsDialog& d) {
             d.chkComments[2]->click();
             d.txtCommentFile[2]->setText(def);
         },
         "Yes"},
        {"CommentBlocks.EventFile", [def](OptionsDialog& d) { d.txtCommentFile[2]->setText(def); },
         blockFile},
        {"Dialect.Autodetect", [](OptionsDialog& d) { d.optAutoDetect[1]->click(); }, "No"},
        {"Dialect.Default", [](OptionsDialog& d) { d.optDialect[1]->click(); }, "4"},
    };
    for (const RoundTrip& c : cases) {
        const QByteArray name(c.option);
        // Qt Test calls init once for this whole slot, so each row has to call it again. Otherwise
        // the previous row's choices would still be in the record and the profile, and a click
        // that toggles a box could turn it the wrong way.
        init();
        testkit::ScriptedQtHost host;
        // Guards against a row that proves nothing. If the expected text were already the default,
        // the checks below would pass even when the dialog ignored the edit. This is why
        // Spell.IgnoreVBWords, which is on by default, expects "No".
        QVERIFY2(OptionText(c.option) != c.expected, name + ": the case must change the default");
        {
            OptionsDialog d;
            d.show();
            c.edit(d);
            d.cmdOk_Click();
            QVERIFY2(!d.isVisible(), name);
            // The flag stays set after OK, so the caller can ask once the dialog is gone; the next
            // opening clears it, as the check further down shows.
            QVERIFY2(d.OptionsChanged(), name);
            QCOMPARE(OptionText(c.option), c.expected);
            QCOMPARE(ProfileValue(c.option), c.expected);
            // Reopened, the controls show the value: taking them back unchanged keeps it.
            d.show();
            QVERIFY2(!d.OptionsChanged(), name);
            d.sbSaveOptions();
            QCOMPARE(OptionText(c.option), c.expected);
            d.cmdCancel_Click();
        }
        // The next start reads it back, and a new dialog shows it.
        sbResetOptions();
        // The record has just gone back to its defaults, so the expected value can come from the
        // profile and nowhere else.
        sbGetINIInfo();
        QCOMPARE(OptionText(c.option), c.expected);
        // This dialog is not shown, so its constructor alone must have filled the controls. Saving
        // them straight back would change the option if a control had started with the wrong
        // value.
        OptionsDialog fresh;
        fresh.sbSaveOptions();
        QCOMPARE(OptionText(c.option), c.expected);
    }
}

// Follows the setting as far as the engine's output. With As-Is off and an amount of 6, the If
// line in the sample must start after 6 blanks and the Debug.Print line, one level deeper, after
// 12.
void OptionsDialogTest::theNextEngineRunUsesTheDialogsChoice() {
    testkit::ScriptedQtHost host;
    {
        OptionsDialog d;
        d.show();
        d.chkASIS->click();
        d.txtIndentBy->setText("6");
        d.cmdOk_Click();
    }
    // Drops the choices the dialog left in the record, so that the run below depends on what was
    // saved in the profile.
    sbResetOptions();
    sbGetINIInfo();
    const std::string path =
        testkit::fsWriteFile(Home(), "Indent.bas", testkit::fsSampleModule("Indent"));
    // The file set is global, so it is emptied before this test sizes it. Its entries are counted
    // from 1: yFile, yOutcome, yTempOut and yTempLog use the same index, and sbProcessFile takes
    // it.
    sbFileSetClear();
    sbFileSetResize(1);
    yFile[1] = path;
    sbProcessFile(1);
    // Both sides are cast so that QCOMPARE can print them as numbers when they differ.
    QCOMPARE(static_cast<int>(yOutcome[1]), static_cast<int>(FileOutcome::Spruced));
    const std::string out = testkit::fsReadFile(yTempOut[1]);
    QVERIFY2(out.find("\r\n      If i > 5 Then\r\n") != std::string::npos, out.c_str());
    QVERIFY2(out.find("\r\n            Debug.Print i\r\n") != std::string::npos, out.c_str());
    // The output and the log are still on disk after the run, under the names in these arrays, so
    // the test deletes them.
    std::filesystem::remove(yTempOut[1]);
    std::filesystem::remove(yTempLog[1]);
}

// The button's index and the stored text differ: button 1 stands for "4". Both directions are
// checked, from the record to the button on opening and from the button back to the text on OK.
void OptionsDialogTest::dialectFourOpensSelectedAndSavesBack() {
    testkit::ScriptedQtHost host;
    Options.Program.VBLevel = true;
    Options.Dialect.Default = "4";
    OptionsDialog d;
    d.show();
    QVERIFY(d.optDialect[1]->isChecked());
    QVERIFY(!d.optDialect[0]->isChecked());
    d.cmdOk_Click();
    QCOMPARE(Options.Dialect.Default, std::string("4"));
    QCOMPARE(ProfileValue("Dialect.Default"), std::string("4"));
}

// A stored "5" matches neither button, so both stay off. OK then finds no choice and writes "?",
// which means the unmatched value is replaced and not kept.
void OptionsDialogTest::noDialectSavesQuestionMark() {
    testkit::ScriptedQtHost host;
    Options.Dialect.Default = "5";
    OptionsDialog d;
    QVERIFY(!d.optDialect[0]->isChecked());
    QVERIFY(!d.optDialect[1]->isChecked());
    d.cmdOk_Click();
    QCOMPARE(Options.Dialect.Default, std::string("?"));
}

// For these three groups 99 means that no button is chosen. The load must leave the buttons off
// and not fall back to the first one, and OK must turn "none checked" into 99 again. The int16_t
// constants give QCOMPARE the same type on both sides as the record's fields.
void OptionsDialogTest::noneChosenGroupsSaveNinetyNine() {
    testkit::ScriptedQtHost host;
    Options.CommentBlocks.Where = 99;
    Options.Comments.StandAlone = 99;
    Options.Comments.InLine = 99;
    OptionsDialog d;
    for (QRadioButton* b : d.optPositionBlock)
        QVERIFY(!b->isChecked());
    for (QRadioButton* b : d.optInlineStart)
        QVERIFY(!b->isChecked());
    for (QRadioButton* b : d.optInLine)
        QVERIFY(!b->isChecked());
    d.cmdOk_Click();
    QCOMPARE(Options.CommentBlocks.Where, std::int16_t{99});
    QCOMPARE(Options.Comments.StandAlone, std::int16_t{99});
    QCOMPARE(Options.Comments.InLine, std::int16_t{99});
}

// The stored number is the button's index, so 2 has to select the third button, and its caption
// confirms that this is the removing choice.
void OptionsDialogTest::inLineTwoOpensWithRemove() {
    Options.Comments.InLine = 2;
    OptionsDialog d;
    QVERIFY(d.optInLine[2]->isChecked());
    QCOMPARE(d.optInLine[2]->text(), QStringLiteral("Remove"));
}

// The same dialog object is opened three times. The second opening empties the directory box and
// is then cancelled, so the third can show the old path only if Cancel or the opening loads the
// controls from the record again.
void OptionsDialogTest::backupChoiceSurvivesALaterCancel() {
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    d.show();
    d.optBackupDir[1]->click();
    QVERIFY(d.txtBackupDir->isEnabled());
    QVERIFY(d.cmdBackupTo->isEnabled());
    d.txtBackupDir->setText("/home/me/bak/");
    d.cmdOk_Click();
    d.show();
    // Going back to button 0 empties the box as well as disabling it, so the path now survives in
    // the record alone.
    d.optBackupDir[0]->click();
    QVERIFY(d.txtBackupDir->text().isEmpty());
    QVERIFY(!d.txtBackupDir->isEnabled());
    d.cmdCancel_Click();
    QVERIFY(!d.isVisible());
    d.show();
    QVERIFY(d.optBackupDir[1]->isChecked());
    QCOMPARE(d.txtBackupDir->text(), QStringLiteral("/home/me/bak/"));
    QVERIFY(d.txtBackupDir->isEnabled());
}

// Covers a check box and an extension list, because the added entry has to be taken out of the
// list again. The profile check works because init removed the file, so finding one here would
// mean that Cancel had saved.
void OptionsDialogTest::cancelDiscardsEdits() {
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    d.show();
    d.chkOptionExplicit->click();
    TypeExtension(d, 2, "cls");
    d.cmdCancel_Click();
    QVERIFY(!Options.General.OptionExplicit);
    QVERIFY(!d.chkOptionExplicit->isChecked());
    QCOMPARE(d.cboExtension[2]->Items(), QStringList{"BAS"});
    QVERIFY(!d.OptionsChanged());
    QVERIFY(!std::filesystem::exists(fsProfileFile()));
}

// The rule has to hold as soon as the dialog is built, before anything is clicked, and then in
// both directions. isEnabled gives the answer without the dialog being shown.
void OptionsDialogTest::asIsDisablesTheIndentationChoices() {
    OptionsDialog d; // As-Is is the default
    QVERIFY(d.chkASIS->isChecked());
    const std::vector<QWidget*> dependent = {
        d.optIndent[0],     d.optIndent[1],   d.optIndentCase[0], d.optIndentCase[1],
        d.optIndentCase[2], d.optElse[0],     d.optElse[1],       d.txtIndentBy,
        d.spnIndentBy,      d.chkDeclaration, d.chkBaseLine};
    for (QWidget* w : dependent)
        QVERIFY(!w->isEnabled());
    d.chkASIS->click();
    for (QWidget* w : dependent)
        QVERIFY(w->isEnabled());
    d.chkASIS->click();
    for (QWidget* w : dependent)
        QVERIFY(!w->isEnabled());
}

// Uses setChecked and not click, so the enabling must follow the state of the box and not just a
// user's click. A value loaded from the record then enables the number box as well.
void OptionsDialogTest::checkBoxesEnableTheirNumberBoxes() {
    OptionsDialog d;
    QVERIFY(!d.txtAlignColumn->isEnabled());
    QVERIFY(!d.txtLineLength->isEnabled());
    d.chkAlign->setChecked(true);
    QVERIFY(d.txtAlignColumn->isEnabled());
    QVERIFY(d.spnAlign->isEnabled());
    // With the level on, ticking continuations brings no Visual Basic 3 warning. This test sets up
    // no scripted host to take one.
    Options.Program.VBLevel = true;
    d.chkContinue->setChecked(true);
    QVERIFY(d.txtLineLength->isEnabled());
    QVERIFY(d.spnLength->isEnabled());
}

// A refused key leaves the text alone and beeps once. After "3x" the box holds 3 with one beep;
// Backspace and minus are refused in the same way, which makes three.
void OptionsDialogTest::numberBoxesTakeDigitsOnly() {
    OptionsDialog d;
    d.show();
    // The indent box is disabled while As-Is is on and would receive no keys.
    d.chkASIS->click();
    // The box opens with a value in it, and that would use up part of the two-digit limit.
    // Clearing it from code works, although Backspace is refused.
    d.txtIndentBy->clear();
    // The beep counter runs on through all tests, so the checks compare against this starting
    // point.
    const int before = fnBeepCount();
    QTest::keyClicks(d.txtIndentBy, "3x");
    QCOMPARE(d.txtIndentBy->text(), QStringLiteral("3"));
    QCOMPARE(fnBeepCount(), before + 1);
    QTest::keyClick(d.txtIndentBy, Qt::Key_Backspace);
    QCOMPARE(d.txtIndentBy->text(), QStringLiteral("3"));
    QCOMPARE(fnBeepCount(), before + 2);
    QTest::keyClick(d.txtIndentBy, Qt::Key_Minus);
    QCOMPARE(d.txtIndentBy->text(), QStringLiteral("3"));
    QCOMPARE(fnBeepCount(), before + 3);
    // Two digits fit; a third is refused, but a spin may still reach three digits.
    QTest::keyClicks(d.txtIndentBy, "45");
    QCOMPARE(d.txtIndentBy->text(), QStringLiteral("34"));
    d.chkAlign->click();
    d.txtAlignColumn->setText("99");
    // The digit limit has to sit on the keys and not on the box: a QLineEdit with a maximum length
    // of 2 would cut the 100 set here to 10.
    emit d.spnAlign->spinUp();
    QCOMPARE(d.txtAlignColumn->text(), QStringLiteral("100"));
}

// The check reacts to the text itself, so it also catches values that do not come from the
// keyboard. Putting in "1" changes the text once more, and the count of one message shows that the
// correction does not set off a second warning.
void OptionsDialogTest::negativeValueIsRefused() {
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    for (QLineEdit* box : {d.txtAlignColumn, d.txtCommentStart}) {
        host.messages.clear();
        box->setText("-5"); // pasted: typing cannot make a minus
        QCOMPARE(box->text(), QStringLiteral("1"));
        QCOMPARE(host.messages.size(), std::size_t{1});
        QCOMPARE(host.messages[0].text, std::string("Cannot Set Value"));
        QCOMPARE(host.messages[0].title, std::string("Invalid Value"));
    }
}

// Most rows sit in pairs at an edge of the accepted range: 19 asks and 20 does not, 60 does not
// and 61 asks. The afterNo column is the value the dialog puts in when the user answers No.
void OptionsDialogTest::leavingANumberBoxAsksOutsideItsRange_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("afterNo");
    QTest::newRow("align 19") << "align"
                              << "19" << true << "40";
    QTest::newRow("align 20") << "align"
                              << "20" << false << "20";
    QTest::newRow("align 60") << "align"
                              << "60" << false << "60";
    QTest::newRow("align 61") << "align"
                              << "61" << true << "40";
    QTest::newRow("inline 15") << "inline"
                               << "15" << true << "40";
    QTest::newRow("inline 99") << "inline"
                               << "99" << true << "40";
    QTest::newRow("start 20") << "start"
                              << "20" << false << "20";
    QTest::newRow("start 21") << "start"
                              << "21" << true << "4";
    QTest::newRow("indent 10") << "indent"
                               << "10" << false << "10";
    QTest::newRow("indent 11") << "indent"
                               << "11" << true << "4";
    // Zero is a valid indent amount and must pass without a question, unlike small values in the
    // column boxes.
    QTest::newRow("indent 0") << "indent"
                              << "0" << false << "0";
    QTest::newRow("length 39") << "length"
                               << "39" << true << "72";
    QTest::newRow("length 100") << "length"
                                << "100" << false << "100";
    QTest::newRow("length 101") << "length"
                                << "101" << true << "72";
}

// Runs each row with both answers. The box already holds the odd value when the No round starts,
// because Yes kept it, so the value expected after No cannot just be the previous text.
void OptionsDialogTest::leavingANumberBoxAsksOutsideItsRange() {
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(bool, asks);
    QFETCH(QString, afterNo);
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    QLineEdit* edit = box == "align"    ? d.txtAlignColumn
                      : box == "inline" ? d.txtCommentInline
                      : box == "start"  ? d.txtCommentStart
                      : box == "indent" ? d.txtIndentBy
                                        : d.txtLineLength;
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        host.messages.clear();
        // Assigned and not appended, so an answer left unused by a row that does not ask cannot
        // serve the next round.
        host.answers = {answer};
        edit->setText(value);
        // Called directly because the dialog is not shown and no focus event would arrive.
        d.sbNumberLostFocus(edit);
        QCOMPARE(host.messages.size(), std::size_t{asks ? 1u : 0u});
        if (asks) {
            QCOMPARE(host.messages[0].title, std::string("Validate Option Choice"));
            QCOMPARE(host.messages[0].text, "You have selected a value of " + value.toStdString() +
                                                "\r\n\r\nAre You Sure You Want This Value?");
            QCOMPARE(edit->text(), answer == MsgAnswer::Yes ? value : afterNo);
        } else {
            QCOMPARE(edit->text(), value);
        }
    }
}

// The spin limits are wider than the ranges that leaving a box accepts. The align spin runs from 1
// to 100, while leaving asks below 20 and above 60, so a spin can reach a value that is questioned
// later. At a limit the text stays and there is one beep.
void OptionsDialogTest::spinButtonsStopAtTheirLimits_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("beeps");
    QTest::newRow("align up") << "align"
                              << "40" << 1 << "41" << false;
    QTest::newRow("align at top") << "align"
                                  << "100" << 1 << "100" << true;
    QTest::newRow("align at bottom") << "align"
                                     << "1" << -1 << "1" << true;
    QTest::newRow("start at top") << "start"
                                  << "40" << 1 << "40" << true;
    QTest::newRow("start down") << "start"
                                << "4" << -1 << "3" << false;
    QTest::newRow("indent at top") << "indent"
                                   << "10" << 1 << "10" << true;
    QTest::newRow("indent to zero") << "indent"
                                    << "1" << -1 << "0" << false;
    QTest::newRow("indent at zero") << "indent"
                                    << "0" << -1 << "0" << true;
    QTest::newRow("inline at bottom") << "inline"
                                      << "20" << -1 << "20" << true;
    QTest::newRow("inline up") << "inline"
                               << "99" << 1 << "100" << false;
    QTest::newRow("length at top") << "length"
                                   << "255" << 1 << "255" << true;
    QTest::newRow("length at bottom") << "length"
                                      << "30" << -1 << "30" << true;
}

void OptionsDialogTest::spinButtonsStopAtTheirLimits() {
    QFETCH(QString, box);
    QFETCH(QString, start);
    QFETCH(int, step);
    QFETCH(QString, expected);
    QFETCH(bool, beeps);
    OptionsDialog d;
    QLineEdit* edit = nullptr;
    SpinButton* spin = nullptr;
    if (box == "align")
        edit = d.txtAlignColumn, spin = d.spnAlign;
    if (box == "start")
        edit = d.txtCommentStart, spin = d.spnCommentStart;
    if (box == "indent")
        edit = d.txtIndentBy, spin = d.spnIndentBy;
    if (box == "inline")
        edit = d.txtCommentInline, spin = d.spnInLine;
    if (box == "length")
        edit = d.txtLineLength, spin = d.spnLength;
    // Stops on a box name in the table that none of the lines above know, before the null pointers
    // are used.
    QVERIFY(edit != nullptr);
    edit->setText(start);
    const int before = fnBeepCount();
    // The signal is emitted on the button itself, so the test goes through the dialog's own
    // connection without mouse events. Only the sign of step counts.
    emit(step > 0 ? spin->spinUp() : spin->spinDown());
    QCOMPARE(edit->text(), expected);
    QCOMPARE(fnBeepCount() - before, beeps ? 1 : 0);
}

// The message column is the text shown in the dialog's label, while duplicate stands for a
// separate message box. The box is emptied when an entry is accepted or already present, and keeps
// its text when the entry is refused, so the user can correct it.
void OptionsDialogTest::extensionEntries_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("boxAfter");
    const QString len = "File-extension must be 1-3 characters.";
    const QString wild = "Project-file extension may not contain wild-card characters.";
    const QString illegal = "File-extension is illegal.";
    // Entries are compared after upper-casing, so "bas" meets the existing BAS.
    QTest::newRow("lower-case duplicate") << 2 << "bas"
                                          << "" << true << QStringList{"BAS"} << "";
    QTest::newRow("new one, upper-cased") << 2 << "vbx"
                                          << "" << false << QStringList{"BAS", "VBX"} << "";
    QTest::newRow("blanks trimmed") << 1 << "  ctl "
                                    << "" << false << QStringList{"FRM", "CTL"} << "";
    QTest::newRow("four letters") << 2 << "abcd" << len << false << QStringList{"BAS"} << "abcd";
    QTest::newRow("wild card in project")
        << 0 << "m*" << wild << false << QStringList{"MAK"} << "m*";
    QTest::newRow("question mark in project")
        << 0 << "ma?" << wild << false << QStringList{"MAK"} << "ma?";
    QTest::newRow("wild card allowed in forms") << 1 << "f*"
                                                << "" << false << QStringList{"FRM", "F*"} << "";
    QTest::newRow("separator") << 2 << "a/b" << illegal << false << QStringList{"BAS"} << "a/b";
    // The lists are saved as one line with blanks between the entries, such as "MAK VBG". An entry
    // "a b" would come back as two.
    QTest::newRow("inner blank would split the list")
        << 2 << "a b" << illegal << false << QStringList{"BAS"} << "a b";
    // Four characters as typed, but trimming comes before the length check. "bas " becomes BAS,
    // passes as three letters and is then found to be a duplicate.
    QTest::newRow("too long and duplicate still asks") << 2 << "bas "
                                                       << "" << true << QStringList{"BAS"} << "";
    QTest::newRow("empty does nothing") << 2 << "   "
                                        << "" << false << QStringList{"BAS"} << "   ";
}

void OptionsDialogTest::extensionEntries() {
    QFETCH(int, list);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, duplicate);
    QFETCH(QStringList, items);
    QFETCH(QString, boxAfter);
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    const int before = fnBeepCount();
    TypeExtension(d, list, typed);
    QCOMPARE(d.lblMessage->text(), message);
    // Only a refusal shown in the label beeps; a duplicate brings its message box without one.
    QCOMPARE(fnBeepCount() - before, message.isEmpty() ? 0 : 1);
    QCOMPARE(host.Asked("You already have an extension of "), duplicate);
    if (duplicate)
        QCOMPARE(host.messages.back().title, std::string("Duplicate Entry"));
    QCOMPARE(d.cboExtension[static_cast<std::size_t>(list)]->Items(), items);
    QCOMPARE(d.cboExtension[static_cast<std::size_t>(list)]->Edit()->text(), boxAfter);
    // Typing again clears the message.
    QTest::keyClick(d.cboExtension[static_cast<std::size_t>(list)]->Edit(), Qt::Key_X);
    QVERIFY(d.lblMessage->text().isEmpty());
}

// What counts is that one entry remains, not which one: the original BAS may go as long as CLS is
// there. Removing CLS is then refused with a beep and a message.
void OptionsDialogTest::lastExtensionCannotBeRemoved() {
    OptionsDialog d;
    TypeExtension(d, 2, "cls");
    QListWidget* list = d.cboExtension[2]->List();
    list->setCurrentRow(0);
    d.cboExtension_DblClick(2);
    QCOMPARE(d.cboExtension[2]->Items(), QStringList{"CLS"});
    const int before = fnBeepCount();
    // The row is chosen again so that the refusal comes from the last-entry rule and not from a
    // missing selection.
    list->setCurrentRow(0);
    d.cboExtension_DblClick(2);
    QCOMPARE(d.cboExtension[2]->Items(), QStringList{"CLS"});
    QCOMPARE(d.lblMessage->text(),
             QStringLiteral("You may not remove all File-extensions from the list."));
    QCOMPARE(fnBeepCount(), before + 1);
}

// One dialog object sees the level change between openings, so the page has to be adapted on show
// and not just in the constructor. The checks use isHidden because tab 7 is not the current page:
// isVisible would be false there for any control.
void OptionsDialogTest::vbLevelSwitchesTheEighthPage() {
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    d.show();
    QCOMPARE(d.tabFolders->tabText(7), QStringLiteral("&Future"));
    QCOMPARE(d.lblDialect[0]->text(), QStringLiteral("Reserved For Future Use"));
    QVERIFY(d.fraDetermination->isHidden());
    QVERIFY(d.fraDefaultDialect->isHidden());
    QVERIFY(d.lblDialect[1]->isHidden());
    QVERIFY(!d.zzzLabel6->text().endsWith("End With"));
    d.cmdCancel_Click();

    Options.Program.VBLevel = true;
    // Opens and saves three times to show that the additions for this level do not pile up. CLS
    // and VBP must appear once in their lists, and the "With ... End With" text once in the label,
    // even though the lists with those entries were saved by the OK before.
    for (int opening = 0; opening < 3; ++opening) {
        d.show();
        QCOMPARE(d.tabFolders->tabText(7), QStringLiteral("&Dialect"));
        QVERIFY(!d.fraDetermination->isHidden());
        QVERIFY(!d.lblDialect[1]->isHidden());
        QCOMPARE(d.cboExtension[2]->Items(), (QStringList{"BAS", "CLS"}));
        QCOMPARE(d.cboExtension[0]->Items(), (QStringList{"MAK", "VBP"}));
        QCOMPARE(d.zzzLabel6->text().count("With ... End With"), 1);
        QVERIFY(
            d.lblDialect[0]->text().startsWith("All Files whose language dialect is ambiguous"));
        d.cmdOk_Click();
    }
    d.show();
    // Turning detection off must change the texts at once, with the dialog still open.
    d.optAutoDetect[1]->click();
    QCOMPARE(d.lblDialect[0]->text(),
             QStringLiteral(
                 "All files will be processed accoding to the current Default Dialog selection."));
    QVERIFY(d.lblDialect[1]->text().isEmpty());
}

// Three things decide on the warning: the dialog is shown, the level is off and the box is being
// ticked. The clicks come in pairs, since the box has to be unticked before it can be ticked
// again.
void OptionsDialogTest::continuationWarningOnlyForVisualBasic3() {
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    d.chkContinue->click(); // not shown yet: no warning
    QVERIFY(host.messages.empty());
    d.chkContinue->click();
    d.show();
    d.chkContinue->click();
    QCOMPARE(host.messages.size(), std::size_t{1});
    QCOMPARE(host.messages[0].title, std::string("WARNING"));
    QCOMPARE(host.messages[0].text,
             std::string("WARNING\r\n\r\nLine Continuations are Not Valid in Visual Basic 3.0!"));
    // The warning only informs; the tick stays.
    QVERIFY(d.chkContinue->isChecked());
    d.chkContinue->click();
    Options.Program.VBLevel = true;
    d.chkContinue->click();
    // Still one message, which covers both the unticking and the ticking with the level on.
    QCOMPARE(host.messages.size(), std::size_t{1});
}

// Blocks 0 and 2 are ticked without a file, so there are two messages, one for each; block 1 is
// not ticked and causes none. The missing name does not stop OK: the dialog closes and both
// choices reach the record.
void OptionsDialogTest::commentBlockWithoutFileWarnsAndSavesAnyway() {
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    d.show();
    d.chkComments[0]->click();
    d.chkComments[2]->click();
    d.cmdOk_Click();
    QCOMPARE(host.messages.size(), std::size_t{2});
    QCOMPARE(host.messages[0].title, std::string("Comment Block"));
    QCOMPARE(
        host.messages[0].text,
        std::string(
            "You have selected to insert a comment block and have not specified a file name.\r\n"
            "You must have a comment block file specified"));
    QVERIFY(!d.isVisible());
    QVERIFY(Options.CommentBlocks.Module);
    QVERIFY(Options.CommentBlocks.Event);
}

void OptionsDialogTest::defineBlockPassesKindAndFileAndTakesTheSavedName() {
    OptionsDialog d;
    d.txtCommentFile[1]->setText("/x/old.DEF");
    QString gotName;
    QString gotFile;
    QString answer = "/x/new.DEF";
    // Takes the place of the comment editor, so no window opens. The lambda captures by reference,
    // which lets the test read what was passed and change the answer between the two calls.
    d.runCommentEditor = [&](const QString& name, const QString& file) {
        gotName = name;
        gotFile = file;
        return answer;
    };
    d.cmdCommentBlock_Click(1);
    QCOMPARE(gotName, QStringLiteral("User Defined Procedures"));
    QCOMPARE(gotFile, QStringLiteral("/x/old.DEF"));
    QCOMPARE(d.txtCommentFile[1]->text(), QStringLiteral("/x/new.DEF"));
    answer.clear(); // nothing saved: the box keeps its name
    d.cmdCommentBlock_Click(2);
    QCOMPARE(gotName, QStringLiteral("Event Procedures"));
    // Box 2 was empty and stays so, and box 1 keeps the name from the first call, which shows that
    // the index picks the right box.
    QVERIFY(d.txtCommentFile[2]->text().isEmpty());
    QCOMPARE(d.txtCommentFile[1]->text(), QStringLiteral("/x/new.DEF"));
}

// The message count stays at 1 after the first, missing file. That shows that neither the empty
// box nor the existing dictionary is questioned, and an accepted name stays as it was entered.
void OptionsDialogTest::missingDictionaryIsRefusedOnLeaving() {
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    d.txtDictionary->setText(Home().path() + "/none.dic");
    d.txtDictionary_LostFocus();
    QCOMPARE(host.messages.size(), std::size_t{1});
    QCOMPARE(host.messages[0].title, std::string("Cannot Find File"));
    QVERIFY(d.txtDictionary->text().isEmpty());
    d.txtDictionary_LostFocus(); // empty: no dictionary, nothing to find
    QCOMPARE(host.messages.size(), std::size_t{1});
    const std::string real = testkit::fsWriteFile(Home(), "REAL.DIC", "w\r\n");
    d.txtDictionary->setText(QString::fromStdString(real));
    d.txtDictionary_LostFocus();
    QCOMPARE(host.messages.size(), std::size_t{1});
    QCOMPARE(d.txtDictionary->text(), QString::fromStdString(real));
}

void OptionsDialogTest::backupDirectoryComesFromTheChooser() {
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    d.optBackupDir[1]->click();
    // Replies for the three clicks below, in order: a directory, a cancelled chooser as an empty
    // list, and a file. The directory gains a closing slash, and the file path is cut back to its
    // directory, so /data/old/Backup.BAK gives /data/old/.
    host.files = {{Home().path()}, {}, {"/data/old/Backup.BAK"}};
    d.cmdBackupTo_Click();
    QCOMPARE(d.txtBackupDir->text(), Home().path() + "/");
    QCOMPARE(host.fileRequests.back().title, QStringLiteral("Designate Backup Directory"));
    d.cmdBackupTo_Click(); // cancelled: nothing changes
    QCOMPARE(d.txtBackupDir->text(), Home().path() + "/");
    d.cmdBackupTo_Click();
    QCOMPARE(d.txtBackupDir->text(), QStringLiteral("/data/old/"));

    // Unlike the backup box, the dictionary box takes the whole path, and blanks in it must not
    // split it.
    host.files = {{"/a dir/with blanks/MY.VTD"}};
    d.cmdSpellDic_Click();
    QCOMPARE(d.txtDictionary->text(), QStringLiteral("/a dir/with blanks/MY.VTD"));
    QCOMPARE(host.fileRequests.back().fileName, QStringLiteral("SPRUC.VTD"));
}

// No has to act as Cancel, so the record and the check box both go back. That also lets the second
// half start from an unticked box, where one click followed by Yes must save it.
void OptionsDialogTest::closeRequestAsksAndActsAsOkOrCancel() {
    testkit::ScriptedQtHost host;
    OptionsDialog d;
    d.show();
    d.chkSplitIf->click();
    host.answers = {MsgAnswer::No};
    d.sbUserCloseRequest();
    QCOMPARE(host.messages.back().text, std::string("Do You Want to Save Your Options?"));
    QCOMPARE(host.messages.back().title, std::string("Save Options"));
    QVERIFY(!d.isVisible());
    QVERIFY(!Options.General.SplitIfs);
    QVERIFY(!d.chkSplitIf->isChecked());

    d.show();
    d.chkSplitIf->click();
    host.answers = {MsgAnswer::Yes};
    d.sbUserCloseRequest();
    QVERIFY(!d.isVisible());
    QVERIFY(Options.General.SplitIfs);
    QVERIFY(d.OptionsChanged());

    // A close that is not the user's is refused without a question.
    d.show();
    const std::size_t asked = host.messages.size();
    // close() returns false when the widget ignores the close event, so the dialog stays open and
    // has to be left through Cancel.
    QVERIFY(!d.close());
    QVERIFY(d.isVisible());
    QCOMPARE(host.messages.size(), asked);
    d.cmdCancel_Click();
}

// The help window is one shared instance, so the test reads the current page from it after each
// click. The text check shows that the page was really loaded and not just named.
void OptionsDialogTest::helpOpensThePageOfTheCurrentTab() {
    OptionsDialog d;
    const std::vector<std::pair<int, QString>> pages = {
        {0, "options-general.html"},       {1, "options-indentation.html"},
        {2, "options-files.html"},         {3, "options-spell.html"},
        {4, "options-whitespace.html"},    {5, "options-comments.html"},
        {6, "options-commentblocks.html"}, {7, "options-dialect.html"}};
    for (const auto& [page, file] : pages) {
        d.tabFolders->setCurrentIndex(page);
        d.cmdHelp_Click();
        QVERIFY(HelpWindow::HasInstance());
        QCOMPARE(HelpWindow::Instance().CurrentPage(), file);
        QVERIFY(!HelpWindow::Instance().Browser()->toPlainText().isEmpty());
    }
    // The loop ended on the dialect page, so F1 has to change the page for the next check to pass.
    d.tabFolders->setCurrentIndex(2);
    QTest::keyClick(&d, Qt::Key_F1);
    QCOMPARE(HelpWindow::Instance().CurrentPage(), QStringLiteral("options-files.html"));
    HelpWindow::Instance().close();
}

void OptionsDialogTest::failedProfileWriteIsReportedOnce() {
    testkit::ScriptedQtHost host;
    // An ordinary file stands where the path needs a directory, so the profile cannot be created
    // below it. This does not depend on access rights, which might not stop a privileged user.
    const std::string blocked = Home().path().toStdString() + "/not-a-dir";
    testkit::fsWriteFile(Home(), "not-a-dir", "x");
    sbSetProfileFile(blocked + "/SPRUC.INI");
    OptionsDialog d;
    // Both rounds fail to write, but only the first may report it. The dialog still closes, and
    // the record takes the choice although the file could not.
    for (int i = 0; i < 2; ++i) {
        d.show();
        d.chkForNext->click();
        d.cmdOk_Click();
        QVERIFY(!d.isVisible());
    }
    QCOMPARE(host.messages.size(), std::size_t{1});
    QVERIFY(host.messages[0].text.find(blocked + "/SPRUC.INI") != std::string::npos);
    QVERIFY(!Options.General.NextVariable); // clicked twice: the second OK holds No
    // Leaves the usual profile name behind; no later init does it, as this is the last test.
    sbSetProfileFile("");
}

// Supplies main with a QApplication, which the widgets need, and runs the test slots. The moc file
// is included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(OptionsDialogTest)
#include "test_options_dialog.moc"
