// The host in real windows: modal message boxes, the status bar, the progress window, event
// processing for Yield, the busy pointer, the tab-width dialog, the comment-block window in
// insertion mode and the spelling dialog. Every question can instead be answered by a hook
// (the tests' script), so no modal window ever blocks a run that is not watched by a user.
#pragma once

#include "support/host.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace sprucer {

class ProgressWindow;

// What an Open dialog is asked for; the answer is a list of full paths, never one string.
struct FileDialogRequest {
    QString title;
    QString filter; // "Name (*.A;*.B)|*.A;*.B|..." as the menus build it
    QString directory;
    QString fileName;
    bool multiple = false;
};

// "VB Files (*.FRM)|*.FRM|All Files (*.*)|*.*" -> Qt's "VB Files (*.FRM *.frm);;...".
QString fsQtFilter(const QString& filter);

struct RecordedMessage {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title;
};

class QtHost : public Host {
public:
    QtHost();
    ~QtHost() override;

    MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    void StatusLine(const std::string& text) override;
    void ProgressShow() override;
    void ProgressHide() override;
    void ProgressLabel(const std::string& text) override;
    void ProgressPercent(int percent) override;
    void ProgressCaption(const std::string& text) override;
    void Yield() override;
    void Hourglass(bool busy) override;
    int AskTabWidth() override;
    CommentBlockAnswer EditCommentBlock(const CommentBlockRequest& request) override;
    SpellAnswer CorrectSpelling(const SpellRequest& request) override;

    // The Open dialog (not part of the engine's host: only the windows ask for files).
    QStringList OpenFiles(const FileDialogRequest& request);

    void sbSetParent(QWidget* parent) { parent_ = parent; }
    void sbSetStatusSink(std::function<void(const QString&)> sink) { statusSink_ = std::move(sink); }
    ProgressWindow* Progress();

    // Hooks: when set they answer instead of a window.
    std::function<MsgAnswer(const RecordedMessage&)> messageHook;
    std::function<QStringList(const FileDialogRequest&)> fileDialogHook;
    std::function<int()> tabWidthHook;
    std::function<CommentBlockAnswer(const CommentBlockRequest&)> commentBlockHook;
    std::function<SpellAnswer(const SpellRequest&)> spellHook;
    // The main window at the start of a file's run (the progress window appears): it hides
    // the source view and names the file in its caption.
    std::function<void()> runStarted;
    // The main window's spell-check frame: the request while the dialog runs, then nullptr.
    std::function<void(const SpellRequest*)> spellFrame;
    // Every message box asked for, in order, whether answered by a window or a hook.
    std::vector<RecordedMessage> messages;

private:
    QWidget* parent_ = nullptr;
    std::function<void(const QString&)> statusSink_;
    std::unique_ptr<ProgressWindow> progress_;
    int busyDepth_ = 0;
};

} // namespace sprucer
