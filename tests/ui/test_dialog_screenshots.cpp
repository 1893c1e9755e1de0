// Pictures of the options dialog's pages, both modes of the comment block window and the help
// window for the documentation: written when SPRUCER_SHOTS_DIR names a directory, else skipped.
#include "engine/options.h"
#include "engine/startup.h"
#include "ui/comment_editor.h"
#include "ui/help_window.h"
#include "ui/kit_ui.h"
#include "ui/options_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace sprucer;

namespace {

QTemporaryDir& Home() {
    static QTemporaryDir dir;
    return dir;
}

// Read from the environment on each call; an unset variable gives an empty string, which
// initTestCase takes as the sign to skip.
QString ShotsDir() {
    return qEnvironmentVariable("SPRUCER_SHOTS_DIR");
}

// Shows the widget, waits until it is really on screen and lets pending layout and paint events
// run before grabbing it, as the picture could otherwise be unfinished. A failed check returns
// from this function only: the test is marked as failed, but the caller goes on to its next
// picture. The image format follows from the suffix of the name.
void Save(QWidget& w, const QString& name) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    const QPixmap shot = w.grab();
    QVERIFY(!shot.isNull());
    QVERIFY2(shot.save(QDir(ShotsDir()).filePath(name)), qPrintable(name));
}

} // namespace

class DialogScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void optionsPages();
    void commentEditorModes();
    void helpWindow();
};

void DialogScreenshots::initTestCase() {
    // A skip in initTestCase skips all the tests of the class, so without the variable no window
    // is opened and no file is written.
    if (ShotsDir().isEmpty())
        QSKIP("SPRUCER_SHOTS_DIR is not set");
    QDir().mkpath(ShotsDir());
    qputenv("SPRUCER_HOME", Home().path().toUtf8());
    sbStartUp();
}

void DialogScreenshots::optionsPages() {
    testkit::ScriptedQtHost host;
    Options.Program.VBLevel = true;
    Options.Indentation.AsIs = false;
    OptionsDialog d;
    // The names must stand in tab order, since the index selects both page and file name. Too many
    // names would not compile; too few would leave null pointers at the end.
    const char* names[OPTION_PAGES] = {"general",    "indentation", "files",         "spell",
                                       "whitespace", "comments",    "commentblocks", "dialect"};
    for (int i = 0; i < OPTION_PAGES; ++i) {
        d.tabFolders->setCurrentIndex(i);
        Save(d, QStringLiteral("options-%1.png").arg(names[i]));
    }
    d.cmdCancel_Click();
    // The same dialog is shown again with VBLevel off, and its last page is saved a second time
    // under another name.
    Options.Program.VBLevel = false;
    d.tabFolders->setCurrentIndex(OPTION_PAGES - 1);
    Save(d, QStringLiteral("options-future.png"));
    d.cmdCancel_Click();
}

void DialogScreenshots::commentEditorModes() {
    // The constructor chooses the mode: a title and a text open the definition window, a
    // CommentBlockRequest the insertion window.
    CommentEditor definition(QStringLiteral("User Defined Procedures"), QString());
    Save(definition, QStringLiteral("comment-editor-definition.png"));
    CommentBlockRequest r;
    r.caption = "Module1 / DoWork";
    r.blockText = "'***** VELDRANE SPRUCER ********************************\r\n"
                  "'Module1 / DoWork        \r\n"
                  "'By: Pat Smith                 Date: 12-22-2026\r\n"
                  "'Comments: >>\r\n"
                  "'  Inputs:\r\n"
                  "' Outputs:\r\n"
                  "'***** VELDRANE SPRUCER ********************************";
    // The line that the block belongs to is in the middle, marked with >>, with two lines before
    // and two after it.
    r.contextLines = {"     Option Explicit", "     ", ">> Public Sub DoWork(ByVal n As Integer)",
                      "     Dim i As Integer", "     For i = 1 To n"};
    CommentEditor insertion(r);
    Save(insertion, QStringLiteral("comment-editor-insertion.png"));
}

void DialogScreenshots::helpWindow() {
    zbHelpContext(fsHelpFile(), HELP_OPTIONS_FILES);
    Save(HelpWindow::Instance(), QStringLiteral("help-options-files.png"));
    zbHelp(fsHelpFile(), HELP_PARTIALKEY);
    // Typing into the search box narrows the index, so the picture shows a filtered list.
    QTest::keyClicks(HelpWindow::Instance().IndexKey(), "comment");
    Save(HelpWindow::Instance(), QStringLiteral("help-index.png"));
    // Both pictures use the one shared help window, so it is closed only after the second.
    HelpWindow::Instance().close();
}

QTEST_MAIN(DialogScreenshots)
#include "test_dialog_screenshots.moc"
