// frmSprucer: the document window. Receives the user's menu, toolbar, key and mouse input and
// hands every command to the app layer (Open, Spruce, Save, Close ...); then draws what the
// app layer's state says: the three command states, the viewer, the project pane, the View
// menu's file list, the caption and the status bar. It re-implements none of the commands.
#pragma once

#include "ui/project_pane.h"
#include "ui/qt_host.h"
#include "ui/source_viewer.h"
#include "ui/toolbar.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>

#include <memory>

#include <map>
#include <string>
#include <vector>

namespace sprucer {

class DebugMenu;
class OptionsDialog;

// The Open dialog's filter from the three extension lists: "VB Files (*.FRM;*.BAS;*.MAK)|...".
std::string fsOpenFilter(const std::vector<std::string>& project, const std::vector<std::string>& form,
                         const std::vector<std::string>& code);

// Writes the options to the profile. A failure is reported once per run, with the profile's
// path and the reason, and the program carries on. True when written.
bool fblnWriteProfile();
void sbResetProfileWarning(); // for tests: the next failure is reported again

// The client area: toolbar strip, frames and status strip, laid out by the window's rules.
class ClientArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    void resized();
    void mouseOverBackground();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // openOnFirstPaint: the first paint runs Open (the program); tests may switch it off.
    explicit MainWindow(QtHost& host, bool openOnFirstPaint = true);
    ~MainWindow() override;

    QAction* action(const std::string& name) const;
    Toolbar* toolbar() const { return toolbar_; }
    SourceViewer* viewer() const { return viewer_; }
    ProjectPane* projectPane() const { return pane_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QGroupBox* spellFrame() const { return fraSpellCheck_; }
    QLabel* lblSpelling(int i) const { return lblSpelling_[i]; }
    const std::vector<QAction*>& fileListActions() const { return fileList_; }
    QMenu* menu(const std::string& name) const;

    // The commands, as the menus and the toolbar run them.
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAll_Click();
    void mnuFileClose_Click(int index);
    void mnuFilePrint_Click();
    void mnuViewShow_Click(int index);
    void mnuViewStart_Click();
    void mnuViewFile_Click(int index);
    void mnuProcessSpruce_Click();
    void mnuSpruceAll_Click();
    void mnuProcessNext_Click(int index);
    void mnuProcessSkipFile_Click();
    void mnuProcessDiscardFile_Click();
    void mnuOptions_Click();
    void mnuHelpAbout_Click();
    void sbToolBarClickEvent(int button);
    void sbShowSplash();

    // The three command states.
    void sbButtonsDisable();
    void sbButtonsOpen();
    void sbButtonsSpruced();

    // "INFILE", "OUTFILE", "LOGFILE" or "INOUT" of file n; false when nothing was shown.
    bool sbShowFile(const std::string& kind, std::size_t n);
    // Status text: "" reads "Ready"; the same text is not written again.
    void sbStatus(const QString& text);
    void sbShowSpellContext(const SpellRequest* request);

    // The stored placement, applied at load (two thirds of the screen, centred, first run).
    void sbRestorePlacement();
    void sbStorePlacement();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* sbAddAction(QMenu* menu, const std::string& name, const QString& caption);
    void sbBuildMenus();
    void sbLayout();
    void sbAfterCommand();
    void sbRebuildFileList();
    void sbCheckFileEntry(int index);
    void sbSetViewChecks(int checked, bool inEnabled, bool outEnabled, bool logEnabled);
    void sbUpdateCaption(const std::string& shownPath);
    void sbSpruceAllFinished();
    void sbRunFatal(const char* procedure, const std::function<void()>& body);

    QtHost& host_;
    ClientArea* client_;
    Toolbar* toolbar_;
    QWidget* picStatus_;
    QLabel* lblStatus_;
    SourceViewer* viewer_;
    ProjectPane* pane_;
    QGroupBox* fraSpellCheck_;
    QLabel* lblSpelling_[5];
    QLabel* zzzLabels_[2];
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    QAction* fileListSeparator_ = nullptr;
    std::vector<QAction*> fileList_;
    bool firstPaint_;
    bool placementReady_ = false;
    bool splashUp_ = false;
    int viewChecked_ = -1; // the View menu's checked Input / Output / Log item, -1 none
    DebugMenu* debugMenu_ = nullptr;
    std::unique_ptr<OptionsDialog> options_; // made on first use, kept between openings
};

} // namespace sprucer
