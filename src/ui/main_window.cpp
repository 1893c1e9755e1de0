/*
 * Builds the program's main window and turns menu clicks, toolbar buttons and project pane signals
 * into calls of the application commands. A handler typically runs a Cmd function, which changes
 * shared state such as yFile, gCurFile, gCommandState and gViewShown, and then calls
 * sbAfterCommand, which redraws viewer, caption, menus and buttons from that state. The window
 * keeps little state of its own: the ticked view, the file entries of the View menu and a few
 * flags. The host reaches back through callbacks that the constructor sets and the destructor
 * clears. Window placement is tracked in Options.Program while the window lives and is written
 * with the profile on closing.
 */
#include "ui/main_window.h"

#include "app/app_texts.h"
#include "app/commands.h"
#include "app/file_set.h"
#include "app/save.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/source_buffer.h"
#include "engine/spell_bridge.h"
#include "engine/spell_component.h"
#include "engine/startup.h"
#include "support/status.h"
#include "ui/about_box.h"
#include "ui/artwork.h"
#include "ui/debug_menu.h"
#include "ui/event_trap.h"
#include "ui/help_window.h"
#include "ui/options_dialog.h"
#include "ui/splash_screen.h"
#include "ui/system_info.h"
#include "ui/twips.h"
#include "ui/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <cerrno>
#include <cstring>

namespace sprucer {
namespace {

// Heights and offsets here are in twips and go through fnPx before use; plain numbers in sbLayout
// are pixels.
constexpr int STATUS_HEIGHT_TWIPS = 465;
constexpr int FRAME_LEFT = 60;
constexpr int FRAME_GAP_TOP = 180;
constexpr int STATUS_LEFT = 90;
constexpr int STATUS_TOP = 115;
// Share of the available screen width and height that the window takes when no placement has been
// stored.
constexpr double FIRST_RUN_SHARE = 0.67;
// Values kept in Options.Program.WindowState; sbStorePlacement writes them and sbRestorePlacement
// acts only on the maximised one.
constexpr std::int16_t WINDOW_NORMAL = 0;
constexpr std::int16_t WINDOW_MINIMISED = 1;
constexpr std::int16_t WINDOW_MAXIMISED = 2;
// Number of context lines in the spelling frame; the constructor, sbLayout and sbShowSpellContext
// all loop to it, and the marker row in sbLayout assumes the middle one has index 2.
constexpr int SPELL_LABELS = 5;
const QColor kStripGrey(192, 192, 192);

// Set by the first failed profile write, so later failures in the same run stay silent until
// sbResetProfileWarning clears it.
bool gProfileWarned = false;

QString fsQ(const std::string& s) { return QString::fromStdString(s); }

// Cuts after the last slash of either kind, so "C:\src/Main.frm" gives "Main.frm". A path without
// a separator comes back whole, and one that ends in a separator gives an empty name.
std::string fsNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Leaves a semicolon after the last pattern so that several lists can simply be joined: {"frm",
// "ctl"} gives "*.frm;*.ctl;". fsChop takes the final one off.
std::string fsPatterns(const std::vector<std::string>& exts) {
    std::string all;
    for (const std::string& e : exts) all += "*." + e + ";";
    return all;
}

// The empty check matters for an empty extension list: size() - 1 would wrap around on an empty
// string.
std::string fsChop(const std::string& s) { return s.empty() ? s : s.substr(0, s.size() - 1); }

// Compares the last three characters without regard to case and does not look at the dot;
// mnuFilePrint_Click uses it to tell an output that is still in its temporary file.
bool fblnEndsInTmp(const std::string& path) {
    if (path.size() < 3) return false;
    std::string ext = path.substr(path.size() - 3);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == "TMP";
}

} // namespace

// Builds pairs of label and pattern list separated by bars. With "vbp", "frm" and "bas" the first
// pair is "VB Files (*.frm;*.bas;*.vbp)|*.frm;*.bas;*.vbp", followed by one pair for each kind and
// one for all files.
std::string fsOpenFilter(const std::vector<std::string>& project, const std::vector<std::string>& form,
                         const std::vector<std::string>& code) {
    const std::string p = fsPatterns(project);
    const std::string f = fsPatterns(form);
    const std::string c = fsPatterns(code);
    // The joined list is chopped once, at its end; the semicolons left by fsPatterns separate the
    // three groups, and an empty group adds nothing.
    const std::string all = fsChop(f + c + p);
    return "VB Files (" + all + ")|" + all + "|Forms (" + fsChop(f) + ")|" + fsChop(f) + "|" +
           "Code Modules (" + fsChop(c) + ")|" + fsChop(c) + "|" + "Make FIle (" + fsChop(p) + ")|" +
           fsChop(p) + "|" + "All Files (*.*)|*.*";
}

// After this the next failed write shows its message again.
void sbResetProfileWarning() { gProfileWarned = false; }

// Returns true when the profile was written. A failure can arrive as an exception or as a nonzero
// Status; both end in the same single message and a false result, and no std::exception leaves the
// function.
bool fblnWriteProfile() {
    Status = 0;
    Reason = 0;
    // Cleared first, because errno keeps the value of an earlier failed call and would otherwise
    // be reported as the cause of this one.
    errno = 0;
    std::string reason;
    try {
        sbPutINIInfo();
    } catch (const std::exception& e) {
        // The system's word for it (errno of the failed call) says more than the package's.
        reason = errno != 0 ? std::strerror(errno) : e.what();
        // An exception may arrive with Status still 0, which the test below would take for
        // success.
        if (Status == 0) Status = STATUS_WRITE_FAILED;
    }
    if (Status == 0) return true;
    // Reached with an empty reason when the write failed through Status alone, without an
    // exception.
    if (reason.empty()) reason = errno != 0 ? std::strerror(errno) : "the file could not be written";
    // Reported once: the settings stay in effect for this run, nothing else is lost.
    if (!gProfileWarned) {
        gProfileWarned = true;
        CurrentHost().MessageBox("The settings could not be saved to" + std::string("\r\n") + fsProfileFile() +
                                     "\r\n\r\n" + reason + "\r\n\r\n" +
                                     "Sprucer carries on with the settings of this session.",
                                 MsgButtons::Ok, MsgIcon::Exclamation, AppTitle());
    }
    // The failure has been dealt with here, so Status is cleared and code that reads it later does
    // not take it for its own.
    Status = 0;
    return false;
}

// Passes the resize on as a signal; MainWindow connects it to sbLayout, which places the child
// widgets by hand.
void ClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

// Moves without a pressed button arrive only because the constructor switches mouse tracking on
// for this widget.
void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    emit mouseOverBackground();
}

// The order of steps matters: the menus must exist before the debug menu is restored and before
// sbButtonsDisable looks actions up by name, and placementReady_ is set last. With
// openOnFirstPaint the Open dialog follows the first paint.
MainWindow::MainWindow(QtHost& host, bool openOnFirstPaint)
    : host_(host), client_(new ClientArea(this)), toolbar_(new Toolbar(client_)),
      picStatus_(new QWidget(client_)), lblStatus_(new QLabel(QStringLiteral("Ready"), picStatus_)),
      viewer_(new SourceViewer(client_)), pane_(new ProjectPane(client_)),
      fraSpellCheck_(new QGroupBox(QStringLiteral("Spell Checking"), client_)), firstPaint_(openOnFirstPaint) {
    setObjectName(QStringLiteral("frmSprucer"));
    setWindowTitle(QString::fromLatin1(PRODUCT_TITLE));
    setWindowIcon(QIcon(fnSpruceIcon(64)));
    setCentralWidget(client_);
    client_->setMouseTracking(true);
    client_->setMinimumSize(fnPx(8000), fnPx(3600));
    picStatus_->setObjectName(QStringLiteral("picStatus"));
    // Without this the palette colour set below would not be painted, since a child widget leaves
    // its background to its parent by default.
    picStatus_->setAutoFillBackground(true);
    QPalette grey = picStatus_->palette();
    grey.setColor(QPalette::Window, kStripGrey);
    picStatus_->setPalette(grey);
    picStatus_->setMouseTracking(true);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setMouseTracking(true);

    fraSpellCheck_->setObjectName(QStringLiteral("fraSpellCheck"));
    fraSpellCheck_->setAutoFillBackground(true);
    // The spelling labels take the viewer's font, so context lines look as they do in the source;
    // sbLayout also derives the row height from it.
    const QFont fixed = viewer_->txtSourceFile()->font();
    for (int i = 0; i < SPELL_LABELS; ++i) {
        lblSpelling_[i] = new QLabel(QStringLiteral("XXXXX"), fraSpellCheck_);
        lblSpelling_[i]->setObjectName(QStringLiteral("lblSpelling%1").arg(i));
        lblSpelling_[i]->setFont(fixed);
    }
    zzzLabels_[0] = new QLabel(QStringLiteral(">>"), fraSpellCheck_);
    zzzLabels_[1] = new QLabel(QStringLiteral("<<"), fraSpellCheck_);
    fraSpellCheck_->hide();

    sbBuildMenus();
    // debugMenu_ is created inside sbBuildMenus, so this call cannot move above it.
    debugMenu_->sbRestoreAtLoad();
    connect(client_, &ClientArea::resized, this, &MainWindow::sbLayout);
    // Moving onto bare background means the pointer has left the toolbar and the pane, so their
    // hint text and tip are taken away.
    connect(client_, &ClientArea::mouseOverBackground, this, [this] {
        sbStatus(QString());
        toolbar_->sbHideTip();
    });
    connect(toolbar_, &Toolbar::commandRequested, this, &MainWindow::sbToolBarClickEvent);
    connect(toolbar_, &Toolbar::statusText, this, &MainWindow::sbStatus);
    connect(pane_, &ProjectPane::statusText, this, [this](const QString& t) {
        sbStatus(t);
        toolbar_->sbHideTip();
    });
    connect(viewer_, &SourceViewer::mouseUpInText, this, [this] { sbStatus(QString()); });
    // The paths are copied out of the pane before it is hidden. The file list is rebuilt before
    // sbAfterCommand, which ticks the current file's entry in it.
    connect(pane_, &ProjectPane::processRequested, this, [this] {
        sbRunFatal("cmdProcessAll_Click", [this] {
            std::vector<std::string> paths;
            for (const ProjectEntry& e : pane_->ProcessEntries()) paths.push_back(e.path);
            pane_->hide();
            CmdProjectOk(paths);
            sbRebuildFileList();
            sbAfterCommand();
        });
    });
    connect(pane_, &ProjectPane::cancelRequested, this, [this] {
        sbRunFatal("cmdCancel_Click", [this] {
            CmdProjectCancel();
            pane_->hide();
            sbRebuildFileList();
            sbAfterCommand();
        });
    });
    // These widgets cover the client area and take its mouse moves, so eventFilter watches them to
    // reset the status text there too. For picStatus_ the same filter also draws the border.
    for (QWidget* w : std::initializer_list<QWidget*>{viewer_, fraSpellCheck_, picStatus_, lblStatus_}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // From here on the host holds callbacks that capture this window; the destructor has to clear
    // each of them.
    host_.sbSetParent(this);
    host_.sbSetStatusSink([this](const QString& t) { sbStatus(t); });
    host_.spellFrame = [this](const SpellRequest* r) { sbShowSpellContext(r); };
    // At the start of a run the viewer gives way and the caption names the file in gFileName;
    // sbAfterCommand brings the view back up to date when the command is done.
    host_.runStarted = [this] {
        viewer_->hide();
        sbUpdateCaption(gFileName);
    };

    auto* splashKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8), this);
    connect(splashKey, &QShortcut::activated, this, &MainWindow::sbShowSplash);

    // Sets the size and position while placementReady_ is still false, so the resulting move and
    // resize events do not write back into the options being read.
    sbRestorePlacement();
    sbButtonsDisable();
    toolbar_->sbSetTipsEnabled(true);
    // Without the main dictionary there is nothing to check against.
    if (!fnSpellComponent().IsAvailable()) {
        host_.MessageBox("The spelling dictionary 'American.VTD' was not found!\r\n"
                         "Please make sure that American.VTD is located in your application directory!\r\n\r\n"
                         "Continuing without spell checking.",
                         MsgButtons::Ok, MsgIcon::Exclamation, "Standard Dictionary");
        Options.Spell.Enabled = false;
    }
    // From now on move, resize and state events are recorded in Options.Program.
    placementReady_ = true;
}

// The host is only referenced, not owned, and its callbacks capture this window, so they are
// emptied before the window's members go.
MainWindow::~MainWindow() {
    host_.sbSetStatusSink({});
    host_.spellFrame = {};
    host_.runStarted = {};
    host_.sbSetParent(nullptr);
}

// Returns null for an unknown name. The state methods below use the result unchecked, so a name in
// their lists must be one that sbBuildMenus has registered.
QAction* MainWindow::action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainWindow::menu(const std::string& name) const {
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

// The name serves as object name and as key in actions_; adding a second action under the same
// name would replace the first in the map.
QAction* MainWindow::sbAddAction(QMenu* menu, const std::string& name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(fsQ(name));
    actions_[name] = a;
    return a;
}

void MainWindow::sbBuildMenus() {
    QMenuBar* bar = menuBar();
    // Registers the menu in menus_, which is kept apart from actions_; menu() finds it there.
    auto addMenu = [&](const std::string& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(fsQ(name));
        menus_[name] = m;
        return m;
    };
    // Handlers attached through this run inside sbRunFatal. It listens to triggered, which
    // setChecked does not emit, so code may set check marks without starting a command.
    auto on = [this](QAction* a, auto&& f) {
        connect(a, &QAction::triggered, this, [this, f] { sbRunFatal("menu", f); });
    };

    QMenu* file = addMenu("mnuFile", QStringLiteral("&File"));
    on(sbAddAction(file, "mnuFileOpen", QStringLiteral("&Open...")), [this] { mnuFileOpen_Click(); });
    file->addSeparator();
    on(sbAddAction(file, "mnuFileSave", QStringLiteral("&Save")), [this] { mnuFileSave_Click(); });
    QAction* saveAs = sbAddAction(file, "mnuFileSaveAs", QStringLiteral("Save &As..."));
    // Hidden but still registered, because the state methods switch it by name along with the
    // other file actions.
    saveAs->setVisible(false);
    on(saveAs, [] { sbNotAvailable(); });
    QAction* saveAll = sbAddAction(file, "mnuFileSaveAll", QStringLiteral("Sa&ve All"));
    saveAll->setEnabled(false);
    on(saveAll, [this] { mnuFileSaveAll_Click(); });
    file->addSeparator();
    on(sbAddAction(file, "mnuFileClose0", QStringLiteral("&Close")), [this] { mnuFileClose_Click(0); });
    on(sbAddAction(file, "mnuFileClose1", QStringLiteral("Close Al&l")), [this] { mnuFileClose_Click(1); });
    file->addSeparator();
    on(sbAddAction(file, "mnuFilePrint", QStringLiteral("&Pretty Printer...")), [this] { mnuFilePrint_Click(); });
    file->addSeparator();
    // Goes through closeEvent, so the exit query can still refuse.
    on(sbAddAction(file, "mnuFileExit", QStringLiteral("E&xit")), [this] { close(); });

    QMenu* view = addMenu("mnuView", QStringLiteral("&View"));
    const QString shows[3] = {QStringLiteral("&Input Source"), QStringLiteral("&Output Source"),
                              QStringLiteral("&Log File")};
    // The index means input, output, log, in the same order as the kinds in mnuViewShow_Click and
    // the flags of sbSetViewChecks.
    for (int i = 0; i < 3; ++i) {
        QAction* a = sbAddAction(view, "mnuViewShow" + std::to_string(i), shows[i]);
        a->setCheckable(true);
        on(a, [this, i] { mnuViewShow_Click(i); });
    }
    on(sbAddAction(view, "mnuViewStart", QStringLiteral("Start of &Code")), [this] { mnuViewStart_Click(); });
    view->addSeparator();
    QAction* tb = sbAddAction(view, "mnuViewToolbar", QStringLiteral("&Toolbar"));
    tb->setCheckable(true);
    // Checked before the connection is made, so the starting state does not fire the handler; the
    // tooltip and status items below follow the same order.
    tb->setChecked(true);
    connect(tb, &QAction::toggled, this, [this](bool on) { toolbar_->setVisible(on); });
    QAction* tips = sbAddAction(view, "mnuViewTooltips", QStringLiteral("Toolbar &Help"));
    tips->setCheckable(true);
    tips->setChecked(true);
    connect(tips, &QAction::toggled, this, [this](bool on) {
        toolbar_->sbSetTipsEnabled(on);
        if (!on) toolbar_->sbHideTip();
    });
    QAction* status = sbAddAction(view, "mnuViewStatus", QStringLiteral("&Status Bar"));
    status->setCheckable(true);
    status->setChecked(true);
    connect(status, &QAction::toggled, this, [this](bool on) { picStatus_->setVisible(on); });
    // The entries of the open files are appended after this separator by sbRebuildFileList, so it
    // must stay the last fixed item of the View menu.
    fileListSeparator_ = view->addSeparator();
    fileListSeparator_->setVisible(false);

    QMenu* process = addMenu("mnuProcess", QStringLiteral("&Process"));
    on(sbAddAction(process, "mnuProcessSpruce", QStringLiteral("&Spruce File...")), [this] { mnuProcessSpruce_Click(); });
    on(sbAddAction(process, "mnuProcessSpruceAll", QStringLiteral("Spruce and Save &All")), [this] { mnuSpruceAll_Click(); });
    on(sbAddAction(process, "mnuProcessNext0", QStringLiteral("&Next File")), [this] { mnuProcessNext_Click(0); });
    on(sbAddAction(process, "mnuProcessNext1", QStringLiteral("Prio&r File")), [this] { mnuProcessNext_Click(1); });
    on(sbAddAction(process, "mnuProcessSkipFile", QStringLiteral("S&kip This File")), [this] { mnuProcessSkipFile_Click(); });
    on(sbAddAction(process, "mnuProcessDiscardFile", QStringLiteral("&Discard Output File")),
       [this] { mnuProcessDiscardFile_Click(); });
    process->addSeparator();
    QAction* spell = sbAddAction(process, "mnuProcessSpell", QStringLiteral("Spell &Check"));
    spell->setVisible(false); // hidden by the toolbar set-up
    on(spell, [] { sbNotAvailable(); });

    // A top-level item that is itself a command.
    QAction* optionsItem = bar->addAction(QStringLiteral("&Options..."));
    // Added to the bar directly rather than through sbAddAction, so its object name and map entry
    // are set by hand.
    optionsItem->setObjectName(QStringLiteral("mnuOptions"));
    actions_["mnuOptions"] = optionsItem;
    on(optionsItem, [this] { mnuOptions_Click(); });

    QMenu* window = addMenu("mnuWindow", QStringLiteral("&Window"));
    sbAddAction(window, "mnuWindowProject", QStringLiteral("&Project"));
    window->menuAction()->setVisible(false);

    QMenu* debug = addMenu("mnuDebug", QStringLiteral("&Debug"));
    debugMenu_ = new DebugMenu(debug, this); // shows the menu as Program.DebugMenu says
    debugMenu_->sbWatch(this);

    QMenu* help = addMenu("mnuHelp", QStringLiteral("&Help"));
    on(sbAddAction(help, "mnuHelpContents", QStringLiteral("&Contents...")),
       [] { zbHelp(fsHelpFile(), HELP_CONTENTS); });
    on(sbAddAction(help, "mnuHelpSearch", QStringLiteral("&Search for Help On ...")),
       [] { zbHelp(fsHelpFile(), HELP_PARTIALKEY); });
    on(sbAddAction(help, "mnuHelpHelp", QStringLiteral("&Help on Using Help...")),
       [] { zbHelp(fsHelpFile(), HELP_HELPONHELP); });
    help->addSeparator();
    on(sbAddAction(help, "mnuHelpAbout", QStringLiteral("&About Sprucer...")), [this] { mnuHelpAbout_Click(); });

    // The help context of every menu and item, for F1 over an open menu.
    static const std::pair<const char*, std::int32_t> kContexts[] = {
        {"mnuFile", 2000}, {"mnuFileOpen", 2010}, {"mnuFileSave", 2020}, {"mnuFileSaveAs", 2030},
        {"mnuFileSaveAll", 2335}, {"mnuFileClose0", 2040}, {"mnuFileClose1", 2045},
        {"mnuFilePrint", 2050}, {"mnuFileExit", 2070}, {"mnuView", 2100}, {"mnuViewShow", 2110},
        {"mnuViewToolbar", 2120}, {"mnuViewTooltips", 2130}, {"mnuViewStatus", 2140},
        {"mnuProcess", 2300}, {"mnuProcessSpruce", 2310}, {"mnuProcessSpruceAll", 2312},
        {"mnuProcessNext0", 2315}, {"mnuProcessNext1", 2315}, {"mnuProcessSkipFile", 2320},
        {"mnuProcessSpell", 2330}, {"mnuProcessDiscardFile", 2340}, {"mnuOptions", 2200},
        {"mnuWindow", 2500}, {"mnuDebug", HELP_DEBUG_MENU}, {"mnuHelp", 2400},
        {"mnuHelpContents", 2410}, {"mnuHelpSearch", 2420}, {"mnuHelpHelp", 2430},
        {"mnuHelpAbout", 2440}};
    // Each name is tried in both maps: "mnuFileOpen" is found among the actions, "mnuFile" among
    // the menus, where the context goes on the menu's own action. A name found in neither is
    // passed over.
    for (const auto& [name, context] : kContexts) {
        if (auto a = actions_.find(name); a != actions_.end()) sbSetHelpContext(a->second, context);
        if (auto m = menus_.find(name); m != menus_.end()) sbSetHelpContext(m->second->menuAction(), context);
    }
}

// Common entry for event handlers: passes the body on to sbTrapEvent with the procedure name and
// this form's name.
void MainWindow::sbRunFatal(const char* procedure, const std::function<void()>& body) {
    sbTrapEvent(procedure, "(frmSprucer)", body);
}

// ---- layout and placement ------------------------------------------------------------

void MainWindow::sbLayout() {
    const int w = client_->width();
    const int h = client_->height();
    const int t = fnPx(TOOLBAR_HEIGHT_TWIPS);
    const int s = fnPx(STATUS_HEIGHT_TWIPS);
    toolbar_->setGeometry(0, 0, w, t);
    picStatus_->setGeometry(0, h - s, w, s);
    // Coordinates are relative to picStatus_, the label's parent; eventFilter draws the sunken
    // border around this same rectangle.
    lblStatus_->setGeometry(fnPx(STATUS_LEFT), fnPx(STATUS_TOP) - 2, w - fnPx(360), s - fnPx(STATUS_TOP) - 2);
    // The frames fill what lies between the two strips, whether or not those are shown.
    const int frameTop = t + fnPx(FRAME_GAP_TOP) - 6;
    // With h = 600, frameTop = 50 and s = 31 this gives 600 - 50 - 31 - 6 = 513 pixels. In a very
    // low window, say h = 110, the sum is 23 and the floor of 40 applies.
    const int frameHeight = std::max(40, h - frameTop - s - 6);
    // Viewer and project pane share one rectangle, so whichever is in front hides the other;
    // sbShowFile therefore hides the pane before it loads a file.
    viewer_->setGeometry(fnPx(FRAME_LEFT), frameTop, w - 2 * fnPx(FRAME_LEFT), frameHeight);
    pane_->setGeometry(fnPx(FRAME_LEFT), frameTop, w - 2 * fnPx(FRAME_LEFT), frameHeight);
    const int spellWidth = std::max(200, w - fnPx(800));
    const QFontMetrics fm(lblSpelling_[0]->font());
    const int row = fm.lineSpacing() + 2;
    // The frame is centred and sized by its rows: with row = 18 it is 5 * 18 + 40 = 130 high, the
    // labels run from 24 to 114, and 16 pixels remain below.
    fraSpellCheck_->setGeometry((w - spellWidth) / 2, fnPx(540), spellWidth, row * SPELL_LABELS + 40);
    const int labelLeft = fnPx(600);
    for (int i = 0; i < SPELL_LABELS; ++i) {
        lblSpelling_[i]->setGeometry(labelLeft, 24 + row * i, spellWidth - 2 * labelLeft, row);
    }
    // The two markers stand on row index 2, the middle of the five. With spellWidth = 600 and
    // labelLeft = 40 the labels span 40 to 560 and the right marker starts at 564.
    zzzLabels_[0]->setGeometry(fnPx(250), 24 + row * 2, fnPx(330), row);
    zzzLabels_[1]->setGeometry(labelLeft + spellWidth - 2 * labelLeft + 4, 24 + row * 2, fnPx(330), row);
}

void MainWindow::sbRestorePlacement() {
    // The fallback rectangle covers the case that Qt reports no primary screen.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // A stored width of 0 stands for no placement yet. On an available area of 1920 by 1040 the
    // window becomes 1286 by 696 and is centred at offsets 317 and 172.
    if (Options.Program.Width == 0) {
        const int w = static_cast<int>(avail.width() * FIRST_RUN_SHARE);
        const int h = static_cast<int>(avail.height() * FIRST_RUN_SHARE);
        resize(w, h);
        move(avail.left() + (avail.width() - w) / 2, avail.top() + (avail.height() - h) / 2);
        return;
    }
    // Stored values are twips. The normal geometry is set even when the window will be maximised,
    // so leaving that state has a size to return to.
    resize(fnPx(static_cast<int>(Options.Program.Width)), fnPx(static_cast<int>(Options.Program.Height)));
    move(fnPx(static_cast<int>(Options.Program.Left)), fnPx(static_cast<int>(Options.Program.Top)));
    // A stored minimised state is not acted on, so the program then opens at its normal size.
    if (Options.Program.WindowState == WINDOW_MAXIMISED) setWindowState(Qt::WindowMaximized);
}

void MainWindow::sbStorePlacement() {
    // Events that arrive while the constructor is still at work must not overwrite the stored
    // placement.
    if (!placementReady_) return;
    // For a minimised or maximised window only the state is recorded; position and size keep their
    // last normal values, which the next start needs.
    if (isMinimized()) {
        Options.Program.WindowState = WINDOW_MINIMISED;
        return;
    }
    if (isMaximized()) {
        Options.Program.WindowState = WINDOW_MAXIMISED;
        return;
    }
    Options.Program.WindowState = WINDOW_NORMAL;
    // The frame position and the client size: what restoring with move and resize expects.
    Options.Program.Left = static_cast<float>(fnTwips(pos().x()));
    Options.Program.Top = static_cast<float>(fnTwips(pos().y()));
    Options.Program.Width = static_cast<float>(fnTwips(width()));
    Options.Program.Height = static_cast<float>(fnTwips(height()));
}

// Catches changes of state in their own right; the move and resize handlers record the geometry.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) sbStorePlacement();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    sbStorePlacement();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    sbStorePlacement();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (firstPaint_) {
        // Cleared before the call is queued, so another paint arriving meanwhile cannot open a
        // second dialog.
        firstPaint_ = false;
        // After this paint has finished: Open shows a modal dialog.
        QMetaObject::invokeMethod(this, [this] { sbRunFatal("Form_Paint", [this] { mnuFileOpen_Click(); }); },
                                  Qt::QueuedConnection);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the strip's own paint handling. The grey background stays, since Qt
    // fills it before it delivers the paint event, and the label paints itself as a child.
    if (watched == picStatus_ && event->type() == QEvent::Paint) {
        // The sunken border around the status text, drawn on the strip under the label.
        QPainter p(picStatus_);
        sbDraw3DFrame(p, lblStatus_->geometry(), true);
        return true;
    }
    // The event is only observed here: it goes on to the base class below and reaches its widget
    // as usual.
    if (event->type() == QEvent::MouseMove && watched != toolbar_) {
        sbStatus(QString());
        toolbar_->sbHideTip();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only a refusal by CmdExitQuery sets this to false; otherwise the window closes.
    bool close = true;
    sbRunFatal("Form_Unload", [&] {
        // Asked before anything is cleaned up, so after a refusal the session goes on untouched.
        if (!CmdExitQuery()) {
            close = false;
            return;
        }
        CmdExitCleanup();
        zbHelp(fsHelpFile(), HELP_QUIT);
        sbCloseFile();
        // Must come before the profile is written, so that the file gets the final placement.
        sbStorePlacement();
        fblnWriteProfile();
    });
    if (!close) {
        event->ignore();
        return;
    }
    toolbar_->sbHideTip();
    event->accept();
}

// ---- status bar ---------------------------------------------------------------------

void MainWindow::sbStatus(const QString& text) {
    // An empty text stands for the idle message. The comparison below spares the label an update
    // on each mouse move, which calls this with an empty text again and again.
    const QString shown = text.isEmpty() ? QStringLiteral("Ready") : text;
    if (lblStatus_->text() != shown) lblStatus_->setText(shown);
}

void MainWindow::sbShowSpellContext(const SpellRequest* request) {
    // A null request means the spelling question is over and the frame goes away.
    if (request == nullptr) {
        fraSpellCheck_->hide();
        return;
    }
    fraSpellCheck_->setTitle(QStringLiteral("Spell Checking: ") + fsQ(request->fileName));
    // Every label is set each time: with three context lines, labels 0 to 2 get text and 3 and 4
    // are blanked, so nothing of an earlier request remains. Lines beyond the fifth are not shown.
    for (int i = 0; i < SPELL_LABELS; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        lblSpelling_[i]->setText(k < request->contextLines.size() ? fsQ(request->contextLines[k]) : QString());
    }
    fraSpellCheck_->show();
    // The frame overlaps the viewer, a sibling in the same client area, so it has to be brought to
    // the front.
    fraSpellCheck_->raise();
}

// ---- command states -----------------------------------------------------------------

void MainWindow::sbSetViewChecks(int checked, bool inEnabled, bool outEnabled, bool logEnabled) {
    // The three items act as a radio group: checked = 1 ticks Output and unticks the others, and
    // -1 ticks none. The value is remembered so that mnuViewShow_Click can put the marks back
    // after a failed switch.
    const bool enabled[3] = {inEnabled, outEnabled, logEnabled};
    for (int i = 0; i < 3; ++i) {
        QAction* a = action("mnuViewShow" + std::to_string(i));
        a->setEnabled(enabled[i]);
        a->setChecked(i == checked);
    }
    viewChecked_ = checked;
}

void MainWindow::sbButtonsDisable() {
    // The state without a file. Open, Options and Help are not in the list and stay usable.
    for (int b : {BTN_SAVE, BTN_VIEW_INPUT, BTN_VIEW_OUTPUT, BTN_VIEW_LOG, BTN_SPRUCE, BTN_DISCARD,
                  BTN_PRETTY_PRINT, BTN_START_OF_CODE, BTN_PRIOR, BTN_NEXT, BTN_SPRUCE_ALL}) {
        toolbar_->sbSetEnabled(b, false);
    }
    for (const char* n : {"mnuFileSave", "mnuFileSaveAs", "mnuFileClose0", "mnuFileClose1", "mnuFilePrint",
                          "mnuProcessSpruce", "mnuProcessSpruceAll", "mnuProcessNext0", "mnuProcessNext1",
                          "mnuProcessSkipFile", "mnuProcessSpell"}) {
        action(n)->setEnabled(false);
    }
    sbSetViewChecks(-1, false, false, false);
    toolbar_->update();
}

void MainWindow::sbButtonsOpen() {
    // Sets the state of an opened file that has not been spruced: only the input can be viewed.
    // The toolbar's Save and view buttons are not touched here.
    for (int b : {BTN_SPRUCE, BTN_DISCARD, BTN_PRETTY_PRINT, BTN_START_OF_CODE}) toolbar_->sbSetEnabled(b, true);
    const bool list = ProjectMode || MultiFileMode;
    const std::size_t n = FileCount();
    // gCurFile counts from 1. With three files, Prior is off at file 1, Next is off at file 3, and
    // both are on at file 2; without a list both are off.
    toolbar_->sbSetEnabled(BTN_PRIOR, list && gCurFile > 1);
    toolbar_->sbSetEnabled(BTN_NEXT, list && static_cast<std::size_t>(gCurFile) < n);
    for (const char* n2 : {"mnuFileSave", "mnuFileSaveAs", "mnuProcessSkipFile"}) action(n2)->setEnabled(false);
    for (const char* n2 : {"mnuFileClose0", "mnuFileClose1", "mnuFilePrint", "mnuProcessSpruce", "mnuProcessSpell"}) {
        action(n2)->setEnabled(true);
    }
    action("mnuProcessNext0")->setEnabled(list);
    action("mnuProcessNext1")->setEnabled(list);
    sbSetViewChecks(0, true, false, false);
    toolbar_->update();
}

void MainWindow::sbButtonsSpruced() {
    // Builds on sbButtonsOpen, which sbAfterCommand calls just before it: this adds saving and the
    // three views and moves the tick to Output.
    for (int b : {BTN_SAVE, BTN_VIEW_INPUT, BTN_VIEW_OUTPUT, BTN_VIEW_LOG}) toolbar_->sbSetEnabled(b, true);
    for (const char* n : {"mnuFileSave", "mnuFileSaveAs", "mnuFileClose0", "mnuFileClose1", "mnuFilePrint",
                          "mnuProcessSpruce", "mnuProcessSpell"}) {
        action(n)->setEnabled(true);
    }
    action("mnuProcessSkipFile")->setEnabled(false);
    sbSetViewChecks(1, true, true, true);
    toolbar_->update();
}

// ---- after every command: draw what the app layer's state says ------------------------

void MainWindow::sbUpdateCaption(const std::string& shownPath) {
    const QString title = QString::fromLatin1(PRODUCT_TITLE);
    // Only the file name is shown, after the product title; an empty path leaves the title alone.
    setWindowTitle(shownPath.empty() ? title : title + QStringLiteral(" - ") + fsQ(fsNameOf(shownPath)));
}

void MainWindow::sbRebuildFileList() {
    QMenu* view = menu("mnuView");
    // Each entry is taken out of the menu and deleted here, since removeAction by itself does not
    // free it.
    for (QAction* a : fileList_) {
        view->removeAction(a);
        delete a;
    }
    fileList_.clear();
    const bool list = (ProjectMode || MultiFileMode) && FileCount() > 0;
    fileListSeparator_->setVisible(list);
    if (!list) return;
    // yFile is used from slot 1, while entries count from 0: a Main.frm in yFile[3] becomes "3:
    // Main.frm" with object name mnuViewFile2 and index 2.
    for (std::size_t i = 1; i <= FileCount(); ++i) {
        QAction* a = view->addAction(QString::number(i) + QStringLiteral(": ") + fsQ(fsNameOf(yFile[i])));
        a->setObjectName(QStringLiteral("mnuViewFile%1").arg(i - 1));
        a->setCheckable(true);
        const int index = static_cast<int>(i - 1);
        connect(a, &QAction::triggered, this, [this, index] {
            sbRunFatal("mnuViewFile_Click", [this, index] { mnuViewFile_Click(index); });
        });
        fileList_.push_back(a);
    }
}

void MainWindow::sbCheckFileEntry(int index) {
    // Ticks one entry and clears the rest; an index outside the list clears them all.
    for (int i = 0; i < static_cast<int>(fileList_.size()); ++i) {
        fileList_[static_cast<std::size_t>(i)]->setChecked(i == index);
    }
}

void MainWindow::sbAfterCommand() {
    // Once the last file is closed the old entries would still refer to it, so they are removed
    // first.
    if (FileCount() == 0 && !fileList_.empty()) sbRebuildFileList();
    // 0 stands for no current file; sbShowFile turns it down and no entry is ticked for it.
    const std::size_t k = gCurFile > 0 ? static_cast<std::size_t>(gCurFile) : 0;
    // The view first, then the state, as the commands do: showing "INOUT" sets Save, Prior
    // and Next, and the state that follows has the last word on Prior and Next. Loading the
    // viewer reports its own progress; the command's last status message is kept.
    const QString status = lblStatus_->text();
    switch (gViewShown) {
    case ViewShown::Nothing:
        // With files still open, a view of Nothing leaves viewer and caption as they are;
        // mnuProcessSkipFile_Click clears the viewer itself for that reason.
        if (gCommandState == CommandState::NoFile && FileCount() == 0) {
            viewer_->sbClear();
            sbUpdateCaption({});
        }
        break;
    case ViewShown::InFile: sbShowFile("INFILE", k); break;
    case ViewShown::OutFile: sbShowFile("OUTFILE", k); break;
    case ViewShown::InOut: sbShowFile("INOUT", k); break;
    case ViewShown::LogFile: sbShowFile("LOGFILE", k); break;
    }
    // Puts back the command's message, which loading the viewer may have replaced.
    sbStatus(status);
    switch (gCommandState) {
    case CommandState::NoFile: sbButtonsDisable(); break;
    case CommandState::FileOpen: sbButtonsOpen(); break;
    // The spruced state is the open state plus more, so both run, in this order; the other way
    // round sbButtonsOpen would take the output and log views away again.
    case CommandState::FileSpruced: sbButtonsOpen(); sbButtonsSpruced(); break;
    }
    const bool list = (ProjectMode || MultiFileMode) && FileCount() > 0;
    // Comes after the state methods, because they switch Skip off and leave Spruce All alone; with
    // a list of files these commands are available in both open states.
    if (list && gCommandState != CommandState::NoFile) {
        toolbar_->sbSetEnabled(BTN_SPRUCE_ALL, true);
        action("mnuProcessSpruceAll")->setEnabled(true);
        action("mnuProcessSkipFile")->setEnabled(true);
        action("mnuProcessNext0")->setEnabled(true);
        action("mnuProcessNext1")->setEnabled(true);
    }
    action("mnuFileSaveAll")->setEnabled(ProjectMode || AnyUnsaved);
    // gCurFile counts from 1 and the entries from 0, so file 3 ticks entry 2.
    if (list && k >= 1) sbCheckFileEntry(static_cast<int>(k) - 1);
    toolbar_->update();
}

bool MainWindow::sbShowFile(const std::string& kind, std::size_t n) {
    // n counts from 1, so slot 0 is refused along with anything past the end. yTempOut and
    // yTempLog are read with the same n and must be as long as yFile.
    if (n < 1 || n >= yFile.size()) return false;
    std::string path;
    std::string suffix;
    if (kind == "INFILE") {
        path = yFile[n];
        suffix = " Before Sprucing";
    } else if (kind == "OUTFILE") {
        // No output yet: returning here leaves caption, buttons and viewer as they were. The log
        // case below does the same.
        if (yTempOut[n].empty()) return false;
        path = yTempOut[n];
        suffix = " After Sprucing";
    } else if (kind == "LOGFILE") {
        if (yTempLog[n].empty()) return false;
        path = yTempLog[n];
        suffix = " Sprucer Log File";
    } else if (kind == "INOUT") {
        // Prefers the output and falls back to the input. Without output, Save, Prior and Next go
        // off; with it, Save goes on and the two others follow the position in the list.
        const bool out = !yTempOut[n].empty();
        if (!out && yFile[n].empty()) return false;
        path = out ? yTempOut[n] : yFile[n];
        suffix = out ? " After Sprucing" : " Before Sprucing";
        for (int b : {BTN_SAVE, BTN_PRIOR, BTN_NEXT}) toolbar_->sbSetEnabled(b, out);
        if (out) {
            // Prior and Next still follow the position in the list.
            toolbar_->sbSetEnabled(BTN_PRIOR, gCurFile > 1);
            toolbar_->sbSetEnabled(BTN_NEXT, static_cast<std::size_t>(gCurFile) < FileCount());
        }
    } else {
        return false;
    }
    // The caption keeps the name of the source file, even when a temporary output or log is what
    // the viewer loads.
    sbUpdateCaption(yFile[n]);
    toolbar_->update();
    pane_->hide();
    // When loading fails the result is false, but the caption has already changed and the pane is
    // already hidden.
    if (!viewer_->sbLoad(path, fsQ(yFile[n] + suffix))) return false;
    return true;
}

// ---- commands -----------------------------------------------------------------------

void MainWindow::mnuFileOpen_Click() {
    sbAppMsgBar(STATUS_OPEN_TEXT);
    Reason = 0;
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = fsQ(fsOpenFilter(Options.Files.ProjectExt, Options.Files.FormExt, Options.Files.CodeExt));
    request.multiple = true;
    const QStringList chosen = host_.OpenFiles(request);
    // Cancelling the dialog changes nothing: the current selection stays as it is.
    if (chosen.isEmpty()) return;
    std::vector<std::string> paths;
    for (const QString& p : chosen) paths.push_back(p.toStdString());
    ProjectContents project;
    const OpenKind kind = CmdOpen(paths, &project);
    // An open that did not go through leaves files that are still open in place; the view is
    // emptied only when none are left.
    if (kind == OpenKind::Refused || kind == OpenKind::Cancelled) {
        if (FileCount() == 0) {
            viewer_->sbClear();
            pane_->hide();
            sbRebuildFileList();
        }
        sbAfterCommand();
        return;
    }
    viewer_->sbClear();
    pane_->hide();
    sbRebuildFileList();
    // A project is not opened at once: the pane lists its files and waits for its Process or
    // Cancel signal. Returning here skips sbAfterCommand, whose call of sbShowFile could hide the
    // pane again.
    if (kind == OpenKind::Project) {
        sbButtonsDisable();
        action("mnuFileSaveAll")->setEnabled(true);
        pane_->sbShowProject(project);
        sbUpdateCaption({});
        return;
    }
    if (kind == OpenKind::SingleFile) action("mnuFileSaveAll")->setEnabled(false);
    sbAfterCommand();
}

void MainWindow::mnuFileSave_Click() {
    CmdSave();
    sbAfterCommand();
}

void MainWindow::mnuFileSaveAll_Click() {
    CmdSaveAll();
    sbAfterCommand();
}

void MainWindow::mnuFileClose_Click(int index) {
    // Index 0 closes the current file, any other index all of them; the viewer, pane and list are
    // cleared only when no file remains.
    if (index == 0) {
        CmdClose();
    } else {
        CmdCloseAll();
    }
    if (FileCount() == 0) {
        viewer_->sbClear();
        pane_->hide();
        sbRebuildFileList();
    }
    sbAfterCommand();
}

// Discarding runs the same steps as closing the current file; the toolbar's Discard button takes
// this route too.
void MainWindow::mnuProcessDiscardFile_Click() { mnuFileClose_Click(0); }

void MainWindow::mnuFilePrint_Click() {
    if (Options.Files.PrettyPrinter.empty()) {
        const MsgAnswer a = host_.MessageBox("Pretty Printer has not been identified.\r\nDo you want to identify it now?",
                                             MsgButtons::YesNo, MsgIcon::Question, "Pretty Printer");
        if (a != MsgAnswer::Yes) {
            sbAppMsgBar("Pretty Printer not Identified");
            return;
        }
        FileDialogRequest request;
        request.title = QStringLiteral("Looking for Pretty Printer");
        request.filter = QStringLiteral("Pretty Printer|*");
        request.directory = QStringLiteral("/usr/bin");
        const QStringList chosen = host_.OpenFiles(request);
        if (chosen.isEmpty()) {
            sbAppMsgBar("Pretty Printer not Identified");
            return;
        }
        // Kept in Options, so the question is not asked again at the next print.
        Options.Files.PrettyPrinter = chosen.front().toStdString();
    }
    const std::size_t k = gCurFile > 0 ? static_cast<std::size_t>(gCurFile) : 0;
    if (k < 1 || k >= yFile.size()) return;
    std::string target = yFile[k];
    if (!yTempOut[k].empty()) {
        // An output whose name ends in tmp has not been saved yet, so the user is asked to save
        // first. Once the path in yTempOut ends otherwise, for instance in "Main.frm", that file
        // is printed; with no output the input is.
        if (fblnEndsInTmp(yTempOut[k])) {
            host_.MessageBox("The Spruced file must be saved before PrettyPrinting.\r\n"
                             "Please Save the File and then Request Print Again.",
                             MsgButtons::Ok, MsgIcon::Exclamation, "File Not Saved");
            return;
        }
        target = yTempOut[k];
    }
    // An argument list, no shell: names here often hold blanks.
    if (!QProcess::startDetached(fsQ(Options.Files.PrettyPrinter), {fsQ(target)})) {
        host_.MessageBox("The pretty printer could not be started:\r\n" + Options.Files.PrettyPrinter,
                         MsgButtons::Ok, MsgIcon::Exclamation, "Pretty Printer");
    }
}

void MainWindow::mnuViewShow_Click(int index) {
    static const char* kinds[3] = {"INFILE", "OUTFILE", "LOGFILE"};
    const std::size_t k = gCurFile > 0 ? static_cast<std::size_t>(gCurFile) : 0;
    // viewChecked_ moves only when the file was really shown. Choosing Output before there is any
    // leaves it at 0, and the loop below ticks Input again.
    if (sbShowFile(kinds[index], k)) viewChecked_ = index;
    // A menu click has already toggled the item; the checks follow what is really shown.
    for (int i = 0; i < 3; ++i) action("mnuViewShow" + std::to_string(i))->setChecked(i == viewChecked_);
}

void MainWindow::mnuViewStart_Click() { viewer_->sbStartOfCode(); }

void MainWindow::mnuViewFile_Click(int index) {
    // The click has toggled the entry by itself, so the ticks are set right before the command
    // runs; sbAfterCommand then sets them by gCurFile.
    sbCheckFileEntry(index);
    CmdShowFile(static_cast<std::size_t>(index));
    sbAfterCommand();
}

void MainWindow::mnuProcessSpruce_Click() {
    CmdSpruce();
    sbAfterCommand();
}

void MainWindow::mnuSpruceAll_Click() {
    // Cleared before the run, so that no earlier file stays on view while the whole list is worked
    // through.
    viewer_->sbClear();
    CmdSpruceAll();
    if (FileCount() == 0) {
        viewer_->sbClear();
        sbRebuildFileList();
    }
    sbAfterCommand();
    // Sent last, because sbAfterCommand restores the status text it found.
    sbAppMsgBar("");
}

void MainWindow::mnuProcessNext_Click(int index) {
    // 0 is next and 1 is prior, matching the endings of the two menu names; the toolbar passes the
    // same numbers.
    if (index == 0) {
        CmdNextFile();
    } else {
        CmdPriorFile();
    }
    sbAfterCommand();
}

void MainWindow::mnuProcessSkipFile_Click() {
    CmdSkipFile();
    // sbAfterCommand empties the viewer for this view only when no files remain; after a skip
    // others may still be open.
    if (gViewShown == ViewShown::Nothing) viewer_->sbClear();
    sbAfterCommand();
}

void MainWindow::mnuOptions_Click() {
    sbAppMsgBar("Setting Sprucing Options");
    // Made at first use and kept for the life of the window, so later calls show the same dialog
    // object.
    if (!options_) options_ = std::make_unique<OptionsDialog>(this);
    options_->exec(); // OK writes the profile
    sbAppMsgBar("");
}

void MainWindow::mnuHelpAbout_Click() {
    AboutBox box(this, fsFindSystemInfoProgram());
    box.exec();
}

void MainWindow::sbShowSplash() {
    // exec runs its own event loop, so the flag keeps another activation from putting a second
    // splash screen on top of the first.
    if (splashUp_) return;
    splashUp_ = true;
    SplashScreen splash(this);
    splash.exec();
    splashUp_ = false;
}

void MainWindow::sbToolBarClickEvent(int button) {
    // Buttons call the same handlers as the menu items, so both ways behave alike; the whole
    // switch runs inside one sbRunFatal. An unknown button number does nothing.
    sbRunFatal("sbToolBarClickEvent", [this, button] {
        switch (button) {
        case BTN_OPEN: mnuFileOpen_Click(); break;
        case BTN_SAVE: mnuFileSave_Click(); break;
        case BTN_SPRUCE: mnuProcessSpruce_Click(); break;
        case BTN_DISCARD: mnuFileClose_Click(0); break;
        case BTN_VIEW_INPUT: mnuViewShow_Click(0); break;
        case BTN_VIEW_OUTPUT: mnuViewShow_Click(1); break;
        case BTN_VIEW_LOG: mnuViewShow_Click(2); break;
        case BTN_PRIOR: mnuProcessNext_Click(1); break;
        case BTN_NEXT: mnuProcessNext_Click(0); break;
        case BTN_PRETTY_PRINT: mnuFilePrint_Click(); break;
        case BTN_OPTIONS: mnuOptions_Click(); break;
        case BTN_HELP: zbHelp(fsHelpFile(), HELP_CONTENTS); break;
        case BTN_SPRUCE_ALL: mnuSpruceAll_Click(); break;
        case BTN_START_OF_CODE: mnuViewStart_Click(); break;
        default: break;
        }
    });
}

} // namespace sprucer
