// The comment-block window: definition mode (kind from the caption's first letter, default
// blocks, open and save with their dialogs, the changed flag and its question, Enter starting
// a comment line, a failed save that keeps everything) and insertion mode for the engine.
#include "engine/comment_blocks.h"
#include "engine/options.h"
#include "engine/spell_bridge.h"
#include "engine/spell_component.h"
#include "engine/startup.h"
#include "support/filename.h"
#include "ui/comment_editor.h"
#include "ui/help_window.h"
#include "ui/kit_ui.h"
#include "ui/options_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace sprucer;

namespace {

// One directory serves the whole run, so files written by one test are still there in later ones,
// and the tests use different names. It is created on first use and removed at program exit.
QTemporaryDir& Home() {
    static QTemporaryDir dir;
    return dir;
}

// The edit field separates lines with LF alone while the engine's texts use CR LF, so expected
// texts are converted before they are compared with BlockText.
QString DisplayLines(const std::string& crlf) {
    QString s = QString::fromStdString(crlf);
    s.replace("\r\n", "\n");
    return s;
}

// The block ends in CR LF, which leaves an empty last line in the editor; the insertion tests type
// there. The third context line, marked with >>, is the one the copy test looks for.
CommentBlockRequest SampleRequest() {
    CommentBlockRequest r;
    r.caption = "Module1 / DoWork";
    r.blockText = "'***\r\n'Module1 / DoWork\r\n'Comments: >>\r\n";
    r.contextLines = {"     Option Explicit", "     ", ">> Sub DoWork()", "     Dim i As Integer",
                      "     End Sub"};
    return r;
}

// A spell checker that knows one misspelling and corrects it without a dialog.
class FixingSpeller : public SpellComponent {
public:
    bool IsAvailable() const override { return true; }
    std::string Problem() const override { return {}; }
    void SetIgnoreNumbers(bool) override {}
    void SetIgnoreCaps(bool) override {}
    const std::string& CustomDictionary() const override { return custom_; }
    void SetCustomDictionary(const std::string& path) override { custom_ = path; }
    void SetText(const std::string& text) override { text_ = text; }
    const std::string& Text() const override { return text_; }
    // The search restarts from the beginning after each replacement. It ends because a replacement
    // removes one "teh" and can't form a new one.
    int Check() override {
        for (auto at = text_.find("teh"); at != std::string::npos; at = text_.find("teh"))
            text_.replace(at, 3, "the");
        return 1;
    }
    int Continue() override { return 1; }
    const std::string& CurrentWord() const override { return word_; }
    // The title is kept so that a test can see what the editor announced to the checker.
    void SetDialogContext(const SpellDialogContext& context) override { title = context.title; }
    std::string title;

private:
    std::string custom_;
    std::string text_;
    std::string word_;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, initTestCase once and init
// before each test. A slot ending in _data supplies the rows for the test of the same name.
class CommentEditorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void kindsFromTheFirstLetter_data();
    void kindsFromTheFirstLetter();
    void definitionModeShowsItsHelpText();
    void definitionFileIsReadIntoTheBlock();
    void unreadableDefinitionLeavesTheWindowUsable();
    void typingSetsTheChangedFlagAndClosingAsks();
    void closingRightAfterOpeningAsksNothing();
    void enterStartsANewCommentLine();
    void openTakesTheChosenFile();
    void saveWritesCrLfAndCloses();
    void failedSaveKeepsTheBlockAndTheOptions();
    void viewDefaultReplacesTheBlock();
    void spellCheckPutsTheCorrectedBlockBack();
    void savingForTheEventKindFillsTheThirdFileBox();
    void insertionModeCaptionsAndButtons();
    void insertionContextIsReadOnlyButNavigableAndCopyable();
    void insertionOkAndSkip();
    void hostShapedFunctionRunsTheEditorModally();
    void helpOpensTheEditorsPage();
};

void CommentEditorTest::initTestCase() {
    // The home directory is set before start-up, so that start-up already sees the temporary one.
    // The handler then turns a fatal error into an exception, which can't go unnoticed in a test.
    qputenv("SPRUCER_HOME", Home().path().toUtf8());
    sbStartUp();
    sbSetFatalExitHandler([] { throw std::runtime_error("fatal error report"); });
}

// Options and the cancel flag are global. Skipping an insertion leaves gBlockCancelled true, which
// would spoil the next test that expects false.
void CommentEditorTest::init() {
    sbResetOptions();
    gBlockCancelled = false;
}

void CommentEditorTest::kindsFromTheFirstLetter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("captionEnd");
    QTest::addColumn<QString>("viewDefault");
    QTest::addColumn<QString>("defaultFile");
    // The trailing blank belongs to the caption: only the first letter selects the kind, and the
    // label must show the name unaltered.
    QTest::newRow("module") << "Module Level "
                            << "M"
                            << " - Module Comment Block"
                            << "&Default Module Comment Block"
                            << "CMTMOD.DEF";
    QTest::newRow("user-defined") << "User Defined Procedures"
                                  << "U"
                                  << " - User Defined Procedure Comment Block"
                                  << "&Default User Defined Procedure Comment Block"
                                  << "CMTUDP.DEF";
    QTest::newRow("event") << "Event Procedures"
                           << "E"
                           << " - Event Procedure Comment Block"
                           << "&Default Event Procedure Comment Block"
                           << "CMTEVT.DEF";
}

void CommentEditorTest::kindsFromTheFirstLetter() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, captionEnd);
    QFETCH(QString, viewDefault);
    QFETCH(QString, defaultFile);
    testkit::ScriptedQtHost host;
    CommentEditor e(name, QString());
    QCOMPARE(QString::fromStdString(e.Kind()), kind);
    QCOMPARE(e.windowTitle(), QStringLiteral("Set Comment Block Definitions") + captionEnd);
    QCOMPARE(e.mnuViewDefault->text(), viewDefault);
    // Without a definition file the editor starts with the built-in block of its kind, and filling
    // it in must not count as a change.
    QCOMPARE(e.BlockText(), DisplayLines(fsDefaultCommentBlock(kind.toStdString())));
    QVERIFY(!e.Changed());
    // The window is never shown here, so isVisible would be false for the frame in any case.
    // isVisibleTo tells whether the frame itself is hidden.
    QVERIFY(!e.fraInsertion->isVisibleTo(&e));
    QCOMPARE(e.lblDefinition[0]->text(), name);
    // Both dialogs propose the kind's default name; saving starts in the profile directory.
    e.cmdCommentDir_Click();
    e.cmdSave_Click();
    // The file queue is empty, so both dialogs count as cancelled. They are still recorded, in the
    // order of the clicks, which is why index 0 is the open dialog and index 1 the save dialog.
    QCOMPARE(host.fileRequests.size(), std::size_t{2});
    QCOMPARE(host.fileRequests[0].title, QStringLiteral("Designate Comment Defintion File"));
    QCOMPARE(host.fileRequests[0].fileName, defaultFile);
    QCOMPARE(host.fileRequests[1].title, QStringLiteral("Save Comment Defintion File"));
    QCOMPARE(host.fileRequests[1].fileName, defaultFile);
    QCOMPARE(host.fileRequests[1].filter,
             QStringLiteral("Definition File (*.DEF)|*.DEF|All Files (*.*)|*.*"));
    QCOMPARE(host.fileRequests[1].directory, QString::fromStdString(fsGetWinDir(false)));
}

void CommentEditorTest::definitionModeShowsItsHelpText() {
    CommentEditor e("Module Level ", QString());
    const QStringList lines = e.HelpLines();
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.front(),
             QStringLiteral("The following definitions are used to generate comments"));
    QCOMPARE(lines.back(), QStringLiteral("@Ask       - Insert user comments at this location"));
}

void CommentEditorTest::definitionFileIsReadIntoTheBlock() {
    // The file mixes a bare LF with a CR LF. Both must come out as a single line break, so the
    // block has two lines and no stray CR.
    const std::string path = testkit::fsWriteFile(Home(), "MINE.DEF", "' first\n' second\r\n");
    CommentEditor e("Module Level ", QString::fromStdString(path));
    QCOMPARE(e.BlockText(), QStringLiteral("' first\n' second\n"));
    QCOMPARE(e.lblDefinition[1]->text(), QString::fromStdString(path));
    QVERIFY(!e.Changed());
}

void CommentEditorTest::unreadableDefinitionLeavesTheWindowUsable() {
    testkit::ScriptedQtHost host;
    const QString missing = Home().path() + "/gone.DEF";
    CommentEditor e("Event Procedures", missing);
    // A file that can't be read gives way to the default block of the kind, but its path stays in
    // the label. The save dialog below then proposes that file's name, not CMTEVT.DEF.
    QCOMPARE(e.BlockText(), DisplayLines(fsDefaultCommentBlock("E")));
    QCOMPARE(e.lblDefinition[1]->text(), missing);
    QVERIFY(e.txtCommentBlock->isEnabled());
    e.cmdSave_Click();
    QCOMPARE(host.fileRequests.back().fileName, QStringLiteral("gone.DEF"));
}

void CommentEditorTest::typingSetsTheChangedFlagAndClosingAsks() {
    testkit::ScriptedQtHost host;
    CommentEditor e("Module Level ", QString());
    e.show();
    QTest::keyClicks(e.txtCommentBlock, "x");
    QVERIFY(e.Changed());
    // No has to be queued, because the host answers a Yes/No question with Yes when the queue is
    // empty, and that would close the window.
    host.answers = {MsgAnswer::No};
    e.cmdClose_Click();
    QCOMPARE(host.messages.size(), std::size_t{1});
    QCOMPARE(host.messages[0].title, std::string("Discard Changes"));
    QCOMPARE(
        host.messages[0].text,
        std::string("Comment Block Definition Has Changed\r\n\r\nDo You Want To Discard Changes"));
    QVERIFY(e.isVisible());
    // Cancel asks the same question as Close. No keeps the window once more, and the Yes that
    // follows lets it go, which makes three questions in all.
    host.answers = {MsgAnswer::No};
    e.cmdCancel_Click();
    QVERIFY(e.isVisible());
    host.answers = {MsgAnswer::Yes};
    e.cmdCancel_Click();
    QVERIFY(!e.isVisible());
    QCOMPARE(host.messages.size(), std::size_t{3});
}

void CommentEditorTest::closingRightAfterOpeningAsksNothing() {
    testkit::ScriptedQtHost host;
    CommentEditor e("User Defined Procedures", QString());
    e.show();
    // Loading the default block happens in code and not by typing, so there is nothing to discard
    // and the window closes without a question.
    e.cmdClose_Click();
    QVERIFY(!e.isVisible());
    QVERIFY(host.messages.empty());
}

void CommentEditorTest::enterStartsANewCommentLine() {
    CommentEditor e("Module Level ", QString());
    e.show();
    e.txtCommentBlock->clear();
    QTest::keyClicks(e.txtCommentBlock, "'one");
    // Enter puts an apostrophe at the start of the new line, so typing "two" gives "'two". In the
    // answer to the engine the same break is CR LF, as the last check shows.
    QTest::keyClick(e.txtCommentBlock, Qt::Key_Return);
    QTest::keyClicks(e.txtCommentBlock, "two");
    QCOMPARE(e.BlockText(), QStringLiteral("'one\n'two"));
    QCOMPARE(e.Answer().blockText, std::string("'one\r\n'two"));
}

void CommentEditorTest::openTakesTheChosenFile() {
    testkit::ScriptedQtHost host;
    const std::string path = testkit::fsWriteFile(Home(), "OPEN ME.DEF", "'opened\r\n");
    CommentEditor e("Module Level ", QString());
    e.show();
    QTest::keyClicks(e.txtCommentBlock, "x");
    host.files = {{}}; // cancelled: nothing changes
    e.cmdCommentDir_Click();
    QVERIFY(e.Changed());
    // The outer braces are the queue and the inner ones the files of one dialog. The empty inner
    // list used before this stands for a cancelled dialog.
    host.files = {{QString::fromStdString(path)}};
    e.cmdCommentDir_Click();
    QCOMPARE(e.BlockText(), QStringLiteral("'opened\n"));
    QCOMPARE(e.lblDefinition[1]->text(), QString::fromStdString(path));
    // The text now equals the file that was just read, so the earlier typing no longer counts as a
    // change.
    QVERIFY(!e.Changed());
    host.files = {{Home().path() + "/missing.DEF"}}; // unreadable: the block stays
    e.cmdCommentDir_Click();
    QCOMPARE(e.BlockText(), QStringLiteral("'opened\n"));
    QCOMPARE(e.lblDefinition[1]->text(), QString::fromStdString(path));
}

void CommentEditorTest::saveWritesCrLfAndCloses() {
    testkit::ScriptedQtHost host;
    const QString target = Home().path() + "/SAVED.DEF";
    CommentEditor e("Module Level ", QString());
    e.show();
    e.txtCommentBlock->setPlainText("'a\n'b");
    host.files = {{target}};
    e.cmdSave_Click();
    QVERIFY(!e.isVisible());
    QCOMPARE(e.result(), int(QDialog::Accepted));
    QCOMPARE(e.SavedFile(), target);
    QVERIFY(!e.Changed());
    // The break between the lines is written as CR LF, and none is added after the last line:
    // "'a", CR LF and "'b" make 6 bytes.
    QCOMPARE(testkit::fsReadFile(target.toStdString()), std::string("'a\r\n'b"));
    QVERIFY(host.messages.empty());
    // Saving again over the same file replaces it whole.
    CommentEditor again("Module Level ", target);
    again.show();
    again.txtCommentBlock->setPlainText("'c");
    host.files = {{target}};
    again.cmdSave_Click();
    // The new text has 2 bytes and the old one had 6, so anything left of the old content would
    // show up here.
    QCOMPARE(testkit::fsReadFile(target.toStdString()), std::string("'c"));
}

void CommentEditorTest::failedSaveKeepsTheBlockAndTheOptions() {
    testkit::ScriptedQtHost host;
    // The parent directories don't exist, so the write must fail.
    const QString target = Home().path() + "/no/such/dir/X.DEF";
    CommentEditor e("Event Procedures", QString());
    e.show();
    QTest::keyClicks(e.txtCommentBlock, "edited");
    // The text is remembered before the save, because a failure must cost the user nothing: the
    // window stays open, the block and its changed flag stay, and no file name is taken over.
    const QString block = e.BlockText();
    host.files = {{target}};
    e.cmdSave_Click();
    QVERIFY(e.isVisible());
    QCOMPARE(e.BlockText(), block);
    QVERIFY(e.Changed());
    QVERIFY(e.SavedFile().isEmpty());
    QVERIFY(e.lblDefinition[1]->text().isEmpty());
    // The one message is the report of the failure, and it must name the file that could not be
    // written.
    QCOMPARE(host.messages.size(), std::size_t{1});
    QVERIFY(host.messages[0].text.find(target.toStdString()) != std::string::npos);
    QVERIFY(!std::filesystem::exists(target.toStdString()));
}

void CommentEditorTest::viewDefaultReplacesTheBlock() {
    CommentEditor e("Module Level ", QString());
    e.txtCommentBlock->setPlainText("'mine");
    // The default takes the place of the whole block; nothing of the edited text is kept or
    // merged.
    e.mnuViewDefault->trigger();
    QCOMPARE(e.BlockText(), DisplayLines(fsDefaultCommentBlock("M")));
}

void CommentEditorTest::spellCheckPutsTheCorrectedBlockBack() {
    FixingSpeller speller;
    // The checker is a local object that the engine reaches through a global pointer. The pointer
    // is cleared before the comparisons, since a failed QCOMPARE returns at once and would leave
    // it pointing at a destroyed object.
    sbSetSpellComponent(&speller);
    CommentEditor e("Module Level ", QString());
    e.txtCommentBlock->setPlainText("'teh module\n'and teh rest");
    e.cmdSpell_Click();
    sbSetSpellComponent(nullptr);
    // The corrected text comes back as a whole with its line break in place, and both misspellings
    // are gone.
    QCOMPARE(e.BlockText(), QStringLiteral("'the module\n'and the rest"));
    QCOMPARE(speller.title, std::string("Comment Block"));
}

void CommentEditorTest::savingForTheEventKindFillsTheThirdFileBox() {
    testkit::ScriptedQtHost host;
    const QString target = Home().path() + "/EVENTS.DEF";
    host.files = {{target}};
    OptionsDialog d;
    d.show();
    QString seenTitle;
    // The click below doesn't return until the editor is closed, so the work inside it has to be
    // queued first. A timer of 0 fires as soon as the editor's own event loop runs, and the save
    // then closes the editor with the file queued above.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<CommentEditor*>(QApplication::activeModalWidget());
        if (editor == nullptr)
            return;
        seenTitle = editor->windowTitle();
        editor->cmdSave_Click();
    });
    d.cmdCommentBlock_Click(2);
    QCOMPARE(seenTitle,
             QStringLiteral("Set Comment Block Definitions - Event Procedure Comment Block"));
    // Index 2 belongs to the event kind. The path must land in that box alone, so the first box is
    // checked to be still empty.
    QCOMPARE(d.txtCommentFile[2]->text(), target);
    QVERIFY(d.txtCommentFile[0]->text().isEmpty());
    QVERIFY(std::filesystem::exists(target.toStdString()));
    d.cmdCancel_Click();
}

void CommentEditorTest::insertionModeCaptionsAndButtons() {
    CommentEditor e(SampleRequest());
    QVERIFY(e.InsertionMode());
    QCOMPARE(e.windowTitle(),
             QStringLiteral("Editing Comment Block for Insertion Into Source File"));
    QVERIFY(!e.cmdCommentDir->isEnabled());
    QVERIFY(!e.cmdSave->isEnabled());
    QCOMPARE(e.cmdCancel->text(), QStringLiteral("S&kip"));
    QCOMPARE(e.cmdClose->text(), QStringLiteral("&OK"));
    // The visibility of a menu in the menu bar is that of its action, not of the menu widget,
    // which is hidden until it is opened.
    QVERIFY(!e.mnuFile->menuAction()->isVisible());
    QVERIFY(!e.mnuView->menuAction()->isVisible());
    // Disabling is checked apart from hiding, because an action can still be triggered while its
    // menu is out of sight.
    QVERIFY(!e.mnuFileOpen->isEnabled());
    QVERIFY(!e.mnuFileExit->isEnabled());
    QVERIFY(e.fraInsertion->isVisibleTo(&e));
    QCOMPARE(e.BlockText(), QStringLiteral("'***\n'Module1 / DoWork\n'Comments: >>\n"));
    QCOMPARE(e.HelpLines().size(), 5);
    QCOMPARE(e.HelpLines().front(), QStringLiteral("Edit the comment block as necessary"));
}

void CommentEditorTest::insertionContextIsReadOnlyButNavigableAndCopyable() {
    CommentEditor e(SampleRequest());
    e.show();
    const QString before = e.txtInsertion->toPlainText();
    QTest::keyClicks(e.txtInsertion, "abc");
    QTest::keyClick(e.txtInsertion, Qt::Key_Delete);
    QTest::keyClick(e.txtInsertion, Qt::Key_Backspace);
    QTest::keyClick(e.txtInsertion, Qt::Key_V, Qt::ControlModifier);
    // Typing, both delete keys and paste must each leave the context as it was.
    QCOMPARE(e.txtInsertion->toPlainText(), before);
    e.txtInsertion->moveCursor(QTextCursor::Start);
    QTest::keyClick(e.txtInsertion, Qt::Key_Down);
    QTest::keyClick(e.txtInsertion, Qt::Key_Down);
    // Blocks are counted from 0, so two steps down from the start reach block 2, the third context
    // line. Shift+End then selects it to its end, and the copy proves that a read-only field still
    // lets text be taken out.
    QCOMPARE(e.txtInsertion->textCursor().blockNumber(), 2);
    QTest::keyClick(e.txtInsertion, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(e.txtInsertion, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(">> Sub DoWork()"));
    QVERIFY(!e.Changed());
}

void CommentEditorTest::insertionOkAndSkip() {
    testkit::ScriptedQtHost host;
    {
        CommentEditor e(SampleRequest());
        e.show();
        // The block ends in a line break, so the cursor lands on an empty last line. "more" is
        // typed there without an apostrophe, and Enter adds a break and an apostrophe, which gives
        // the last part of the expected text.
        e.txtCommentBlock->moveCursor(QTextCursor::End);
        QTest::keyClicks(e.txtCommentBlock, "more");
        QTest::keyClick(e.txtCommentBlock, Qt::Key_Return);
        e.cmdClose_Click();
        QVERIFY(!e.isVisible());
        QVERIFY(host.messages.empty()); // closing asks nothing in this mode
        // The window is closed but the object still exists, so the answer can be read after the
        // dialog has ended.
        const CommentBlockAnswer a = e.Answer();
        QVERIFY(a.ok);
        QVERIFY(!gBlockCancelled);
        QCOMPARE(a.blockText,
                 std::string("'***\r\n'Module1 / DoWork\r\n'Comments: >>\r\nmore\r\n'"));
    }
    {
        CommentEditor e(SampleRequest());
        e.show();
        QTest::keyClicks(e.txtCommentBlock, "x");
        // Skip drops the typed "x" without a question, although the block has changed. It reports
        // through both the answer and the global flag.
        e.cmdCancel_Click();
        QVERIFY(!e.isVisible());
        QVERIFY(!e.Answer().ok);
        QVERIFY(gBlockCancelled);
        QVERIFY(host.messages.empty());
    }
}

void CommentEditorTest::hostShapedFunctionRunsTheEditorModally() {
    bool wasModal = false;
    // Queued before the call for the same reason as in the options test: fnEditCommentBlock
    // returns only when the editor has closed.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<CommentEditor*>(QApplication::activeModalWidget());
        if (editor == nullptr)
            return;
        wasModal = editor->InsertionMode();
        editor->txtCommentBlock->setPlainText("'edited");
        editor->cmdClose_Click();
    });
    const CommentBlockAnswer a = fnEditCommentBlock(SampleRequest(), nullptr);
    // Stays false if the timer found no editor as the active modal window, so this also proves
    // that the window really ran modally.
    QVERIFY(wasModal);
    QVERIFY(a.ok);
    QCOMPARE(a.blockText, std::string("'edited"));
}

void CommentEditorTest::helpOpensTheEditorsPage() {
    CommentEditor e("Module Level ", QString());
    e.cmdHelp_Click();
    QCOMPARE(HelpWindow::Instance().CurrentPage(), QStringLiteral("comment-editor.html"));
    // The help window is shared, so it is closed before F1 is tried. Otherwise the visibility
    // check would pass because of the button click alone.
    HelpWindow::Instance().close();
    e.show();
    QTest::keyClick(&e, Qt::Key_F1);
    QVERIFY(HelpWindow::Instance().isVisible());
    HelpWindow::Instance().close();
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(CommentEditorTest)
#include "test_comment_editor.moc"
