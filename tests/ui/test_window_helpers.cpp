// The window helpers: whole-text selection, a list's horizontal extent, centring, and the
// 3-D frame's colours and position.
#include "support/global.h"
#include "support/status.h"
#include "ui/twips.h"
#include "ui/window_helpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

using namespace sprucer;

// Calls the window helpers on small widgets and an image and checks the effect on each. Helpers
// that reject an argument report it twice, by throwing a RuntimeError and by setting the shared
// Status, so the misuse tests look at both. zbInit runs once, before the first test, and Status is
// not reset by the tests themselves.
class WindowHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zbInit(); }
    void selectsTheWholeText();
    void selectingOnALabelIsMisuse();
    void horizontalExtent_data();
    void horizontalExtent();
    void negativeExtentIsMisuse();
    void centresOnTheScreen();
    void frameColoursFollowTheInsetFlag_data();
    void frameColoursFollowTheInsetFlag();
};

void WindowHelpersTest::selectsTheWholeText() {
    QLineEdit line(QStringLiteral("12"));
    zbSelectControlsText(&line);
    QCOMPARE(line.selectedText(), QStringLiteral("12"));
    QPlainTextEdit text(QStringLiteral("a\nb"));
    zbSelectControlsText(&text);
    // The length is compared because Qt returns the line break in a selection as U+2029 and not as
    // "\n". Two letters and the break make 3.
    QCOMPARE(text.textCursor().selectedText().size(), 3);
    QCOMPARE(Status, std::int16_t(0));
}

void WindowHelpersTest::selectingOnALabelIsMisuse() {
    QLabel label(QStringLiteral("x"));
    bool raised = false;
    try {
        zbSelectControlsText(&label);
    } catch (const RuntimeError& e) {
        // An exception with another number leaves the flag false, so the test accepts nothing but
        // PACKAGE_ERROR.
        raised = e.Number() == PACKAGE_ERROR;
    }
    QVERIFY(raised);
    QCOMPARE(Status, STATUS_INVALID_ARGUMENT);
}

// A pixel is 15 twips here: 1500 / 15 = 100, and 1508 / 15 = 100.53, which rounds up to 101.
void WindowHelpersTest::horizontalExtent_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("nothing for 0") << 0 << 0;
    QTest::newRow("1500 twips") << 1500 << 100;
    QTest::newRow("rounded") << 1508 << 101;
}

void WindowHelpersTest::horizontalExtent() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QListWidget list;
    // The width is checked on the item's size hint, so the list needs an item before the call.
    list.addItem(QStringLiteral("SHORT.BAS"));
    QCOMPARE(zbSetHorizontalExtent(&list, twips), pixels);
    if (pixels > 0) QCOMPARE(list.item(0)->sizeHint().width(), pixels);
}

void WindowHelpersTest::negativeExtentIsMisuse() {
    QListWidget list;
    bool raised = false;
    try {
        zbSetHorizontalExtent(&list, -1);
    } catch (const RuntimeError&) {
        // Any RuntimeError counts here; the precise reason is checked through Status.
        raised = true;
    }
    QVERIFY(raised);
    QCOMPARE(Status, STATUS_INVALID_ARGUMENT);
}

void WindowHelpersTest::centresOnTheScreen() {
    QWidget w;
    w.resize(300, 200);
    sbCenter(&w);
    const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of slack allows for integer rounding, as the centre of an even-sized rectangle
    // falls between two pixels.
    QVERIFY(std::abs(w.frameGeometry().center().x() - s.center().x()) <= 1);
    QVERIFY(std::abs(w.frameGeometry().center().y() - s.center().y()) <= 1);
    QWidget tall;
    // Taller than the screen, so plain centring would put the top edge above it. The window must
    // instead start at the top of the available area and be cut to its height.
    tall.resize(200, s.height() + 300);
    sbCenter(&tall);
    QCOMPARE(tall.y(), s.top());
    QVERIFY(tall.height() <= s.height());
}

void WindowHelpersTest::frameColoursFollowTheInsetFlag_data() {
    QTest::addColumn<bool>("inset");
    QTest::newRow("inset") << true;
    QTest::newRow("raised") << false;
}

// Inset means dark top and left lines with white bottom and right ones; raised swaps the two.
void WindowHelpersTest::frameColoursFollowTheInsetFlag() {
    QFETCH(bool, inset);
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    {
        // The inner block ends the painter before pixels are read from the image.
        QPainter p(&img);
        // The control covers x 10 to 39 and y 10 to 24. Two pixels outward puts the lines at y 8
        // and 26 and at x 8 and 41, which are the positions probed below.
        sbDraw3DFrame(p, QRect(10, 10, 30, 15), inset);
    }
    const QRgb dark = QColor(128, 128, 128).rgb();
    const QRgb white = QColor(255, 255, 255).rgb();
    // Two pixels (30 twips) outside the control on every side.
    QCOMPARE(img.pixel(20, 8), inset ? dark : white);   // top
    QCOMPARE(img.pixel(8, 15), inset ? dark : white);   // left
    QCOMPARE(img.pixel(20, 26), inset ? white : dark);  // bottom
    QCOMPARE(img.pixel(41, 15), inset ? white : dark);  // right
    QCOMPARE(img.pixel(41, 27), inset ? white : dark);  // the right edge closes the corner
    // A point inside the control keeps the grey background, so the frame is not filled.
    QCOMPARE(img.pixel(20, 12), QColor(192, 192, 192).rgb());
}

QTEST_MAIN(WindowHelpersTest)
#include "test_window_helpers.moc"
