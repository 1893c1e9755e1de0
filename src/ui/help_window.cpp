/*
 * Shows the HTML help pages in one shared window with a contents list, a keyword index and a
 * browser. Requests come in as a help command, a context number or F1; each is turned into a page
 * name, optionally with "#anchor", which sbShowPage loads. The folder of the given help file
 * decides where pages are read from, and it must be set before a page is shown. Changing it
 * rereads the pages and rebuilds both lists. The window is made on first use, merely hidden when
 * closed, and deleted when the application quits.
 */
#include "ui/help_window.h"

#include "support/global.h"
#include "support/log.h"
#include "support/status.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace sprucer {
namespace {

// The contents, in reading order; each page's title comes from the page itself.
const char* const CONTENTS_ORDER[] = {
    "index.html",
    "getting-started.html",
    "vb5-vb6.html",
    "main-window.html",
    "menu-file.html",
    "menu-view.html",
    "menu-process.html",
    "menu-help.html",
    "options.html",
    "options-general.html",
    "options-indentation.html",
    "options-files.html",
    "options-spell.html",
    "options-whitespace.html",
    "options-comments.html",
    "options-commentblocks.html",
    "options-dialect.html",
    "comment-editor.html",
    "windows.html",
    "messages.html",
    "debug-menu.html",
    "helponhelp.html",
};

// Returns a reference to the pointer itself, so that Instance and the quit handler can set and
// clear the same slot.
HelpWindow*& InstanceSlot() {
    static HelpWindow* window = nullptr;
    return window;
}

// A page that cannot be opened gives an empty string, which sbLoadPages takes as "leave it out".
QString fsReadPage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void sbRequireHelpFile(const char* procedure, const std::string& helpFile) {
    if (helpFile.empty())
        RaisePackageError(procedure, STATUS_INVALID_ARGUMENT);
}

// Only the folder of helpFile counts: "/x/help/any.html" makes "/x/help" the source of the pages,
// and the file name is dropped.
HelpWindow& fnWindowFor(const std::string& helpFile) {
    HelpWindow& w = HelpWindow::Instance();
    w.sbSetHelpDirectory(QFileInfo(QString::fromStdString(helpFile)).absolutePath());
    return w;
}

// Showing a window that is already open does not bring it forward, hence the raise and the
// activation.
void sbPresent(HelpWindow& w) {
    w.show();
    w.raise();
    w.activateWindow();
}

} // namespace

std::string fsHelpFile() {
    return WithTrailingSlash(gsAppPath) + HELP_DIRECTORY + "/" + HELP_CONTENTS_PAGE;
}

// Maps context numbers to pages. The part after "#" must match an anchor in that page, and the
// first row with a number wins.
const std::vector<HelpTopic>& HelpTopics() {
    static const std::vector<HelpTopic> topics = {
        {2000, "menu-file.html"},
        {2010, "menu-file.html#open"},
        {2020, "menu-file.html#save"},
        {2030, "menu-file.html#saveas"},
        {2335, "menu-file.html#saveall"},
        {2040, "menu-file.html#close"},
        {2045, "menu-file.html#closeall"},
        {2050, "menu-file.html#printer"},
        {2060, "menu-file.html#mru"},
        {2070, "menu-file.html#exit"},
        {2100, "menu-view.html"},
        {2110, "menu-view.html#show"},
        {2120, "menu-view.html#toolbar"},
        {2130, "menu-view.html#tooltips"},
        {2140, "menu-view.html#statusbar"},
        {2200, "options.html"},
        {2300, "menu-process.html"},
        {2310, "menu-process.html#spruce"},
        {2312, "menu-process.html#spruceall"},
        {2315, "menu-process.html#next"},
        {2320, "menu-process.html#skip"},
        {2330, "menu-process.html#spell"},
        {2340, "menu-process.html#discard"},
        {2400, "menu-help.html"},
        {2410, "menu-help.html#contents"},
        {2420, "menu-help.html#search"},
        {2430, "menu-help.html#helponhelp"},
        {2440, "menu-help.html#about"},
        {2500, "menu-view.html#window"},
        {HELP_DEBUG_MENU, "debug-menu.html"},
        {HELP_OPTIONS_COMMENT_BLOCKS, "options-commentblocks.html"},
        {HELP_OPTIONS_BUTTONS, "options.html#buttons"},
        {HELP_OPTIONS_GENERAL, "options-general.html"},
        {HELP_OPTIONS_WHITESPACE, "options-whitespace.html"},
        {HELP_OPTIONS_INDENTATION, "options-indentation.html"},
        {HELP_OPTIONS_COMMENTS, "options-comments.html"},
        {HELP_OPTIONS_SPELL, "options-spell.html"},
        {HELP_OPTIONS_DIALECT, "options-dialect.html"},
        {HELP_OPTIONS_FILES, "options-files.html"},
        {HELP_COMMENT_EDITOR, "comment-editor.html"},
    };
    return topics;
}

// 2010 gives "menu-file.html#open". A number not in the table, such as one whose page was never
// assigned, opens the contents page instead of failing.
QString fsHelpPageFor(std::int32_t context) {
    for (const HelpTopic& t : HelpTopics()) {
        if (t.context == context)
            return QString::fromLatin1(t.page);
    }
    return QString::fromLatin1(HELP_CONTENTS_PAGE);
}

void zbHelp(const std::string& HelpFile, std::int16_t HelpCommand) {
    const TraceScope trace(TraceCategory::Package, "zbHelp");
    if (LogTracePackage) {
        LobWrite("HelpFile=<" + HelpFile + ">" + gsCrLf + " HelpCommand=" + StrNum(HelpCommand));
    }
    sbRequireHelpFile("zbHelp", HelpFile);
    Status = 0;
    // Handled before fnWindowFor, which would otherwise create the window and load the pages just
    // to close it.
    if (HelpCommand == HELP_QUIT) {
        if (HelpWindow::HasInstance())
            HelpWindow::Instance().close();
        return;
    }
    HelpWindow& w = fnWindowFor(HelpFile);
    switch (HelpCommand) {
    case HELP_PARTIALKEY:
        w.sbShowIndex(QString());
        break;
    case HELP_HELPONHELP:
        w.sbShowHelpOnHelp();
        break;
    // Any command without a case of its own opens the contents.
    default:
        w.sbShowContents();
        break;
    }
    sbPresent(w);
}

void zbHelpContext(const std::string& HelpFile, std::int32_t HelpContext) {
    const TraceScope trace(TraceCategory::Package, "zbHelpContext");
    if (LogTracePackage) {
        LobWrite("HelpFile=<" + HelpFile + ">" + gsCrLf + " HelpContext=" + StrNum(HelpContext));
    }
    sbRequireHelpFile("zbHelpContext", HelpFile);
    Status = 0;
    HelpWindow& w = fnWindowFor(HelpFile);
    w.sbShowPage(fsHelpPageFor(HelpContext));
    sbPresent(w);
}

// The number is kept as a dynamic property, so any action or widget can carry one without a class
// of its own; fnContextFor looks for it when F1 is pressed.
void sbSetHelpContext(QObject* object, std::int32_t context) {
    object->setProperty(HELP_CONTEXT_PROPERTY, context);
}

std::int32_t HelpKeyFilter::fnContextFor(QObject* receiver) {
    if (auto* menu = qobject_cast<QMenu*>(receiver)) {
        // The highlighted item is asked first, then the entry that opens the menu, so an item
        // without a number still gets its menu's help.
        for (const QObject* o : {static_cast<const QObject*>(menu->activeAction()),
                                 static_cast<const QObject*>(menu->menuAction())}) {
            if (o != nullptr && o->property(HELP_CONTEXT_PROPERTY).isValid()) {
                return o->property(HELP_CONTEXT_PROPERTY).toInt();
            }
        }
    }
    // The nearest widget (a dialog's page, the window itself) that carries a context.
    for (auto* w = qobject_cast<QWidget*>(receiver); w != nullptr; w = w->parentWidget()) {
        if (w->property(HELP_CONTEXT_PROPERTY).isValid())
            return w->property(HELP_CONTEXT_PROPERTY).toInt();
    }
    return 0;
}

// The key is swallowed so that no parent widget gets it and opens help again. Receivers that are
// not widgets are passed over, since Qt delivers the key to the native window object first and no
// context could be found from there.
bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        qobject_cast<QWidget*>(watched) != nullptr) {
        zbHelpContext(fsHelpFile(), fnContextFor(watched));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Sprucer Help"));
    setObjectName(QStringLiteral("frmHelp"));
    navigation_ = new QTabWidget;
    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("lstContents"));
    auto* indexPage = new QWidget;
    indexKey_ = new QLineEdit;
    indexKey_->setObjectName(QStringLiteral("txtIndexKey"));
    indexKey_->setPlaceholderText(QStringLiteral("Type a word to look for"));
    indexList_ = new QListWidget;
    indexList_->setObjectName(QStringLiteral("lstIndex"));
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    auto* keyLabel = new QLabel(QStringLiteral("&Type the first letters of a word:"));
    keyLabel->setBuddy(indexKey_);
    indexLayout->addWidget(keyLabel);
    indexLayout->addWidget(indexKey_);
    indexLayout->addWidget(indexList_);
    navigation_->addTab(contents_, QStringLiteral("&Contents"));
    navigation_->addTab(indexPage, QStringLiteral("&Index"));

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("brwPage"));
    browser_->setOpenExternalLinks(false);

    auto* splitter = new QSplitter;
    splitter->addWidget(navigation_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(960, 620);
    splitter->setSizes({320, 640});

    // Both signals are needed: on many desktops activation takes a double click or Enter, while
    // one click should already open the page. The page name travels in the item's UserRole data,
    // as the visible text is the title.
    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { sbShowPage(item->data(Qt::UserRole).toString()); });
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { sbShowPage(item->data(Qt::UserRole).toString()); });
    connect(indexKey_, &QLineEdit::textChanged, this,
            [this](const QString& key) { sbFilterIndex(key); });
    connect(indexKey_, &QLineEdit::returnPressed, this, [this] { sbOpenIndexEntry(); });
    connect(indexList_, &QListWidget::itemActivated, this, [this] { sbOpenIndexEntry(); });
    connect(indexList_, &QListWidget::itemClicked, this, [this] { sbOpenIndexEntry(); });
}

HelpWindow& HelpWindow::Instance() {
    HelpWindow*& slot = InstanceSlot();
    if (slot == nullptr) {
        slot = new HelpWindow;
        // Closing must only hide the window, or the slot would be left pointing at a deleted
        // object.
        slot->setAttribute(Qt::WA_DeleteOnClose, false);
        // The window lives as long as the application; it goes with it.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete InstanceSlot();
            // Cleared so that HasInstance answers no from here on.
            InstanceSlot() = nullptr;
        });
    }
    return *slot;
}

bool HelpWindow::HasInstance() {
    return InstanceSlot() != nullptr;
}

// An unchanged folder returns at once, so opening help again does not reread the pages. directory_
// is set before sbLoadPages, which builds its paths from it.
void HelpWindow::sbSetHelpDirectory(const QString& directory) {
    if (directory == directory_)
        return;
    directory_ = directory;
    browser_->setSearchPaths({directory_});
    sbLoadPages();
}

// Reads each listed page once for its title and keywords. A page that is missing or empty drops
// out of both lists; one without keywords stays in the contents only.
void HelpWindow::sbLoadPages() {
    contents_->clear();
    index_.clear();
    static const QRegularExpression titleRe(QStringLiteral("<title>(.*?)</title>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keysRe(
        QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    for (const char* name : CONTENTS_ORDER) {
        const QString file = QString::fromLatin1(name);
        const QString text = fsReadPage(directory_ + QLatin1Char('/') + file);
        if (text.isEmpty())
            continue;
        const auto title = titleRe.match(text);
        // The pattern's dot does not match a line break, so a title spread over several lines is
        // not found and the file name is shown instead.
        auto* item = new QListWidgetItem(title.hasMatch() ? title.captured(1) : file);
        item->setData(Qt::UserRole, file);
        contents_->addItem(item);
        const auto keys = keysRe.match(text);
        if (!keys.hasMatch())
            continue;
        for (const QString& k : keys.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // "keyword=anchor" points into the page; a plain keyword names the whole page.
            const QString entry = k.trimmed();
            // In menu-file.html the entry "save file=save" is indexed as "save file" with the page
            // "menu-file.html#save".
            const int eq = entry.indexOf(QLatin1Char('='));
            if (eq < 0) {
                index_.push_back({entry, file});
            } else {
                index_.push_back({entry.left(eq).trimmed(),
                                  file + QLatin1Char('#') + entry.mid(eq + 1).trimmed()});
            }
        }
    }
    // The sort is stable, so equal keywords from different pages keep the reading order of the
    // contents.
    std::stable_sort(index_.begin(), index_.end(), [](const IndexEntry& a, const IndexEntry& b) {
        return a.keyword.compare(b.keyword, Qt::CaseInsensitive) < 0;
    });
    // The visible list still shows the old index, so it is rebuilt with whatever key is typed at
    // the moment.
    sbFilterIndex(indexKey_->text());
}

// Keeps the entries that contain the key anywhere, ignoring case; an empty key keeps the whole
// index.
void HelpWindow::sbFilterIndex(const QString& key) {
    indexList_->clear();
    const QString k = key.trimmed();
    for (const IndexEntry& e : index_) {
        if (k.isEmpty() || e.keyword.contains(k, Qt::CaseInsensitive)) {
            auto* item = new QListWidgetItem(e.keyword);
            item->setData(Qt::UserRole, e.page);
            indexList_->addItem(item);
        }
    }
    // Words that start with the key come first: they are what the user is typing.
    for (int i = 0, front = 0; i < indexList_->count(); ++i) {
        if (!k.isEmpty() && indexList_->item(i)->text().startsWith(k, Qt::CaseInsensitive)) {
            // front never passes i, so taking row i out and putting it back higher up leaves the
            // rows still to be checked where they are. With the key "op", the rows "Help options",
            // "Open", "Stop" become "Open", "Help options", "Stop"; both groups stay sorted.
            indexList_->insertItem(front++, indexList_->takeItem(i));
        }
    }
    if (indexList_->count() > 0)
        indexList_->setCurrentRow(0);
}

void HelpWindow::sbOpenIndexEntry() {
    // There is no current item when nothing matches the key, and Enter then does nothing.
    QListWidgetItem* item = indexList_->currentItem();
    if (item != nullptr)
        sbShowPage(item->data(Qt::UserRole).toString());
}

void HelpWindow::sbShowPage(const QString& page) {
    QString file = page;
    QString anchor;
    const int hash = page.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        file = page.left(hash);
        anchor = page.mid(hash + 1);
    }
    // The anchor is split off first because fromLocalFile treats "#" as part of the file name;
    // setFragment makes it a real jump target.
    QUrl url = QUrl::fromLocalFile(directory_ + QLatin1Char('/') + file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    browser_->setSource(url);
    // Keeps the contents list in step when the page was reached by F1 or the index. Setting the
    // row emits neither clicked nor activated, so it does not load the page again. A page that is
    // not listed leaves the old selection.
    for (int i = 0; i < contents_->count(); ++i) {
        if (contents_->item(i)->data(Qt::UserRole).toString() == file) {
            contents_->setCurrentRow(i);
            break;
        }
    }
}

void HelpWindow::sbShowContents() {
    navigation_->setCurrentIndex(0);
    sbShowPage(QString::fromLatin1(HELP_CONTENTS_PAGE));
}

void HelpWindow::sbShowIndex(const QString& key) {
    navigation_->setCurrentIndex(1);
    indexKey_->setText(key);
    // setText signals a change only if the text differs, so the filter is also called directly to
    // be sure the list and its selection are reset.
    sbFilterIndex(key);
    indexKey_->setFocus();
    // Fills the page side only when nothing has been shown yet; a page being read stays.
    if (browser_->source().isEmpty())
        sbShowPage(QString::fromLatin1(HELP_CONTENTS_PAGE));
}

void HelpWindow::sbShowHelpOnHelp() {
    sbShowPage(QString::fromLatin1(HELP_ON_HELP_PAGE));
}

// The reverse of sbShowPage: it gives the file name plus any "#anchor", in the form used by the
// topic table, or an empty string before the first page.
QString HelpWindow::CurrentPage() const {
    const QUrl url = browser_->source();
    QString page = QFileInfo(url.toLocalFile()).fileName();
    if (url.hasFragment())
        page += QLatin1Char('#') + url.fragment();
    return page;
}

} // namespace sprucer
