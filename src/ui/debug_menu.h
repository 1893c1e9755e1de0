// The developers' Debug menu and key sequences: receives the Debug options and the diagnostic
// log, produces the menu (New, Extend and Close Log File and the eight switches, enabled only
// while a log file is open) and a key filter for the main window (F6 then F7 shows or hides
// the menu; Ctrl held with Q, J, 7 switches the Visual Basic 4 level).
#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace sprucer {

inline constexpr const char* DIAGNOSTIC_LOG_NAME = "DB_SPRUC.LOG";
inline constexpr int DEBUG_SWITCHES = 8;

// The switches, in menu order.
enum DebugSwitch {
    SWITCH_ERROR_TRAPS,
    SWITCH_FIXUP_TRAPS,
    SWITCH_EVENTS,
    SWITCH_MOUSE_MOVE,
    SWITCH_INI_FILE,
    SWITCH_MISCELLANEOUS,
    SWITCH_APPLICATION,
    SWITCH_PACKAGES,
};

// The diagnostic log's full name: DB_SPRUC.LOG in the profile directory.
std::string fsDiagnosticLogFile();

class DebugMenu : public QObject {
    Q_OBJECT
public:
    // Fills menu (the main window's mnuDebug) with its items; the menu's visibility follows
    // Program.DebugMenu.
    explicit DebugMenu(QMenu* menu, QObject* parent = nullptr);

    // At load: when the menu is visible, a new log file, then every switch restored from its
    // option and applied when checked.
    void sbRestoreAtLoad();

    void mnuNewLog_Click();
    void mnuExtendLog_Click();
    void mnuCloseLog_Click();
    void mnuSwitch_Click(int which); // toggles the check, stores and applies it

    // Sees every key typed anywhere in window before its controls do (the main window's key
    // preview): installs the filter on the application, for that window's keys only.
    void sbWatch(QWidget* window);

    // The key sequences; true when the key belonged to a sequence that just completed.
    bool fblnKeyDown(int key, Qt::KeyboardModifiers modifiers);

    QMenu* Menu() const { return menu_; }
    QAction* NewLog() const { return newLog_; }
    QAction* ExtendLog() const { return extendLog_; }
    QAction* CloseLog() const { return closeLog_; }
    QAction* Switch(int which) const { return switches_[static_cast<std::size_t>(which)]; }
    bool MenuVisible() const;

    // Called after the Visual Basic 4 level changed (e.g. to tell the user).
    std::function<void(bool on)> onVBLevelChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbEnableItems();
    void sbApply(int which, bool on);
    void sbSetMenuVisible(bool visible);

    QMenu* menu_;
    QAction* newLog_;
    QAction* extendLog_;
    QAction* closeLog_;
    std::array<QAction*, DEBUG_SWITCHES> switches_{};
    QWidget* watched_ = nullptr;
    const QEvent* lastEvent_ = nullptr;
    QPointer<QObject> lastReceiver_;
    bool armedF6_ = false;
    int ctrlPosition_ = 0;
};

} // namespace sprucer
