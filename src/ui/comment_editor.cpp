/*
 * Runs one dialog in two modes: editing a comment definition kept in a file, or completing a block
 * that is about to be inserted into code. Both constructors call sbBuild for the widgets, and
 * inserting_ then tells the shared button handlers which mode they serve. In definition mode
 * changed_ guards against losing edits, and a successful save closes the dialog. In insertion mode
 * fnEditCommentBlock runs the dialog and takes the result from Answer. Text has plain newlines
 * while it is in the editor and goes back to CR LF when it leaves.
 */
#include "ui/comment_editor.h"
#include "ui/event_trap.h"

#include "engine/comment_blocks.h"
#include "engine/spell_bridge.h"
#include "engine/startup.h"
#include "support/filename.h"
#include "support/global.h"
#include "support/log.h"
#include "support/status.h"
#include "ui/comment_insert_dialog.h"
#include "ui/help_window.h"
#include "ui/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sprucer {

// The lines painted under the block, starting 50 twips below it; the first line starts at 200
// twips, the others at 250.
class HelpTextPanel : public QWidget {
public:
    explicit HelpTextPanel(QWidget* parent = nullptr) : QWidget(parent) {}
    // The height is measured with the font in force now, so setFont has to come before this call.
    // Setting the minimum height makes the layout reserve room for the new number of lines.
    void sbSetLines(const QStringList& lines) {
        lines_ = lines;
        const QFontMetrics fm(font());
        setMinimumHeight(fnPx(HELP_TOP) + fm.height() * static_cast<int>(lines_.size()) + 4);
        update();
    }
    const QStringList& Lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics fm(font());
        // drawText takes the baseline, not the top of the line, so the ascent is added once for
        // the first line.
        int y = fnPx(HELP_TOP) + fm.ascent();
        for (int i = 0; i < lines_.size(); ++i) {
            p.drawText(fnPx(i == 0 ? FIRST_LEFT : OTHER_LEFT), y, lines_[i]);
            y += fm.height();
        }
    }

private:
    static constexpr int HELP_TOP = 50;
    static constexpr int FIRST_LEFT = 200;
    static constexpr int OTHER_LEFT = 250;
    QStringList lines_;
};

namespace {

const QStringList INSERTION_HELP = {
    QStringLiteral("Edit the comment block as necessary"),
    QStringLiteral("    >> Indicates specific positions where information should be added"),
    QStringLiteral("    Add any other pertinent information"),
    QStringLiteral("    Enter key will give you a new comment line"),
    QStringLiteral("    You can copy and paste from information in the upper display"),
};

const QStringList DEFINITION_HELP = {
    QStringLiteral("The following definitions are used to generate comments"),
    QStringLiteral("@User      - Insert the user name at this location"),
    QStringLiteral("@Company   - Insert the company name at this location"),
    QStringLiteral("@Module    - Insert the module name at this location"),
    QStringLiteral("@Procedure - Insert the procedure name at this location"),
    QStringLiteral("@Date      - Insert the current date at this location"),
    QStringLiteral("@Ask       - Insert user comments at this location"),
};

QString fsDisplayLines(const std::string& crlfText) {
    QString s = QString::fromStdString(crlfText);
    // The pair has to go before the lone CR. The other way round, each CR LF would become two
    // newlines and show an extra empty line. With this order "a\r\nb\rc" becomes three lines.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Event handlers trap unexpected errors into the fatal report while traps are on.
template <typename F> void sbHandler(const char* name, F&& body) {
    // A named local, so the trace scope stays open until the handler returns, including the time a
    // dialog or message box inside it is on screen.
    const TraceScope trace(TraceCategory::Events, name);
    sbTrapEvent(name, "(frmComments)", std::forward<F>(body));
}

// Lines of the block in sight without scrolling: the default blocks fit whole.
constexpr int BLOCK_VISIBLE_LINES = 9;

// Keys that move the cursor without changing text. eventFilter lets them through to the read-only
// insertion display, where most other keys are swallowed.
bool fblnNavigationKey(int key) {
    switch (key) {
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns an empty list when the user cancels, and otherwise one path from the Qt dialogs. If the
// installed host is a QtHost with a hook, the hook answers instead: no dialog opens, its list is
// returned as it is, and kind is not passed on.
QStringList fnChooseFiles(QWidget* parent, const FileDialogRequest& request, FileDialogKind kind) {
    if (auto* qt = dynamic_cast<QtHost*>(InstalledHost()); qt != nullptr && qt->fileDialogHook) {
        return qt->fileDialogHook(request);
    }
    // Directory and file name are joined so that the dialog opens with the name already proposed.
    // The directory chooser has no use for a name and gets request.directory itself.
    QString start = request.directory;
    if (!request.fileName.isEmpty())
        start += QLatin1Char('/') + request.fileName;
    QString chosen;
    switch (kind) {
    case FileDialogKind::Open:
        chosen =
            QFileDialog::getOpenFileName(parent, request.title, start, fsQtFilter(request.filter));
        break;
    case FileDialogKind::Save:
        chosen =
            QFileDialog::getSaveFileName(parent, request.title, start, fsQtFilter(request.filter));
        break;
    case FileDialogKind::Directory:
        chosen = QFileDialog::getExistingDirectory(parent, request.title, request.directory);
        break;
    }
    return chosen.isEmpty() ? QStringList() : QStringList{chosen};
}

// Returns an empty string on success and otherwise the reason as text. The new content goes to a
// temporary file that is renamed over path at the end, so a failed write leaves an existing file
// as it was.
std::string fsWriteFileSafely(const std::string& path, const std::string& text) {
    std::string dir;
    std::string name;
    sbFileNameFromDir(path, name, dir);
    if (name.empty())
        return "No file name was given.";
    // The temporary file sits in the target's own directory because rename cannot cross file
    // systems. dir is joined without a separator, so it has to end in a slash, as the "./" for an
    // empty one does: "a.txt" gives "./.~a.txtXXXXXX".
    std::string temp = (dir.empty() ? std::string("./") : dir) + ".~" + name + "XXXXXX";
    // mkstemp writes the name it picked over the X characters, so it needs a writable buffer with
    // a closing zero, and temp is read back from it afterwards.
    std::vector<char> buf(temp.begin(), temp.end());
    buf.push_back('\0');
    const int fd = ::mkstemp(buf.data());
    if (fd < 0)
        return std::strerror(errno);
    temp = buf.data();
    const char* p = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked for, so the loop moves on by what was taken: 10 bytes
    // with 4 written leaves 6 for the next turn. A call interrupted by a signal is repeated. Empty
    // text skips the loop and gives an empty file.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The reason is copied first, because close and unlink may overwrite errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return reason;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return reason;
    }
    ::chmod(temp.c_str(), 0644);
    // This is the step that makes the new text visible, so it follows the write and the flush to
    // disk. mkstemp creates files that just the owner can read, which is why the mode is widened
    // to 0644 before the name is switched.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return reason;
    }
    return {};
}

CommentEditor::CommentEditor(const QString& definitionName, const QString& fileName,
                             QWidget* parent)
    : QDialog(parent) {
    sbBuild();
    // The label has to be filled before sbActivateDefinition runs, since Kind() works out the kind
    // of block from its text.
    lblDefinition[0]->setText(definitionName);
    lblDefinition[1]->setText(fileName);
    sbActivateDefinition(fileName);
}

CommentEditor::CommentEditor(const CommentBlockRequest& request, QWidget* parent)
    : QDialog(parent) {
    // Set before sbBuild, which reads it for the spacing and the window height.
    inserting_ = true;
    sbBuild();
    setWindowTitle(QString::fromLatin1(COMMENT_INSERT_CAPTION));
    lblDefinition[0]->setText(QString::fromStdString(request.caption));
    lblDefinition[1]->clear();
    fraInsertion->setVisible(true);
    cmdCommentDir->setEnabled(false);
    cmdSave->setEnabled(false);
    // The two buttons keep their handlers and change their meaning: cmdCancel_Click now skips this
    // block and cmdClose_Click accepts it, both by testing inserting_.
    cmdCancel->setText(QStringLiteral("S&kip"));
    cmdClose->setText(QStringLiteral("&OK"));
    mnuFile->menuAction()->setVisible(false);
    mnuView->menuAction()->setVisible(false);
    mnuFileOpen->setEnabled(false);
    mnuFileExit->setEnabled(false);
    QStringList context;
    for (const std::string& line : request.contextLines)
        context << QString::fromStdString(line);
    txtInsertion->setPlainText(context.join(QLatin1Char('\n')));
    sbSetBlock(fsDisplayLines(request.blockText));
    help_->sbSetLines(INSERTION_HELP);
}

// Builds the widgets for both modes in their definition form. The insertion constructor afterwards
// shows fraInsertion, switches off what does not apply and replaces the help lines.
void CommentEditor::sbBuild() {
    setObjectName(QStringLiteral("frmComments"));
    sbSetHelpContext(this, HELP_COMMENT_EDITOR);
    setWindowTitle(QString::fromLatin1(COMMENT_EDITOR_CAPTION));
    // CustomizeWindowHint with just a title asks for a window without a close button. Leaving by
    // Escape or through the window manager is still handled, in reject and closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFileOpen = mnuFile->addAction(QStringLiteral("&Open"));
    mnuFile->addSeparator();
    mnuFileSave = mnuFile->addAction(QStringLiteral("&Save"));
    mnuFile->addSeparator();
    mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    mnuViewDefault = mnuView->addAction(QStringLiteral("Default &Module Comment Definition"));

    for (int i = 0; i < 2; ++i)
        lblDefinition[i] = new QLabel;
    lblDefinition[0]->setObjectName(QStringLiteral("lblDefinition0"));
    lblDefinition[1]->setObjectName(QStringLiteral("lblDefinition1"));

    fraInsertion = new QGroupBox(QStringLiteral("Comment Block Insertion Point"));
    txtInsertion = new QPlainTextEdit;
    txtInsertion->setFont(fixed);
    txtInsertion->setReadOnly(true);
    // Comes after setReadOnly, which sets interaction flags of its own and would undo this.
    // Keyboard selection is added so that text can be marked and copied without a mouse.
    txtInsertion->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    txtInsertion->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtInsertion->setContextMenuPolicy(Qt::NoContextMenu);
    txtInsertion->setFixedHeight(QFontMetrics(fixed).height() * 6 + 12);
    txtInsertion->installEventFilter(this);
    (new QVBoxLayout(fraInsertion))->addWidget(txtInsertion);
    fraInsertion->setVisible(false);

    fraComments = new QGroupBox(QStringLiteral("Comment &Block Definition"));
    txtCommentBlock = new QPlainTextEdit;
    txtCommentBlock->setFont(fixed);
    txtCommentBlock->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCommentBlock->installEventFilter(this);
    txtCommentBlock->setMinimumHeight(QFontMetrics(fixed).height() * BLOCK_VISIBLE_LINES + 12);
    (new QVBoxLayout(fraComments))->addWidget(txtCommentBlock);
    // Focus given to the frame, whose title carries the shortcut letter, passes on to the editor
    // inside it.
    fraComments->setFocusProxy(txtCommentBlock);

    cmdClose = new QPushButton(QStringLiteral("C&lose"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdSpell = new QPushButton(QStringLiteral("Spe&ll Check"));
    cmdCommentDir = new QPushButton(QStringLiteral("&Open"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"));
    auto* picBottom = new QWidget;
    auto* buttons = new QHBoxLayout(picBottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {cmdClose, cmdCancel, cmdSave, cmdSpell, cmdCommentDir, cmdHelp}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them. Enter is needed for new comment lines.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    help_ = new HelpTextPanel;
    help_->setFont(fixed); // the definitions' explanations line up in columns
    help_->sbSetLines(DEFINITION_HELP);

    auto* labels = new QHBoxLayout;
    labels->addWidget(lblDefinition[0]);
    labels->addStretch();
    labels->addWidget(lblDefinition[1]);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(labels);
    layout->addWidget(fraInsertion);
    layout->addSpacing(inserting_ ? fnPx(120) : 0);
    layout->addWidget(fraComments, 1);
    layout->addWidget(help_);
    layout->addWidget(picBottom);
    resize(fnPx(9195), fnPx(5550) + (inserting_ ? 130 : 0));
    txtCommentBlock->setFocus(); // the block is what the user came to edit

    // textChanged also fires when the program replaces the text. settingText_ filters that out, so
    // changed_ records the user's edits.
    connect(txtCommentBlock, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_)
            changed_ = true;
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdSpell, &QPushButton::clicked, this, [this] { cmdSpell_Click(); });
    connect(cmdCommentDir, &QPushButton::clicked, this, [this] { cmdCommentDir_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(mnuFileOpen, &QAction::triggered, this, [this] { cmdCommentDir_Click(); });
    connect(mnuFileSave, &QAction::triggered, this, [this] { cmdSave_Click(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { cmdCancel_Click(); });
    connect(mnuViewDefault, &QAction::triggered, this, [this] { mnuViewDefault_Click(); });
}

// The first letter of the left label decides: M for a module, E for an event procedure, and
// anything else, including an empty label, counts as a user procedure. The test is case-sensitive,
// so rewording these captions can change which default block and file name are used.
std::string CommentEditor::Kind() const {
    const QString name = lblDefinition[0]->text();
    if (name.startsWith(QLatin1Char('M')))
        return BLOCK_MODULE;
    if (name.startsWith(QLatin1Char('E')))
        return BLOCK_EVENT_PROC;
    return BLOCK_USER_PROC;
}

QString CommentEditor::fsDefaultFileName() const {
    const std::string kind = Kind();
    if (kind == BLOCK_MODULE)
        return QString::fromLatin1(MODULE_BLOCK_FILE);
    if (kind == BLOCK_EVENT_PROC)
        return QString::fromLatin1(EVENT_PROC_BLOCK_FILE);
    return QString::fromLatin1(USER_PROC_BLOCK_FILE);
}

// Starts in the directory of the current file if there is one. Otherwise, opening starts in the
// program directory and saving in the one from fsGetWinDir. A save also goes there when the
// current file lies in the program directory.
QString CommentEditor::fsDialogDirectory(bool saving) const {
    const QString current = lblDefinition[1]->text();
    // Both sides of the comparison below are made absolute, so a relative gsAppPath still matches.
    const QString appDir = QFileInfo(QString::fromStdString(gsAppPath)).absoluteFilePath();
    if (!current.isEmpty()) {
        const QString dir = QFileInfo(current).absolutePath();
        // The program directory holds the shipped definitions and is read-only once installed.
        if (!saving || QFileInfo(dir).absoluteFilePath() != appDir)
            return dir;
    }
    if (saving)
        return QString::fromStdString(fsGetWinDir(false));
    return QString::fromStdString(gsAppPath);
}

// setPlainText emits textChanged before it returns, so raising the flag around this one call is
// enough. changed_ is left alone here, and a caller that needs another value sets it afterwards.
void CommentEditor::sbSetBlock(const QString& text) {
    settingText_ = true;
    txtCommentBlock->setPlainText(text);
    settingText_ = false;
}

// Appends to the current window title, so it is meant to run once per dialog; a second call would
// add a second suffix.
void CommentEditor::sbActivateDefinition(const QString& fileName) {
    const std::string kind = Kind();
    if (kind == BLOCK_MODULE) {
        setWindowTitle(windowTitle() + QStringLiteral(" - Module Comment Block"));
        mnuViewDefault->setText(QStringLiteral("&Default Module Comment Block"));
    } else if (kind == BLOCK_EVENT_PROC) {
        setWindowTitle(windowTitle() + QStringLiteral(" - Event Procedure Comment Block"));
        mnuViewDefault->setText(QStringLiteral("&Default Event Procedure Comment Block"));
    } else {
        setWindowTitle(windowTitle() + QStringLiteral(" - User Defined Procedure Comment Block"));
        mnuViewDefault->setText(QStringLiteral("&Default User Defined Procedure Comment Block"));
    }
    std::string text;
    if (!fileName.isEmpty() && fblnReadCommentDefinition(fileName.toStdString(), text)) {
        sbSetBlock(fsDisplayLines(text));
    } else {
        // An unreadable file leaves the window usable: the default block of the kind, and
        // the file name stays so that Save proposes it again.
        sbSetBlock(fsDisplayLines(fsDefaultCommentBlock(kind)));
    }
    // The text just loaded is the state to compare with, so closing right away asks nothing.
    changed_ = false;
}

QString CommentEditor::BlockText() const {
    return txtCommentBlock->toPlainText();
}

QStringList CommentEditor::HelpLines() const {
    return help_->Lines();
}

// Meant to be read after the dialog has ended. blockText is filled in even if the user skipped the
// block, so the caller has to look at ok first.
CommentBlockAnswer CommentEditor::Answer() const {
    CommentBlockAnswer a;
    a.ok = !cancelled_;
    a.blockText = fsCrLfText(txtCommentBlock->toPlainText());
    return a;
}

void CommentEditor::cmdCommentDir_Click() {
    sbHandler("cmdCommentDir_Click", [this] {
        if (inserting_)
            return;
        FileDialogRequest r;
        r.title = QStringLiteral("Designate Comment Defintion File");
        r.filter = QString::fromLatin1(COMMENT_DEF_FILTER);
        r.directory = fsDialogDirectory(false);
        const QString current = lblDefinition[1]->text();
        // Without a current file the shipped name for this kind of block is proposed; otherwise
        // just the name part is used, as the directory is passed separately.
        r.fileName = current.isEmpty() ? fsDefaultFileName() : QFileInfo(current).fileName();
        const QStringList chosen = fnChooseFiles(this, r, FileDialogKind::Open);
        if (chosen.isEmpty())
            return;
        std::string text;
        // A file that cannot be read leaves the block and the name as they were.
        if (!fblnReadCommentDefinition(chosen.front().toStdString(), text))
            return;
        lblDefinition[1]->setText(chosen.front());
        sbSetBlock(fsDisplayLines(text));
        changed_ = false;
    });
}

void CommentEditor::cmdSave_Click() {
    sbHandler("cmdSave_Click", [this] {
        if (inserting_)
            return;
        FileDialogRequest r;
        r.title = QStringLiteral("Save Comment Defintion File");
        r.filter = QString::fromLatin1(COMMENT_DEF_FILTER);
        r.directory = fsDialogDirectory(true);
        const QString current = lblDefinition[1]->text();
        r.fileName = current.isEmpty() ? fsDefaultFileName() : QFileInfo(current).fileName();
        // Cancelling the file dialog returns to the editor with text, file name and changed_
        // untouched.
        const QStringList chosen = fnChooseFiles(this, r, FileDialogKind::Save);
        if (chosen.isEmpty())
            return;
        const std::string path = chosen.front().toStdString();
        const std::string reason =
            fsWriteFileSafely(path, fsCrLfText(txtCommentBlock->toPlainText()));
        if (!reason.empty()) {
            // The block stays here and the options keep their file: nothing is switched off.
            CurrentHost().MessageBox("The comment block definition could not be saved to" + gsCrLf +
                                         path + gsCrLf + gsCrLf + reason,
                                     MsgButtons::Ok, MsgIcon::Exclamation, "Comment Block");
            return;
        }
        lblDefinition[1]->setText(chosen.front());
        changed_ = false;
        savedFile_ = chosen.front();
        // In definition mode Close and Cancel end with Rejected, so Accepted tells the caller that
        // a file was written, and savedFile_ holds its path. It is set before the dialog ends.
        accept();
    });
}

void CommentEditor::cmdSpell_Click() {
    sbHandler("cmdSpell_Click", [this] {
        std::string text = fsCrLfText(txtCommentBlock->toPlainText());
        const std::string before = text;
        sbSpellCheckIt(text, "Comment Block");
        // Without a correction the editor is not refilled, since setPlainText would move the
        // cursor to the start and clear the undo history.
        if (text == before)
            return;
        const bool wasChanged = changed_;
        sbSetBlock(fsDisplayLines(text));
        // sbSetBlock does not count as an edit, so the corrections are recorded here. Closing then
        // asks before they are thrown away.
        changed_ = wasChanged || text != before;
    });
}

void CommentEditor::mnuViewDefault_Click() {
    const TraceScope trace(TraceCategory::App,
                           Kind() == BLOCK_MODULE ? "sbDefaultModule" : "sbDefaultProcedure");
    // The file name label stays as it is, so a later Save still proposes the same name.
    sbSetBlock(fsDisplayLines(fsDefaultCommentBlock(Kind())));
}

// True means the dialog may go. Insertion mode and unchanged text pass without a question;
// otherwise Yes means discard, and any other answer keeps the dialog open.
bool CommentEditor::fblnMayClose() {
    if (inserting_ || !changed_)
        return true;
    return CurrentHost().MessageBox("Comment Block Definition Has Changed" + gsCrLf + gsCrLf +
                                        "Do You Want To Discard Changes",
                                    MsgButtons::YesNo, MsgIcon::Question,
                                    "Discard Changes") == MsgAnswer::Yes;
}

void CommentEditor::cmdClose_Click() {
    sbHandler("cmdClose_Click", [this] {
        if (inserting_) {
            cancelled_ = false;
            // The global carries the same answer as cancelled_, and the handlers set both together
            // so that they agree.
            gBlockCancelled = false;
            hide();
            done(QDialog::Accepted);
            return;
        }
        // In definition mode Close does not save. It does the same as Cancel, asking first if
        // there are unsaved edits.
        if (fblnMayClose())
            done(QDialog::Rejected);
    });
}

void CommentEditor::cmdCancel_Click() {
    sbHandler("cmdCancel_Click", [this] {
        if (inserting_) {
            cancelled_ = true;
            gBlockCancelled = true;
            done(QDialog::Rejected);
            return;
        }
        if (fblnMayClose())
            done(QDialog::Rejected);
    });
}

void CommentEditor::cmdHelp_Click() {
    sbHandler("cmdHelp_Click", [] { zbHelpContext(fsHelpFile(), HELP_COMMENT_EDITOR); });
}

// QDialog calls this for Escape. Sending it through the Cancel handler brings up the discard
// question, or marks the block as skipped. The handler ends the dialog with done() and must not
// call reject(), which would come back here without end.
void CommentEditor::reject() {
    cmdCancel_Click();
}

void CommentEditor::closeEvent(QCloseEvent* event) {
    // Closing the window while inserting counts as Skip, with the same two flags as
    // cmdCancel_Click.
    if (inserting_) {
        cancelled_ = true;
        gBlockCancelled = true;
        event->accept();
        return;
    }
    if (fblnMayClose()) {
        event->accept();
    } else {
        // Ignoring the event keeps the window open with the edits in it.
        event->ignore();
    }
}

void CommentEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        cmdHelp_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returning true swallows a key and returning false lets the widget handle it. The insertion
// display takes just copying, cursor movement, Tab and F1; the block editor has its own handling
// of Enter.
bool CommentEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtInsertion) {
        if (key->matches(QKeySequence::Copy) ||
            (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier))) {
            // selectedText separates lines with U+2029 instead of a newline, so it is replaced
            // before other programs get the text.
            QApplication::clipboard()->setText(txtInsertion->textCursor().selectedText().replace(
                QChar(0x2029), QLatin1Char('\n')));
            return true;
        }
        // Shift is allowed for extending a selection, and the keypad flag because arrow keys may
        // carry it. Shift+Right therefore works, while Ctrl+End falls through to the end and is
        // swallowed.
        if (fblnNavigationKey(key->key()) &&
            !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
            return false;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_F1)
            return false;
        return true;
    }
    // The text goes in at the cursor, so Enter within a line moves its tail behind the new
    // apostrophe: 'ab|cd becomes 'ab and 'cd. Returning true keeps the editor from adding a
    // newline of its own.
    if (watched == txtCommentBlock &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Every new line of a block starts as a comment.
        txtCommentBlock->insertPlainText(QStringLiteral("\n'"));
        changed_ = true;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Blocks until the user accepts or skips. The editor lives on the stack, so its widgets still
// exist when Answer reads the text after exec has returned.
CommentBlockAnswer fnEditCommentBlock(const CommentBlockRequest& request, QWidget* parent) {
    CommentEditor editor(request, parent);
    editor.exec();
    return editor.Answer();
}

} // namespace sprucer
