/*
 * Holds the modal options window and moves settings between its widgets and the global Options
 * record. The constructor builds the pages and fills them through sbRestoreOptions, so widget
 * edits stay local until cmdOk_Click runs sbSaveOptions and then writes the profile. Cancel,
 * Escape and a "No" on closing end in cmdCancel_Click, which refills the widgets from Options.
 * Each showing runs sbSetVBLevel and clears the changed flag. Number, extension and dictionary
 * boxes are watched by eventFilter, which screens keys and starts the checks when a box loses
 * focus.
 */
#include "ui/options_dialog.h"
#include "ui/event_trap.h"

#include "engine/options.h"
#include "engine/startup.h"
#include "support/filename.h"
#include "support/global.h"
#include "support/host.h"
#include "support/log.h"
#include "support/status.h"
#include "ui/comment_editor.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace sprucer {
namespace {

// Running total of sbBeep calls, read through fnBeepCount; nothing in this code resets it, so
// compare two readings rather than expecting a fresh start.
int gBeeps = 0;

// The key is shared by fnNumberBox, which stores the digit limit, and eventFilter, which reads it.
// Under a different key the property would read as 0 and every typed digit would be refused.
constexpr const char* DIGITS_PROPERTY = "sprucerDigits";

// Indexes into groups_, which needs room for the last value because the constructor makes one
// QButtonGroup per array element. The dialect pair and the right/next-line pair use groups of
// their own and have no entry here.
enum Group {
    G_LINES,
    G_INDENT,
    G_INDENT_CASE,
    G_ELSE,
    G_BACKUP_DIR,
    G_OVERWRITE,
    G_OVERWRITE_LOG,
    G_WHITE_SPACE,
    G_INLINE_START,
    G_INLINE,
    G_POSITION_BLOCK,
    G_AUTO_DETECT,
};

// Runs an event body under a trace scope that is opened first, so the scope spans the trapped call
// as a whole. A return inside the body leaves only the body: code after sbHandler in the calling
// method still runs. Callers such as cboExtension_Validate capture locals by reference and read
// them straight afterwards, so the body must run before this returns.
template <typename F> void sbHandler(const char* name, F&& body) {
    const TraceScope trace(TraceCategory::Events, name);
    sbTrapEvent(name, "(frmOptions)", std::forward<F>(body));
}

// The text is built only when event logging is on, so untraced clicks pay nothing for it.
void sbTraceIndex(int index) {
    if (LogEvents)
        LobWrite("Index=" + StrNum(index));
}

// Selects the button with this id; a value with no button selects nothing.
void sbSelect(QButtonGroup* group, int id) {
    // The lookup gives null for an id that no button carries, such as the -1 that sbRestoreOptions
    // passes when no comment block position is stored.
    QAbstractButton* target = group->button(id);
    if (target != nullptr) {
        target->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its current button, so exclusivity is lifted while all
    // are cleared and then put back. The resulting toggles carry false, which the idToggled
    // handlers ignore.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

// The selected id, or fallback when none is selected.
std::int16_t fnSelected(const QButtonGroup* group, std::int16_t fallback) {
    const int id = group->checkedId();
    // A group with nothing checked reports -1. The buttons are numbered from 0, so a negative id
    // can only mean "none".
    return id < 0 ? fallback : static_cast<std::int16_t>(id);
}

QString fsNum(int value) {
    return QString::number(value);
}

// Reads a 16-bit setting from a box. Text that is no whole number, an empty box included, keeps
// the fallback, which sbSaveOptions sets to the value already stored.
std::int16_t fnBoxNumber(const QLineEdit* box, std::int16_t fallback) {
    bool ok = false;
    const int v = box->text().trimmed().toInt(&ok);
    if (!ok)
        return fallback;
    // Clamping comes before the narrowing cast, so "40000" becomes 32767 instead of wrapping to a
    // negative number.
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

// What a directory search for "*." + ext would refuse here: separators, NUL and control
// characters. Blanks are refused too: the profile keeps the lists as blank-separated words.
bool fblnLegalExtension(const QString& ext) {
    // Wildcards pass here because form and code extensions may hold them; cboExtension_Validate
    // refuses them for the project list before calling this. An empty string passes too, as the
    // caller has already turned it away.
    for (const QChar c : ext) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c == QLatin1Char(' ') || c.unicode() == 0x7f) {
            return false;
        }
    }
    return true;
}

// Order and duplicates are kept in both directions, and both conversions use UTF-8, so a list that
// is loaded and saved without edits comes back the same.
QStringList fsToQt(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& s : list)
        out << QString::fromStdString(s);
    return out;
}

std::vector<std::string> fsFromQt(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// The range that passes without a question is askBelow to askAbove, both ends included. Outside it
// the user is asked, and an answer of "No" puts restore into the box.
struct NumberRule {
    int askBelow; // asks when the value is below (INT_MIN: never)
    int askAbove;
    int restore;
};

} // namespace

void sbBeep() {
    // Counted before the sound is requested, so the total also grows on a system that plays no
    // sound.
    ++gBeeps;
    QApplication::beep();
}

int fnBeepCount() {
    return gBeeps;
}

// Two stacked arrows that only report spinUp and spinDown. They hold no number: the dialog
// connects them to sbSpin, which owns the value, the limits and the beep.
SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton;
    down_ = new QToolButton;
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(18, 11);
        // The arrows must not take the focus. If they did, a click on one would take it from the
        // number box, and the resulting FocusOut could raise the "Are You Sure" question in the
        // middle of stepping.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding an arrow down repeats the click, and each repeat is a separate step through
        // sbSpin.
        b->setAutoRepeat(true);
    }
    // The buttons were created without a parent; adding them to this widget's layout makes the
    // widget their owner, so nothing here deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &SpinButton::spinUp);
    connect(down_, &QToolButton::clicked, this, &SpinButton::spinDown);
}

// An entry line above a list of accepted extensions. The widget itself checks nothing: text moves
// from the line into the list through the dialog's cboExtension_Validate.
ExtensionList::ExtensionList(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit;
    list_ = new QListWidget;
    list_->setMaximumHeight(70);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit_);
    layout->addWidget(list_);
    // Focus given to the pair as a whole lands in the entry line.
    setFocusProxy(edit_);
}

// Returns the rows from top to bottom. sbSaveOptions stores them in this order, and the text still
// in the entry line is not among them.
QStringList ExtensionList::Items() const {
    QStringList items;
    for (int i = 0; i < list_->count(); ++i)
        items << list_->item(i)->text();
    return items;
}

OptionsDialog::OptionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    // With CustomizeWindowHint only the hints named here are requested, which leaves a title
    // without a close button or system menu. A close request from the window system can still
    // arrive and is handled in closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The groups must exist before the page builders run, since those add their radio buttons to
    // them.
    for (auto& g : groups_)
        g = new QButtonGroup(this);

    tabFolders = new QTabWidget;
    tabFolders->setObjectName(QStringLiteral("tabFolders"));
    // Every index tab stays in sight: the dialog grows to hold them all.
    tabFolders->setUsesScrollButtons(false);
    const QStringList captions = QString::fromLatin1(OPTIONS_TAB_CAPTIONS).split(QLatin1Char('|'));
    // The braced list is evaluated from left to right, and its order must match the captions and
    // pageHelp_. The builders connect toggles to sbApplyEnabling, which reads widgets from several
    // pages, so no builder may check a button itself: a later page would not exist yet.
    QWidget* pages[OPTION_PAGES] = {sbBuildGeneral(),       sbBuildIndentation(), sbBuildFiles(),
                                    sbBuildSpell(),         sbBuildWhiteSpace(),  sbBuildComments(),
                                    sbBuildCommentBlocks(), sbBuildDialect()};
    // A page without a caption of its own gets "&Future", so a short caption list does not read
    // past its end.
    for (int i = 0; i < OPTION_PAGES; ++i) {
        pages[i]->setObjectName(QStringLiteral("vsFolder%1").arg(i));
        tabFolders->addTab(pages[i], i < captions.size() ? captions[i] : QStringLiteral("&Future"));
    }
    pageHelp_ = {HELP_OPTIONS_GENERAL,        HELP_OPTIONS_INDENTATION, HELP_OPTIONS_FILES,
                 HELP_OPTIONS_SPELL,          HELP_OPTIONS_WHITESPACE,  HELP_OPTIONS_COMMENTS,
                 HELP_OPTIONS_COMMENT_BLOCKS, HELP_OPTIONS_DIALECT};

    cmdOk = new QPushButton(QStringLiteral("&OK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"));
    chkOptionsChanged = new QCheckBox;
    // The box is never shown and serves as the result flag: showEvent clears it, cmdOk_Click sets
    // it and OptionsChanged reads it.
    chkOptionsChanged->setVisible(false);
    auto* picBottom = new QWidget;
    auto* buttons = new QHBoxLayout(picBottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    for (QPushButton* b : {cmdOk, cmdCancel, cmdHelp}) {
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter in an edit
        // line could then press one. Turning it off keeps Enter from closing the dialog or opening
        // a chooser; the buttons on the pages do the same.
        b->setAutoDefault(false);
        b->setMinimumWidth(fnPx(1200));
        buttons->addWidget(b);
    }
    buttons->addWidget(chkOptionsChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(fnPx(120), fnPx(120), fnPx(120), fnPx(120));
    layout->addWidget(tabFolders);
    layout->addWidget(picBottom);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(tabFolders, &QTabWidget::currentChanged, this,
            [this](int page) { sbPageChanged(page); });

    // The editor runs modally on the stack, so its saved file name has to be read before the
    // lambda returns. cmdCommentBlock_Click calls it through this member and treats an empty name
    // as "nothing saved".
    runCommentEditor = [this](const QString& name, const QString& file) {
        CommentEditor editor(name, file, this);
        editor.exec();
        return editor.SavedFile();
    };

    // Runs after all pages are built and connected, because setting the widgets fires the handlers
    // that enable and describe others.
    sbRestoreOptions();
    tabFolders->setCurrentIndex(0);
    // Called directly because the first tab is already current and setCurrentIndex(0) then emits
    // no signal; without it the help context would stay unset until the user changed pages.
    sbPageChanged(0);
    picBottom->raise();
    // At least the designed size, and wide enough for every index tab.
    const int tabsWidth = tabFolders->tabBar()->sizeHint().width() + 2 * fnPx(120) + fnPx(360);
    resize(std::max(fnPx(8520), tabsWidth), fnPx(5355));
}

// Makes a numeric box with two guards. The event filter screens typed keys and checks the value
// when the focus leaves, while textChanged also sees text set by code or pasted from the context
// menu.
QLineEdit* OptionsDialog::fnNumberBox(int maxLength) {
    auto* box = new QLineEdit;
    // A limit on typing only: a spin button may still step the box to a longer number.
    box->setProperty(DIGITS_PROPERTY, maxLength);
    box->setFixedWidth(fnPx(480));
    box->setAlignment(Qt::AlignRight);
    box->installEventFilter(this);
    // The lambda carries the box along so that one slot serves all number boxes and can tell them
    // apart by pointer.
    connect(box, &QLineEdit::textChanged, this, [this, box] { sbNumberChanged(box); });
    return box;
}

QWidget* OptionsDialog::sbBuildGeneral() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    chkOptionExplicit =
        new QCheckBox(QStringLiteral("Add 'Option Explicit' to Require Variable Declaration"));
    v->addWidget(chkOptionExplicit);

    chkAlign = new QCheckBox(QStringLiteral("Align Declarations 'As' Clauses in Column -->"));
    txtAlignColumn = fnNumberBox(2);
    spnAlign = new SpinButton;
    auto* alignRow = new QHBoxLayout;
    alignRow->addWidget(chkAlign);
    alignRow->addWidget(txtAlignColumn);
    alignRow->addWidget(spnAlign);
    alignRow->addStretch();
    v->addLayout(alignRow);

    chkSplitDeclaration = new QCheckBox(QStringLiteral("Split Multiple Variable Declarations"));
    chkSplitConst = new QCheckBox(QStringLiteral("Split Multiple 'Const' Declarations"));
    v->addWidget(chkSplitDeclaration);
    v->addWidget(chkSplitConst);

    auto* row = new QHBoxLayout;
    fraSplit = new QGroupBox(QStringLiteral("S&plit Options"));
    auto* sv = new QVBoxLayout(fraSplit);
    chkSplitIf = new QCheckBox(QStringLiteral("Split Single-Line 'If' Statements"));
    chkSplitLabels = new QCheckBox(QStringLiteral("Split Labels from Code"));
    chkSplitMultiLine = new QCheckBox(QStringLiteral("Split Multi-Statement Lines"));
    sv->addWidget(chkSplitIf);
    sv->addWidget(chkSplitLabels);
    sv->addWidget(chkSplitMultiLine);
    auto* fraLines = new QGroupBox(QStringLiteral("&Line Continuation"));
    auto* lv = new QVBoxLayout(fraLines);
    optLines[0] = new QRadioButton(QStringLiteral("Keep Existing Line Continuations"));
    optLines[1] = new QRadioButton(QStringLiteral("Remove Existing Line Continuations"));
    for (int i = 0; i < 2; ++i) {
        // The button's id is the value kept in Options.General.Continuations: 0 keeps existing
        // continuations and 1 removes them. The other groups in groups_ follow the same rule apart
        // from automatic detection and the backup choice, where the id stands for a flag, so
        // renumbering a button changes what stored settings mean.
        groups_[G_LINES]->addButton(optLines[i], i);
        lv->addWidget(optLines[i]);
    }
    lv->addStretch();
    row->addWidget(fraSplit);
    row->addWidget(fraLines);
    v->addLayout(row);

    chkContinue =
        new QCheckBox(QStringLiteral("Insert Line Continuations If Line Longer Than -->"));
    txtLineLength = fnNumberBox(3);
    spnLength = new SpinButton;
    auto* contRow = new QHBoxLayout;
    contRow->addWidget(chkContinue);
    contRow->addWidget(txtLineLength);
    contRow->addWidget(spnLength);
    contRow->addStretch();
    v->addLayout(contRow);
    chkForNext =
        new QCheckBox(QStringLiteral("Remove Variable Names from 'Next' at end of 'For' Loop"));
    v->addWidget(chkForNext);
    v->addStretch();

    // The toggle's value is not passed on, since sbApplyEnabling reads the current state of the
    // boxes itself.
    connect(chkAlign, &QCheckBox::toggled, this, [this] { sbApplyEnabling(); });
    connect(chkContinue, &QCheckBox::toggled, this, [this](bool on) {
        sbHandler("chkContinue_Click", [this, on] {
            sbApplyEnabling();
            // The warning is meant for a user ticking the box. restoring_ holds it back while
            // stored settings are loaded, and isVisible while the dialog is hidden. It only
            // informs: the box stays checked.
            if (on && !restoring_ && !Options.Program.VBLevel && isVisible()) {
                CurrentHost().MessageBox(
                    "WARNING" + gsCrLf + gsCrLf +
                        "Line Continuations are Not Valid in Visual Basic 3.0!",
                    MsgButtons::Ok, MsgIcon::Exclamation, "WARNING");
            }
        });
    });
    connect(spnAlign, &SpinButton::spinUp, this, [this] { sbSpin(txtAlignColumn, 1); });
    connect(spnAlign, &SpinButton::spinDown, this, [this] { sbSpin(txtAlignColumn, -1); });
    connect(spnLength, &SpinButton::spinUp, this, [this] { sbSpin(txtLineLength, 1); });
    connect(spnLength, &SpinButton::spinDown, this, [this] { sbSpin(txtLineLength, -1); });
    return page;
}

QWidget* OptionsDialog::sbBuildIndentation() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* fraIndent = new QGroupBox(QStringLiteral("C&ode Line Indentation"));
    auto* g = new QGridLayout(fraIndent);
    optIndent[0] = new QRadioButton(QStringLiteral("AutoIndent -->"));
    optIndent[1] = new QRadioButton(QStringLiteral("No Indentation"));
    txtIndentBy = fnNumberBox(2);
    spnIndentBy = new SpinButton;
    chkDeclaration = new QCheckBox(QStringLiteral("Indent Declarations"));
    chkBaseLine = new QCheckBox(QStringLiteral("Indent Base Lines"));
    // Both buttons join one group although they sit in separate row layouts, so the group keeps
    // them exclusive and gives them ids.
    for (int i = 0; i < 2; ++i)
        groups_[G_INDENT]->addButton(optIndent[i], i);
    auto* amount = new QHBoxLayout;
    amount->addWidget(optIndent[0]);
    amount->addWidget(txtIndentBy);
    amount->addWidget(spnIndentBy);
    amount->addStretch();
    g->addLayout(amount, 0, 0);
    auto* none = new QHBoxLayout;
    none->addWidget(optIndent[1]);
    none->addWidget(new QLabel(QStringLiteral("(same as Indent Amount = 0)")));
    none->addStretch();
    g->addLayout(none, 1, 0);
    g->addWidget(chkDeclaration, 0, 1);
    g->addWidget(chkBaseLine, 1, 1);
    v->addWidget(fraIndent);

    auto* row = new QHBoxLayout;
    auto* fraCase = new QGroupBox(QStringLiteral("Select Case S&tructure"));
    auto* cv = new QVBoxLayout(fraCase);
    optIndentCase[0] =
        new QRadioButton(QStringLiteral("Indent 'Case' One Indent Level from 'Select'"));
    optIndentCase[1] = new QRadioButton(QStringLiteral("Align 'Case' with 'Select'"));
    optIndentCase[2] = new QRadioButton(QStringLiteral("Indent 'Case' 1/2 Indent Level "));
    for (int i = 0; i < 3; ++i) {
        groups_[G_INDENT_CASE]->addButton(optIndentCase[i], i);
        cv->addWidget(optIndentCase[i]);
    }
    auto* fraElse = new QGroupBox(QStringLiteral("If... &Else Structure"));
    auto* ev = new QVBoxLayout(fraElse);
    optElse[0] = new QRadioButton(QStringLiteral("Align 'Else' with 'If'"));
    optElse[1] = new QRadioButton(QStringLiteral("Indent 'Else' 1/2 Indent Level"));
    for (int i = 0; i < 2; ++i) {
        groups_[G_ELSE]->addButton(optElse[i], i);
        ev->addWidget(optElse[i]);
    }
    ev->addStretch();
    row->addWidget(fraCase);
    row->addWidget(fraElse);
    v->addLayout(row);
    chkASIS = new QCheckBox(QStringLiteral("As-Is Indentation"));
    v->addWidget(chkASIS);
    v->addStretch();

    // "As-Is" overrides the other indentation choices on this page, so its toggle greys them all
    // out through sbApplyEnabling.
    connect(chkASIS, &QCheckBox::toggled, this, [this] { sbApplyEnabling(); });
    connect(spnIndentBy, &SpinButton::spinUp, this, [this] { sbSpin(txtIndentBy, 1); });
    connect(spnIndentBy, &SpinButton::spinDown, this, [this] { sbSpin(txtIndentBy, -1); });
    return page;
}

QWidget* OptionsDialog::sbBuildFiles() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* fraBackup = new QGroupBox(QStringLiteral("Bac&kup Files"));
    auto* bg = new QGridLayout(fraBackup);
    optBackupDir[0] = new QRadioButton(QString::fromLatin1(BACKUP_DIRECTORY_CAPTION));
    optBackupDir[1] = new QRadioButton(QStringLiteral("Save Backups in Directory :"));
    for (int i = 0; i < 2; ++i)
        groups_[G_BACKUP_DIR]->addButton(optBackupDir[i], i);
    txtBackupDir = new QLineEdit;
    cmdBackupTo = new QPushButton(QStringLiteral("&Find Directory"));
    cmdBackupTo->setAutoDefault(false);
    bg->addWidget(optBackupDir[0], 0, 0, 1, 3);
    bg->addWidget(optBackupDir[1], 1, 0);
    bg->addWidget(txtBackupDir, 1, 1);
    bg->addWidget(cmdBackupTo, 1, 2);
    v->addWidget(fraBackup);
    chkOverwrite = new QCheckBox(QStringLiteral("Save Spruced File in Backup Directory"));
    v->addWidget(chkOverwrite);

    auto* row = new QHBoxLayout;
    auto* fraOverwrite = new QGroupBox(QStringLiteral("If Backup File E&xists, Then:"));
    auto* ov = new QVBoxLayout(fraOverwrite);
    optOVerwrite[0] = new QRadioButton(QStringLiteral("Overwrite Prior Backup"));
    optOVerwrite[2] = new QRadioButton(QStringLiteral("Ask Before Overwriting"));
    optOVerwrite[1] = new QRadioButton(QStringLiteral("Cycle Backup Files"));
    // The hidden button still belongs to the group. A stored value of 1 therefore selects it and
    // is saved back as 1, though the user sees neither visible choice marked.
    optOVerwrite[1]->setVisible(false);
    // The loop order is the order on screen; the ids stay 0, 2 and 1 because they are the stored
    // values. "Ask Before Overwriting" comes second but is saved as 2.
    for (int i : {0, 2, 1}) {
        groups_[G_OVERWRITE]->addButton(optOVerwrite[static_cast<std::size_t>(i)], i);
        ov->addWidget(optOVerwrite[static_cast<std::size_t>(i)]);
    }
    ov->addStretch();
    auto* fraLog = new QGroupBox(QStringLiteral("If Lo&g File Exists, Then:"));
    auto* lv = new QVBoxLayout(fraLog);
    optOVerwriteLog[0] = new QRadioButton(QStringLiteral("Overwrite Prior Log File"));
    optOVerwriteLog[1] = new QRadioButton(QStringLiteral("Ask Before Overwriting"));
    optOVerwriteLog[2] = new QRadioButton(QStringLiteral("Cycle Log Files"));
    // Here "Ask Before Overwriting" is 1 and cycling is 2, the reverse of the backup group above,
    // so the two settings cannot share one set of constants.
    for (int i = 0; i < 3; ++i) {
        groups_[G_OVERWRITE_LOG]->addButton(optOVerwriteLog[static_cast<std::size_t>(i)], i);
        lv->addWidget(optOVerwriteLog[static_cast<std::size_t>(i)]);
    }
    row->addWidget(fraOverwrite);
    row->addWidget(fraLog);
    v->addLayout(row);

    auto* fraExt = new QGroupBox(QStringLiteral("Fi&le Extensions"));
    auto* eg = new QGridLayout(fraExt);
    const char* names[3] = {"&Project", "For&m", "Co&de"};
    for (int i = 0; i < 3; ++i) {
        auto* list = new ExtensionList;
        list->setObjectName(QStringLiteral("cboExtension%1").arg(i));
        cboExtension[static_cast<std::size_t>(i)] = list;
        auto* label = new QLabel(QString::fromLatin1(names[i]));
        // The buddy lets the mnemonic in the label move the focus into the entry line.
        label->setBuddy(list->Edit());
        eg->addWidget(label, 0, i);
        eg->addWidget(list, 1, i);
        list->Edit()->installEventFilter(this);
        // textEdited fires for the user's edits only. With textChanged, the clear() calls in the
        // validation code would also wipe a message.
        connect(list->Edit(), &QLineEdit::textEdited, this, [this] { lblMessage->clear(); });
        connect(list->List(), &QListWidget::itemDoubleClicked, this,
                [this, i] { cboExtension_DblClick(i); });
    }
    lblMessage = new QLabel;
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    eg->addWidget(lblMessage, 2, 0, 1, 3);
    v->addWidget(fraExt);
    v->addStretch();

    // A change of choice toggles two buttons, one off and one on; acting only on the one turned on
    // makes the switch count once.
    connect(groups_[G_BACKUP_DIR], &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on)
            return;
        // Choosing the directory option brings back the directory held in Options, not what was
        // typed before. Going to the first choice and back therefore drops an unsaved entry.
        if (id == 1) {
            txtBackupDir->setText(QString::fromStdString(Options.Files.BackupDirectory));
        } else {
            txtBackupDir->clear();
        }
        sbApplyEnabling();
    });
    connect(cmdBackupTo, &QPushButton::clicked, this, [this] { cmdBackupTo_Click(); });
    return page;
}

QWidget* OptionsDialog::sbBuildSpell() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    const char* captions[6] = {"Comments in Code",
                               "String Literals in Forms and Controls",
                               "String Literals in Code",
                               "Ignore Words with all Caps",
                               "Ignore Words Containing Numbers",
                               "Ignore Visual Basic Key Words"};
    // The index is a contract: 0 to 2 say what is checked and 3 to 5 what is ignored.
    // sbRestoreOptions and sbSaveOptions map the same positions to the fields of Options.Spell, so
    // a reordered caption needs both changed.
    for (int i = 0; i < 6; ++i)
        chkSpellWhat[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromLatin1(captions[i]));
    auto* row = new QHBoxLayout;
    auto* fraWhat = new QGroupBox(QStringLiteral("S&pell Check What"));
    auto* wv = new QVBoxLayout(fraWhat);
    auto* fraHow = new QGroupBox(QStringLiteral("Spell Checking Options"));
    auto* hv = new QVBoxLayout(fraHow);
    for (int i = 0; i < 3; ++i)
        wv->addWidget(chkSpellWhat[static_cast<std::size_t>(i)]);
    for (int i = 3; i < 6; ++i)
        hv->addWidget(chkSpellWhat[static_cast<std::size_t>(i)]);
    row->addWidget(fraWhat);
    row->addWidget(fraHow);
    v->addLayout(row);
    auto* fraDic = new QGroupBox(QStringLiteral("C&ustom Dictionary"));
    auto* dh = new QHBoxLayout(fraDic);
    txtDictionary = new QLineEdit;
    // The filter is needed here only for FocusOut, which starts the check that the file exists.
    txtDictionary->installEventFilter(this);
    cmdSpellDic = new QPushButton(QStringLiteral("Choose Dictionar&y"));
    cmdSpellDic->setAutoDefault(false);
    dh->addWidget(txtDictionary, 1);
    dh->addWidget(cmdSpellDic);
    v->addWidget(fraDic);
    chkSpellDisable = new QCheckBox(QStringLiteral("Dis&able Spell Checking"));
    v->addWidget(chkSpellDisable);
    v->addStretch();
    connect(cmdSpellDic, &QPushButton::clicked, this, [this] { cmdSpellDic_Click(); });
    return page;
}

QWidget* OptionsDialog::sbBuildWhiteSpace() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* fra = new QGroupBox(QStringLiteral("Process Blank Lines"));
    auto* g = new QGridLayout(fra);
    optWhiteSpace[0] = new QRadioButton(QStringLiteral("No Change"));
    optWhiteSpace[1] = new QRadioButton(QStringLiteral("Remove Blank Lines"));
    optWhiteSpace[2] = new QRadioButton(QStringLiteral("Insert Blank Lines:"));
    for (int i = 0; i < 3; ++i) {
        groups_[G_WHITE_SPACE]->addButton(optWhiteSpace[static_cast<std::size_t>(i)], i);
        g->addWidget(optWhiteSpace[static_cast<std::size_t>(i)], i, 0);
    }
    const char* blanks[4] = {"Before Start of Control Structure ",
                             "After Start of Control Structure", "Before End of Control Structure",
                             "After End of Control Structure"};
    for (int i = 0; i < 4; ++i) {
        chkInsertBlank[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromLatin1(blanks[i]));
        // Starting at grid row 2 puts the first box beside "Insert Blank Lines:", the third radio
        // button, and the other three below it in rows 3 to 5.
        g->addWidget(chkInsertBlank[static_cast<std::size_t>(i)], 2 + i, 1);
    }
    v->addWidget(fra);
    auto* panel = new QGroupBox;
    auto* pv = new QVBoxLayout(panel);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* l1 = new QLabel(QStringLiteral("Control Structures are: "));
    // Kept as a member because sbSetVBLevel later appends the With structure to its text.
    zzzLabel6 = new QLabel(QString::fromLatin1(CONTROL_STRUCTURES_LINE_2));
    zzzLabel6->setObjectName(QStringLiteral("zzzLabel6"));
    auto* l3 = new QLabel(
        QStringLiteral("If ... End  If           Select ...End Select   While ... Wend"));
    // The text is laid out in columns with blanks, which line up only in a fixed-width font.
    for (QLabel* l : {zzzLabel6, l3})
        l->setFont(fixed);
    pv->addWidget(l1);
    pv->addWidget(zzzLabel6);
    pv->addWidget(l3);
    v->addWidget(panel);
    v->addStretch();
    return page;
}

QWidget* OptionsDialog::sbBuildComments() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* fraStand = new QGroupBox(QStringLiteral("Stand-&Alone Comments"));
    auto* sv = new QVBoxLayout(fraStand);
    optInlineStart[0] = new QRadioButton(QStringLiteral("No Change  "));
    optInlineStart[1] = new QRadioButton(QStringLiteral("Start in Column  -->  "));
    optInlineStart[3] = new QRadioButton(QStringLiteral("Start at Indent Level of Next Line"));
    optInlineStart[4] = new QRadioButton(QStringLiteral("Start at Indent Level of Prior Line"));
    optInlineStart[2] = new QRadioButton(QStringLiteral("Remove"));
    txtCommentStart = fnNumberBox(2);
    spnCommentStart = new SpinButton;
    // Ids follow the array index, not the place on screen. "Remove" is shown last but has id 2,
    // while the two indent-level choices above it have 3 and 4.
    for (int i = 0; i < 5; ++i)
        groups_[G_INLINE_START]->addButton(optInlineStart[static_cast<std::size_t>(i)], i);
    sv->addWidget(optInlineStart[0]);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(optInlineStart[1]);
    startRow->addWidget(txtCommentStart);
    startRow->addWidget(spnCommentStart);
    startRow->addStretch();
    sv->addLayout(startRow);
    sv->addWidget(optInlineStart[3]);
    sv->addWidget(optInlineStart[4]);
    sv->addWidget(optInlineStart[2]);

    auto* fraIn = new QGroupBox(QStringLiteral("In-&Line Comments"));
    auto* iv = new QVBoxLayout(fraIn);
    optInLine[0] = new QRadioButton(QStringLiteral("No Change  "));
    optInLine[1] = new QRadioButton(QStringLiteral("Start in Column -->"));
    optInLine[2] = new QRadioButton(QStringLiteral("Remove"));
    txtCommentInline = fnNumberBox(3);
    spnInLine = new SpinButton;
    for (int i = 0; i < 3; ++i)
        groups_[G_INLINE]->addButton(optInLine[static_cast<std::size_t>(i)], i);
    iv->addWidget(optInLine[0]);
    auto* inRow = new QHBoxLayout;
    inRow->addWidget(optInLine[1]);
    inRow->addWidget(txtCommentInline);
    inRow->addWidget(spnInLine);
    inRow->addStretch();
    iv->addLayout(inRow);
    iv->addWidget(optInLine[2]);
    auto* fraPlace = new QGroupBox(QStringLiteral("If Column not Available, Place "));
    auto* pv = new QVBoxLayout(fraPlace);
    optRight = new QRadioButton(QStringLiteral("To Right of Last Used Column"));
    optNextLine = new QRadioButton(QStringLiteral("On Next Line in Selected Column"));
    pv->addWidget(optRight);
    pv->addWidget(optNextLine);
    // This pair is stored as two flags, InLineRight and InLineNext, rather than as one id, so it
    // is read button by button and its group is not kept in groups_.
    auto* placeGroup = new QButtonGroup(this);
    placeGroup->addButton(optRight, 0);
    placeGroup->addButton(optNextLine, 1);
    iv->addWidget(fraPlace);

    auto* row = new QHBoxLayout;
    row->addWidget(fraStand);
    row->addWidget(fraIn);
    v->addLayout(row);
    v->addStretch();
    connect(spnCommentStart, &SpinButton::spinUp, this, [this] { sbSpin(txtCommentStart, 1); });
    connect(spnCommentStart, &SpinButton::spinDown, this, [this] { sbSpin(txtCommentStart, -1); });
    connect(spnInLine, &SpinButton::spinUp, this, [this] { sbSpin(txtCommentInline, 1); });
    connect(spnInLine, &SpinButton::spinDown, this, [this] { sbSpin(txtCommentInline, -1); });
    return page;
}

QWidget* OptionsDialog::sbBuildCommentBlocks() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* fraPos = new QGroupBox(QStringLiteral("Comment Block &Positioning"));
    auto* ph = new QHBoxLayout(fraPos);
    optPositionBlock[0] = new QRadioButton(QStringLiteral("After Start of Procedure"));
    optPositionBlock[1] = new QRadioButton(QStringLiteral("Before Start of Procedure"));
    for (int i = 0; i < 2; ++i) {
        groups_[G_POSITION_BLOCK]->addButton(optPositionBlock[static_cast<std::size_t>(i)], i);
        ph->addWidget(optPositionBlock[static_cast<std::size_t>(i)]);
    }
    v->addWidget(fraPos);
    chkOverwriteBlock = new QCheckBox(QStringLiteral("Overwrite Existing Comment Block"));
    // Hidden, yet still loaded and saved, so the stored Overwrite flag survives an OK unchanged.
    chkOverwriteBlock->setVisible(false);
    v->addWidget(chkOverwriteBlock);
    auto* fra = new QGroupBox(QStringLiteral("I&f Checked, Comment Block will be Inserted for:"));
    auto* g = new QGridLayout(fra);
    const char* kinds[3] = {"Module Level ", "User Defined Procedures", "Event Procedures"};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        chkComments[k] = new QCheckBox(QString::fromLatin1(kinds[i]));
        txtCommentFile[k] = new QLineEdit;
        txtCommentFile[k]->setObjectName(QStringLiteral("txtCommentFile%1").arg(i));
        // The number shown starts at 1 and doubles as the mnemonic: index 0 gives "Define Block
        // &1".
        cmdCommentBlock[k] = new QPushButton(QStringLiteral("Define Block &%1").arg(i + 1));
        cmdCommentBlock[k]->setAutoDefault(false);
        // Each kind takes two grid rows, the check box in row i * 2 and the file line below it.
        // The third kind, index 2, fills rows 4 and 5.
        g->addWidget(chkComments[k], i * 2, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("File:")), i * 2 + 1, 0);
        g->addWidget(txtCommentFile[k], i * 2 + 1, 1);
        g->addWidget(cmdCommentBlock[k], i * 2 + 1, 2);
        connect(cmdCommentBlock[k], &QPushButton::clicked, this,
                [this, i] { cmdCommentBlock_Click(i); });
    }
    // Only the file name column takes spare width; the labels and buttons keep their size.
    g->setColumnStretch(1, 1);
    v->addWidget(fra);
    v->addStretch();
    return page;
}

QWidget* OptionsDialog::sbBuildDialect() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    fraDetermination = new QGroupBox(QStringLiteral("Dialect Determination"));
    auto* dv = new QVBoxLayout(fraDetermination);
    optAutoDetect[0] = new QRadioButton(QStringLiteral("Auto Detect"));
    optAutoDetect[1] = new QRadioButton(QStringLiteral("Manual"));
    for (int i = 0; i < 2; ++i) {
        groups_[G_AUTO_DETECT]->addButton(optAutoDetect[static_cast<std::size_t>(i)], i);
        dv->addWidget(optAutoDetect[static_cast<std::size_t>(i)]);
    }
    fraDefaultDialect = new QGroupBox(QStringLiteral("Default Dialect"));
    auto* fv = new QVBoxLayout(fraDefaultDialect);
    optDialect[0] = new QRadioButton(QStringLiteral("Visual Basic 3.0"));
    optDialect[1] = new QRadioButton(QStringLiteral("Visual Basic 4.0"));
    auto* dialectGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        dialectGroup->addButton(optDialect[static_cast<std::size_t>(i)], i);
        fv->addWidget(optDialect[static_cast<std::size_t>(i)]);
    }
    row->addWidget(fraDetermination);
    row->addWidget(fraDefaultDialect);
    v->addLayout(row);
    // The loop runs by reference, so the new labels are stored in lblDialect. Their text is set
    // later by sbShowDialectText or sbSetVBLevel.
    for (auto& l : lblDialect) {
        l = new QLabel;
        l->setWordWrap(true);
        v->addWidget(l);
    }
    lblDialect[0]->setObjectName(QStringLiteral("lblDialect0"));
    lblDialect[1]->setObjectName(QStringLiteral("lblDialect1"));
    v->addStretch();
    // Only the button switched on updates the text, by which time the radio buttons already show
    // the new choice that sbShowDialectText reads.
    connect(groups_[G_AUTO_DETECT], &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            sbShowDialectText();
    });
    return page;
}

void OptionsDialog::sbShowDialectText() {
    // Without VBLevel the first label belongs to sbSetVBLevel, which writes "Reserved For Future
    // Use" there. This return keeps a later sbRestoreOptions, as after Cancel, from overwriting
    // it.
    if (!Options.Program.VBLevel)
        return;
    if (optAutoDetect[0]->isChecked()) {
        lblDialect[0]->setText(
            QStringLiteral("All Files whose language dialect is ambiguous will be processed "
                           "according to the rules of the Default Dialect."));
        lblDialect[1]->setText(
            QStringLiteral("All files whose language dialect can be determined will be "
                           "processed according to the rules of that Dialect."));
    } else if (optAutoDetect[1]->isChecked()) {
        lblDialect[0]->setText(QStringLiteral(
            "All files will be processed accoding to the current Default Dialog selection."));
        lblDialect[1]->clear();
    }
}

// Works out every enabled state from the check boxes as they are now, so it can be called from any
// toggle and any number of times. Disabled widgets keep their contents, and sbSaveOptions still
// stores them.
void OptionsDialog::sbApplyEnabling() {
    txtAlignColumn->setEnabled(chkAlign->isChecked());
    spnAlign->setEnabled(chkAlign->isChecked());
    txtLineLength->setEnabled(chkContinue->isChecked());
    spnLength->setEnabled(chkContinue->isChecked());
    const bool indent = !chkASIS->isChecked();
    for (QRadioButton* b : optIndent)
        b->setEnabled(indent);
    for (QRadioButton* b : optIndentCase)
        b->setEnabled(indent);
    for (QRadioButton* b : optElse)
        b->setEnabled(indent);
    txtIndentBy->setEnabled(indent);
    spnIndentBy->setEnabled(indent);
    chkDeclaration->setEnabled(indent);
    chkBaseLine->setEnabled(indent);
    // The directory box and its button follow the second choice alone; with the first, the toggle
    // handler has already emptied the box.
    const bool dir = optBackupDir[1]->isChecked();
    txtBackupDir->setEnabled(dir);
    cmdBackupTo->setEnabled(dir);
}

// Copies Options into the widgets and so discards whatever was not saved. It runs once in the
// constructor and again after each Cancel, because the same dialog object may be shown repeatedly.
void OptionsDialog::sbRestoreOptions() {
    const TraceScope trace(TraceCategory::App, "sbRestoreOptions");
    // Checking chkContinue below fires its toggled handler; the flag tells that handler the change
    // comes from stored settings and not from the user.
    restoring_ = true;
    const OptionsRecord& o = Options;
    // The buttons run opposite to the flag: automatic detection is id 0, so true maps to 0 and
    // false to 1.
    sbSelect(groups_[G_AUTO_DETECT], o.Dialect.Autodetect ? 0 : 1);
    optDialect[0]->setAutoExclusive(false);
    optDialect[1]->setAutoExclusive(false);
    optDialect[0]->setChecked(o.Dialect.Default == "3");
    optDialect[1]->setChecked(o.Dialect.Default == "4");
    optDialect[0]->setAutoExclusive(true);
    optDialect[1]->setAutoExclusive(true);

    chkOptionExplicit->setChecked(o.General.OptionExplicit);
    chkAlign->setChecked(o.General.AlignAs);
    // setText reports a change just as typing does, so a negative stored column goes through
    // sbNumberChanged at once and ends as 1 in the box.
    txtAlignColumn->setText(fsNum(o.General.AlignAsColumn));
    chkSplitDeclaration->setChecked(o.General.SplitDeclarations);
    chkSplitConst->setChecked(o.General.SplitConsts);
    chkSplitIf->setChecked(o.General.SplitIfs);
    chkSplitLabels->setChecked(o.General.SplitLabels);
    chkSplitMultiLine->setChecked(o.General.SplitMultiLines);
    sbSelect(groups_[G_LINES], o.General.Continuations);
    chkContinue->setChecked(o.General.InsertContinuations);
    txtLineLength->setText(fsNum(o.General.ContinuationColumn));
    chkForNext->setChecked(o.General.NextVariable);

    sbSelect(groups_[G_INDENT], o.Indentation.CodeLine);
    txtIndentBy->setText(fsNum(o.Indentation.IndentAmount));
    chkDeclaration->setChecked(o.Indentation.Declarations);
    chkBaseLine->setChecked(o.Indentation.BaseLines);
    sbSelect(groups_[G_INDENT_CASE], o.Indentation.CaseStructure);
    sbSelect(groups_[G_ELSE], o.Indentation.IfStructure);
    chkASIS->setChecked(o.Indentation.AsIs);

    // Selecting a button may fire the idToggled handler, which sets the text as well. The explicit
    // text is still needed when the button was already checked and nothing fires, as when the user
    // edits the directory and then cancels.
    if (o.Files.Backup == 0) {
        sbSelect(groups_[G_BACKUP_DIR], 0);
        txtBackupDir->clear();
    } else {
        sbSelect(groups_[G_BACKUP_DIR], 1);
        txtBackupDir->setText(QString::fromStdString(o.Files.BackupDirectory));
    }
    chkOverwrite->setChecked(o.Files.SaveInBackup);
    sbSelect(groups_[G_OVERWRITE], o.Files.Overwrite);
    sbSelect(groups_[G_OVERWRITE_LOG], o.Files.LogOverwrite);
    const std::vector<std::string>* lists[3] = {&o.Files.ProjectExt, &o.Files.FormExt,
                                                &o.Files.CodeExt};
    for (std::size_t i = 0; i < 3; ++i) {
        // Clearing first drops extensions added but not saved. The entries that depend on VBLevel
        // come back with the next sbSetVBLevel.
        cboExtension[i]->List()->clear();
        cboExtension[i]->List()->addItems(fsToQt(*lists[i]));
        cboExtension[i]->Edit()->clear();
    }
    lblMessage->clear();

    const bool spell[6] = {o.Spell.Comments,   o.Spell.FormLiterals,  o.Spell.CodeLiterals,
                           o.Spell.IgnoreCaps, o.Spell.IgnoreNumbers, o.Spell.IgnoreVBWords};
    for (std::size_t i = 0; i < 6; ++i)
        chkSpellWhat[i]->setChecked(spell[i]);
    txtDictionary->setText(QString::fromStdString(o.Spell.CustomDictionary));
    // The box says "disable" while the option says "enabled", so the value is negated here and
    // again when saving.
    chkSpellDisable->setChecked(!o.Spell.Enabled);

    sbSelect(groups_[G_WHITE_SPACE], o.WhiteSpace.Change);
    chkInsertBlank[0]->setChecked(o.WhiteSpace.BeforeStart);
    chkInsertBlank[1]->setChecked(o.WhiteSpace.AfterStart);
    chkInsertBlank[2]->setChecked(o.WhiteSpace.BeforeEnd);
    chkInsertBlank[3]->setChecked(o.WhiteSpace.AfterEnd);

    sbSelect(groups_[G_INLINE_START], o.Comments.StandAlone);
    txtCommentStart->setText(fsNum(o.Comments.StandAloneColumn));
    sbSelect(groups_[G_INLINE], o.Comments.InLine);
    txtCommentInline->setText(fsNum(o.Comments.InLineColumn));
    optRight->setAutoExclusive(false);
    optNextLine->setAutoExclusive(false);
    optRight->setChecked(o.Comments.InLineRight);
    optNextLine->setChecked(o.Comments.InLineNext);
    optRight->setAutoExclusive(true);
    optNextLine->setAutoExclusive(true);

    // Only the two placements have buttons; 99 ("none chosen") selects neither.
    sbSelect(groups_[G_POSITION_BLOCK],
             o.CommentBlocks.Where == 0 || o.CommentBlocks.Where == 1 ? o.CommentBlocks.Where : -1);
    chkOverwriteBlock->setChecked(o.CommentBlocks.Overwrite);
    chkComments[0]->setChecked(o.CommentBlocks.Module);
    chkComments[1]->setChecked(o.CommentBlocks.UDP);
    chkComments[2]->setChecked(o.CommentBlocks.Event);
    txtCommentFile[0]->setText(QString::fromStdString(o.CommentBlocks.ModuleFile));
    txtCommentFile[1]->setText(QString::fromStdString(o.CommentBlocks.UDPFile));
    txtCommentFile[2]->setText(QString::fromStdString(o.CommentBlocks.EventFile));

    // Called outright because the toggles above fire only for boxes whose state really changed;
    // loading settings equal to the current ones would otherwise leave the enabling as it was.
    sbApplyEnabling();
    sbShowDialectText();
    restoring_ = false;
}

// Copies every page into Options, including pages the user never opened and widgets that are
// disabled or hidden. It changes memory only; cmdOk_Click writes the profile afterwards.
void OptionsDialog::sbSaveOptions() {
    const TraceScope trace(TraceCategory::App, "sbSaveOptions");
    OptionsRecord& o = Options;
    o.Dialect.Autodetect = optAutoDetect[0]->isChecked();
    // "?" records that neither dialect button was checked.
    o.Dialect.Default = optDialect[0]->isChecked() ? "3" : optDialect[1]->isChecked() ? "4" : "?";

    o.General.OptionExplicit = chkOptionExplicit->isChecked();
    o.General.AlignAs = chkAlign->isChecked();
    // The current value serves as the fallback, so an emptied box leaves the stored column alone:
    // with 20 stored and no text, 20 remains.
    o.General.AlignAsColumn = fnBoxNumber(txtAlignColumn, o.General.AlignAsColumn);
    o.General.SplitDeclarations = chkSplitDeclaration->isChecked();
    o.General.SplitConsts = chkSplitConst->isChecked();
    o.General.SplitIfs = chkSplitIf->isChecked();
    o.General.SplitLabels = chkSplitLabels->isChecked();
    o.General.SplitMultiLines = chkSplitMultiLine->isChecked();
    // A plain two-way choice: if neither button is checked, this saves 1.
    o.General.Continuations = optLines[0]->isChecked() ? 0 : 1;
    o.General.InsertContinuations = chkContinue->isChecked();
    o.General.ContinuationColumn = fnBoxNumber(txtLineLength, o.General.ContinuationColumn);
    o.General.NextVariable = chkForNext->isChecked();

    o.Indentation.CodeLine = optIndent[1]->isChecked() ? 1 : 0;
    o.Indentation.IndentAmount = fnBoxNumber(txtIndentBy, o.Indentation.IndentAmount);
    o.Indentation.Declarations = chkDeclaration->isChecked();
    o.Indentation.BaseLines = chkBaseLine->isChecked();
    // A stored value that matched no button left the group empty, and the fallback then saves that
    // same value again instead of replacing it with a guess.
    o.Indentation.CaseStructure = fnSelected(groups_[G_INDENT_CASE], o.Indentation.CaseStructure);
    o.Indentation.IfStructure = fnSelected(groups_[G_ELSE], o.Indentation.IfStructure);
    o.Indentation.AsIs = chkASIS->isChecked();

    o.Files.Backup = optBackupDir[1]->isChecked() ? 1 : 0;
    // With the first choice active the box has been emptied, so the stored directory becomes empty
    // too.
    o.Files.BackupDirectory = txtBackupDir->text().toStdString();
    o.Files.SaveInBackup = chkOverwrite->isChecked();
    o.Files.Overwrite = fnSelected(groups_[G_OVERWRITE], o.Files.Overwrite);
    o.Files.LogOverwrite = fnSelected(groups_[G_OVERWRITE_LOG], o.Files.LogOverwrite);
    // Taken from the lists alone. An extension still in an entry line counts only once
    // cboExtension_Validate has moved it into its list.
    o.Files.ProjectExt = fsFromQt(cboExtension[0]->Items());
    o.Files.FormExt = fsFromQt(cboExtension[1]->Items());
    o.Files.CodeExt = fsFromQt(cboExtension[2]->Items());

    o.Spell.Comments = chkSpellWhat[0]->isChecked();
    o.Spell.FormLiterals = chkSpellWhat[1]->isChecked();
    o.Spell.CodeLiterals = chkSpellWhat[2]->isChecked();
    o.Spell.IgnoreCaps = chkSpellWhat[3]->isChecked();
    o.Spell.IgnoreNumbers = chkSpellWhat[4]->isChecked();
    o.Spell.IgnoreVBWords = chkSpellWhat[5]->isChecked();
    o.Spell.CustomDictionary = txtDictionary->text().toStdString();
    o.Spell.Enabled = !chkSpellDisable->isChecked();

    o.WhiteSpace.Change = fnSelected(groups_[G_WHITE_SPACE], o.WhiteSpace.Change);
    o.WhiteSpace.BeforeStart = chkInsertBlank[0]->isChecked();
    o.WhiteSpace.AfterStart = chkInsertBlank[1]->isChecked();
    o.WhiteSpace.BeforeEnd = chkInsertBlank[2]->isChecked();
    o.WhiteSpace.AfterEnd = chkInsertBlank[3]->isChecked();

    // Here an empty group is saved as an explicit "none" value instead of keeping the old setting,
    // and the same holds for InLine and Where below.
    o.Comments.StandAlone = fnSelected(groups_[G_INLINE_START], OPTION_NONE_CHOSEN);
    o.Comments.StandAloneColumn = fnBoxNumber(txtCommentStart, o.Comments.StandAloneColumn);
    o.Comments.InLine = fnSelected(groups_[G_INLINE], COMMENTS_INLINE_NONE);
    o.Comments.InLineColumn = fnBoxNumber(txtCommentInline, o.Comments.InLineColumn);
    o.Comments.InLineRight = optRight->isChecked();
    o.Comments.InLineNext = optNextLine->isChecked();

    o.CommentBlocks.Where = fnSelected(groups_[G_POSITION_BLOCK], COMMENT_BLOCKS_WHERE_NONE);
    o.CommentBlocks.Overwrite = chkOverwriteBlock->isChecked();
    o.CommentBlocks.Module = chkComments[0]->isChecked();
    o.CommentBlocks.UDP = chkComments[1]->isChecked();
    o.CommentBlocks.Event = chkComments[2]->isChecked();
    o.CommentBlocks.ModuleFile = txtCommentFile[0]->text().toStdString();
    o.CommentBlocks.UDPFile = txtCommentFile[1]->text().toStdString();
    o.CommentBlocks.EventFile = txtCommentFile[2]->text().toStdString();
}

// Fits the texts, default extensions and last page to Options.Program.VBLevel. It runs on every
// showing, so each step has to leave the same result when repeated.
void OptionsDialog::sbSetVBLevel() {
    const TraceScope trace(TraceCategory::App, "sbSetVBLevel");
    const int last = OPTION_PAGES - 1;
    if (Options.Program.VBLevel) {
        // Without this test the With structure would be appended again at each showing. The test
        // works only while WITH_STRUCTURE ends in "End With".
        if (!zzzLabel6->text().endsWith(QStringLiteral("End With"))) {
            zzzLabel6->setText(zzzLabel6->text() + QString::fromLatin1(WITH_STRUCTURE));
        }
        // Added to the widget only; it reaches Options when the user presses OK. The check against
        // the existing rows prevents duplicates, and a user who removed CLS finds it offered again
        // at the next showing. VBP is treated alike.
        if (!cboExtension[2]->Items().contains(QStringLiteral("CLS")))
            cboExtension[2]->List()->addItem(QStringLiteral("CLS"));
        if (!cboExtension[0]->Items().contains(QStringLiteral("VBP")))
            cboExtension[0]->List()->addItem(QStringLiteral("VBP"));
        fraDetermination->setVisible(true);
        fraDefaultDialect->setVisible(true);
        lblDialect[0]->setVisible(true);
        lblDialect[1]->setVisible(true);
        tabFolders->setTabText(last, QStringLiteral("&Dialect"));
        // Replaces the "Reserved" text that an earlier showing without VBLevel may have left in
        // the first label.
        sbShowDialectText();
    } else {
        fraDetermination->setVisible(false);
        fraDefaultDialect->setVisible(false);
        // The first label stays visible because it carries the only text on the page in this
        // state.
        lblDialect[0]->setVisible(true);
        lblDialect[0]->setText(QStringLiteral("Reserved For Future Use"));
        lblDialect[1]->setVisible(false);
        tabFolders->setTabText(last, QStringLiteral("&Future"));
    }
}

// Tells whether OK was used since the dialog was last shown; a cancelled showing leaves it false.
bool OptionsDialog::OptionsChanged() const {
    return chkOptionsChanged->isChecked();
}

void OptionsDialog::sbPageChanged(int page) {
    // A tab widget reports -1 when it has no current page, which must not be used as an index.
    if (page < 0 || page >= OPTION_PAGES)
        return;
    helpContext_ = pageHelp_[static_cast<std::size_t>(page)];
    // The same number goes to the dialog's help context, the tab widget and the Help button, so F1
    // and the button open the topic of the page in view.
    sbSetHelpContext(this, helpContext_);
    tabFolders->setWhatsThis(QString::number(helpContext_));
    cmdHelp->setWhatsThis(QString::number(helpContext_));
}

// Prepares the dialog at every showing and not just in the constructor, as VBLevel may have
// changed since the last one.
void OptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    sbHandler("Form_Activate", [this] {
        sbSetVBLevel();
        // Cleared here, so that a caller reading OptionsChanged after this showing does not see
        // the result of an earlier OK.
        chkOptionsChanged->setChecked(false);
    });
}

void OptionsDialog::cmdOk_Click() {
    sbHandler("cmdOk_Click", [this] {
        for (std::size_t i = 0; i < 3; ++i) {
            // A name made only of blanks counts as missing. Each checked kind without a name
            // brings its own message, so there can be up to three in a row.
            if (chkComments[i]->isChecked() && txtCommentFile[i]->text().trimmed().isEmpty()) {
                CurrentHost().MessageBox("You have selected to insert a comment block and have not "
                                         "specified a file name." +
                                             gsCrLf +
                                             "You must have a comment block file specified",
                                         MsgButtons::Ok, MsgIcon::Exclamation, "Comment Block");
            }
        }
        // Options must be filled before fblnWriteProfile writes it. The result of the write is not
        // used here: the dialog closes as accepted and the new settings hold for this run even if
        // the profile could not be written.
        sbSaveOptions();
        chkOptionsChanged->setChecked(true);
        fblnWriteProfile();
        done(QDialog::Accepted);
    });
}

void OptionsDialog::cmdCancel_Click() {
    sbHandler("cmdCancel_Click", [this] {
        // Closing comes first, so the user does not see the widgets jump back, and the chkContinue
        // warning is held back by visibility as well. The refill readies the widgets for the next
        // showing.
        done(QDialog::Rejected);
        sbRestoreOptions();
    });
}

void OptionsDialog::cmdHelp_Click() {
    sbHandler("cmdHelp_Click", [this] { zbHelpContext(fsHelpFile(), helpContext_); });
}

void OptionsDialog::cmdCommentBlock_Click(int index) {
    sbHandler("cmdCommentBlock_Click", [this, index] {
        sbTraceIndex(index);
        const auto k = static_cast<std::size_t>(index);
        // The check box caption tells the editor which kind of block is being defined, and the
        // current file name is its starting point.
        const QString saved = runCommentEditor(chkComments[k]->text(), txtCommentFile[k]->text());
        // An empty answer means that nothing was saved, so the name already entered stays.
        if (!saved.isEmpty())
            txtCommentFile[k]->setText(saved);
    });
}

void OptionsDialog::cmdBackupTo_Click() {
    sbHandler("cmdBackupTo_Click", [this] {
        FileDialogRequest r;
        r.title = QStringLiteral("Designate Backup Directory");
        r.filter = QStringLiteral("Backup File (*.bak)|Backup.BAK|All Files (*.*)|*.*");
        r.fileName = QStringLiteral("Backup.BAK");
        r.directory = txtBackupDir->text();
        // An empty list means that nothing was chosen, and the box is then left as it is.
        const QStringList chosen = fnChooseFiles(this, r, FileDialogKind::Directory);
        if (chosen.isEmpty())
            return;
        QString dir = chosen.front();
        static const QString marker = QStringLiteral("BACKUP.BAK");
        // The chooser may hand back the suggested file name along with the directory, and only the
        // directory is wanted: "/work/Backup.BAK" is cut to "/work/". The comparison is made in
        // upper case, so the marker itself must stay upper case.
        if (dir.toUpper().endsWith(marker)) {
            dir.chop(marker.size());
        } else if (!QFileInfo(dir).isDir()) {
            return;
        }
        // The stored directory ends in a slash: "/work" becomes "/work/", while a path that
        // already has one is not given a second.
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        txtBackupDir->setText(dir);
    });
}

void OptionsDialog::cmdSpellDic_Click() {
    sbHandler("cmdSpellDic_Click", [this] {
        FileDialogRequest r;
        r.title = QStringLiteral("Designate Spelling Custom Dictionary");
        r.filter = QStringLiteral(
            "Dictionary Files (*.DIC,*.VTD,*.VTC)|*.DIC;*.VTD;*.VTC|All Files (*.*)|*.*");
        r.fileName = QStringLiteral("SPRUC.VTD");
        // The custom dictionary is the user's and lives in the profile directory.
        r.directory = QString::fromStdString(fsGetWinDir(false));
        // The chosen path goes into the box unchecked; the test for existence runs when the box
        // loses the focus.
        const QStringList chosen = fnChooseFiles(this, r, FileDialogKind::Open);
        if (!chosen.isEmpty())
            txtDictionary->setText(chosen.front());
    });
}

void OptionsDialog::txtDictionary_LostFocus() {
    sbHandler("txtDictionary_LostFocus", [this] {
        const std::string name = txtDictionary->text().trimmed().toStdString();
        // An empty box is accepted, so the user can do without a custom dictionary.
        if (name.empty() || fblnFileExists(name))
            return;
        CurrentHost().MessageBox("The file entered as the Dictionary does not exist" + gsCrLf +
                                     "Please select a valid dictionary including path",
                                 MsgButtons::Ok, MsgIcon::Exclamation, "Cannot Find File");
        // Emptied before the focus returns, so that leaving the box again meets the empty test
        // above and does not repeat the message.
        txtDictionary->clear();
        txtDictionary->setFocus();
    });
}

// Tries to move the entry line into the list of the given index and returns true only if a row was
// added. It runs on Enter and when the line loses the focus, so an empty line has to pass
// silently.
bool OptionsDialog::cboExtension_Validate(int index) {
    bool added = false;
    sbHandler("cboExtension_Validate", [this, index, &added] {
        sbTraceIndex(index);
        ExtensionList* list = cboExtension[static_cast<std::size_t>(index)];
        const QString s = list->Edit()->text().trimmed();
        if (s.isEmpty())
            return;
        // The tests form a chain, so only the first broken rule is shown: length, then wildcards
        // for the project list, then illegal characters.
        bool ok = true;
        if (s.size() > EXTENSION_MAX_LENGTH) {
            lblMessage->setText(QStringLiteral("File-extension must be 1-3 characters."));
            sbBeep();
            ok = false;
        } else if (index == 0 && (s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')))) {
            lblMessage->setText(
                QStringLiteral("Project-file extension may not contain wild-card characters."));
            sbBeep();
            ok = false;
        } else if (!fblnLegalExtension(s)) {
            lblMessage->setText(QStringLiteral("File-extension is illegal."));
            sbBeep();
            ok = false;
        }
        const QString upper = s.toUpper();
        // Entries are stored in upper case, so the duplicate test uses the upper-case form: "bas"
        // is refused when BAS is listed. The message quotes the text as typed.
        if (list->Items().contains(upper)) {
            CurrentHost().MessageBox("You already have an extension of " + s.toStdString(),
                                     MsgButtons::Ok, MsgIcon::Exclamation, "Duplicate Entry");
            list->Edit()->clear();
            ok = false;
        }
        if (ok) {
            list->List()->addItem(upper);
            list->Edit()->clear();
            added = true;
        } else {
            // A refused entry takes the focus back for correction. This also undoes the move when
            // the check was started by leaving the line.
            list->Edit()->setFocus();
        }
    });
    return added;
}

void OptionsDialog::cboExtension_DblClick(int index) {
    sbHandler("cboExtension_DblClick", [this, index] {
        sbTraceIndex(index);
        ExtensionList* list = cboExtension[static_cast<std::size_t>(index)];
        const int row = list->List()->currentRow();
        if (row < 0)
            return;
        // The last row cannot be removed, so double-clicking never empties a list.
        if (list->List()->count() <= 1) {
            lblMessage->setText(
                QStringLiteral("You may not remove all File-extensions from the list."));
            sbBeep();
            return;
        }
        // takeItem hands the row over to the caller, so it must be deleted here or it would leak.
        delete list->List()->takeItem(row);
        list->Edit()->clear();
    });
}

void OptionsDialog::sbNumberChanged(QLineEdit* box) {
    // Only these two boxes refuse negative numbers as the text changes; the others are judged when
    // the focus leaves.
    if (box != txtAlignColumn && box != txtCommentStart)
        return;
    bool ok = false;
    const int v = box->text().trimmed().toInt(&ok);
    // Unfinished text such as an empty box or a lone "-" is no number and is let through without a
    // message.
    if (!ok || v >= 0)
        return;
    sbHandler(box == txtAlignColumn ? "txtAlignColumn_Change" : "txtCommentStart_Change", [box] {
        CurrentHost().MessageBox("Cannot Set Value", MsgButtons::Ok, MsgIcon::Exclamation,
                                 "Invalid Value");
        // This change calls the method once more through textChanged; 1 is not negative, so the
        // second call ends at once.
        box->setText(QStringLiteral("1"));
    });
}

// Picks the range and default for the box, then asks about a value outside them. The user may
// insist, so this is a question and not a limit, unlike the hard bounds in sbSpin.
void OptionsDialog::sbNumberLostFocus(QLineEdit* box) {
    NumberRule rule{};
    const char* name = "";
    if (box == txtAlignColumn) {
        rule = {ALIGN_COLUMN_ASK_BELOW, ALIGN_COLUMN_ASK_ABOVE, ALIGN_COLUMN_DEFAULT};
        name = "txtAlignColumn_LostFocus";
    } else if (box == txtCommentInline) {
        rule = {INLINE_COLUMN_ASK_BELOW, INLINE_COLUMN_ASK_ABOVE, INLINE_COLUMN_DEFAULT};
        name = "txtCommentInline_LostFocus";
    } else if (box == txtCommentStart) {
        // With the smallest int as lower bound no value can fall below it, so this box asks only
        // about values that are too high.
        rule = {std::numeric_limits<int>::min(), COMMENT_START_ASK_ABOVE, COMMENT_START_DEFAULT};
        name = "txtCommentStart_LostFocus";
    } else if (box == txtIndentBy) {
        rule = {std::numeric_limits<int>::min(), INDENT_BY_ASK_ABOVE, INDENT_BY_DEFAULT};
        name = "txtIndentBy_LostFocus";
    } else if (box == txtLineLength) {
        rule = {LINE_LENGTH_ASK_BELOW, LINE_LENGTH_ASK_ABOVE, LINE_LENGTH_DEFAULT};
        name = "txtLineLength_LostFocus";
    } else {
        return;
    }
    sbHandler(name, [box, rule] {
        // Text that is no number reads as 0 and is judged as 0, so an emptied box brings the
        // question only where 0 lies outside the range.
        const int v = box->text().trimmed().toInt();
        if (v >= rule.askBelow && v <= rule.askAbove)
            return;
        const MsgAnswer a = CurrentHost().MessageBox(
            "You have selected a value of " + box->text().toStdString() + gsCrLf + gsCrLf +
                "Are You Sure You Want This Value?",
            MsgButtons::YesNo, MsgIcon::Question, "Validate Option Choice");
        if (a == MsgAnswer::No)
            box->setText(QString::number(rule.restore));
    });
}

// Moves a box by one step within the bounds for its arrows. The box is recognised by pointer, and
// one not listed here is ignored.
void OptionsDialog::sbSpin(QLineEdit* box, int step) {
    int low = 0;
    int high = 0;
    if (box == txtAlignColumn) {
        low = SPIN_ALIGN_LOW, high = SPIN_ALIGN_HIGH;
    } else if (box == txtCommentStart) {
        low = SPIN_COMMENT_START_LOW, high = SPIN_COMMENT_START_HIGH;
    } else if (box == txtIndentBy) {
        low = SPIN_INDENT_LOW, high = SPIN_INDENT_HIGH;
    } else if (box == txtCommentInline) {
        low = SPIN_INLINE_LOW, high = SPIN_INLINE_HIGH;
    } else if (box == txtLineLength) {
        low = SPIN_LENGTH_LOW, high = SPIN_LENGTH_HIGH;
    } else {
        return;
    }
    const int v = box->text().trimmed().toInt();
    // The test looks at the direction as well as the bound, so a value at the upper end can still
    // go down. A step that cannot be made beeps and leaves the text alone.
    if ((step > 0 && v >= high) || (step < 0 && v <= low)) {
        sbBeep();
        return;
    }
    // The clamp matters for values typed beyond the bounds. With bounds of 1 and 20, a typed 50
    // stepped down gives 49, which is brought to 20 in one step.
    box->setText(QString::number(std::clamp(v + step, low, high)));
}

// Turns a close request from the window system into OK or Cancel. There is no third answer:
// anything but "Yes" discards the edits.
void OptionsDialog::sbUserCloseRequest() {
    sbHandler("Form_QueryUnload", [this] {
        const MsgAnswer a =
            CurrentHost().MessageBox("Do You Want to Save Your Options?", MsgButtons::YesNo,
                                     MsgIcon::Question, "Save Options");
        if (a == MsgAnswer::Yes) {
            cmdOk_Click();
        } else {
            cmdCancel_Click();
        }
    });
}

void OptionsDialog::closeEvent(QCloseEvent* event) {
    // The dialog is never closed, only hidden by OK or Cancel.
    event->ignore();
    // Only a request from outside the program asks the user; a close event raised by the program
    // itself is ignored without a question.
    if (event->spontaneous())
        sbUserCloseRequest();
}

// QDialog calls this for Escape. Going through Cancel ensures that the widgets are refilled from
// Options, which the base version would not do.
void OptionsDialog::reject() {
    cmdCancel_Click();
}

void OptionsDialog::keyPressEvent(QKeyEvent* event) {
    // F1 is handled here and not passed on; Enter, Escape and the rest keep QDialog's treatment.
    if (event->key() == Qt::Key_F1) {
        cmdHelp_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees the events of the watched edit boxes before they do; returning true withholds the event
// from the box. It limits typing in number boxes, makes Enter add an extension, and starts the
// checks on leaving.
bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr)
        return QDialog::eventFilter(watched, event);
    // The same five boxes are named in sbSpin and sbNumberLostFocus, so a new number box has to be
    // added in all three places.
    const bool number = box == txtAlignColumn || box == txtCommentInline ||
                        box == txtCommentStart || box == txtIndentBy || box == txtLineLength;
    int extension = -1;
    for (int i = 0; i < 3; ++i) {
        const ExtensionList* list = cboExtension[static_cast<std::size_t>(i)];
        // Number boxes on the first page are already filtered before sbBuildFiles fills this
        // array, so an event can arrive while an entry is not yet set.
        if (list != nullptr && box == list->Edit())
            extension = i;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (number) {
            const QString text = key->text();
            const bool typed = !text.isEmpty() || key->key() == Qt::Key_Backspace;
            // Keys without text, such as the arrows, and Tab in both directions go on to the box,
            // so moving the cursor and leaving still work.
            if (!typed || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) {
                const int room = box->property(DIGITS_PROPERTY).toInt();
                // Selected text is about to be replaced by the digit and so does not count. With a
                // limit of 2 and "12" in the box, a further digit is refused, but with "2"
                // selected only one character counts and the digit is let in.
                return static_cast<int>(box->text().size() - box->selectedText().size()) >= room;
            }
            sbBeep();
            return true;
        }
        // Enter is used up here, whether or not the extension was accepted, so it does not travel
        // on to the dialog.
        if (extension >= 0 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            cboExtension_Validate(extension);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the box, not the window: a message box taking the focus is no leaving.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The checks can open message boxes, which take the focus themselves; without this test
        // one check could start another. The visibility test keeps them from running once the
        // dialog is hidden.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            !isVisible()) {
            return false;
        }
        if (number) {
            sbNumberLostFocus(box);
        } else if (extension >= 0) {
            cboExtension_Validate(extension);
        } else if (box == txtDictionary) {
            txtDictionary_LostFocus();
        }
    }
    // FocusOut is not withheld: after the checks the box still gets the event and can finish its
    // own handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace sprucer
