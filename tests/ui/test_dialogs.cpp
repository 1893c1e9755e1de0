// The small windows: the tab-width dialog and its whole-number rule, the progress window's
// fill and Cancel question, the about box and the splash with their texts, and the machine
// snapshot the about box shows.
#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/startup.h"
#include "support/global.h"
#include "ui/about_box.h"
#include "ui/comment_insert_dialog.h"
#include "ui/spell_dialog.h"
#include "ui/kit_ui.h"
#include "ui/progress_window.h"
#include "ui/splash_screen.h"
#include "ui/system_info.h"
#include "ui/tab_width_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace sprucer;

// Most tests put in a ScriptedQtHost, which records messages and gives prepared answers, so no
// real box waits for a user. Options are reset before each test, but gCancel, gVersion and
// gStarting are not, so a test that depends on one of them sets it first.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zbInit(); }
    void init() { sbResetOptions(); }
    void parseTabWidth_data();
    void parseTabWidth();
    void tabWidthDialogStartsWithFourSelected();
    void tabWidthDialogTakesEight();
    void tabWidthDialogDoNotConvertKeepsTabs();
    void tabWidthDialogRefusesBadEntriesAndStays_data();
    void tabWidthDialogRefusesBadEntriesAndStays();
    void tabWidthDialogShowsEveryPaintedLine();
    void progressFillNeverReachesHundred();
    void progressCancelAsksAndSetsTheFlag();
    void progressPointerIsBusyExceptOverCancel();
    void aboutBoxShowsUnknownUserAndCompany();
    void aboutBoxHidesSystemInfoWithoutAProgram();
    void splashShowsVersionUserAndCompany();
    void splashIgnoresCtrlF8WhileStarting();
    void meminfoAndGrouping();
    void realMessageBoxAnswersWithTheButtonClicked_data();
    void realMessageBoxAnswersWithTheButtonClicked();
    void spellDialogHandsBackTheChosenAction_data();
    void spellDialogHandsBackTheChosenAction();
    void commentBlockComesBackWithCrLf();
};

// Accepted widths run from 0 to 99, so -2 cannot be mistaken for a real result. The rows show that
// blanks around the number are ignored, while a fraction is refused and not rounded, and "4x" is
// refused although it starts with a digit.
void DialogsTest::parseTabWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -2: refused
    QTest::newRow("eight") << "8" << 8;
    QTest::newRow("zero removes tabs") << "0" << 0;
    QTest::newRow("ninety-nine asks again") << "99" << 99;
    QTest::newRow("blanks around") << " 4 " << 4;
    QTest::newRow("negative") << "-1" << -2;
    QTest::newRow("too wide") << "100" << -2;
    QTest::newRow("fraction") << "2.5" << -2;
    QTest::newRow("letters") << "abc" << -2;
    QTest::newRow("empty") << "" << -2;
    QTest::newRow("digit then letter") << "4x" << -2;
}

void DialogsTest::parseTabWidth() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::optional<int> got = fnParseTabWidth(text.toStdString());
    if (expected == -2) {
        QVERIFY(!got.has_value());
    } else {
        // The value must be known to exist before it is read, because dereferencing an empty
        // optional is undefined.
        QVERIFY(got.has_value());
        QCOMPARE(*got, expected);
    }
}

void DialogsTest::tabWidthDialogStartsWithFourSelected() {
    TabWidthDialog d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Set TabWidth"));
    QVERIFY(d.optSetTo()->isChecked());
    QCOMPARE(d.txtSetTo()->text(), QStringLiteral("4"));
    QVERIFY(d.cmdOK()->isDefault());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The selection may arrive only after the window has been exposed and has taken the focus, so
    // this check is repeated until it holds or a time limit runs out.
    QTRY_COMPARE(d.txtSetTo()->selectedText(), QStringLiteral("4"));
}

void DialogsTest::tabWidthDialogTakesEight() {
    testkit::ScriptedQtHost host;
    TabWidthDialog d;
    d.txtSetTo()->setText(QStringLiteral("8"));
    d.cmdOK_Click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.TabWidth(), 8);
    // No recorded message means that the entry was accepted without a complaint.
    QVERIFY(host.messages.empty());
}

void DialogsTest::tabWidthDialogDoNotConvertKeepsTabs() {
    testkit::ScriptedQtHost host;
    TabWidthDialog d;
    d.optDoNot()->setChecked(true);
    // The text would be refused if it were parsed, so the empty message list below proves that
    // this choice skips the parsing.
    d.txtSetTo()->setText(QStringLiteral("junk")); // not read when tabs are kept
    d.cmdOK_Click();
    QCOMPARE(d.TabWidth(), int(TAB_WIDTH_KEEP_TABS));
    QVERIFY(host.messages.empty());
}

void DialogsTest::tabWidthDialogRefusesBadEntriesAndStays_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << "-4";
    QTest::newRow("not a number") << "four";
    QTest::newRow("over 99") << "120";
}

void DialogsTest::tabWidthDialogRefusesBadEntriesAndStays() {
    QFETCH(QString, text);
    testkit::ScriptedQtHost host;
    TabWidthDialog d;
    // The dialog has to be shown first, because the check that a refusal leaves it open reads
    // isVisible.
    d.show();
    d.txtSetTo()->setText(text);
    d.cmdOK_Click();
    QVERIFY(d.isVisible());
    QCOMPARE(host.messages.size(), std::size_t(1));
    QCOMPARE(host.messages[0].icon, MsgIcon::Exclamation);
    QVERIFY(host.Asked("0 to 99"));
    QCOMPARE(d.TabWidth(), int(TAB_WIDTH_ASK)); // unchanged until a valid answer
    // The same dialog is used again after the refusal: a valid 3 must now close it and be stored.
    d.txtSetTo()->setText(QStringLiteral("3"));
    d.cmdOK_Click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.TabWidth(), 3);
}

void DialogsTest::tabWidthDialogShowsEveryPaintedLine() {
    TabWidthDialog d;
    const QStringList& lines = TabWidthDialog::PaintedLines();
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.first(), QStringLiteral("There are tab stops found in your file."));
    QCOMPARE(lines[6], QStringLiteral("TabWidth=x"));
    // No painted line runs past the dialog's right edge.
    const QFontMetrics fm(d.font());
    // The text column is taken to start four x-widths from the left edge. If an x is 7 pixels
    // wide, a line of 200 pixels needs 28 + 200 = 228 and fits only when the dialog is at least
    // that wide.
    const int column = fm.horizontalAdvance(QLatin1Char('x')) * 4;
    for (const QString& l : lines) QVERIFY2(column + fm.horizontalAdvance(l) <= d.width(), qPrintable(l));
}

void DialogsTest::progressFillNeverReachesHundred() {
    ProgressWindow w;
    QCOMPARE(w.lblProgress()->text(), QStringLiteral("Progress Meter"));
    QCOMPARE(w.shpProgress()->Caption(), QStringLiteral("0 Records Output"));
    // The percentage is held between 0 and 99: 42 is kept, 100 becomes 99 and -5 becomes 0.
    w.shpProgress()->sbSetPercent(42);
    QCOMPARE(w.shpProgress()->Percent(), 42);
    w.shpProgress()->sbSetPercent(100);
    QCOMPARE(w.shpProgress()->Percent(), 99);
    w.shpProgress()->sbSetPercent(-5);
    QCOMPARE(w.shpProgress()->Percent(), 0);
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
}

void DialogsTest::progressCancelAsksAndSetsTheFlag() {
    testkit::ScriptedQtHost host;
    ProgressWindow w;
    // The flag is global and may still hold a value from earlier, so it is cleared before the
    // first question.
    gCancel = false;
    // The scripted host answers the next question from this list, so it is filled before each
    // click.
    host.answers = {MsgAnswer::No};
    w.cmdCancel_Click();
    QVERIFY(!gCancel);
    QCOMPARE(host.messages.back().title, std::string("Cancel Spruce"));
    QCOMPARE(host.messages.back().text,
             std::string("You have selected cancel.\r\nDo You Want to Cancel this Spruce?"));
    host.answers = {MsgAnswer::Yes};
    // A real mouse click this time, which also proves that the button is connected to the handler
    // called directly above.
    QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
    QVERIFY(gCancel);
    // A later No withdraws the request the engine has not seen yet.
    host.answers = {MsgAnswer::No};
    w.cmdCancel_Click();
    QVERIFY(!gCancel);
}

void DialogsTest::progressPointerIsBusyExceptOverCancel() {
    ProgressWindow w;
    // The pointer is checked on the window, the label and the bar, since each widget can have a
    // cursor of its own. Cancel keeps the arrow to show that it can still be clicked.
    QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
    QCOMPARE(w.lblProgress()->cursor().shape(), Qt::WaitCursor);
    QCOMPARE(w.shpProgress()->cursor().shape(), Qt::WaitCursor);
    QCOMPARE(w.cmdCancel()->cursor().shape(), Qt::ArrowCursor);
}

void DialogsTest::aboutBoxShowsUnknownUserAndCompany() {
    // Only the version is set. User and company stay as the reset left them, and the box shows
    // Unknown for both.
    Options.Program.Version = "1.0c - 2026-12-22 13:00";
    AboutBox box(nullptr, "");
    QCOMPARE(box.windowTitle(), QStringLiteral("About Sprucer for Visual Basic "));
    QCOMPARE(box.lbl(0)->text(), QStringLiteral("Sprucer for Visual Basic"));
    QCOMPARE(box.lbl(1)->text(), QStringLiteral("Version 1.0c - 2026-12-22 13:00"));
    QCOMPARE(box.lbl(14)->text(), QStringLiteral("This product is being used by:"));
    QCOMPARE(box.lbl(5)->text(), QStringLiteral("Unknown"));
    QCOMPARE(box.lbl(6)->text(), QStringLiteral("Unknown"));
    // Memory and resource figures depend on the machine, so only the fixed part of these texts is
    // compared.
    QVERIFY(box.lbl(11)->text().endsWith(QStringLiteral(" KB")));
    QVERIFY(box.lbl(13)->text().startsWith(QStringLiteral(" Resources: ")));
    // Every label fits inside the box.
    for (int i : {0, 1, 5, 6, 9, 10, 11, 12, 13, 14}) {
        QVERIFY2(box.lbl(i)->geometry().right() < box.width(), qPrintable(box.lbl(i)->text()));
    }
}

void DialogsTest::aboutBoxHidesSystemInfoWithoutAProgram() {
    AboutBox without(nullptr, "");
    // A widget counts as visible only once its window is shown. Without this call the next check
    // would pass even if the button had not been hidden.
    without.show();
    QVERIFY(!without.cmdSysInfo()->isVisible());
    AboutBox with(nullptr, "/usr/bin/true");
    with.show();
    QVERIFY(with.cmdSysInfo()->isVisible());
    QCOMPARE(with.cmdSysInfo()->text(), QStringLiteral("&System Info"));
}

void DialogsTest::splashShowsVersionUserAndCompany() {
    // Version, user and company are set before the splash is built, because the test reads the
    // labels right after construction.
    gVersion = "1.0c";
    Options.Program.User = "Ada Lovelace";
    Options.Program.Company = "Analytical Engines";
    SplashScreen s;
    QCOMPARE(s.size(), QSize(540, 350));
    QCOMPARE(s.Label3()->text(), QStringLiteral("User:"));
    QCOMPARE(s.lblReg(0)->text(), QStringLiteral("Ada Lovelace"));
    QCOMPARE(s.lblReg(1)->text(), QStringLiteral("Analytical Engines"));
    QCOMPARE(s.lblReg(2)->text(), QStringLiteral("Version: 1.0c"));
    // The name and the company must not be drawn over each other.
    QVERIFY(!s.lblReg(0)->geometry().intersects(s.lblReg(1)->geometry()));
}

void DialogsTest::splashIgnoresCtrlF8WhileStarting() {
    SplashScreen s;
    s.show();
    // While gStarting is set the key must do nothing. The same key closes the splash once the flag
    // is cleared, which shows that the flag and not the key made the difference.
    gStarting = true;
    QTest::keyClick(&s, Qt::Key_F8, Qt::ControlModifier);
    QVERIFY(s.isVisible());
    gStarting = false;
    QTest::keyClick(&s, Qt::Key_F8, Qt::ControlModifier);
    QVERIFY(!s.isVisible());
}

void DialogsTest::meminfoAndGrouping() {
    // The MemFree line between the two wanted ones has a different value, so picking the wrong
    // line would be noticed.
    const MemorySnapshot m = fnParseMeminfo("MemTotal:       16314560 kB\nMemFree:  100 kB\nMemAvailable:   8123456 kB\n");
    QCOMPARE(m.totalKb, std::uint64_t(16314560));
    QCOMPARE(m.availableKb, std::uint64_t(8123456));
    // Digits are grouped in threes from the right: 8123456 becomes 8,123,456. 999 and 1000 lie on
    // either side of the first comma, and 0 must still print a digit.
    QCOMPARE(QString::fromStdString(fsGroupThousands(8123456)), QStringLiteral("8,123,456"));
    QCOMPARE(QString::fromStdString(fsGroupThousands(999)), QStringLiteral("999"));
    QCOMPARE(QString::fromStdString(fsGroupThousands(1000)), QStringLiteral("1,000"));
    QCOMPARE(QString::fromStdString(fsGroupThousands(0)), QStringLiteral("0"));
    QVERIFY(QString::fromStdString(fsSystemModeText()).contains(QStringLiteral(" Version: ")));
}

// The click column holds the button's caption exactly as the box reports it, including the & of
// the access key.
void DialogsTest::realMessageBoxAnswersWithTheButtonClicked_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes of Yes/No") << int(MsgButtons::YesNo) << "&Yes" << int(MsgAnswer::Yes);
    QTest::newRow("No of Yes/No") << int(MsgButtons::YesNo) << "&No" << int(MsgAnswer::No);
    QTest::newRow("Cancel of Yes/No/Cancel") << int(MsgButtons::YesNoCancel) << "Cancel" << int(MsgAnswer::Cancel);
    QTest::newRow("OK") << int(MsgButtons::Ok) << "OK" << int(MsgAnswer::Ok);
}

void DialogsTest::realMessageBoxAnswersWithTheButtonClicked() {
    QFETCH(int, buttons);
    QFETCH(QString, click);
    QFETCH(int, answer);
    QtHost host; // no hooks: a real modal box
    QString title;
    QString text;
    // The call to MessageBox blocks until a button is pressed, so the click is queued beforehand.
    // The timer fires once the box runs its own event loop, while the locals captured by reference
    // are still alive.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        QCOMPARE(box->icon(), QMessageBox::Question);
        for (QAbstractButton* b : box->buttons()) {
            // The caption must match exactly. If no button matched, nothing would be clicked and
            // the box would stay open.
            if (b->text() == click) b->click();
        }
    });
    const MsgAnswer got = host.MessageBox("First line\r\nSecond line", static_cast<MsgButtons>(buttons),
                                          MsgIcon::Question, "Cancel Spruce");
    QCOMPARE(int(got), answer);
    QCOMPARE(title, QStringLiteral("Cancel Spruce"));
    // The CR LF of the message reaches the box as a single line feed.
    QCOMPARE(text, QStringLiteral("First line\nSecond line"));
    // The real host records its messages just as the scripted one does.
    QCOMPARE(host.messages.size(), std::size_t(1));
}

void DialogsTest::spellDialogHandsBackTheChosenAction_data() {
    QTest::addColumn<int>("action");
    QTest::newRow("Change") << int(SpellAction::Change);
    QTest::newRow("Ignore") << int(SpellAction::Ignore);
    QTest::newRow("Ignore All") << int(SpellAction::IgnoreAll);
    QTest::newRow("Add") << int(SpellAction::Add);
    QTest::newRow("Cancel") << int(SpellAction::Cancel);
}

void DialogsTest::spellDialogHandsBackTheChosenAction() {
    QFETCH(int, action);
    SpellRequest r;
    r.word = "recieve";
    r.suggestions = {"receive", "relieve"};
    r.contextLines = {"' We recieve the data", "Sub Main()"};
    r.fileName = "A.BAS";
    r.lineNumber = 12;
    SpellDialog d(r);
    // The first suggestion is filled in from the start, and choosing another row replaces it.
    QCOMPARE(d.txtChangeTo()->text(), QStringLiteral("receive"));
    QCOMPARE(d.lstSuggestions()->count(), 2);
    d.lstSuggestions()->setCurrentRow(1);
    QCOMPARE(d.txtChangeTo()->text(), QStringLiteral("relieve"));
    d.button(static_cast<SpellAction>(action))->click();
    QCOMPARE(int(d.Answer().action), action);
    // The replacement is compared for Change alone, since the test expects nothing of it for the
    // other actions.
    if (static_cast<SpellAction>(action) == SpellAction::Change) {
        QCOMPARE(QString::fromStdString(d.Answer().replacement), QStringLiteral("relieve"));
    }
}

void DialogsTest::commentBlockComesBackWithCrLf() {
    CommentBlockRequest r;
    r.caption = "Sub Main";
    r.blockText = "'****\r\n' Name: Main\r\n'****";
    r.contextLines = {"", "", "Sub Main()", "End Sub", ""};
    CommentInsertDialog d(r);
    // The edit box works with single line feeds, so the CR LF pairs of the request must not turn
    // up as extra characters or blank lines.
    QCOMPARE(d.txtBlock()->toPlainText(), QStringLiteral("'****\n' Name: Main\n'****"));
    d.txtBlock()->appendPlainText(QStringLiteral("' added"));
    d.cmdOk()->click();
    const CommentBlockAnswer a = d.Answer();
    QVERIFY(a.ok);
    // On the way back each line break becomes CR LF again, including the one in front of the line
    // added in the box.
    QCOMPARE(QString::fromStdString(a.blockText), QStringLiteral("'****\r\n' Name: Main\r\n'****\r\n' added"));
    CommentInsertDialog skip(r);
    skip.cmdSkip()->click();
    QVERIFY(!skip.Answer().ok);
    // A lone CR, a lone LF and a CR LF pair each count as one break: three breaks go in and three
    // come out. Treating the pair as two would put an empty line between c and d.
    QCOMPARE(QString::fromStdString(fsCrLfText(QStringLiteral("a\rb\nc\r\nd"))), QStringLiteral("a\r\nb\r\nc\r\nd"));
}

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
