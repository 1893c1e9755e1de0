// The options dialog: receives the options record, shows it on eight tabbed pages, checks the
// numbers and file extensions typed, and on OK copies the controls back into the record and
// writes the profile (a failed write is reported once; the program carries on). Cancel and a
// refused close put the controls back from the record, so nothing half-edited survives.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace sprucer {

// What the number boxes ask about when left, and what No puts back.
inline constexpr int ALIGN_COLUMN_ASK_BELOW = 20;
inline constexpr int ALIGN_COLUMN_ASK_ABOVE = 60;
inline constexpr int ALIGN_COLUMN_DEFAULT = 40;
inline constexpr int INLINE_COLUMN_ASK_BELOW = 20;
inline constexpr int INLINE_COLUMN_ASK_ABOVE = 60;
inline constexpr int INLINE_COLUMN_DEFAULT = 40;
inline constexpr int COMMENT_START_ASK_ABOVE = 20;
inline constexpr int COMMENT_START_DEFAULT = 4;
// Deeper indents than this are seldom meant: the box asks before keeping one.
inline constexpr int INDENT_BY_ASK_ABOVE = 10;
inline constexpr int INDENT_BY_DEFAULT = 4;
inline constexpr int LINE_LENGTH_ASK_BELOW = 40;
inline constexpr int LINE_LENGTH_ASK_ABOVE = 100;
inline constexpr int LINE_LENGTH_DEFAULT = 72;

// The spin buttons' limits.
inline constexpr int SPIN_ALIGN_LOW = 1, SPIN_ALIGN_HIGH = 100;
inline constexpr int SPIN_COMMENT_START_LOW = 1, SPIN_COMMENT_START_HIGH = 40;
inline constexpr int SPIN_INDENT_LOW = 0, SPIN_INDENT_HIGH = 10;
inline constexpr int SPIN_INLINE_LOW = 20, SPIN_INLINE_HIGH = 100;
inline constexpr int SPIN_LENGTH_LOW = 30, SPIN_LENGTH_HIGH = 255;

inline constexpr int EXTENSION_MAX_LENGTH = 3;
inline constexpr int OPTION_PAGES = 8;
// "None chosen" for an option-button group, as the record stores it.
inline constexpr std::int16_t OPTION_NONE_CHOSEN = 99;

inline constexpr const char* OPTIONS_TAB_CAPTIONS =
    "&General|&Indentation|&Files|&Spell Check|&White Space|Co&mments|Comment &Blocks";
inline constexpr const char* BACKUP_DIRECTORY_CAPTION = "Save Backups in Directory \\SPRUCBACK";
inline constexpr const char* CONTROL_STRUCTURES_LINE_2 =
    "Sub/Function  End ... For ... Next                Do ... Loop                    ";
inline constexpr const char* WITH_STRUCTURE = "With ... End With";

// A beep the tests can count.
void sbBeep();
int fnBeepCount();

// Two small arrow buttons stepping a number box.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* Up() const { return up_; }
    QToolButton* Down() const { return down_; }
signals:
    void spinUp();
    void spinDown();

private:
    QToolButton* up_;
    QToolButton* down_;
};

// An extension list: the entry box above the list (a simple combo box).
class ExtensionList : public QWidget {
    Q_OBJECT
public:
    explicit ExtensionList(QWidget* parent = nullptr);
    QLineEdit* Edit() const { return edit_; }
    QListWidget* List() const { return list_; }
    QStringList Items() const;

private:
    QLineEdit* edit_;
    QListWidget* list_;
};

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent = nullptr);

    // Record -> controls and controls -> record.
    void sbRestoreOptions();
    void sbSaveOptions();
    // Applies Program.VBLevel: the eighth page, the extension lists and the structures label.
    void sbSetVBLevel();

    // True after OK, until the next activation (the main window offers to spruce again).
    bool OptionsChanged() const;
    int HelpContext() const { return helpContext_; } // of the current page
    int PageHelpContext(int page) const { return pageHelp_[static_cast<std::size_t>(page)]; }

    // The handlers, callable by the window tests as the controls call them.
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdCommentBlock_Click(int index);
    void cmdBackupTo_Click();
    void cmdSpellDic_Click();
    void txtDictionary_LostFocus();
    bool cboExtension_Validate(int index); // Enter or leaving the box; true when added
    void cboExtension_DblClick(int index);
    void sbNumberLostFocus(QLineEdit* box);
    void sbSpin(QLineEdit* box, int step);
    // The user's close command: asks whether to save, then acts as OK or Cancel.
    void sbUserCloseRequest();

    QTabWidget* tabFolders;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    QCheckBox* chkOptionsChanged;

    // General
    QCheckBox* chkOptionExplicit;
    QCheckBox* chkAlign;
    QLineEdit* txtAlignColumn;
    SpinButton* spnAlign;
    QCheckBox* chkSplitDeclaration;
    QCheckBox* chkSplitConst;
    QGroupBox* fraSplit;
    QCheckBox* chkSplitIf;
    QCheckBox* chkSplitLabels;
    QCheckBox* chkSplitMultiLine;
    std::array<QRadioButton*, 2> optLines;
    QCheckBox* chkContinue;
    QLineEdit* txtLineLength;
    SpinButton* spnLength;
    QCheckBox* chkForNext;
    // Indentation
    std::array<QRadioButton*, 2> optIndent;
    QLineEdit* txtIndentBy;
    SpinButton* spnIndentBy;
    QCheckBox* chkDeclaration;
    QCheckBox* chkBaseLine;
    std::array<QRadioButton*, 3> optIndentCase;
    std::array<QRadioButton*, 2> optElse;
    QCheckBox* chkASIS;
    // Files
    std::array<QRadioButton*, 2> optBackupDir;
    QLineEdit* txtBackupDir;
    QPushButton* cmdBackupTo;
    QCheckBox* chkOverwrite;
    std::array<QRadioButton*, 3> optOVerwrite;
    std::array<QRadioButton*, 3> optOVerwriteLog;
    std::array<ExtensionList*, 3> cboExtension{}; // project, form, code
    QLabel* lblMessage;
    // Spell Check
    std::array<QCheckBox*, 6> chkSpellWhat;
    QLineEdit* txtDictionary;
    QPushButton* cmdSpellDic;
    QCheckBox* chkSpellDisable;
    // White Space
    std::array<QRadioButton*, 3> optWhiteSpace;
    std::array<QCheckBox*, 4> chkInsertBlank;
    QLabel* zzzLabel6;
    // Comments
    std::array<QRadioButton*, 5> optInlineStart;
    QLineEdit* txtCommentStart;
    SpinButton* spnCommentStart;
    std::array<QRadioButton*, 3> optInLine;
    QLineEdit* txtCommentInline;
    SpinButton* spnInLine;
    QRadioButton* optRight;
    QRadioButton* optNextLine;
    // Comment Blocks
    std::array<QRadioButton*, 2> optPositionBlock;
    QCheckBox* chkOverwriteBlock;
    std::array<QCheckBox*, 3> chkComments;
    std::array<QLineEdit*, 3> txtCommentFile;
    std::array<QPushButton*, 3> cmdCommentBlock;
    // Dialect
    QGroupBox* fraDetermination;
    QGroupBox* fraDefaultDialect;
    std::array<QRadioButton*, 2> optAutoDetect;
    std::array<QRadioButton*, 2> optDialect;
    std::array<QLabel*, 2> lblDialect;

    // Opens the definition editor for one kind (tests replace it; it returns the saved file
    // name, or an empty string when nothing was saved).
    std::function<QString(const QString& name, const QString& file)> runCommentEditor;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    QWidget* sbBuildGeneral();
    QWidget* sbBuildIndentation();
    QWidget* sbBuildFiles();
    QWidget* sbBuildSpell();
    QWidget* sbBuildWhiteSpace();
    QWidget* sbBuildComments();
    QWidget* sbBuildCommentBlocks();
    QWidget* sbBuildDialect();
    QLineEdit* fnNumberBox(int maxLength);
    void sbApplyEnabling();
    void sbShowDialectText();
    void sbNumberChanged(QLineEdit* box);
    void sbPageChanged(int page);

    std::array<QButtonGroup*, 12> groups_{};
    std::array<int, OPTION_PAGES> pageHelp_{};
    int helpContext_ = 0;
    bool restoring_ = false;
};

} // namespace sprucer
