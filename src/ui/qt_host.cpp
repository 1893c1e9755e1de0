/*
 * Answers a running job's questions and progress calls with Qt windows, unless a hook is set to
 * answer for them. A question records what must be recorded, tries its hook, and only then builds
 * a modal dialog over parent_ and turns the outcome into the host's own answer type. Progress
 * calls share one window, created by the first call that needs it. The busy pointer is a stack of
 * override cursors, which the modal questions cover with an arrow for as long as they wait.
 */
#include "ui/qt_host.h"

#include "ui/comment_editor.h"
#include "ui/progress_window.h"
#include "ui/spell_dialog.h"
#include "ui/tab_width_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace sprucer {
namespace {

QMessageBox::Icon fnQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Stop: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
};

// The order in each list matters to MessageBox: the first entry becomes the default button, and
// the last is the answer when no click matches and the list has no Cancel. Every path returns at
// least one entry, which front() and back() there depend on.
std::vector<ButtonSpec> fnButtons(MsgButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::Ok: return {{B::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel: return {{B::Ok, MsgAnswer::Ok}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, MsgAnswer::Abort}, {B::Retry, MsgAnswer::Retry}, {B::Ignore, MsgAnswer::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo: return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}};
    case MsgButtons::RetryCancel: return {{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}};
    }
    return {{B::Ok, MsgAnswer::Ok}};
}

// The message texts join their lines with CR LF; a label wants plain line feeds.
QString fsDisplayText(const std::string& text) {
    QString s = QString::fromStdString(text);
    // Pairs go first; a lone CR is handled afterwards. In the other order each CR LF would become
    // two line feeds and show as a blank line.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

QString fsQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // The patterns go in the parentheses Qt reads; names already hold them for display.
        const int paren = name.indexOf(QLatin1Char('('));
        if (paren > 0) name = name.left(paren).trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << p;
            // Names here are case-sensitive; the extension lists are upper case.
            if (p.toLower() != p) patterns << p.toLower();
        }
        entries << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    }
    return entries.join(QStringLiteral(";;"));
}

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

MsgAnswer QtHost::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                             const std::string& title) {
    RecordedMessage m{text, buttons, icon, title};
    // Recorded before the hook or the box runs, with the text as passed in, CR LF included.
    messages.push_back(m);
    if (messageHook) return messageHook(m);
    QMessageBox box(fnQtIcon(icon), QString::fromStdString(title), fsDisplayText(text),
                    QMessageBox::NoButton, parent_);
    // Pairs each button Qt creates with its answer, so the click can be translated after exec()
    // returns.
    std::vector<std::pair<QAbstractButton*, MsgAnswer>> map;
    for (const ButtonSpec& b : fnButtons(buttons)) {
        map.emplace_back(box.addButton(b.button), b.answer);
    }
    box.setDefaultButton(static_cast<QPushButton*>(map.front().first));
    // Override cursors stack: the arrow is pushed over the wait pointer and popped afterwards,
    // which brings the wait pointer back without touching busyDepth_.
    const bool hadWait = QApplication::overrideCursor() != nullptr;
    if (hadWait) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (hadWait) QApplication::restoreOverrideCursor();
    for (const auto& [button, answer] : map) {
        if (box.clickedButton() == button) return answer;
    }
    // Closed with Esc or the title bar: Cancel where there is one, else the last button.
    for (const auto& [button, answer] : map) {
        if (answer == MsgAnswer::Cancel) return answer;
    }
    return map.back().second;
}

void QtHost::StatusLine(const std::string& text) {
    if (statusSink_) statusSink_(QString::fromStdString(text));
}

ProgressWindow* QtHost::Progress() {
    // Made without a Qt parent because progress_ owns it; a parent destroyed first would delete it
    // as well.
    if (!progress_) progress_ = std::make_unique<ProgressWindow>(nullptr);
    return progress_.get();
}

void QtHost::ProgressShow() {
    // Runs before the progress window is created or shown, so the main window has already changed
    // when it appears.
    if (runStarted) runStarted();
    ProgressWindow* p = Progress();
    p->sbCenter();
    p->show();
    p->raise();
}

void QtHost::ProgressHide() {
    // Tests the pointer rather than calling Progress(), so hiding never creates a window.
    if (progress_) progress_->hide();
}

void QtHost::ProgressLabel(const std::string& text) {
    Progress()->lblProgress()->setText(QString::fromStdString(text));
}

void QtHost::ProgressPercent(int percent) {
    Progress()->shpProgress()->sbSetPercent(percent);
}

void QtHost::ProgressCaption(const std::string& text) {
    Progress()->shpProgress()->sbSetCaption(QString::fromStdString(text));
}

void QtHost::Yield() {
    // Lets repaints and clicks through during a long run. Handlers may therefore run inside this
    // call, before the caller continues.
    QCoreApplication::processEvents();
}

void QtHost::Hourglass(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth_;
    } else {
        // One call with false undoes all earlier calls with true: after three of them busyDepth_
        // is 3 and three cursors are popped. The count keeps this from popping cursors pushed
        // elsewhere.
        while (busyDepth_ > 0) {
            QApplication::restoreOverrideCursor();
            --busyDepth_;
        }
    }
}

int QtHost::AskTabWidth() {
    if (tabWidthHook) return tabWidthHook();
    TabWidthDialog dlg(parent_);
    const bool wasBusy = busyDepth_ > 0;
    if (wasBusy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    dlg.exec();
    if (wasBusy) QApplication::restoreOverrideCursor();
    // Read after the dialog closes, whichever way it was closed; the result of exec() is not
    // consulted.
    return dlg.TabWidth();
}

CommentBlockAnswer QtHost::EditCommentBlock(const CommentBlockRequest& request) {
    if (commentBlockHook) return commentBlockHook(request);
    return fnEditCommentBlock(request, parent_);
}

SpellAnswer QtHost::CorrectSpelling(const SpellRequest& request) {
    // The progress window would cover the context: it steps aside while the user decides.
    const bool progressShown = progress_ && progress_->isVisible();
    if (progressShown) progress_->hide();
    // The frame gets a pointer to the caller's request, valid only until the nullptr call below.
    // Both calls are made for a hook's answer too.
    if (spellFrame) spellFrame(&request);
    SpellAnswer answer;
    if (spellHook) {
        answer = spellHook(request);
    } else {
        SpellDialog dlg(request, parent_);
        dlg.exec();
        answer = dlg.Answer();
    }
    if (spellFrame) spellFrame(nullptr);
    // Shown again only if it was visible before, so a spelling question never brings up a hidden
    // progress window.
    if (progressShown) progress_->show();
    return answer;
}

QStringList QtHost::OpenFiles(const FileDialogRequest& request) {
    if (fileDialogHook) return fileDialogHook(request);
    const QString filter = fsQtFilter(request.filter);
    if (request.multiple) {
        return QFileDialog::getOpenFileNames(parent_, request.title, request.directory, filter);
    }
    QString start = request.directory;
    // Joining the name to the directory makes the dialog open there with that file preselected.
    // Only the single-file dialog uses fileName.
    if (!request.fileName.isEmpty()) start += QLatin1Char('/') + request.fileName;
    const QString one = QFileDialog::getOpenFileName(parent_, request.title, start, filter);
    // A cancelled dialog returns an empty string; it becomes an empty list, so callers never
    // receive an empty path as a file.
    return one.isEmpty() ? QStringList() : QStringList{one};
}

} // namespace sprucer
