// Help: zbHelp and zbHelpContext (an empty file name is a misuse), a page for every context
// number the windows use, the contents, the index search and help on help.
#include "engine/startup.h"
#include "support/global.h"
#include "support/status.h"
#include "ui/help_window.h"
#include "ui/kit_ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <set>

using namespace sprucer;

namespace {

QTemporaryDir& Home() {
    static QTemporaryDir dir;
    return dir;
}

// The build passes the program directory in as a string literal, so the tests read the help pages
// installed there and not those in the source tree.
QString HelpDir() {
    return QStringLiteral(SPRUCER_BIN_DIR) + "/help";
}
std::string HelpFile() {
    return (HelpDir() + "/index.html").toStdString();
}

// Gives an empty string when the page cannot be opened, so a missing page and an empty one look
// alike to the callers, and both make their checks fail.
QString ReadPage(const QString& file) {
    QFile f(HelpDir() + "/" + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void emptyHelpFileIsAMisuse();
    void everyContextNumberHasAPageAndAnchor();
    void contextNumbersAreUnique();
    void everyPageLinksOnlyToPagesThatExist();
    void unknownContextShowsTheContents();
    void helpCommandsShowContentsIndexAndHelpOnHelp();
    void quitClosesTheWindow();
    void indexSearchFindsKeywords();
    void contentsListsEveryPage();
    void helpFileIsInTheProgramDirectory();
    void f1ShowsTheContextOfTheMenuItemOrWindow();
};

void HelpTest::initTestCase() {
    qputenv("SPRUCER_HOME", Home().path().toUtf8());
    sbStartUp();
}

// The help window is one shared object and would stay open into the next test. HasInstance is
// asked first because some tests, such as the check for unique numbers, never open it.
void HelpTest::cleanup() {
    if (HelpWindow::HasInstance())
        HelpWindow::Instance().close();
}

void HelpTest::emptyHelpFileIsAMisuse() {
    const std::vector<std::function<void()>> calls = {
        [] { zbHelp("", HELP_CONTENTS); },
        [] { zbHelpContext("", 700); },
    };
    for (const auto& call : calls) {
        // Status is cleared before each call, so a code left by the call before cannot make the
        // check pass.
        Status = 0;
        bool raised = false;
        try {
            call();
        } catch (const RuntimeError& e) {
            raised = true;
            QCOMPARE(e.Number(), PACKAGE_ERROR);
        }
        // Without this flag a call that raised nothing would skip the catch block and its
        // comparison unnoticed.
        QVERIFY(raised);
        QCOMPARE(Status, STATUS_INVALID_ARGUMENT);
    }
}

void HelpTest::everyContextNumberHasAPageAndAnchor() {
    for (const HelpTopic& t : HelpTopics()) {
        const QString page = QString::fromLatin1(t.page);
        // A topic's page is a file name with an optional anchor. For "a.html#b" the first section
        // is "a.html" and the rest "b"; without a # the anchor is empty and only the file is
        // checked.
        const QString file = page.section('#', 0, 0);
        const QString anchor = page.section('#', 1);
        const QString text = ReadPage(file);
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(t.context) + ": " + file));
        if (!anchor.isEmpty()) {
            QVERIFY2(text.contains("id=\"" + anchor + "\""),
                     qPrintable(QString::number(t.context) + ": " + page));
        }
        zbHelpContext(HelpFile(), t.context);
        QCOMPARE(HelpWindow::Instance().CurrentPage(), page);
        QVERIFY(HelpWindow::Instance().isVisible());
    }
}

void HelpTest::contextNumbersAreUnique() {
    std::set<std::int32_t> seen;
    // Inserting a number that is already in the set returns false, which exposes a duplicate.
    for (const HelpTopic& t : HelpTopics())
        QVERIFY2(seen.insert(t.context).second, qPrintable(QString::number(t.context)));
    // The numbers the windows pass.
    for (std::int32_t n :
         {700,  900,  1500, 1200, 800,  1100, 400,  1400, 500,  4000, 2600, 2000, 2010, 2020,
          2030, 2335, 2040, 2045, 2050, 2060, 2070, 2100, 2110, 2120, 2130, 2140, 2200, 2300,
          2310, 2312, 2315, 2320, 2330, 2340, 2400, 2410, 2420, 2430, 2440, 2500}) {
        QVERIFY2(seen.count(n) == 1, qPrintable(QString::number(n)));
    }
}

void HelpTest::everyPageLinksOnlyToPagesThatExist() {
    const QStringList pages = QDir(HelpDir()).entryList({"*.html"}, QDir::Files);
    // The lower bound keeps the loop from passing on a directory that is empty or was not found.
    QVERIFY(pages.size() >= 20);
    // The first group takes the file name, the second an optional anchor with its #. A link to
    // "#top" leaves the first group empty, so the target is the page itself, and mid(1) turns
    // "#top" into "top". A web address would fail here, as it is not among the local pages.
    static const QRegularExpression href("href=\"([^\"#]*)(#[^\"]*)?\"");
    for (const QString& p : pages) {
        const QString text = ReadPage(p);
        QVERIFY2(text.contains("<title>"), qPrintable(p));
        auto it = href.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString target = m.captured(1).isEmpty() ? p : m.captured(1);
            QVERIFY2(pages.contains(target), qPrintable(p + " -> " + target));
            const QString anchor = m.captured(2).mid(1);
            if (!anchor.isEmpty()) {
                QVERIFY2(ReadPage(target).contains("id=\"" + anchor + "\""),
                         qPrintable(p + " -> " + m.captured(0)));
            }
        }
    }
}

void HelpTest::unknownContextShowsTheContents() {
    // Neither 0 nor a number without a topic raises an error; both lead to the contents page.
    zbHelpContext(HelpFile(), 0);
    QCOMPARE(HelpWindow::Instance().CurrentPage(), QStringLiteral("index.html"));
    zbHelpContext(HelpFile(), 123456);
    QCOMPARE(HelpWindow::Instance().CurrentPage(), QStringLiteral("index.html"));
}

void HelpTest::helpCommandsShowContentsIndexAndHelpOnHelp() {
    zbHelp(HelpFile(), HELP_HELPONHELP);
    QCOMPARE(HelpWindow::Instance().CurrentPage(), QStringLiteral("helponhelp.html"));
    zbHelp(HelpFile(), HELP_CONTENTS);
    QCOMPARE(HelpWindow::Instance().CurrentPage(), QStringLiteral("index.html"));
    QCOMPARE(HelpWindow::Instance().Navigation()->currentIndex(), 0);
    zbHelp(HelpFile(), HELP_PARTIALKEY);
    QCOMPARE(HelpWindow::Instance().Navigation()->currentIndex(), 1);
    // Opening the index starts with an empty search box, and an empty search lists the keywords
    // unfiltered.
    QVERIFY(HelpWindow::Instance().IndexKey()->text().isEmpty());
    QVERIFY(HelpWindow::Instance().IndexList()->count() > 20);
}

void HelpTest::quitClosesTheWindow() {
    zbHelp(HelpFile(), HELP_CONTENTS);
    QVERIFY(HelpWindow::Instance().isVisible());
    zbHelp(HelpFile(), HELP_QUIT);
    QVERIFY(!HelpWindow::Instance().isVisible());
}

void HelpTest::indexSearchFindsKeywords() {
    zbHelp(HelpFile(), HELP_PARTIALKEY);
    HelpWindow& w = HelpWindow::Instance();
    // The keys are typed one at a time, so the list is narrowed as it would be for a user.
    QTest::keyClicks(w.IndexKey(), "backup");
    QVERIFY(w.IndexList()->count() >= 1);
    for (int i = 0; i < w.IndexList()->count(); ++i) {
        QVERIFY(w.IndexList()->item(i)->text().contains("backup", Qt::CaseInsensitive));
    }
    // Return in the search box opens a page for the keyword, and the word must then appear in the
    // page's text.
    QTest::keyClick(w.IndexKey(), Qt::Key_Return);
    QVERIFY(w.Browser()->toPlainText().contains("backup", Qt::CaseInsensitive));
    w.IndexKey()->setText("zzzz-nothing");
    QCOMPARE(w.IndexList()->count(), 0);
}

void HelpTest::contentsListsEveryPage() {
    zbHelp(HelpFile(), HELP_CONTENTS);
    HelpWindow& w = HelpWindow::Instance();
    const QStringList pages = QDir(HelpDir()).entryList({"*.html"}, QDir::Files);
    QCOMPARE(w.ContentsList()->count(), pages.size());
    w.ContentsList()->setCurrentRow(3);
    // The signal is emitted by hand in place of a double click or Return. The item carries its
    // page name as user data, and that is the page which must open.
    emit w.ContentsList()->itemActivated(w.ContentsList()->item(3));
    QCOMPARE(w.CurrentPage(), w.ContentsList()->item(3)->data(Qt::UserRole).toString());
}

void HelpTest::helpFileIsInTheProgramDirectory() {
    // The help path is appended without a slash, so gsAppPath has to end with a separator.
    QCOMPARE(QString::fromStdString(fsHelpFile()),
             QString::fromStdString(gsAppPath) + "help/index.html");
}

void HelpTest::f1ShowsTheContextOfTheMenuItemOrWindow() {
    HelpKeyFilter filter;
    // Installed on the application, the filter sees the keys of all its windows. It is taken off
    // again at the end, before the local objects go away.
    qApp->installEventFilter(&filter);
    QWidget window;
    sbSetHelpContext(&window, HELP_DEBUG_MENU);
    auto* edit = new QLineEdit(&window);
    QMenu menu;
    QAction* item = menu.addAction("&Open...");
    sbSetHelpContext(item, 2010);
    sbSetHelpContext(menu.menuAction(), 2000);
    window.show();
    // The line edit has no context number of its own, so the one set on its window must be used.
    QTest::keyClick(edit, Qt::Key_F1);
    QCOMPARE(HelpWindow::Instance().CurrentPage(), QStringLiteral("debug-menu.html"));
    // With no item active the menu answers with the number of its own menu action. As soon as an
    // item is active, that item's number takes precedence.
    QCOMPARE(HelpKeyFilter::fnContextFor(&menu), 2000);
    menu.setActiveAction(item);
    QCOMPARE(HelpKeyFilter::fnContextFor(&menu), 2010);
    QWidget bare;
    // A widget with no number on it or above it gives 0, which zbHelpContext answers with the
    // contents page.
    QCOMPARE(HelpKeyFilter::fnContextFor(&bare), 0);
    qApp->removeEventFilter(&filter);
}

QTEST_MAIN(HelpTest)
#include "test_help.moc"
