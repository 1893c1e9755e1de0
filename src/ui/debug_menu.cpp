/*
 * Builds the Debug menu, carries its switches through to the trap and trace flags, and listens for
 * the two hidden key sequences. A click flips the check mark, stores the matching option and then
 * applies it through sbApply. Opening or closing the log is always followed by sbEnableItems,
 * because the switches may only be used while a log is open. Key presses arrive through an
 * application-wide filter, are narrowed to the watched window and counted once, and then go to
 * fblnKeyDown, which keeps its progress between calls.
 */
#include "ui/debug_menu.h"

#include "engine/options.h"
#include "engine/startup.h"
#include "support/filename.h"
#include "support/global.h"
#include "support/host.h"
#include "support/log.h"
#include "support/process_info.h"
#include "support/profile.h"
#include "support/status.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include <filesystem>
#include <system_error>

namespace sprucer {
namespace {

// The pointer to member lets one loop or handler read and write the right option by index, without
// a case for each switch.
struct SwitchSpec {
    const char* caption;
    bool OptionsRecord::DebugGroup::*option;
};

// The row number is the DebugSwitch value, so rows and enum must stay in the same order: row 2 is
// "Trace Events" and SWITCH_EVENTS is 2. A row moved on its own would store one option and apply
// another.
const SwitchSpec SWITCHES[DEBUG_SWITCHES] = {
    {"&Disable Application's Error Traps", &OptionsRecord::DebugGroup::DisableErrorTraps},
    {"&Enable Application's FixUp Traps", &OptionsRecord::DebugGroup::EnableFixUpTraps},
    {"Trace Events", &OptionsRecord::DebugGroup::LogEvents},
    {"Trace MouseMove Events", &OptionsRecord::DebugGroup::MouseMove},
    {"Trace IniFileTransactions", &OptionsRecord::DebugGroup::LogIniFile},
    {"Trace Miscellaneous", &OptionsRecord::DebugGroup::LogMiscellaneous},
    {"Trace Application", &OptionsRecord::DebugGroup::LogTraceApplication},
    {"Trace Packages", &OptionsRecord::DebugGroup::LogTracePackages},
};

// The three keys typed with Ctrl held that switch the Visual Basic 4 level.
const int VB_LEVEL_KEYS[] = {Qt::Key_Q, Qt::Key_J, Qt::Key_7};

// The error_code overload keeps a missing or unreadable executable from throwing; the log header
// then shows a size of 0.
std::string fsExeSize() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(ExecutablePath(), ec);
    return ec ? std::string("0") : std::to_string(size);
}

// The blank goes in only between two parts: with no date the result is the time alone, and with no
// time the date alone.
std::string fsExeStamp() {
    std::string stamp = gsExeDate;
    if (!gsExeTime.empty())
        stamp += (stamp.empty() ? "" : " ") + gsExeTime;
    return stamp;
}

void sbWriteAtOnce(const char* key, bool value) {
    // The trap switches must survive a crash they are meant to debug, so they are stored now;
    // a profile that cannot be written keeps the switch for this run.
    try {
        // True is stored as -1, the value Visual Basic gives it, and false as 0.
        IfbWriteLogicalPrivate("Debug", key, value ? -1 : 0, fsProfileFile());
    } catch (const RuntimeError&) {
        // The failure is deliberately dropped here, so the status it may have left must not reach
        // later code.
        Status = 0;
    }
}

const char* fsVbBool(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string fsDiagnosticLogFile() {
    return fsGetWinDir(true) + DIAGNOSTIC_LOG_NAME;
}

DebugMenu::DebugMenu(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {
    newLog_ = menu_->addAction(QStringLiteral("&New Log File"));
    extendLog_ = menu_->addAction(QStringLiteral("E&xtend Log File"));
    closeLog_ = menu_->addAction(QStringLiteral("&Close Log File"));
    menu_->addSeparator();
    // The loop index is captured by value and becomes the switch number, so the actions are
    // created in table order and kept at the same index.
    for (int i = 0; i < DEBUG_SWITCHES; ++i) {
        QAction* a = menu_->addAction(QString::fromLatin1(SWITCHES[i].caption));
        a->setCheckable(true);
        switches_[static_cast<std::size_t>(i)] = a;
        // The check mark is ours to toggle: Qt's own toggle would run first otherwise.
        connect(a, &QAction::triggered, this, [this, i, a](bool checked) {
            // Undoes the toggle Qt has already made, so that mnuSwitch_Click sees the old state.
            // For an unchecked item Qt checks it, this unchecks it, and mnuSwitch_Click reads
            // "off" and turns it on. Without this line each click would end where it began.
            a->setChecked(!checked);
            mnuSwitch_Click(i);
        });
    }
    connect(newLog_, &QAction::triggered, this, [this] { mnuNewLog_Click(); });
    connect(extendLog_, &QAction::triggered, this, [this] { mnuExtendLog_Click(); });
    connect(closeLog_, &QAction::triggered, this, [this] { mnuCloseLog_Click(); });
    menu_->menuAction()->setVisible(Options.Program.DebugMenu);
    sbEnableItems();
}

// Asks the menu's action, because a QMenu itself counts as visible only while it is popped up.
bool DebugMenu::MenuVisible() const {
    return menu_->menuAction()->isVisible();
}

// Goes by whether the log really is open, not by what was just asked for. New and Extend stay
// enabled, as they are the way back to an open log.
void DebugMenu::sbEnableItems() {
    const bool open = LobIsOpen();
    closeLog_->setEnabled(open);
    for (QAction* a : switches_)
        a->setEnabled(open);
}

void DebugMenu::mnuNewLog_Click() {
    const TraceScope trace(TraceCategory::Events, "mnuNewLog_Click");
    LobClose();
    Options.Debug.LogFile = fsDiagnosticLogFile();
    LobOpen(Options.Debug.LogFile, "S");
    sbEnableItems();
    LobWrite("=====>" + gsCrLf + std::string(PRODUCT_SHORT) + ": " + gVersion +
             " Date of EXE: " + fsExeStamp() + " Size of EXE: " + fsExeSize() + gsCrLf + "<=====");
}

void DebugMenu::mnuExtendLog_Click() {
    const TraceScope trace(TraceCategory::Events, "mnuExtendLog_Click");
    Options.Debug.LogFile = fsDiagnosticLogFile();
    LobClose();
    LobOpen(Options.Debug.LogFile, "A");
    sbEnableItems();
    LobWrite("=====>" + gsCrLf + gVersion + fsExeStamp() + fsExeSize() + gsCrLf + "<=====");
}

void DebugMenu::mnuCloseLog_Click() {
    const TraceScope trace(TraceCategory::Events, "mnuCloseLog_Click");
    LobClose();
    sbEnableItems();
}

// Puts one switch into effect without touching its check mark or option, so both a click and the
// restore at load can use it. Only the two trap switches are also written to the profile and noted
// in the log here.
void DebugMenu::sbApply(int which, bool on) {
    switch (which) {
    case SWITCH_ERROR_TRAPS:
        on ? zbDisableErrorTraps() : zbEnableErrorTraps();
        sbWriteAtOnce("DisableErrorTraps", on);
        LobWrite(std::string("DontTrapErrors=") + fsVbBool(on));
        break;
    case SWITCH_FIXUP_TRAPS:
        on ? zbEnableFixUpTraps() : zbDisableFixUpTraps();
        sbWriteAtOnce("EnableFixUpTraps", on);
        LobWrite(std::string("DontTrapFixUps=") + fsVbBool(on));
        break;
    case SWITCH_EVENTS:
        on ? zbSetLogEvents() : zbUnsetLogEvents();
        break;
    case SWITCH_MOUSE_MOVE:
        MouseMove = on;
        on ? zbSetLogEvents() : zbUnsetLogEvents();
        break;
    case SWITCH_INI_FILE:
        on ? zbSetLogIniFile() : zbUnsetLogIniFile();
        break;
    case SWITCH_MISCELLANEOUS:
        on ? zbSetLogDebug() : zbUnsetLogDebug();
        break;
    case SWITCH_APPLICATION:
        on ? zbSetLogTraceApp() : zbUnsetLogTraceApp();
        break;
    case SWITCH_PACKAGES:
        on ? zbSetLogTracePackage() : zbUnsetLogTracePackage();
        break;
    default:
        break;
    }
}

void DebugMenu::mnuSwitch_Click(int which) {
    const TraceScope trace(TraceCategory::Events, "mnuDebugSwitch_Click");
    if (which < 0 || which >= DEBUG_SWITCHES)
        return;
    QAction* a = switches_[static_cast<std::size_t>(which)];
    const bool on = !a->isChecked();
    a->setChecked(on);
    Options.Debug.*SWITCHES[which].option = on;
    sbApply(which, on);
}

void DebugMenu::sbRestoreAtLoad() {
    if (!Options.Program.DebugMenu)
        return;
    // The log is opened first because applying a trap switch writes to it, and because this also
    // enables the switches.
    mnuNewLog_Click();
    for (int i = 0; i < DEBUG_SWITCHES; ++i) {
        const bool on = Options.Debug.*SWITCHES[i].option;
        // setChecked does not emit triggered, so restoring a mark does not run the click handler.
        // Switches that are off are only unmarked, not applied.
        switches_[static_cast<std::size_t>(i)]->setChecked(on);
        if (on)
            sbApply(i, true);
    }
}

void DebugMenu::sbSetMenuVisible(bool visible) {
    menu_->menuAction()->setVisible(visible);
    Options.Program.DebugMenu = visible;
    // Only the check marks go; the flags themselves stay as they are.
    for (int i = 0; i < DEBUG_SWITCHES; ++i) {
        if (i != SWITCH_MOUSE_MOVE)
            switches_[static_cast<std::size_t>(i)]->setChecked(false);
    }
    if (visible)
        CurrentHost().StatusLine("Logging to " + Options.Debug.LogFile);
}

// Two independent sequences are followed at once. F7 is tested before armedF6_ is updated, since
// the update disarms on any key but F6; a second F6 in a row disarms as well.
bool DebugMenu::fblnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    bool done = false;
    if (key == Qt::Key_F7 && armedF6_) {
        sbSetMenuVisible(!MenuVisible());
        done = true;
    }
    armedF6_ = key == Qt::Key_F6 && !armedF6_;

    // The press of Ctrl itself is skipped, so letting go of it and holding it again between
    // letters does not break the sequence. Keys typed without Ctrl leave the position alone.
    if ((modifiers & Qt::ControlModifier) && key != Qt::Key_Control) {
        if (key == VB_LEVEL_KEYS[ctrlPosition_]) {
            ++ctrlPosition_;
            if (ctrlPosition_ == static_cast<int>(std::size(VB_LEVEL_KEYS))) {
                ctrlPosition_ = 0;
                Options.Program.VBLevel = !Options.Program.VBLevel;
                if (onVBLevelChanged)
                    onVBLevelChanged(Options.Program.VBLevel);
                done = true;
            }
        } else {
            // A wrong key restarts the sequence, but Q already counts as its first step. Ctrl with
            // Q, Q, J, 7 gives positions 1, 1, 2 and then completes.
            ctrlPosition_ = key == VB_LEVEL_KEYS[0] ? 1 : 0;
        }
    }
    return done;
}

void DebugMenu::sbWatch(QWidget* window) {
    watched_ = window;
    qApp->installEventFilter(this);
}

bool DebugMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (watched_ != nullptr) {
            // An application filter also sees events for objects that are not widgets, and for
            // other windows; neither may advance a sequence.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == nullptr || widget->window() != watched_)
                return QObject::eventFilter(watched, event);
            // A key a control leaves alone travels on to its parents: it counts once.
            auto* last = qobject_cast<QWidget*>(lastReceiver_.data());
            // The event's address alone is not enough, since a later event may reuse it; the
            // receiver must also be a parent of the previous one. lastEvent_ is only compared,
            // never dereferenced, and the QPointer turns null if the earlier receiver is deleted.
            const bool propagated = event == lastEvent_ && last != nullptr && widget != last &&
                                    widget->isAncestorOf(last);
            lastEvent_ = event;
            lastReceiver_ = widget;
            if (propagated)
                return QObject::eventFilter(watched, event);
        }
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat is ignored, or holding F6 would arm and disarm by turns. Only the key that
        // completes a sequence is swallowed; the earlier ones still reach the control.
        if (!key->isAutoRepeat() && fblnKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sprucer
