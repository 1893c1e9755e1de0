// The source viewer: paging through the buffer with the keys and the scroll bar, the caret
// row kept in step with CurrentLine, typing that changes nothing, and Windows-1252 display.
#include "engine/source_buffer.h"
#include "ui/kit_ui.h"
#include "ui/source_viewer.h"

#include <QTest>
#include <QTextBlock>

using namespace sprucer;

namespace {

std::string fsNumberedLines(int count) {
    std::string s;
    for (int i = 1; i <= count; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Line %03d\r\n", i);
        s += buf;
    }
    return s;
}

QString fsFirstRow(SourceViewer& v) { return v.txtSourceFile()->document()->firstBlock().text(); }

QString fsLastRow(SourceViewer& v) { return v.txtSourceFile()->document()->lastBlock().text(); }

} // namespace

// QTest calls init before and cleanup after each test function and each data row, so cleanup also
// runs for the decoding rows, which open no file.
class ViewerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { sbCloseFile(); }
    void decode1252_data();
    void decode1252();
    void firstPageNeverHoldsTheWholeFile();
    void typingChangesNothing();
    void ctrlEndShowsTheLastFullPageAndCtrlHomeTheFirst();
    void upOnTheFirstRowScrollsOneLine();
    void downMovesTheCaretThenScrolls();
    void shortFileStopsAtTheLastLine();
    void thumbAtTheBottomShowsTheLastFullPage();
    void pageDownAndUp();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<SourceViewer> viewer_;
    void sbOpen(const std::string& bytes);
    void sbKey(int key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(viewer_->txtSourceFile(), Qt::Key(key), m); }
};

// A new folder and viewer for each test keep widget state from leaking. The fixed size keeps the
// page far shorter than the long files used below.
void ViewerTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    viewer_ = std::make_unique<SourceViewer>();
    viewer_->resize(500, 300);
}

void ViewerTest::sbOpen(const std::string& bytes) {
    const std::string path = testkit::fsWriteFile(*dir_, "VIEW.BAS", bytes);
    viewer_->show();
    QVERIFY(viewer_->sbLoad(path, QStringLiteral("VIEW.BAS Before Sprucing")));
    // The tests need room for more than three rows. shortFileStopsAtTheLastLine in particular
    // relies on its three lines fitting on one page.
    QVERIFY(LinesPerPage > 3);
}

// Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1: 0x80 becomes U+20AC, while 0xE9
// keeps its value as U+00E9. The unassigned 0x81 passes through as U+0081, so no byte is lost from
// the display.
void ViewerTest::decode1252_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("Dim x") << QStringLiteral("Dim x");
    QTest::newRow("euro") << QByteArray("\x80") << QString(QChar(0x20AC));
    QTest::newRow("e acute") << QByteArray("caf\xE9") << QStringLiteral("caf") + QChar(0xE9);
    QTest::newRow("curly quotes") << QByteArray("\x93q\x94") << QString(QChar(0x201C)) + "q" + QChar(0x201D);
    QTest::newRow("unassigned 0x81 kept") << QByteArray("\x81") << QString(QChar(0x81));
}

void ViewerTest::decode1252() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fsDecode1252(bytes.toStdString()), text);
}

void ViewerTest::firstPageNeverHoldsTheWholeFile() {
    sbOpen(fsNumberedLines(500));
    QCOMPARE(viewer_->title(), QStringLiteral("VIEW.BAS Before Sprucing"));
    QCOMPARE(TotalLines, 500);
    QCOMPARE(fsFirstRow(*viewer_), QStringLiteral("Line 001"));
    // One row beyond LinesPerPage is tolerated. The point is that the widget's content stays bound
    // to the page size and does not grow with the 500 lines.
    QVERIFY(viewer_->txtSourceFile()->document()->blockCount() <= LinesPerPage + 1);
    // The scroll bar counts lines of the file, with the total as its maximum, and rests at 0 after
    // loading.
    QCOMPARE(viewer_->vscr()->maximum(), 500);
    QCOMPARE(viewer_->vscr()->value(), 0);
    QCOMPARE(viewer_->vscr()->pageStep(), LinesPerPage);
}

// Covers letters as well as the keys that delete or split lines, since each could alter the text
// by a different route.
void ViewerTest::typingChangesNothing() {
    sbOpen(fsNumberedLines(50));
    const QString before = viewer_->txtSourceFile()->toPlainText();
    QTest::keyClicks(viewer_->txtSourceFile(), QStringLiteral("hello"));
    sbKey(Qt::Key_Backspace);
    sbKey(Qt::Key_Delete);
    sbKey(Qt::Key_Return);
    QCOMPARE(viewer_->txtSourceFile()->toPlainText(), before);
}

void ViewerTest::ctrlEndShowsTheLastFullPageAndCtrlHomeTheFirst() {
    sbOpen(fsNumberedLines(300));
    sbKey(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(fsLastRow(*viewer_), QStringLiteral("Line 300"));
    // The end of the file must fill the page, not leave the last line alone at the top.
    QVERIFY(viewer_->txtSourceFile()->document()->blockCount() >= LinesPerPage);
    QCOMPARE(CaretRow, CurrentLine - PageTop + 1);
    sbKey(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(fsFirstRow(*viewer_), QStringLiteral("Line 001"));
    QCOMPARE(CurrentLine, 1);
    QCOMPARE(CaretRow, 1);
}

void ViewerTest::upOnTheFirstRowScrollsOneLine() {
    sbOpen(fsNumberedLines(300));
    sbKey(Qt::Key_PageDown);
    // Saved because the next key changes PageTop.
    const int top = PageTop;
    QVERIFY(top > 1);
    QCOMPARE(CaretRow, 1);
    sbKey(Qt::Key_Up);
    QCOMPARE(PageTop, top - 1);
    QCOMPARE(CaretRow, 1);
    QCOMPARE(viewer_->txtSourceFile()->textCursor().blockNumber(), 0);
    QCOMPARE(fsFirstRow(*viewer_), QStringLiteral("Line %1").arg(top - 1, 3, 10, QLatin1Char('0')));
}

void ViewerTest::downMovesTheCaretThenScrolls() {
    sbOpen(fsNumberedLines(300));
    for (int i = 1; i < LinesPerPage; ++i) sbKey(Qt::Key_Down);
    QCOMPARE(CaretRow, LinesPerPage);
    QCOMPARE(CurrentLine, LinesPerPage);
    QCOMPARE(PageTop, 1);
    // Block numbers count from 0 and CaretRow from 1, hence the difference of one.
    QCOMPARE(viewer_->txtSourceFile()->textCursor().blockNumber(), LinesPerPage - 1);
    sbKey(Qt::Key_Down);
    QCOMPARE(PageTop, 2);
    QCOMPARE(CurrentLine - PageTop + 1, CaretRow);
    // Once the caret has moved, the scroll bar follows CurrentLine and not PageTop.
    QCOMPARE(viewer_->vscr()->value(), CurrentLine);
}

void ViewerTest::shortFileStopsAtTheLastLine() {
    sbOpen(fsNumberedLines(3));
    for (int i = 0; i < 10; ++i) sbKey(Qt::Key_Down);
    QCOMPARE(CurrentLine, 3);
    QCOMPARE(viewer_->txtSourceFile()->textCursor().block().text(), QStringLiteral("Line 003"));
    sbKey(Qt::Key_PageDown);
    // The whole file is already visible, so a page down has nowhere to go.
    QCOMPARE(PageTop, 1);
    QCOMPARE(fsFirstRow(*viewer_), QStringLiteral("Line 001"));
}

void ViewerTest::thumbAtTheBottomShowsTheLastFullPage() {
    sbOpen(fsNumberedLines(400));
    viewer_->vscr()->setFocus();
    viewer_->vscr()->setValue(viewer_->vscr()->maximum());
    // The bar's maximum is 400, but the position is held back by one page so the view stays full.
    // With 15 lines to a page, CurrentLine becomes 385.
    QCOMPARE(CurrentLine, 400 - LinesPerPage);
    QCOMPARE(fsLastRow(*viewer_), QStringLiteral("Line 400"));
    QVERIFY(viewer_->txtSourceFile()->document()->blockCount() >= LinesPerPage);
}

void ViewerTest::pageDownAndUp() {
    sbOpen(fsNumberedLines(400));
    sbKey(Qt::Key_PageDown);
    QCOMPARE(PageTop, 1 + LinesPerPage);
    QCOMPARE(CaretRow, 1);
    sbKey(Qt::Key_PageUp);
    QCOMPARE(PageTop, 1);
    QCOMPARE(fsFirstRow(*viewer_), QStringLiteral("Line 001"));
}

QTEST_MAIN(ViewerTest)
#include "test_viewer.moc"
