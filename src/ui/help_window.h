// Sprucer's help: receives a help command or a context number from any window, produces the
// matching HTML page of the program directory's help/ folder in one help window with its
// contents, an index search and help on help. Every context number the windows use has a page.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace sprucer {

// The help commands the windows send (the values Windows help gives them).
inline constexpr std::int16_t HELP_CONTEXT = 1;
inline constexpr std::int16_t HELP_QUIT = 2;
inline constexpr std::int16_t HELP_HELPONHELP = 4;
inline constexpr std::int16_t HELP_CONTENTS = 9;
inline constexpr std::int16_t HELP_PARTIALKEY = 0x105;

inline constexpr const char* HELP_DIRECTORY = "help";
inline constexpr const char* HELP_CONTENTS_PAGE = "index.html";
inline constexpr const char* HELP_ON_HELP_PAGE = "helponhelp.html";

// Help context numbers of the options dialog's pages and buttons and of the editor.
inline constexpr std::int32_t HELP_OPTIONS_GENERAL = 700;
inline constexpr std::int32_t HELP_OPTIONS_INDENTATION = 900;
inline constexpr std::int32_t HELP_OPTIONS_FILES = 1500;
inline constexpr std::int32_t HELP_OPTIONS_SPELL = 1200;
inline constexpr std::int32_t HELP_OPTIONS_WHITESPACE = 800;
inline constexpr std::int32_t HELP_OPTIONS_COMMENTS = 1100;
inline constexpr std::int32_t HELP_OPTIONS_COMMENT_BLOCKS = 400;
inline constexpr std::int32_t HELP_OPTIONS_DIALECT = 1400;
inline constexpr std::int32_t HELP_OPTIONS_BUTTONS = 500;
inline constexpr std::int32_t HELP_COMMENT_EDITOR = 4000;
inline constexpr std::int32_t HELP_DEBUG_MENU = 2600;

// The help file every window passes: <program directory>/help/index.html.
std::string fsHelpFile();

// A context number and the page (with its anchor, if any) that explains it.
struct HelpTopic {
    std::int32_t context;
    const char* page; // "options-general.html" or "menu-file.html#open"
};
// Every context number the windows use, each with its page.
const std::vector<HelpTopic>& HelpTopics();
// The page of a context number; the contents page for a number without one.
QString fsHelpPageFor(std::int32_t context);

// Empty HelpFile: Status = 3 and PACKAGE_ERROR raised. Otherwise shows the help window:
// HELP_CONTENTS the contents, HELP_PARTIALKEY the index with an empty key, HELP_HELPONHELP
// help on help, HELP_QUIT closes the window; other commands show the contents.
void zbHelp(const std::string& HelpFile, std::int16_t HelpCommand);
// Empty HelpFile: Status = 3 and PACKAGE_ERROR raised. Otherwise shows the context's page.
void zbHelpContext(const std::string& HelpFile, std::int32_t HelpContext);

// The help context of a window or a menu item is kept in this property (an int); F1 shows it.
inline constexpr const char* HELP_CONTEXT_PROPERTY = "helpContext";
void sbSetHelpContext(QObject* object, std::int32_t context);

// F1 anywhere in the program: over an open menu the highlighted item's page (or the menu's),
// elsewhere the page of the active window's context (the contents when it has none).
// Install once on the application: qApp->installEventFilter(new HelpKeyFilter(qApp)).
class HelpKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static std::int32_t fnContextFor(QObject* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// One help window per program, made on first use.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The help folder the pages are read from (the help file's directory).
    void sbSetHelpDirectory(const QString& directory);
    void sbShowPage(const QString& page); // "name.html" or "name.html#anchor"
    void sbShowContents();
    void sbShowIndex(const QString& key);
    void sbShowHelpOnHelp();

    QString CurrentPage() const; // file name and anchor of the page shown
    QTextBrowser* Browser() const { return browser_; }
    QTabWidget* Navigation() const { return navigation_; }
    QListWidget* ContentsList() const { return contents_; }
    QLineEdit* IndexKey() const { return indexKey_; }
    QListWidget* IndexList() const { return indexList_; }

    static HelpWindow& Instance();
    static bool HasInstance();

private:
    void sbLoadPages();
    void sbFilterIndex(const QString& key);
    void sbOpenIndexEntry();

    struct IndexEntry {
        QString keyword;
        QString page;
    };
    QString directory_;
    QTabWidget* navigation_;
    QListWidget* contents_;
    QLineEdit* indexKey_;
    QListWidget* indexList_;
    QTextBrowser* browser_;
    std::vector<IndexEntry> index_;
};

} // namespace sprucer
