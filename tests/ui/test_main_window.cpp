// The main window driven through its typical flows with the scripted host: one file, three
// files, a project, spruce / save / discard / close all, spruce all with a cancel, exit with
// unsaved work; plus the menus' starting states, the Open filter, the placement and the
// profile write failure.
#include "app/commands.h"
#include "app/file_set.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/startup.h"
#include "ui/kit_ui.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/twips.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace sprucer;

namespace {

// A minimal form source: version line, Begin/End block and one Sub. The line ends are CR LF, as in
// files written under Windows. Tests use it wherever a .FRM is needed beside the .BAS text from
// fsSampleModule.
const std::string kForm = "VERSION 2.00\r\n"
                          "Begin Form Form1\r\n"
                          "   Caption         =   \"Form1\"\r\n"
                          "End\r\n"
                          "Sub Form_Load ()\r\n"
                          "Dim n As Integer\r\n"
                          "n = 1\r\n"
                          "End Sub\r\n";

bool fblnExists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

} // namespace

// Each test, and each data row, runs between init() and cleanup(), which give it a new directory,
// host and options. The window is not made there: a test first sets the options it needs and then
// calls sbMake(). The loaded files live in globals (yFile, yUnsaved, gCommandState and others),
// not in the window, so state left behind would reach the next test. The per-file arrays are read
// from 1, so yUnsaved[1] belongs to the first file.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menusStartAsSpecified_data();
    void menusStartAsSpecified();
    void noFileStateLeavesOnlyOpenOptionsAndHelp();
    void optionsAndHelpOpenTheirWindows();
    void openFilterFromTheExtensionLists();
    void firstPaintRunsOpen();
    void cancelledOpenChangesNothing();
    void oneFileSpruceAndSave();
    void pathWithBlanksStaysOnePath();
    void spruceThenCloseAsksBeforeDiscarding();
    void aRunHidesTheViewAndNamesTheFile();
    void threeFilesAreListedInTheViewMenu();
    void projectFileAndAnotherIsRefused();
    void projectPaneOkShowsTheFirstFile();
    void projectPaneCancelDisablesTheFileCommands();
    void spruceAllWithTheThirdFileCancelled();
    void exitWithUnsavedWorkAnsweredCancelKeepsEverything();
    void cancelButtonDuringARunStopsIt();
    void closeAllAnsweredNoAsksPerFile();
    void saveAllSavesEverySprucedFile();
    void outputOfAFileNeverSprucedShowsNothing();
    void skipInSingleFileModeLeavesNoFile();
    void hidingTheToolbarAndStatusBarMovesNothing();
    void ctrlF8ShowsTheSplashAndCtrlF8ClosesIt();
    void spellDialogShowsTheContextFrameAndHidesTheProgress();
    void prettyPrinterNeedsASavedFile();
    void prettyPrinterGetsTheInputPathAsOneArgument();
    void firstRunTakesTwoThirdsCentred();
    void storedPlacementIsRestored();
    void profileWriteFailureIsReportedOnce();

private:
    // The order of these three matters: members are destroyed in reverse, so the window goes
    // first, then the host it was built on, then the directory with the files both worked on.
    // cleanup() keeps the same order for the first two.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<testkit::ScriptedQtHost> host_;
    std::unique_ptr<MainWindow> win_;
    void sbMake();
    void sbOpen(const QStringList& paths);
    // Any state other than BUTTON_DISABLED counts as usable, so a button that is drawn pressed
    // passes as well.
    bool fblnButton(int b) const { return win_->toolbar()->ButtonState(b) != BUTTON_DISABLED; }
    // The name must be one the window knows, because the result of action() is used without a null
    // check. menusStartAsSpecified is where a missing name is reported properly.
    bool fblnMenu(const char* n) const { return win_->action(n)->isEnabled(); }
};

void MainWindowTest::initTestCase() {
    // The packages and the keyword table, as the program's start-up loads them (no splash,
    // so no wait); a fatal report ends the test instead of the process.
    sbStartUp();
    sbSetFatalExitHandler([] { throw std::runtime_error("fatal error report"); });
}

void MainWindowTest::init() {
    // Options is global and several tests change it (printer path, window placement), so it goes
    // back to its defaults before each test.
    sbResetOptions();
    dir_ = std::make_unique<QTemporaryDir>();
    // The profile path lies inside the new temporary directory, so dir_ has to exist first. A
    // profile written by a test disappears with that directory.
    sbSetProfileFile(dir_->filePath(QStringLiteral("SPRUC.INI")).toStdString());
    // A failed profile write is reported only once. Without this reset an earlier report would
    // silence the one that profileWriteFailureIsReportedOnce waits for.
    sbResetProfileWarning();
    // With 0 here, saving leaves the source file alone and puts the result into SPRUCBACK beside
    // it. The save tests look for their output there.
    Options.Files.Overwrite = 0;
    host_ = std::make_unique<testkit::ScriptedQtHost>();
}

void MainWindowTest::cleanup() {
    // A test need not have made a window, as with the profile write failure, so win_ may be null
    // here.
    if (win_) {
        // The global file state is cleared while the window and the host still exist; only then
        // are they destroyed.
        sbCleanAll();
        win_.reset();
    }
    host_.reset();
    sbSetProfileFile("");
}

void MainWindowTest::sbMake() {
    // The false keeps the first paint from running Open by itself. Otherwise an extra file request
    // would use up an entry a test has queued; firstPaintRunsOpen passes true to check that very
    // path.
    win_ = std::make_unique<MainWindow>(*host_, false);
    win_->show();
    host_->messages.clear(); // e.g. a missing dictionary at load
}

// The scripted host answers a file dialog from its files queue, so the paths must be queued before
// the click. One entry is the whole selection of one dialog: three paths in one list are a single
// Open of three files. With nothing queued the dialog counts as cancelled.
void MainWindowTest::sbOpen(const QStringList& paths) {
    host_->files.push_back(paths);
    win_->mnuFileOpen_Click();
}

// The name column is the key given to action(). A digit at its end matches the index the click
// handlers take: mnuFileClose0 is mnuFileClose_Click(0), Close, and mnuFileClose1 is
// mnuFileClose_Click(1), Close All. The ampersands in the captions mark the access keys and are
// part of the comparison.
void MainWindowTest::menusStartAsSpecified_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("checked");
    QTest::newRow("Open") << "mnuFileOpen" << "&Open..." << true << false;
    QTest::newRow("Save") << "mnuFileSave" << "&Save" << true << false;
    QTest::newRow("Save As hidden") << "mnuFileSaveAs" << "Save &As..." << false << false;
    QTest::newRow("Save All") << "mnuFileSaveAll" << "Sa&ve All" << true << false;
    QTest::newRow("Close") << "mnuFileClose0" << "&Close" << true << false;
    QTest::newRow("Close All") << "mnuFileClose1" << "Close Al&l" << true << false;
    QTest::newRow("Pretty Printer") << "mnuFilePrint" << "&Pretty Printer..." << true << false;
    QTest::newRow("Exit") << "mnuFileExit" << "E&xit" << true << false;
    QTest::newRow("Input") << "mnuViewShow0" << "&Input Source" << true << false;
    QTest::newRow("Output") << "mnuViewShow1" << "&Output Source" << true << false;
    QTest::newRow("Log") << "mnuViewShow2" << "&Log File" << true << false;
    QTest::newRow("Start of Code") << "mnuViewStart" << "Start of &Code" << true << false;
    QTest::newRow("Toolbar") << "mnuViewToolbar" << "&Toolbar" << true << true;
    QTest::newRow("Toolbar Help") << "mnuViewTooltips" << "Toolbar &Help" << true << true;
    QTest::newRow("Status Bar") << "mnuViewStatus" << "&Status Bar" << true << true;
    QTest::newRow("Spruce") << "mnuProcessSpruce" << "&Spruce File..." << true << false;
    QTest::newRow("Spruce All") << "mnuProcessSpruceAll" << "Spruce and Save &All" << true << false;
    QTest::newRow("Next") << "mnuProcessNext0" << "&Next File" << true << false;
    QTest::newRow("Prior") << "mnuProcessNext1" << "Prio&r File" << true << false;
    QTest::newRow("Skip") << "mnuProcessSkipFile" << "S&kip This File" << true << false;
    QTest::newRow("Discard") << "mnuProcessDiscardFile" << "&Discard Output File" << true << false;
    QTest::newRow("Spell hidden") << "mnuProcessSpell" << "Spell &Check" << false << false;
    QTest::newRow("Options") << "mnuOptions" << "&Options..." << true << false;
    QTest::newRow("Contents") << "mnuHelpContents" << "&Contents..." << true << false;
    QTest::newRow("Search") << "mnuHelpSearch" << "&Search for Help On ..." << true << false;
    QTest::newRow("Help on Help") << "mnuHelpHelp" << "&Help on Using Help..." << true << false;
    QTest::newRow("About") << "mnuHelpAbout" << "&About Sprucer..." << true << false;
}

void MainWindowTest::menusStartAsSpecified() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(bool, checked);
    sbMake();
    QAction* a = win_->action(name.toStdString());
    // A failed check returns from the test at once, so an unknown name fails its own row before
    // the pointer is used below.
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->isVisible(), visible);
    QCOMPARE(a->isChecked(), checked);
    // This holds for every row: the listed items have access keys in their captions but no
    // shortcut of their own.
    QVERIFY(a->shortcut().isEmpty());
}

void MainWindowTest::noFileStateLeavesOnlyOpenOptionsAndHelp() {
    sbMake();
    // The title ends in a blank when no file is loaded. With a file, " - A.BAS" follows it, which
    // is why the later tests expect two blanks before the dash.
    QCOMPARE(win_->windowTitle(), QStringLiteral("Sprucer for Visual Basic "));
    QCOMPARE(win_->lblStatus()->text(), QStringLiteral("Ready"));
    for (int b = 0; b < TOOLBAR_BUTTONS; ++b) {
        const bool up = b == BTN_OPEN || b == BTN_OPTIONS || b == BTN_HELP;
        // Comparing with == checks both directions: the three named buttons must be usable and all
        // the others must be disabled.
        QVERIFY2(fblnButton(b) == up, qPrintable(QString::number(b)));
    }
    for (const char* n : {"mnuFileSave", "mnuFileSaveAll", "mnuFileClose0", "mnuFileClose1", "mnuFilePrint",
                          "mnuProcessSpruce", "mnuProcessSpruceAll", "mnuProcessNext0", "mnuProcessNext1",
                          "mnuProcessSkipFile", "mnuViewShow0", "mnuViewShow1", "mnuViewShow2"}) {
        QVERIFY2(!fblnMenu(n), n);
    }
    // A menu is hidden as a whole through its menuAction(); the QMenu's own visibility only tells
    // whether it is popped up at the moment.
    QVERIFY(!win_->menu("mnuWindow")->menuAction()->isVisible());
    QVERIFY(!win_->menu("mnuDebug")->menuAction()->isVisible());
}

// The Options item opens the options dialog itself, and Help > Contents the help window.
void MainWindowTest::optionsAndHelpOpenTheirWindows() {
    sbMake();
    QString seen;
    // The dialog is modal, so trigger() below does not return until it is closed. The timer has to
    // be set beforehand; it fires inside the dialog's own event loop, notes the name and rejects
    // the dialog. If no such window is up, seen stays empty and the comparison fails.
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == QStringLiteral("frmOptions")) {
                seen = w->objectName();
                qobject_cast<QDialog*>(w)->reject();
            }
        }
    });
    win_->action("mnuOptions")->trigger();
    QCOMPARE(seen, QStringLiteral("frmOptions"));

    // The help window is not modal, so it can be looked for right after trigger() returns. It is
    // recognised by its class name, since the test holds no pointer to it, and closed so that it
    // does not stay open during later tests.
    win_->action("mnuHelpContents")->trigger();
    bool helpShown = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits("sprucer::HelpWindow")) {
            helpShown = true;
            w->close();
        }
    }
    QVERIFY(helpShown);
}

void MainWindowTest::openFilterFromTheExtensionLists() {
    // The arguments come in the order project, form, code, but the filter lists forms first, then
    // code, then project files: {"MAK"}, {"FRM"}, {"BAS"} gives *.FRM;*.BAS;*.MAK. The text
    // alternates between label and pattern, separated by bars.
    QCOMPARE(QString::fromStdString(fsOpenFilter({"MAK"}, {"FRM"}, {"BAS"})),
             QStringLiteral("VB Files (*.FRM;*.BAS;*.MAK)|*.FRM;*.BAS;*.MAK|Forms (*.FRM)|*.FRM|"
                            "Code Modules (*.BAS)|*.BAS|Make FIle (*.MAK)|*.MAK|All Files (*.*)|*.*"));
    // Several extensions in one list keep their order and are joined by semicolons, in the label
    // as well as in the pattern.
    QCOMPARE(QString::fromStdString(fsOpenFilter({"MAK", "VBP"}, {"FRM"}, {"BAS", "CLS"})),
             QStringLiteral("VB Files (*.FRM;*.BAS;*.CLS;*.MAK;*.VBP)|*.FRM;*.BAS;*.CLS;*.MAK;*.VBP|"
                            "Forms (*.FRM)|*.FRM|Code Modules (*.BAS;*.CLS)|*.BAS;*.CLS|"
                            "Make FIle (*.MAK;*.VBP)|*.MAK;*.VBP|All Files (*.*)|*.*"));
    // Qt's form of it also matches the lower-case names this platform's files often have.
    QCOMPARE(fsQtFilter(QStringLiteral("Forms (*.FRM)|*.FRM|All Files (*.*)|*.*")),
             QStringLiteral("Forms (*.FRM *.frm);;All Files (*.*)"));
    sbMake();
    // No paths are queued, so this Open is cancelled, but the host still records the request and
    // its filter can be checked.
    win_->mnuFileOpen_Click();
    QCOMPARE(host_->fileRequests.size(), std::size_t(1));
    QVERIFY(host_->fileRequests[0].multiple);
    // The closing bracket in the expected start matters: it shows that the default options supply
    // exactly these three extensions.
    QVERIFY(host_->fileRequests[0].filter.startsWith(QStringLiteral("VB Files (*.FRM;*.BAS;*.MAK)")));
}

void MainWindowTest::firstPaintRunsOpen() {
    // Built directly because sbMake() passes false for the second argument.
    win_ = std::make_unique<MainWindow>(*host_, true);
    win_->show();
    // The paint event arrives through the event loop, after show() has returned, so the request
    // has to be waited for.
    QTRY_COMPARE(host_->fileRequests.size(), std::size_t(1));
    // A second paint must not run Open again. The wait gives the repaint time to be delivered;
    // without it the count would stay 1 whatever the window did.
    win_->update();
    QTest::qWait(50);
    QCOMPARE(host_->fileRequests.size(), std::size_t(1));
}

void MainWindowTest::cancelledOpenChangesNothing() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    win_->mnuFileOpen_Click(); // the dialog is cancelled: no paths
    QCOMPARE(FileCount(), std::size_t(1));
    QVERIFY(win_->viewer()->isVisible());
}

void MainWindowTest::oneFileSpruceAndSave() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    QCOMPARE(gCommandState, CommandState::FileOpen);
    QCOMPARE(win_->windowTitle(), QStringLiteral("Sprucer for Visual Basic  - A.BAS"));
    QVERIFY(win_->viewer()->isVisible());
    QCOMPARE(win_->viewer()->title(), QString::fromStdString(a + " Before Sprucing"));
    // After opening, the file can be spruced or discarded, but there is no result to save yet.
    QVERIFY(fblnButton(BTN_SPRUCE) && fblnButton(BTN_DISCARD) && !fblnButton(BTN_SAVE));
    QVERIFY(!fblnButton(BTN_NEXT) && !fblnButton(BTN_PRIOR));
    QVERIFY(fblnMenu("mnuProcessSpruce") && !fblnMenu("mnuFileSave") && !fblnMenu("mnuFileSaveAll"));
    QVERIFY(win_->action("mnuViewShow0")->isChecked());

    // A real click on the toolbar, not a call of the handler, so the path from mouse position to
    // command is tested too. The left edge is given in twips and converted by fnPx; 5 more pixels
    // put the point inside the button. The checks below show that it was Spruce.
    QTest::mouseClick(win_->toolbar(), Qt::LeftButton, {}, QPoint(fnPx(640) + 5, 10));
    QVERIFY2(gCommandState == CommandState::FileSpruced, host_->Titles().c_str());
    // yUnsaved is kept per file, AnyUnsaved for all files together; saving must clear both.
    QVERIFY(yUnsaved[1] && AnyUnsaved);
    // Until it is saved, the result exists only as temporary files, one for the output and one for
    // the log.
    QVERIFY(fblnExists(yTempOut[1]) && fblnExists(yTempLog[1]));
    // The view changes from the input to the output by itself after a successful run, and the mark
    // in the View menu has to follow.
    QCOMPARE(win_->viewer()->title(), QString::fromStdString(a + " After Sprucing"));
    QVERIFY(fblnButton(BTN_SAVE) && fblnButton(BTN_VIEW_OUTPUT) && fblnButton(BTN_VIEW_LOG));
    QVERIFY(win_->action("mnuViewShow1")->isChecked());
    win_->action("mnuViewShow2")->trigger();
    QCOMPARE(win_->viewer()->title(), QString::fromStdString(a + " Sprucer Log File"));
    QVERIFY(win_->action("mnuViewShow2")->isChecked() && !win_->action("mnuViewShow1")->isChecked());
    win_->action("mnuViewShow2")->trigger(); // choosing the shown item again keeps it checked
    QVERIFY(win_->action("mnuViewShow2")->isChecked());

    // Read before saving, so that the comparison below can show that Save did not touch the
    // source.
    const std::string before = testkit::fsReadFile(a);
    win_->mnuFileSave_Click();
    QVERIFY2(!yUnsaved[1] && !AnyUnsaved, host_->Titles().c_str());
    QCOMPARE(testkit::fsReadFile(a), before); // saved into the backup directory
    QVERIFY(fblnExists(dir_->path().toStdString() + "/SPRUCBACK/A.BAS"));
    QCOMPARE(win_->lblStatus()->text(), QString::fromStdString(yFile[1] + " Has Been Saved"));
}

void MainWindowTest::pathWithBlanksStaysOnePath() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "My Module.BAS", testkit::fsSampleModule("M"));
    // The blank in the file name would turn one path into two if the selection were ever handled
    // as text separated by blanks. The count and the full path in yFile[1] rule that out.
    sbOpen({QString::fromStdString(a)});
    QCOMPARE(FileCount(), std::size_t(1));
    QCOMPARE(QString::fromStdString(yFile[1]), QString::fromStdString(a));
    QCOMPARE(gCommandState, CommandState::FileOpen);
}

void MainWindowTest::spruceThenCloseAsksBeforeDiscarding() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    win_->mnuProcessSpruce_Click();
    QVERIFY(yUnsaved[1]);
    // Both names are copied now, because they are needed after the file has been closed and its
    // slot in the global arrays can no longer be relied on.
    const std::string out = yTempOut[1];
    const std::string log = yTempLog[1];
    host_->messages.clear();
    // The answers are used in the order in which the messages come up. With No the close is
    // abandoned: the unsaved mark, both temporary files and the command state stay as they were.
    host_->answers = {MsgAnswer::No};
    win_->mnuFileClose_Click(0);
    QVERIFY(host_->Asked("Do you want to discard this Spruced file?"));
    QVERIFY(yUnsaved[1] && fblnExists(out) && fblnExists(log));
    QCOMPARE(gCommandState, CommandState::FileSpruced);
    // With Yes the temporary output and log are deleted, but never the user's own source file,
    // which the check on a confirms.
    host_->answers = {MsgAnswer::Yes};
    win_->mnuFileClose_Click(0);
    QVERIFY(!fblnExists(out) && !fblnExists(log));
    QVERIFY(fblnExists(a));
    QCOMPARE(gCommandState, CommandState::NoFile);
    QVERIFY(!win_->viewer()->isVisible());
    QCOMPARE(win_->windowTitle(), QStringLiteral("Sprucer for Visual Basic "));
}

void MainWindowTest::aRunHidesTheViewAndNamesTheFile() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    QVERIFY(win_->viewer()->isVisible());
    bool hidden = false;
    QString title;
    // The run does not return until it is finished, so the window can be observed in the middle of
    // it only from this callback. The rfind(..., 0) comparison means "starts with"; labels of
    // other phases are ignored.
    host_->onProgressLabel = [&](const std::string& text) {
        if (text.rfind("Parsing - ", 0) != 0) return;
        hidden = !win_->viewer()->isVisible();
        title = win_->windowTitle();
    };
    win_->mnuProcessSpruce_Click();
    // The callback holds references to the local variables above, so it is removed before the test
    // ends.
    host_->onProgressLabel = {};
    QVERIFY(hidden);
    QCOMPARE(title, QStringLiteral("Sprucer for Visual Basic  - A.BAS"));
    QVERIFY(yUnsaved[1]);
    QVERIFY(win_->viewer()->isVisible()); // the spruced file is shown afterwards
}

void MainWindowTest::threeFilesAreListedInTheViewMenu() {
    sbMake();
    const QString a = QString::fromStdString(testkit::fsWriteFile(*dir_, "A.FRM", kForm));
    const QString b = QString::fromStdString(testkit::fsWriteFile(*dir_, "B.BAS", testkit::fsSampleModule("B")));
    const QString c = QString::fromStdString(testkit::fsWriteFile(*dir_, "C.FRM", kForm));
    sbOpen({a, b, c});
    QVERIFY2(MultiFileMode, host_->Titles().c_str());
    const auto& list = win_->fileListActions();
    QCOMPARE(list.size(), std::size_t(3));
    QCOMPARE(list[0]->text(), QStringLiteral("1: A.FRM"));
    QCOMPARE(list[1]->text(), QStringLiteral("2: B.BAS"));
    QCOMPARE(list[2]->text(), QStringLiteral("3: C.FRM"));
    QVERIFY(list[0]->isChecked() && !list[1]->isChecked());
    // gCurFile counts from 1, like the numbers in the captions, while the action list counts from
    // 0.
    QCOMPARE(gCurFile, std::int16_t(1));
    // Next is disabled at the last file and Prior at the first. Here the first of three is
    // current, so only Next is usable.
    QVERIFY(fblnButton(BTN_NEXT) && !fblnButton(BTN_PRIOR));
    QVERIFY(fblnButton(BTN_SPRUCE_ALL) && fblnMenu("mnuProcessSpruceAll"));
    // Index 0 is Next. Two clicks go from file 1 through 2 to 3, where the buttons must be the
    // other way round.
    win_->mnuProcessNext_Click(0);
    win_->mnuProcessNext_Click(0);
    QCOMPARE(gCurFile, std::int16_t(3));
    QVERIFY(!fblnButton(BTN_NEXT) && fblnButton(BTN_PRIOR));
    QVERIFY(list[2]->isChecked() && !list[0]->isChecked());
    // The argument is the zero-based place in the menu, so 1 selects "2: B.BAS" and gCurFile
    // becomes 2.
    win_->mnuViewFile_Click(1);
    QCOMPARE(gCurFile, std::int16_t(2));
    QCOMPARE(win_->windowTitle(), QStringLiteral("Sprucer for Visual Basic  - B.BAS"));
}

void MainWindowTest::projectFileAndAnotherIsRefused() {
    sbMake();
    const QString a = QString::fromStdString(testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A")));
    // A file is opened first so that the refusal can be seen to leave it loaded and shown.
    sbOpen({a});
    const QString mak = QString::fromStdString(testkit::fsWriteFile(*dir_, "PROJ.MAK", "A.BAS\r\n"));
    // A project file may only be opened alone. The whole selection is refused, not just the
    // project, so the count stays 1 and is not raised by the second path.
    sbOpen({mak, a});
    QVERIFY(host_->Asked("Cannot Process Multiple Project Files"));
    QCOMPARE(host_->messages.back().title, std::string("Cannot Process"));
    QCOMPARE(FileCount(), std::size_t(1));
    QCOMPARE(gCommandState, CommandState::FileOpen);
    QVERIFY(win_->viewer()->isVisible());
}

void MainWindowTest::projectPaneOkShowsTheFirstFile() {
    sbMake();
    // The project names its files without a path, so they are written into the same directory as
    // PROJ.MAK. The returned paths are not needed.
    testkit::fsWriteFile(*dir_, "FORM1.FRM", kForm);
    testkit::fsWriteFile(*dir_, "MODULE1.BAS", testkit::fsSampleModule("Module1"));
    const QString mak = QString::fromStdString(testkit::fsWriteFile(
        *dir_, "PROJ.MAK", "FORM1.FRM\r\nMODULE1.BAS\r\nCMDIALOG.VBX\r\nProjWinSize=152,402,248,215\r\n"));
    sbOpen({mak});
    ProjectPane* pane = win_->projectPane();
    QVERIFY2(pane->isVisible(), host_->Titles().c_str());
    // The pane takes the place of the viewer while the project's files are being chosen.
    QVERIFY(!win_->viewer()->isVisible());
    // Only the .FRM and the .BAS line count as source files. The .VBX goes into the other list,
    // and the ProjWinSize line is not taken for a file.
    QCOMPARE(pane->lstProjectFiles()->count(), 2);
    QCOMPARE(pane->lstProjectOther()->item(0)->text(), QStringLiteral("CMDIALOG.VBX"));
    QVERIFY(fblnMenu("mnuFileSaveAll"));
    pane->cmdAll_Click();
    QTest::mouseClick(pane->cmdProcessAll(), Qt::LeftButton);
    QVERIFY(!pane->isVisible());
    QVERIFY(win_->viewer()->isVisible());
    // From here on the project behaves like a multiple selection: two files loaded, the first one
    // current, both listed in the View menu.
    QCOMPARE(FileCount(), std::size_t(2));
    QCOMPARE(gCurFile, std::int16_t(1));
    QCOMPARE(win_->fileListActions().size(), std::size_t(2));
    QCOMPARE(win_->fileListActions()[0]->text(), QStringLiteral("1: FORM1.FRM"));
    QVERIFY(fblnButton(BTN_SPRUCE_ALL) && fblnMenu("mnuProcessSkipFile"));
    QCOMPARE(gCommandState, CommandState::FileOpen);
}

void MainWindowTest::projectPaneCancelDisablesTheFileCommands() {
    sbMake();
    testkit::fsWriteFile(*dir_, "MODULE1.BAS", testkit::fsSampleModule("Module1"));
    const QString mak = QString::fromStdString(testkit::fsWriteFile(*dir_, "PROJ.MAK", "MODULE1.BAS\r\n"));
    sbOpen({mak});
    QVERIFY(win_->projectPane()->isVisible());
    QTest::mouseClick(win_->projectPane()->cmdCancel(), Qt::LeftButton);
    QVERIFY(!win_->projectPane()->isVisible());
    // Cancelling loads nothing from the project, and the window returns to the state it has
    // without a file.
    QCOMPARE(FileCount(), std::size_t(0));
    QCOMPARE(gCommandState, CommandState::NoFile);
    QVERIFY(!fblnButton(BTN_SPRUCE) && !fblnMenu("mnuFileClose0"));
}

void MainWindowTest::spruceAllWithTheThirdFileCancelled() {
    sbMake();
    QStringList paths;
    for (const char* n : {"F1.BAS", "F2.BAS", "F3.BAS", "F4.BAS", "F5.BAS"}) {
        paths << QString::fromStdString(testkit::fsWriteFile(*dir_, n, testkit::fsSampleModule("M")));
    }
    sbOpen(paths);
    QCOMPARE(FileCount(), std::size_t(5));
    // Sets the cancel flag when the third file starts to be parsed. Both conditions are needed:
    // the phase, and the name in the label. F1 and F2 are complete by then, which gives the 2 in
    // the expected message; F3 is stopped before anything is saved.
    host_->onProgressLabel = [](const std::string& text) {
        if (text.rfind("Parsing - ", 0) == 0 && text.find("F3.BAS") != std::string::npos) gCancel = true;
    };
    host_->messages.clear();
    win_->mnuSpruceAll_Click();
    host_->onProgressLabel = {};
    QVERIFY2(host_->Asked("However, 2 file(s) have been processed."), host_->Titles().c_str());
    // A cancelled run unloads all five files, the finished ones included, and empties the list in
    // the View menu.
    QCOMPARE(FileCount(), std::size_t(0));
    QCOMPARE(gCommandState, CommandState::NoFile);
    QVERIFY(win_->fileListActions().empty());
    QCOMPARE(win_->lblStatus()->text(), QStringLiteral("Ready"));
    // The two files done were saved into the backup directory.
    QVERIFY(fblnExists(dir_->path().toStdString() + "/SPRUCBACK/F1.BAS"));
    QVERIFY(fblnExists(dir_->path().toStdString() + "/SPRUCBACK/F2.BAS"));
    QVERIFY(!fblnExists(dir_->path().toStdString() + "/SPRUCBACK/F3.BAS"));
}

void MainWindowTest::exitWithUnsavedWorkAnsweredCancelKeepsEverything() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    win_->mnuProcessSpruce_Click();
    const std::string out = yTempOut[1];
    host_->messages.clear();
    host_->answers = {MsgAnswer::Cancel};
    // close() returns false when the window refuses the close event, which is what Cancel must
    // lead to.
    QVERIFY(!win_->close());
    QVERIFY(win_->isVisible());
    // Exactly one message: Cancel ends the exit at the first question.
    QCOMPARE(host_->messages.size(), std::size_t(1));
    QCOMPARE(host_->messages[0].buttons, MsgButtons::YesNoCancel);
    QCOMPARE(host_->messages[0].title, std::string("Sprucer"));
    QVERIFY(yUnsaved[1] && AnyUnsaved && fblnExists(out));
    QCOMPARE(gCommandState, CommandState::FileSpruced);
}

void MainWindowTest::cancelButtonDuringARunStopsIt() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    // The user presses the progress window's Cancel while the file is written and says Yes.
    host_->onProgressLabel = [this](const std::string& text) {
        // Waits for the later phase, in contrast to the tests that look for "Parsing - ".
        if (text.rfind("Sprucing - ", 0) != 0) return;
        // Inside the lambda a failed QVERIFY leaves only the lambda. The test is still marked as
        // failed, but the run goes on.
        QVERIFY(host_->Progress()->isVisible());
        // The click below raises the question before it returns, so the answer must already be
        // queued. Queuing it only here keeps an earlier message from using it up.
        host_->answers.push_back(MsgAnswer::Yes);
        QTest::mouseClick(host_->Progress()->cmdCancel(), Qt::LeftButton);
    };
    win_->mnuProcessSpruce_Click();
    host_->onProgressLabel = {};
    QVERIFY(host_->Asked("Do You Want to Cancel this Spruce?"));
    // A cancelled run leaves no unsaved result and no loaded file, and the last check shows the
    // source unchanged.
    QVERIFY(!yUnsaved[1] && !AnyUnsaved);
    QCOMPARE(gCommandState, CommandState::NoFile);
    QVERIFY(!fblnButton(BTN_SAVE) && !fblnMenu("mnuFileSave"));
    QCOMPARE(testkit::fsReadFile(a), testkit::fsSampleModule("A"));
}

void MainWindowTest::closeAllAnsweredNoAsksPerFile() {
    sbMake();
    const QString a = QString::fromStdString(testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A")));
    const QString b = QString::fromStdString(testkit::fsWriteFile(*dir_, "B.BAS", testkit::fsSampleModule("B")));
    sbOpen({a, b});
    // Spruce works on the current file only, so each file gets its own run with Next in between.
    win_->mnuProcessSpruce_Click();
    win_->mnuProcessNext_Click(0);
    win_->mnuProcessSpruce_Click();
    QVERIFY(yUnsaved[1] && yUnsaved[2]);
    const std::string out1 = yTempOut[1];
    host_->messages.clear();
    // No to discarding everything at once leads to one question per file: No, then Yes for A.BAS
    // and Yes for B.BAS, three messages in all. The second must name the path of the first file.
    host_->answers = {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes};
    win_->mnuFileClose_Click(1);
    QVERIFY(host_->Asked("Do you want to discard all Spruceds files?"));
    QVERIFY2(host_->messages.size() == 3, host_->Titles().c_str());
    QVERIFY(host_->messages[1].text.find(a.toStdString()) != std::string::npos);
    QCOMPARE(FileCount(), std::size_t(0));
    QVERIFY(!fblnExists(out1));
    QCOMPARE(gCommandState, CommandState::NoFile);
    QVERIFY(win_->fileListActions().empty());
}

void MainWindowTest::saveAllSavesEverySprucedFile() {
    sbMake();
    const QString a = QString::fromStdString(testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A")));
    const QString b = QString::fromStdString(testkit::fsWriteFile(*dir_, "B.BAS", testkit::fsSampleModule("B")));
    sbOpen({a, b});
    win_->mnuProcessSpruce_Click();
    win_->mnuProcessNext_Click(0);
    win_->mnuProcessSpruce_Click();
    QVERIFY(AnyUnsaved && fblnMenu("mnuFileSaveAll"));
    // One command saves both files although only the second is current; the source directory's
    // SPRUCBACK receives each under its own name.
    win_->action("mnuFileSaveAll")->trigger();
    QVERIFY2(!yUnsaved[1] && !yUnsaved[2] && !AnyUnsaved, host_->Titles().c_str());
    QVERIFY(fblnExists(dir_->path().toStdString() + "/SPRUCBACK/A.BAS"));
    QVERIFY(fblnExists(dir_->path().toStdString() + "/SPRUCBACK/B.BAS"));
    // Nothing unsaved: closing the window asks nothing.
    host_->messages.clear();
    QVERIFY(win_->close());
    QVERIFY(host_->messages.empty());
}

void MainWindowTest::outputOfAFileNeverSprucedShowsNothing() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    // The caption is kept to show that the failed requests below do not disturb what is on view.
    const QString caption = win_->viewer()->title();
    // There is no output or log before the first run. sbShowFile then returns false and leaves the
    // viewer alone.
    QVERIFY(!win_->sbShowFile("OUTFILE", 1));
    QVERIFY(!win_->sbShowFile("LOGFILE", 1));
    QCOMPARE(win_->viewer()->title(), caption);
    QVERIFY(win_->viewer()->isVisible());
    win_->mnuViewShow_Click(1); // as the toolbar's View Output File runs it
    // The mark has to stay with what is really shown: the output was asked for, but the input is
    // still on view.
    QVERIFY(win_->action("mnuViewShow0")->isChecked());
    QVERIFY(!win_->action("mnuViewShow1")->isChecked());
    QCOMPARE(win_->viewer()->title(), caption);
}

void MainWindowTest::skipInSingleFileModeLeavesNoFile() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    win_->mnuProcessSkipFile_Click();
    // The skipped file was the only one, so there is none to move on to and the window falls back
    // to its state without a file.
    QCOMPARE(gCommandState, CommandState::NoFile);
    QVERIFY(!win_->viewer()->isVisible());
}

void MainWindowTest::hidingTheToolbarAndStatusBarMovesNothing() {
    sbMake();
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    // The viewer's geometry is compared after both bars have been hidden: the space they leave is
    // not given to it.
    const QRect before = win_->viewer()->geometry();
    win_->action("mnuViewToolbar")->trigger();
    QVERIFY(!win_->toolbar()->isVisible());
    QVERIFY(!win_->action("mnuViewToolbar")->isChecked());
    win_->action("mnuViewStatus")->trigger();
    QVERIFY(!win_->lblStatus()->isVisible());
    QCOMPARE(win_->viewer()->geometry(), before);
    // The setting for the toolbar's help texts is separate from its visibility and can be switched
    // while the toolbar is hidden.
    win_->action("mnuViewTooltips")->trigger();
    QVERIFY(!win_->toolbar()->TipsEnabled());
    win_->action("mnuViewToolbar")->trigger();
    QVERIFY(win_->toolbar()->isVisible());
}

void MainWindowTest::ctrlF8ShowsTheSplashAndCtrlF8ClosesIt() {
    sbMake();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    gStarting = false;
    bool seen = false;
    // sbShowSplash() blocks until the splash is closed, so the timer must be set first. Inside
    // that loop it finds the splash as the active modal window and sends it Ctrl+F8, which lets
    // the call return. With no modal window, seen remains false.
    QTimer::singleShot(50, [&] {
        QWidget* splash = QApplication::activeModalWidget();
        seen = splash != nullptr && splash->objectName() == QStringLiteral("frmSplash");
        if (splash) QTest::keyClick(splash, Qt::Key_F8, Qt::ControlModifier);
    });
    win_->sbShowSplash();
    QVERIFY(seen);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void MainWindowTest::spellDialogShowsTheContextFrameAndHidesTheProgress() {
    sbMake();
    host_->ProgressShow();
    bool frameShown = false;
    bool progressHidden = false;
    QString label2;
    // Stands in for the user's answer, so it runs while the question is open. The frame, the label
    // and the progress window have to be looked at here, because all of this is undone before
    // CorrectSpelling returns.
    host_->spellHook = [&](const SpellRequest&) {
        frameShown = win_->spellFrame()->isVisible();
        progressHidden = !host_->Progress()->isVisible();
        label2 = win_->lblSpelling(2)->text();
        return SpellAnswer{SpellAction::Change, "receive"};
    };
    SpellRequest r;
    r.word = "recieve";
    r.fileName = "A.BAS";
    // Five lines with the misspelt word in the middle one, index 2. That is the line
    // lblSpelling(2) must show.
    r.contextLines = {"Sub Main()", "' one", "' we recieve it", "' three", "End Sub"};
    const SpellAnswer answer = host_->CorrectSpelling(r);
    QVERIFY(frameShown && progressHidden);
    QCOMPARE(label2, QStringLiteral("' we recieve it"));
    QCOMPARE(answer.replacement, std::string("receive"));
    // Afterwards the frame is gone and the progress window is back, since the run it belongs to
    // continues.
    QVERIFY(!win_->spellFrame()->isVisible());
    QVERIFY(host_->Progress()->isVisible());
    QVERIFY(win_->spellFrame()->title().startsWith(QStringLiteral("Spell Checking: A.BAS")));
    host_->ProgressHide();
}

void MainWindowTest::prettyPrinterNeedsASavedFile() {
    sbMake();
    // With a program already set, the window has no need to ask for one, so the refusal is the
    // only message. The program itself does nothing.
    Options.Files.PrettyPrinter = "/bin/true";
    const std::string a = testkit::fsWriteFile(*dir_, "A.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    win_->mnuProcessSpruce_Click();
    host_->messages.clear();
    win_->mnuFilePrint_Click();
    QCOMPARE(host_->messages.size(), std::size_t(1));
    QCOMPARE(host_->messages[0].title, std::string("File Not Saved"));
}

void MainWindowTest::prettyPrinterGetsTheInputPathAsOneArgument() {
    sbMake();
    const std::string record = dir_->path().toStdString() + "/printed.txt";
    // The script writes the number of its arguments and the first one to the record file. Its own
    // name contains a blank too, so the program path is tested along with the argument.
    const std::string printer = testkit::fsWriteFile(*dir_, "print er.sh",
                                                     "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record + "'\n");
    ::chmod(printer.c_str(), 0755);
    const std::string a = testkit::fsWriteFile(*dir_, "My Form.BAS", testkit::fsSampleModule("A"));
    sbOpen({QString::fromStdString(a)});
    // No printer is set yet, so the window first asks a question and then opens a file dialog.
    // Both replies are queued in advance.
    host_->answers = {MsgAnswer::Yes};
    host_->files.push_back({QString::fromStdString(printer)});
    win_->mnuFilePrint_Click();
    QCOMPARE(QString::fromStdString(Options.Files.PrettyPrinter), QString::fromStdString(printer));
    // The printer is a separate process, so its result is waited for, up to five seconds. The size
    // is checked as well, because the shell creates the file before printf writes to it.
    QTRY_VERIFY_WITH_TIMEOUT(fblnExists(record) && !testkit::fsReadFile(record).empty(), 5000);
    // A path split at the blank would give "2|" and only the part up to "My"; one whole argument
    // gives "1|" and the full path.
    QCOMPARE(QString::fromStdString(testkit::fsReadFile(record)), QString::fromStdString("1|" + a));
}

void MainWindowTest::firstRunTakesTwoThirdsCentred() {
    // A width of 0 stands for no stored placement, so the window picks its own size.
    Options.Program.Width = 0;
    sbMake();
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // The cast cuts off the fraction: an available width of 1920 gives 1286.4 and so 1286. The two
    // pixels allowed for the centre below take up such rounding.
    QCOMPARE(win_->width(), static_cast<int>(avail.width() * 0.67));
    QCOMPARE(win_->height(), static_cast<int>(avail.height() * 0.67));
    QVERIFY(std::abs(win_->geometry().center().x() - avail.center().x()) <= 2);
}

void MainWindowTest::storedPlacementIsRestored() {
    // The placement is stored in twips, 15 to the pixel: 12000 / 15 = 800 and 9000 / 15 = 600, the
    // size expected below.
    Options.Program.Left = 1500;
    Options.Program.Top = 3000;
    Options.Program.Width = 12000;
    Options.Program.Height = 9000;
    Options.Program.WindowState = 0;
    sbMake();
    QCOMPARE(win_->size(), QSize(800, 600));
    win_->resize(820, 610);
    // Resizing writes the new size back into the options at once, converted the other way: 820 *
    // 15 = 12300 and 610 * 15 = 9150.
    QCOMPARE(Options.Program.Width, 820.0f * 15);
    QCOMPARE(Options.Program.Height, 610.0f * 15);
    // The placement is read when a window is made, so a second window is needed to test state 2,
    // maximised. The first is destroyed before the option is changed.
    win_.reset();
    Options.Program.WindowState = 2;
    sbMake();
    QVERIFY(win_->windowState() & Qt::WindowMaximized);
}

void MainWindowTest::profileWriteFailureIsReportedOnce() {
    // An ordinary file is used where the profile path needs a directory. Opening the profile then
    // fails for every user, whereas a write-protected directory would not stop root.
    const std::string blocker = testkit::fsWriteFile(*dir_, "not-a-directory", "x");
    sbSetProfileFile(blocker + "/SPRUC.INI");
    QVERIFY(!fblnWriteProfile());
    // The second write fails as well, but must not add another message; the count below stays 1.
    QVERIFY(!fblnWriteProfile());
    QCOMPARE(host_->messages.size(), std::size_t(1));
    QVERIFY(host_->Asked(blocker + "/SPRUC.INI"));
    // Besides the path, the message carries the system's own reason for the failure.
    QVERIFY2(host_->Asked("Not a directory"), host_->Titles().c_str());
    QCOMPARE(host_->messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(Status, std::int16_t(0));
}

// Supplies main() with a QApplication, which the widgets need, and runs the private slots. The
// .moc file is included at the end because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
