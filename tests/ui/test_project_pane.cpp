// The project pane: the three sorted lists filled from a project's contents, the four move
// commands and double clicks, OK with and without files, Cancel, and the status texts.
#include "ui/kit_ui.h"
#include "ui/project_pane.h"

#include <QSignalSpy>
#include <QTest>

using namespace sprucer;

namespace {

// Drives a ProjectPane through its buttons, click handlers and list signals, then compares what
// the lists show. Most tests build a new pane and load it from fnSample, so no selection carries
// over between them. Entries travel from the available list to the process list and back, and
// ProcessEntries turns the names left there into file paths when OK is pressed. fsItems reads a
// list from top to bottom, so a comparison covers order as well as content.
QStringList fsItems(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// The available entries are deliberately out of order, so a pane that skipped sorting would fail
// the first test. Each pairs the shown name with a resolved path. They differ most for
// ..\COMMON\UTIL.BAS, which resolves to /tmp/COMMON/UTIL.BAS, outside the project folder.
ProjectContents fnSample() {
    ProjectContents c;
    c.projectPath = "/tmp/app/PROJ.MAK";
    c.readOk = true;
    c.available = {{"MODULE1.BAS", "/tmp/app/MODULE1.BAS"},
                   {"FORM1.FRM", "/tmp/app/FORM1.FRM"},
                   {"CALC.BAS", "/tmp/app/CALC.BAS"},
                   {"..\\COMMON\\UTIL.BAS", "/tmp/COMMON/UTIL.BAS"}};
    c.other = {"CMDIALOG.VBX", "Object={F9043C88}#1.0#0; ComCtl32.ocx"};
    return c;
}

} // namespace

// Slots that Qt Test runs in the order declared here. A slot ending in _data supplies the rows for
// the slot of the same name without that suffix.
class ProjectPaneTest : public QObject {
    Q_OBJECT
private slots:
    void listsAreFilledSortedAndTheProcessListStartsEmpty();
    void moveSelectedKeepsTheirOrderAtTheTop();
    void moveAllThenBackAllRestoresTheSortedList();
    void doubleClickMovesOneItem();
    void okWithAnEmptyProcessListDoesNothing();
    void okHandsOverResolvedPathsInListOrder();
    void cancelIsSignalled();
    void statusTexts_data();
    void statusTexts();
};

void ProjectPaneTest::listsAreFilledSortedAndTheProcessListStartsEmpty() {
    ProjectPane pane;
    pane.sbShowProject(fnSample());
    QVERIFY(pane.isVisible());
    QCOMPARE(pane.title(), QStringLiteral("Project: /tmp/app/PROJ.MAK"));
    // The sort goes by the shown name, so the entry starting with a dot comes before the letters.
    // Later tests pick rows by number and rely on this order: 0 is UTIL.BAS, 1 CALC.BAS, 2
    // FORM1.FRM and 3 MODULE1.BAS.
    QCOMPARE(fsItems(pane.lstProjectFiles()),
             (QStringList{"..\\COMMON\\UTIL.BAS", "CALC.BAS", "FORM1.FRM", "MODULE1.BAS"}));
    QCOMPARE(fsItems(pane.lstProjectOther()),
             (QStringList{"CMDIALOG.VBX", "Object={F9043C88}#1.0#0; ComCtl32.ocx"}));
    QCOMPARE(pane.lstProjectProcess()->count(), 0);
    // Multiple selection lets several rows stay selected together. In single selection, the second
    // setSelected call in the move tests would drop the first row.
    QCOMPARE(pane.lstProjectFiles()->selectionMode(), QAbstractItemView::MultiSelection);
}

// Moved rows are inserted as a block at the top of the target list and keep their relative order.
// The lists are therefore not sorted again after a partial move.
void ProjectPaneTest::moveSelectedKeepsTheirOrderAtTheTop() {
    ProjectPane pane;
    pane.sbShowProject(fnSample());
    pane.cmdTo_Click(); // nothing selected: nothing moves
    QCOMPARE(pane.lstProjectProcess()->count(), 0);
    pane.lstProjectFiles()->item(1)->setSelected(true); // CALC.BAS
    pane.lstProjectFiles()->item(3)->setSelected(true); // MODULE1.BAS
    QTest::mouseClick(pane.cmdTo(), Qt::LeftButton);
    QCOMPARE(fsItems(pane.lstProjectProcess()), (QStringList{"CALC.BAS", "MODULE1.BAS"}));
    QCOMPARE(fsItems(pane.lstProjectFiles()), (QStringList{"..\\COMMON\\UTIL.BAS", "FORM1.FRM"}));
    // Row numbers have shifted since the first move: with CALC.BAS gone, FORM1.FRM has gone from
    // row 2 to row 1.
    pane.lstProjectFiles()->item(1)->setSelected(true); // FORM1.FRM goes on top
    pane.cmdTo_Click();
    QCOMPARE(fsItems(pane.lstProjectProcess()), (QStringList{"FORM1.FRM", "CALC.BAS", "MODULE1.BAS"}));
    // Row 2 of the process list is MODULE1.BAS, the last of three. Moving it back puts it first in
    // the available list, ahead of UTIL.BAS, although sorting would place it last.
    pane.lstProjectProcess()->item(2)->setSelected(true);
    pane.cmdBack_Click();
    QCOMPARE(fsItems(pane.lstProjectFiles()).first(), QStringLiteral("MODULE1.BAS"));
}

// Unlike a partial move, the two commands that move everything leave the target list in sorted
// order.
void ProjectPaneTest::moveAllThenBackAllRestoresTheSortedList() {
    ProjectPane pane;
    pane.sbShowProject(fnSample());
    const QStringList sorted = fsItems(pane.lstProjectFiles());
    // FORM1.FRM is moved first on purpose. If the next command only inserted the remaining rows
    // around it, the process list would not match the sorted list.
    pane.lstProjectFiles()->item(2)->setSelected(true);
    pane.cmdTo_Click();
    QTest::mouseClick(pane.cmdAll(), Qt::LeftButton);
    QCOMPARE(pane.lstProjectFiles()->count(), 0);
    QCOMPARE(fsItems(pane.lstProjectProcess()), sorted);
    QTest::mouseClick(pane.cmdBackAll(), Qt::LeftButton);
    QCOMPARE(pane.lstProjectProcess()->count(), 0);
    QCOMPARE(fsItems(pane.lstProjectFiles()), sorted);
}

// A double click moves the one item it hits, in either direction, without needing a selection.
void ProjectPaneTest::doubleClickMovesOneItem() {
    ProjectPane pane;
    pane.resize(700, 400);
    pane.sbShowProject(fnSample());
    // Item rectangles depend on the list being laid out, so the window has to be exposed before
    // they are used.
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QListWidget* files = pane.lstProjectFiles();
    const QRect r = files->visualItemRect(files->item(2)); // FORM1.FRM
    // Confirms that the centre of the row really maps back to that item, which is the part of a
    // mouse double click the emitted signal bypasses.
    QVERIFY(files->itemAt(r.center()) == files->item(2));
    // The offscreen platform does not turn synthetic clicks into a double click reliably;
    // the list's own signal is what a double click raises.
    emit files->itemDoubleClicked(files->item(2));
    QCOMPARE(fsItems(pane.lstProjectProcess()), (QStringList{"FORM1.FRM"}));
    QVERIFY(!fsItems(files).contains(QStringLiteral("FORM1.FRM")));
    QListWidget* process = pane.lstProjectProcess();
    emit process->itemDoubleClicked(process->item(0));
    QCOMPARE(process->count(), 0);
    // FORM1.FRM returns to the top and not to its old row 2, the same placement as with the
    // button.
    QCOMPARE(fsItems(files).first(), QStringLiteral("FORM1.FRM"));
}

void ProjectPaneTest::okWithAnEmptyProcessListDoesNothing() {
    ProjectPane pane;
    pane.sbShowProject(fnSample());
    // The spy has to exist before the click, as it records only signals raised after it is built.
    QSignalSpy ok(&pane, &ProjectPane::processRequested);
    QTest::mouseClick(pane.cmdProcessAll(), Qt::LeftButton);
    QCOMPARE(ok.count(), 0);
    // The refused click leaves OK as the default button.
    QVERIFY(pane.cmdProcessAll()->isDefault());
}

// The receiver of processRequested gets no list from this test's view of the signal; the entries
// are read from the pane afterwards through ProcessEntries.
void ProjectPaneTest::okHandsOverResolvedPathsInListOrder() {
    ProjectPane pane;
    pane.sbShowProject(fnSample());
    pane.lstProjectFiles()->item(0)->setSelected(true); // ..\COMMON\UTIL.BAS
    pane.lstProjectFiles()->item(2)->setSelected(true); // FORM1.FRM
    pane.cmdTo_Click();
    QSignalSpy ok(&pane, &ProjectPane::processRequested);
    QTest::mouseClick(pane.cmdProcessAll(), Qt::LeftButton);
    QCOMPARE(ok.count(), 1);
    const std::vector<ProjectEntry> entries = pane.ProcessEntries();
    QCOMPARE(entries.size(), std::size_t(2));
    // The path is compared, not the shown name: row 0 reads ..\COMMON\UTIL.BAS but must hand over
    // /tmp/COMMON/UTIL.BAS. The order follows the process list from the top.
    QCOMPARE(QString::fromStdString(entries[0].path), QStringLiteral("/tmp/COMMON/UTIL.BAS"));
    QCOMPARE(QString::fromStdString(entries[1].path), QStringLiteral("/tmp/app/FORM1.FRM"));
}

void ProjectPaneTest::cancelIsSignalled() {
    ProjectPane pane;
    pane.sbShowProject(fnSample());
    QSignalSpy cancel(&pane, &ProjectPane::cancelRequested);
    QTest::mouseClick(pane.cmdCancel(), Qt::LeftButton);
    QCOMPARE(cancel.count(), 1);
}

// The first column is the object name that statusTexts looks up with findChild, so renaming a
// control in the pane means changing its row here. Texts are compared exactly, including the space
// at the end of the "<" row.
void ProjectPaneTest::statusTexts_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow(">") << "cmdTo" << "Move selected files to be processed";
    QTest::newRow(">>") << "cmdAll" << "Select all files to be processed";
    QTest::newRow("<") << "cmdBack" << "DeSelect indicated files ";
    QTest::newRow("<<") << "cmdBackAll" << "Deselect all files";
    QTest::newRow("OK") << "cmdProcessAll" << "Spruce all selected files";
    QTest::newRow("Cancel") << "cmdCancel" << "Close this project without any processing";
    QTest::newRow("available") << "lstProjectFiles" << "Double-Click to move a file, Click to select or deselect";
    QTest::newRow("process") << "lstProjectProcess" << "Double-Click to move a file, Click to select or deselect";
    QTest::newRow("other reads Ready") << "lstProjectOther" << "";
}

void ProjectPaneTest::statusTexts() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    ProjectPane pane;
    pane.resize(700, 400);
    pane.sbShowProject(fnSample());
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QSignalSpy status(&pane, &ProjectPane::statusText);
    QWidget* w = pane.findChild<QWidget*>(control);
    // Stops the test here when no child has that name, before the pointer is used.
    QVERIFY(w);
    QTest::mouseMove(w, QPoint(5, 5));
    // The hover event may arrive after mouseMove returns, so the check is retried while events are
    // processed. The last signal is the one compared, since entering the pane can raise earlier
    // ones.
    QTRY_VERIFY(status.count() > 0);
    QCOMPARE(status.last().at(0).toString(), text);
}

QTEST_MAIN(ProjectPaneTest)
#include "test_project_pane.moc"
