// The toolbar: hit test at the edges, the press / release protocol, the message table, the
// bitmap strip and the tool tip's timing and placement.
#include "ui/artwork.h"
#include "ui/kit_ui.h"
#include "ui/toolbar.h"
#include "ui/twips.h"

#include <QSignalSpy>
#include <QTest>

using namespace sprucer;

// Checks a Toolbar from its geometry up to its timed tips. Positions are hit tested in twips,
// while mouse events use pixels, so the tests convert with fnPx. A press records a button and
// changes its look, and the release raises commandRequested for that recorded button. Hovering
// sends a status text straight away and leaves the tip to a timer. The tip tests replace the
// cursorPos and toolbarUnder hooks, so the real pointer has no influence on them.
class ToolbarTest : public QObject {
    Q_OBJECT
private slots:
    void hitTest_data();
    void hitTest();
    void messagesPairShortAndLongTexts();
    void stripHoldsDistinctCellsInThreeLooks();
    void pressAndReleaseRunsTheCommandOnce();
    void releaseOutsideTheToolbarStillRuns();
    void disabledButtonDrawsAndRunsNothing();
    void buttonDisabledWhilePressedRunsNothing();
    void tipAppearsBelowThePointerAfterTheDelay();
    void tipSwitchesOnlyAtTheNextTicks();
    void tipsOffStillShowStatusTexts();
    void movingOffTheButtonsShowsReady();
};

// Coordinates are twips, and -1 means no button. Left and top edges belong to a button, right and
// bottom edges do not: Open covers x 160 to 519 and y 60 to 389, so 520 and 390 already miss.
void ToolbarTest::hitTest_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("button");
    QTest::newRow("Open left edge") << 160 << 60 << int(BTN_OPEN);
    QTest::newRow("Open last twip") << 519 << 389 << int(BTN_OPEN);
    QTest::newRow("right edge belongs to none") << 520 << 100 << -1;
    QTest::newRow("bottom edge belongs to none") << 200 << 390 << -1;
    QTest::newRow("above the buttons") << 200 << 59 << -1;
    QTest::newRow("Spruce") << 640 << 100 << int(BTN_SPRUCE);
    QTest::newRow("Spruce and Save All") << 1120 << 100 << int(BTN_SPRUCE_ALL);
    QTest::newRow("Save") << 1700 << 100 << int(BTN_SAVE);
    QTest::newRow("gap between Save and Discard") << 2000 << 100 << -1;
    QTest::newRow("Start of Code") << 2680 << 100 << int(BTN_START_OF_CODE);
    QTest::newRow("Help") << 7799 << 100 << int(BTN_HELP);
    QTest::newRow("right of Help") << 7800 << 100 << -1;
}

void ToolbarTest::hitTest() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, button);
    Toolbar t;
    QCOMPARE(t.fnGetToolbarForPoint(x, y), button);
}

// One table holds both texts of a button: the short one at its own index and the long one
// TOOLBAR_LONG_OFFSET further on.
void ToolbarTest::messagesPairShortAndLongTexts() {
    const auto& m = ToolbarMessages();
    QCOMPARE(QString::fromStdString(m[BTN_OPEN]), QStringLiteral("Open"));
    QCOMPARE(QString::fromStdString(m[BTN_OPEN + TOOLBAR_LONG_OFFSET]),
             QStringLiteral("Open a file or project for processing"));
    QCOMPARE(QString::fromStdString(m[BTN_SPRUCE_ALL]), QStringLiteral("Spruce and Save All Files"));
    QCOMPARE(QString::fromStdString(m[BTN_START_OF_CODE + TOOLBAR_LONG_OFFSET]),
             QStringLiteral("Go to first line of code"));
    // The slots between the last button and the start of the long texts must stay empty. A button
    // count above the offset would make the two halves overlap.
    for (int i = TOOLBAR_BUTTONS; i < TOOLBAR_LONG_OFFSET; ++i) QVERIFY(m[static_cast<std::size_t>(i)].empty());
}

// The strip is one image with a cell for each pair of button and look. The tests cut cells out by
// position, so a change to the strip's layout must keep fnStripCell in step.
void ToolbarTest::stripHoldsDistinctCellsInThreeLooks() {
    const QImage strip = fnToolbarStrip();
    QCOMPARE(strip.size(), QSize(342, 73));
    QCOMPARE(fnStripCell(3, 2), QPoint(74, 48));
    // Copies the pixels of one cell, so the comparisons below are between image contents and not
    // positions.
    auto cell = [&](int b, int s) {
        return strip.copy(QRect(fnStripCell(b, s), QSize(STRIP_CELL_WIDTH, STRIP_CELL_HEIGHT)));
    };
    for (int b = 0; b < STRIP_BUTTONS; ++b) {
        QVERIFY2(cell(b, BUTTON_UP) != cell(b, BUTTON_PRESSED), qPrintable(QString::number(b)));
        QVERIFY2(cell(b, BUTTON_UP) != cell(b, BUTTON_DISABLED), qPrintable(QString::number(b)));
        // Starting at b + 1 compares each pair of buttons once and never a button with itself.
        // Buttons are compared in the raised look only.
        for (int other = b + 1; other < STRIP_BUTTONS; ++other) {
            QVERIFY2(cell(b, BUTTON_UP) != cell(other, BUTTON_UP),
                     qPrintable(QStringLiteral("%1 looks like %2").arg(b).arg(other)));
        }
    }
}

// Pressing changes the look and remembers the button, but the command waits for the release.
void ToolbarTest::pressAndReleaseRunsTheCommandOnce() {
    Toolbar t;
    t.resize(600, fnPx(TOOLBAR_HEIGHT_TWIPS));
    QSignalSpy spy(&t, &Toolbar::commandRequested);
    // A point well inside Save: 1600 twips is about 107 pixels at 15 twips each, and 5 more gives
    // about 112 pixels or 1680 twips. A y of 10 pixels is 150 twips, between the button's top and
    // bottom edges.
    const QPoint onSave(fnPx(1600) + 5, 10);
    QTest::mousePress(&t, Qt::LeftButton, {}, onSave);
    QCOMPARE(t.ButtonState(BTN_SAVE), int(BUTTON_PRESSED));
    QCOMPARE(t.PressedButton(), int(BTN_SAVE));
    QCOMPARE(spy.count(), 0);
    QTest::mouseRelease(&t, Qt::LeftButton, {}, onSave);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), int(BTN_SAVE));
    QCOMPARE(t.ButtonState(BTN_SAVE), int(BUTTON_UP));
    QCOMPARE(t.PressedButton(), -1);
    // A second release without a press finds no remembered button, so the count stays at 1.
    QTest::mouseRelease(&t, Qt::LeftButton, {}, onSave);
    QCOMPARE(spy.count(), 1);
}

// The release position plays no part in choosing the command. The remembered button runs even when
// the pointer has left the toolbar, so dragging away does not cancel a press.
void ToolbarTest::releaseOutsideTheToolbarStillRuns() {
    Toolbar t;
    t.resize(600, fnPx(TOOLBAR_HEIGHT_TWIPS));
    QSignalSpy spy(&t, &Toolbar::commandRequested);
    QTest::mousePress(&t, Qt::LeftButton, {}, QPoint(fnPx(1600) + 5, 10));
    QTest::mouseRelease(&t, Qt::LeftButton, {}, QPoint(400, 300));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), int(BTN_SAVE));
}

void ToolbarTest::disabledButtonDrawsAndRunsNothing() {
    Toolbar t;
    t.resize(600, fnPx(TOOLBAR_HEIGHT_TWIPS));
    // Disabling comes before the press, so the press must neither change the look nor be
    // remembered. With PressedButton at -1, the release has nothing to run.
    t.sbSetEnabled(BTN_SPRUCE, false);
    QSignalSpy spy(&t, &Toolbar::commandRequested);
    const QPoint onSpruce(fnPx(640) + 5, 10);
    QTest::mousePress(&t, Qt::LeftButton, {}, onSpruce);
    QCOMPARE(t.ButtonState(BTN_SPRUCE), int(BUTTON_DISABLED));
    QCOMPARE(t.PressedButton(), -1);
    QTest::mouseRelease(&t, Qt::LeftButton, {}, onSpruce);
    QCOMPARE(spy.count(), 0);
}

// Covers the order press, disable, release. The release must respect the state at that moment, not
// the one at the press, and must still clear the remembered button.
void ToolbarTest::buttonDisabledWhilePressedRunsNothing() {
    Toolbar t;
    QSignalSpy spy(&t, &Toolbar::commandRequested);
    // Calls the handler directly with a button number, so no size or pixel position is needed. The
    // release passes -1, as if the pointer were over no button.
    t.sbToolBarMouseEvent(BTN_NEXT, true);
    t.sbSetEnabled(BTN_NEXT, false);
    t.sbToolBarMouseEvent(-1, false);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(t.ButtonState(BTN_NEXT), int(BUTTON_DISABLED));
    QCOMPARE(t.PressedButton(), -1);
}

void ToolbarTest::tipAppearsBelowThePointerAfterTheDelay() {
    Toolbar t;
    t.resize(600, fnPx(TOOLBAR_HEIGHT_TWIPS));
    t.show();
    QPoint cursor(300, 200);
    // The tip is placed from this hook and not from the mouse event, which lets the test use a
    // fixed screen position.
    t.cursorPos = [&] { return cursor; };
    t.toolbarUnder = [](QPoint) { return true; };
    QTest::mouseMove(&t, QPoint(fnPx(160) + 5, 10));
    // The text is known as soon as the pointer moves, while the window waits for the timer.
    // Checking both here shows that the delay is really used.
    QCOMPARE(t.TipText(), std::string("Open"));
    QVERIFY(!t.TipShown());
    QVERIFY(t.tipTimer()->isActive());
    QCOMPARE(t.tipTimer()->interval(), TIP_DELAY_MS);
    QTRY_VERIFY_WITH_TIMEOUT(t.TipShown(), 2000);
    TipWindow* tip = t.tipWindow();
    QCOMPARE(tip->lblTip()->text(), QStringLiteral("Open"));
    // The tip sits 2 pixels left of the pointer and 18 below it: 300 - 2 = 298 and 200 + 18 = 218.
    QCOMPARE(tip->pos(), QPoint(298, 218));
    // Showing the tip must not take activation away from the window the user is working in.
    QVERIFY(tip->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(tip->palette().color(QPalette::Window), QColor(255, 255, 128));
    QVERIFY(tip->width() > QFontMetrics(tip->lblTip()->font()).horizontalAdvance(QStringLiteral("Open")));
}

// Calls sbShowTip directly in place of timer ticks, which makes the sequence exact and free of
// waiting.
void ToolbarTest::tipSwitchesOnlyAtTheNextTicks() {
    Toolbar t;
    t.cursorPos = [] { return QPoint(10, 10); };
    t.toolbarUnder = [](QPoint) { return true; };
    t.sbShowTip("Open");
    QVERIFY(t.TipShown());
    // Another text while a tip is up: the first tick hides it, the next shows the new one.
    t.sbShowTip("Save");
    QVERIFY(!t.TipShown());
    t.sbShowTip("Save");
    QVERIFY(t.TipShown());
    QCOMPARE(t.tipWindow()->lblTip()->text(), QStringLiteral("Save"));
    // With the same text but the pointer no longer over the toolbar, the tip is hidden, so the
    // hook counts as well as the text.
    t.toolbarUnder = [](QPoint) { return false; };
    t.sbShowTip("Save");
    QVERIFY(!t.TipShown());
    t.sbShowTip("");
    QVERIFY(!t.TipShown());
}

// The setting switches off the tip window alone; the long text still reaches the status bar.
void ToolbarTest::tipsOffStillShowStatusTexts() {
    Toolbar t;
    t.resize(600, fnPx(TOOLBAR_HEIGHT_TWIPS));
    t.show();
    t.cursorPos = [] { return QPoint(10, 10); };
    t.toolbarUnder = [](QPoint) { return true; };
    t.sbSetTipsEnabled(false);
    QSignalSpy status(&t, &Toolbar::statusText);
    QTest::mouseMove(&t, QPoint(fnPx(1600) + 5, 10));
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Save this file"));
    // Waits for more than two full delays, so a tip that was merely late would be caught.
    QTest::qWait(TIP_DELAY_MS * 2 + 100);
    QVERIFY(!t.TipShown());
}

void ToolbarTest::movingOffTheButtonsShowsReady() {
    Toolbar t;
    t.resize(600, fnPx(TOOLBAR_HEIGHT_TWIPS));
    t.show();
    t.cursorPos = [] { return QPoint(10, 10); };
    t.toolbarUnder = [](QPoint) { return true; };
    t.sbShowTip("Open");
    // Created after the tip is up, so the spy holds only what the move itself causes.
    QSignalSpy status(&t, &Toolbar::statusText);
    // 2000 twips lies in the gap between Save and Discard, so the pointer is still on the toolbar
    // but over no button. The tip must go at once, without waiting for a tick.
    QTest::mouseMove(&t, QPoint(fnPx(2000), 10));
    QVERIFY(status.count() >= 1);
    QVERIFY(status.last().at(0).toString().isEmpty()); // the status bar shows "Ready"
    QVERIFY(!t.TipShown());
}

QTEST_MAIN(ToolbarTest)
#include "test_toolbar.moc"
