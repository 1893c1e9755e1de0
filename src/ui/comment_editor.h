// The comment-block window. Definition mode receives a kind (the options dialog's caption)
// and a definition file name, and saves the edited definition, replacing the file only once
// the new text is safely written. Insertion mode receives the engine's filled-in block and
// the source lines around it and hands back the edited block (CR LF line ends) or Skip.
#pragma once

#include "support/host.h"
#include "ui/qt_host.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>

class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace sprucer {

// The file dialogs of the dialogs. Every choice is a list of paths (never a string cut at
// blanks). Tests answer through the installed Qt host's fileDialogHook.
enum class FileDialogKind { Open, Save, Directory };
QStringList fnChooseFiles(QWidget* parent, const FileDialogRequest& request, FileDialogKind kind);

// Writes text to path through a temporary file in the same directory, then renames it into
// place, so a failure never leaves a half-written definition. "" on success, else the reason.
std::string fsWriteFileSafely(const std::string& path, const std::string& text);

inline constexpr const char* COMMENT_EDITOR_CAPTION = "Set Comment Block Definitions";
inline constexpr const char* COMMENT_INSERT_CAPTION =
    "Editing Comment Block for Insertion Into Source File";
inline constexpr const char* COMMENT_DEF_FILTER =
    "Definition File (*.DEF)|*.DEF|All Files (*.*)|*.*";

class HelpTextPanel;

class CommentEditor : public QDialog {
    Q_OBJECT
public:
    // Definition mode: definitionName is the check box caption of the kind ("Module Level ",
    // "User Defined Procedures", "Event Procedures"); fileName may be empty.
    CommentEditor(const QString& definitionName, const QString& fileName,
                  QWidget* parent = nullptr);
    // Insertion mode, for the engine.
    CommentEditor(const CommentBlockRequest& request, QWidget* parent = nullptr);

    bool InsertionMode() const { return inserting_; }
    std::string Kind() const; // "M", "U" or "E" from the first letter of the definition name
    bool Changed() const { return changed_; }
    // The file the definition was saved to; empty unless a save succeeded.
    QString SavedFile() const { return savedFile_; }
    CommentBlockAnswer Answer() const;
    QString BlockText() const; // the block as shown (line feeds)
    QStringList HelpLines() const;

    void cmdCommentDir_Click();
    void cmdSave_Click();
    void cmdSpell_Click();
    void mnuViewDefault_Click();
    void cmdClose_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    QLabel* lblDefinition[2];
    QGroupBox* fraInsertion;
    QPlainTextEdit* txtInsertion;
    QGroupBox* fraComments;
    QPlainTextEdit* txtCommentBlock;
    QPushButton* cmdClose;
    QPushButton* cmdCancel;
    QPushButton* cmdSave;
    QPushButton* cmdSpell;
    QPushButton* cmdCommentDir;
    QPushButton* cmdHelp;
    QMenu* mnuFile;
    QMenu* mnuView;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileExit;
    QAction* mnuViewDefault;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void sbBuild();
    void sbActivateDefinition(const QString& fileName);
    void sbSetBlock(const QString& text);
    bool fblnMayClose();
    QString fsDefaultFileName() const;
    QString fsDialogDirectory(bool saving) const;

    bool inserting_ = false;
    bool changed_ = false;
    bool settingText_ = false;
    bool cancelled_ = true;
    QString savedFile_;
    HelpTextPanel* help_ = nullptr;
};

// Runs the editor in insertion mode modally: the same shape as Host::EditCommentBlock, so the
// Qt host can hand the engine's blocks to it.
CommentBlockAnswer fnEditCommentBlock(const CommentBlockRequest& request, QWidget* parent);

} // namespace sprucer
