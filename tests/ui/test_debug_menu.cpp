// The Debug menu: New, Extend and Close Log File with their log texts, the eight switches with
// their options and effects (enabled only while a log file is open), the restore at load, and
// the developer key sequences F6 F7 and Ctrl Q J 7.
#include "engine/options.h"
#include "engine/startup.h"
#include "support/global.h"
#include "support/log.h"
#include "support/profile.h"
#include "ui/debug_menu.h"
#include "ui/kit_ui.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <filesystem>

using namespace sprucer;

namespace {

// The static object is built on the first call and lives until the program ends, when Qt removes
// the directory. Every caller therefore gets the same folder.
QTemporaryDir& Home() {
    static QTemporaryDir dir;
    return dir;
}

// Reads the whole log as one string. Both callers run LobClose first, so they look at the file
// after the log has been closed and not while it is still being written.
std::string LogText() {
    return testkit::fsReadFile(fsDiagnosticLogFile());
}

} // namespace

// Qt Test runs the private slots in the order they are declared: initTestCase once, init before
// and cleanup after each test, and again for each data row. The slot whose name ends in _data only
// supplies rows for its namesake. The tests call the menu's click handlers and key handler
// directly, then check both the actions and the global flags that the switches drive.
class DebugMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void itemsAreDisabledWithoutALogFile();
    void newThenExtendWriteTheSameFile();
    void closeDisablesTheItems();
    void switchesStoreAndApply_data();
    void switchesStoreAndApply();
    void trapSwitchesAreWrittenAtOnce();
    void restoreAtLoadOpensTheLogAndAppliesTheSwitches();
    void hiddenMenuRestoresNothing();
    void f6ThenF7ShowsAndHides();
    void f6TwiceOrAnotherKeyDisarms();
    void ctrlQJ7SwitchesTheVisualBasic4Level();
    void keyFilterWorksOnAWindow();
    void watchedWindowSeesKeysBeforeItsControls();
};

void DebugMenuTest::initTestCase() {
    // The variable must be in the environment before sbStartUp runs, so that start-up already
    // finds the temporary folder as its home.
    qputenv("SPRUCER_HOME", Home().path().toUtf8());
    sbStartUp();
    // The handler throws, so a fatal error unwinds out of the running test as an exception and
    // shows up as a failure.
    sbSetFatalExitHandler([] { throw std::runtime_error("fatal error report"); });
}

// Each test starts from reset options with neither profile nor log on disk. The test that expects
// a missing LogEvents key depends on this. Removing a file that does not exist just returns false,
// so the first run needs no special case.
void DebugMenuTest::init() {
    sbResetOptions();
    std::filesystem::remove(fsProfileFile());
    std::filesystem::remove(fsDiagnosticLogFile());
}

// The log, its flags, MouseMove and the trap settings are global and outlive the DebugMenu of a
// test, so they are put back here. Qt calls this after a failed test too. LobIsOpen is asked first
// because several tests have closed the log themselves or never opened one.
void DebugMenuTest::cleanup() {
    if (LobIsOpen())
        LobClose();
    zbUnsetLogAll();
    MouseMove = false;
    zbEnableErrorTraps();
    zbDisableFixUpTraps();
}

// New and Extend stay enabled because they are the ways to open a log. Close and the switches have
// to wait for one.
void DebugMenuTest::itemsAreDisabledWithoutALogFile() {
    QMenu menu;
    DebugMenu debug(&menu);
    QVERIFY(!debug.MenuVisible());
    QVERIFY(debug.NewLog()->isEnabled());
    QVERIFY(debug.ExtendLog()->isEnabled());
    QVERIFY(!debug.CloseLog()->isEnabled());
    for (int i = 0; i < DEBUG_SWITCHES; ++i)
        QVERIFY(!debug.Switch(i)->isEnabled());
}

void DebugMenuTest::newThenExtendWriteTheSameFile() {
    QMenu menu;
    DebugMenu debug(&menu);
    debug.mnuNewLog_Click();
    QVERIFY(LobIsOpen());
    QCOMPARE(Options.Debug.LogFile, gsWinDir + "DB_SPRUC.LOG");
    QVERIFY(debug.CloseLog()->isEnabled());
    for (int i = 0; i < DEBUG_SWITCHES; ++i)
        QVERIFY(debug.Switch(i)->isEnabled());
    // Extend is clicked while the log from New is still open, so this also covers extending
    // without a Close in between.
    debug.mnuExtendLog_Click();
    LobClose();
    const std::string log = LogText();
    // The two banners differ: New puts "SPRUC: " between the arrow line and the version, Extend
    // puts the version right after the arrow line. The search for the second banner starts behind
    // the first, which also proves their order.
    const std::string first = "=====>\r\nSPRUC: " + gVersion + " Date of EXE: ";
    QVERIFY2(log.find(first) != std::string::npos, log.c_str());
    QVERIFY(log.find(" Size of EXE: ") != std::string::npos);
    // The extension follows the first banner in the same file.
    const auto second = log.find("=====>\r\n" + gVersion, log.find(first) + first.size());
    QVERIFY2(second != std::string::npos, log.c_str());
    // The inner find gives the first closing mark and the outer one searches from the next
    // character, so a hit means there are two. With no mark at all, npos + 1 wraps to 0, the outer
    // search covers the whole text and still finds nothing.
    QCOMPARE(log.find("<=====", log.find("<=====") + 1) != std::string::npos, true);
}

void DebugMenuTest::closeDisablesTheItems() {
    QMenu menu;
    DebugMenu debug(&menu);
    debug.mnuNewLog_Click();
    debug.mnuCloseLog_Click();
    QVERIFY(!LobIsOpen());
    QVERIFY(!debug.CloseLog()->isEnabled());
    for (int i = 0; i < DEBUG_SWITCHES; ++i)
        QVERIFY(!debug.Switch(i)->isEnabled());
}

// Each row ties a switch number to its caption, with & marking the access key, and to the option
// name in the form section.key that fnFindOption looks up. The enum values are cast because the
// column is declared as int.
void DebugMenuTest::switchesStoreAndApply_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("option");
    QTest::newRow("error traps") << int(SWITCH_ERROR_TRAPS) << "&Disable Application's Error Traps"
                                 << "Debug.DisableErrorTraps";
    QTest::newRow("fix-up traps") << int(SWITCH_FIXUP_TRAPS) << "&Enable Application's FixUp Traps"
                                  << "Debug.EnableFixUpTraps";
    QTest::newRow("events") << int(SWITCH_EVENTS) << "Trace Events"
                            << "Debug.LogEvents";
    QTest::newRow("mouse move") << int(SWITCH_MOUSE_MOVE) << "Trace MouseMove Events"
                                << "Debug.MouseMove";
    QTest::newRow("ini file") << int(SWITCH_INI_FILE) << "Trace IniFileTransactions"
                              << "Debug.LogIniFile";
    QTest::newRow("miscellaneous") << int(SWITCH_MISCELLANEOUS) << "Trace Miscellaneous"
                                   << "Debug.LogMiscellaneous";
    QTest::newRow("application") << int(SWITCH_APPLICATION) << "Trace Application"
                                 << "Debug.LogTraceApplication";
    QTest::newRow("packages") << int(SWITCH_PACKAGES) << "Trace Packages"
                              << "Debug.LogTracePackages";
}

void DebugMenuTest::switchesStoreAndApply() {
    QFETCH(int, which);
    QFETCH(QString, caption);
    QFETCH(QString, option);
    QMenu menu;
    DebugMenu debug(&menu);
    debug.mnuNewLog_Click();
    QAction* a = debug.Switch(which);
    QCOMPARE(a->text(), caption);
    const OptionInfo* info = fnFindOption(option.toStdString());
    QVERIFY(info != nullptr);
    // Only the switch number is captured. The flags are globals and are read afresh on each call,
    // so the same lambda serves before and after a click. Error traps are inverted because that
    // switch turns them off, and mouse tracing counts as on only when event logging is on as well.
    auto effect = [which] {
        switch (which) {
        case SWITCH_ERROR_TRAPS:
            return !gbErrorTraps;
        case SWITCH_FIXUP_TRAPS:
            return gbFixUpTraps;
        case SWITCH_EVENTS:
            return LogEvents;
        case SWITCH_MOUSE_MOVE:
            return MouseMove && LogEvents;
        case SWITCH_INI_FILE:
            return LogIniFile;
        case SWITCH_MISCELLANEOUS:
            return LogDebug;
        case SWITCH_APPLICATION:
            return LogTraceApp;
        default:
            return LogTracePackage;
        }
    };
    // The effect must be absent at the start, or the check after the first click would prove
    // nothing. This relies on cleanup having reset the flags after the row before.
    QVERIFY(!effect());
    // Triggering a checkable action flips its check mark and emits its signal, just as a user's
    // click does. The first trigger must give Yes and the second No.
    a->trigger();
    QVERIFY(a->isChecked());
    QCOMPARE(fsGetOptionText(*info), std::string("Yes"));
    QVERIFY(effect());
    a->trigger();
    QVERIFY(!a->isChecked());
    QCOMPARE(fsGetOptionText(*info), std::string("No"));
    QVERIFY(!effect());
    // For this switch the effect is a logical And, so it would already read false with MouseMove
    // off and LogEvents still on. This check makes sure that both flags went off.
    if (which == SWITCH_MOUSE_MOVE)
        QVERIFY(!MouseMove && !LogEvents);
}

void DebugMenuTest::trapSwitchesAreWrittenAtOnce() {
    QMenu menu;
    DebugMenu debug(&menu);
    debug.mnuNewLog_Click();
    debug.Switch(SWITCH_ERROR_TRAPS)->trigger();
    debug.Switch(SWITCH_FIXUP_TRAPS)->trigger();
    debug.Switch(SWITCH_EVENTS)->trigger(); // stored with the other options at exit only
    std::string value;
    IfbGetStringPrivate("Debug", "DisableErrorTraps", "", value, fsProfileFile());
    QCOMPARE(value, std::string("Yes"));
    IfbGetStringPrivate("Debug", "EnableFixUpTraps", "", value, fsProfileFile());
    QCOMPARE(value, std::string("Yes"));
    IfbGetStringPrivate("Debug", "LogEvents", "<none>", value, fsProfileFile());
    QCOMPARE(value, std::string("<none>"));
    // Switching off writes an explicit No over the stored Yes; the key is not removed.
    debug.Switch(SWITCH_ERROR_TRAPS)->trigger();
    IfbGetStringPrivate("Debug", "DisableErrorTraps", "", value, fsProfileFile());
    QCOMPARE(value, std::string("No"));
    LobClose();
    const std::string log = LogText();
    // The log line follows the switch: DontTrapErrors is True after the first click on the error
    // trap switch and False after the second, so both texts must be present.
    QVERIFY2(log.find("DontTrapErrors=True") != std::string::npos, log.c_str());
    QVERIFY(log.find("DontTrapFixUps=True") != std::string::npos);
    QVERIFY(log.find("DontTrapErrors=False") != std::string::npos);
}

void DebugMenuTest::restoreAtLoadOpensTheLogAndAppliesTheSwitches() {
    // The options are filled before the menu object is built, as they would be after loading a
    // profile. Program.DebugMenu is what allows the restore; with it left at its reset value
    // nothing is restored, as hiddenMenuRestoresNothing shows.
    Options.Program.DebugMenu = true;
    Options.Debug.LogTracePackages = true;
    Options.Debug.MouseMove = true;
    Options.Debug.EnableFixUpTraps = true;
    QMenu menu;
    DebugMenu debug(&menu);
    QVERIFY(debug.MenuVisible());
    debug.sbRestoreAtLoad();
    QVERIFY(LobIsOpen());
    QVERIFY(debug.Switch(SWITCH_PACKAGES)->isChecked());
    QVERIFY(debug.Switch(SWITCH_MOUSE_MOVE)->isChecked());
    QVERIFY(debug.Switch(SWITCH_FIXUP_TRAPS)->isChecked());
    // Trace Events stays unchecked because its own option was not set, yet LogEvents is on below:
    // restoring Trace MouseMove Events raises that flag too.
    QVERIFY(!debug.Switch(SWITCH_EVENTS)->isChecked());
    QVERIFY(LogTracePackage);
    QVERIFY(MouseMove);
    QVERIFY(LogEvents);
    QVERIFY(gbFixUpTraps);
    // DisableErrorTraps was left as reset, so the restore must leave the error traps on while it
    // applies the other switches.
    QVERIFY(gbErrorTraps);
    for (int i = 0; i < DEBUG_SWITCHES; ++i)
        QVERIFY(debug.Switch(i)->isEnabled());
}

void DebugMenuTest::hiddenMenuRestoresNothing() {
    Options.Debug.LogTracePackages = true;
    QMenu menu;
    DebugMenu debug(&menu);
    debug.sbRestoreAtLoad();
    QVERIFY(!LobIsOpen());
    QVERIFY(!LogTracePackage);
}

void DebugMenuTest::f6ThenF7ShowsAndHides() {
    testkit::ScriptedQtHost host;
    std::vector<QString> status;
    // The sink collects status bar texts, so the message given when the menu appears can be
    // compared below.
    host.sbSetStatusSink([&](const QString& s) { status.push_back(s); });
    QMenu menu;
    DebugMenu debug(&menu);
    debug.mnuNewLog_Click();
    debug.Switch(SWITCH_EVENTS)->trigger();
    debug.Switch(SWITCH_MOUSE_MOVE)->trigger();
    // F6 only arms the sequence and returns false, so the key is not taken from whoever else wants
    // it. The F7 that completes the pair returns true.
    QVERIFY(!debug.fblnKeyDown(Qt::Key_F6, Qt::NoModifier));
    QVERIFY(debug.fblnKeyDown(Qt::Key_F7, Qt::NoModifier));
    QVERIFY(debug.MenuVisible());
    QVERIFY(Options.Program.DebugMenu);
    QCOMPARE(status.back(), QString::fromStdString("Logging to " + Options.Debug.LogFile));
    // The check marks go, except Trace MouseMove Events; the flags stay.
    QVERIFY(!debug.Switch(SWITCH_EVENTS)->isChecked());
    QVERIFY(debug.Switch(SWITCH_MOUSE_MOVE)->isChecked());
    QVERIFY(LogEvents);
    // The same pair works as a toggle: it hides a visible menu and clears the option that keeps it
    // shown.
    debug.fblnKeyDown(Qt::Key_F6, Qt::NoModifier);
    debug.fblnKeyDown(Qt::Key_F7, Qt::NoModifier);
    QVERIFY(!debug.MenuVisible());
    QVERIFY(!Options.Program.DebugMenu);
}

void DebugMenuTest::f6TwiceOrAnotherKeyDisarms() {
    QMenu menu;
    DebugMenu debug(&menu);
    debug.fblnKeyDown(Qt::Key_F6, Qt::NoModifier);
    debug.fblnKeyDown(Qt::Key_A, Qt::NoModifier);
    QVERIFY(!debug.fblnKeyDown(Qt::Key_F7, Qt::NoModifier));
    // F6 flips the armed state: the first press arms, the second disarms, so neither F7 that
    // follows is accepted.
    debug.fblnKeyDown(Qt::Key_F6, Qt::NoModifier);
    debug.fblnKeyDown(Qt::Key_F6, Qt::NoModifier);
    QVERIFY(!debug.fblnKeyDown(Qt::Key_F7, Qt::NoModifier));
    QVERIFY(!debug.fblnKeyDown(Qt::Key_F7, Qt::NoModifier));
    QVERIFY(!debug.MenuVisible());
    // A third F6 arms again.
    debug.fblnKeyDown(Qt::Key_F6, Qt::NoModifier);
    // Traced from the disarmed state, three presses give armed, disarmed, armed, and so this time
    // F7 is accepted.
    debug.fblnKeyDown(Qt::Key_F6, Qt::NoModifier);
    debug.fblnKeyDown(Qt::Key_F6, Qt::NoModifier);
    QVERIFY(debug.fblnKeyDown(Qt::Key_F7, Qt::NoModifier));
    QVERIFY(debug.MenuVisible());
}

void DebugMenuTest::ctrlQJ7SwitchesTheVisualBasic4Level() {
    QMenu menu;
    DebugMenu debug(&menu);
    const auto ctrl = Qt::ControlModifier;
    debug.fblnKeyDown(Qt::Key_Q, ctrl);
    debug.fblnKeyDown(Qt::Key_J, ctrl);
    QVERIFY(debug.fblnKeyDown(Qt::Key_7, ctrl));
    // The full sequence flips VBLevel: off to on here, on to off at the end. The broken attempts
    // in between must leave it on.
    QVERIFY(Options.Program.VBLevel);
    // A wrong key restarts; without Ctrl the keys do not count.
    debug.fblnKeyDown(Qt::Key_Q, ctrl);
    debug.fblnKeyDown(Qt::Key_K, ctrl);
    QVERIFY(!debug.fblnKeyDown(Qt::Key_7, ctrl));
    debug.fblnKeyDown(Qt::Key_Q, ctrl);
    debug.fblnKeyDown(Qt::Key_J, Qt::NoModifier);
    QVERIFY(!debug.fblnKeyDown(Qt::Key_7, ctrl));
    QVERIFY(Options.Program.VBLevel);
    // Q after a wrong key starts the sequence again at once.
    debug.fblnKeyDown(Qt::Key_Q, ctrl);
    debug.fblnKeyDown(Qt::Key_J, ctrl);
    QVERIFY(debug.fblnKeyDown(Qt::Key_7, ctrl));
    QVERIFY(!Options.Program.VBLevel);
}

void DebugMenuTest::keyFilterWorksOnAWindow() {
    QWidget window;
    // The bar is a child of the window but lives on the stack. Declared after the window, it is
    // destroyed first and detaches itself; in the opposite order the window would try to delete
    // it. The filter object comes last for a similar reason: it goes before the things it watches.
    QMenuBar bar(&window);
    QMenu* menu = bar.addMenu("&Debug");
    DebugMenu debug(menu);
    window.installEventFilter(&debug);
    window.show();
    QTest::keyClick(&window, Qt::Key_F6);
    QTest::keyClick(&window, Qt::Key_F7);
    QVERIFY(debug.MenuVisible());
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_7, Qt::ControlModifier);
    QVERIFY(Options.Program.VBLevel);
}

void DebugMenuTest::watchedWindowSeesKeysBeforeItsControls() {
    QWidget window;
    QMenuBar bar(&window);
    QMenu* menu = bar.addMenu("&Debug");
    auto* edit = new QLineEdit(&window);
    QWidget other;
    DebugMenu debug(menu);
    // sbWatch is given only the window, yet the keys below are sent to the line edit inside it and
    // must still be seen.
    debug.sbWatch(&window);
    window.show();
    QTest::keyClick(edit, Qt::Key_F6);
    QTest::keyClick(edit, Qt::Key_F7);
    QVERIFY(debug.MenuVisible());
    // Keys of another window are not the main window's.
    QTest::keyClick(&other, Qt::Key_F6);
    QTest::keyClick(&other, Qt::Key_F7);
    QVERIFY(debug.MenuVisible());
    // Each key counts once although it travels from the box to the window.
    QTest::keyClick(edit, Qt::Key_F6);
    QTest::keyClick(edit, Qt::Key_F6);
    QTest::keyClick(edit, Qt::Key_F7);
    QVERIFY(debug.MenuVisible());
    // If one press were counted at the box and again at the window, F6 would arm and disarm at
    // once, F7 would do nothing and the menu would stay visible.
    QTest::keyClick(edit, Qt::Key_F6);
    QTest::keyClick(edit, Qt::Key_F7);
    QVERIFY(!debug.MenuVisible());
}

// The macro supplies main with an application object and runs the slots. The moc file is included
// below because a Q_OBJECT class defined in a source file needs its generated code in the same
// unit.
QTEST_MAIN(DebugMenuTest)
#include "test_debug_menu.moc"
