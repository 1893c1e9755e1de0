// The comment-block window in insertion mode: shows the filled-in block with the source lines
// around the place it goes, lets the user edit it, and hands back the block (CR LF line
// ends) or Skip. The full definition editor is a window of its own.
#pragma once

#include "support/host.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace sprucer {

class CommentInsertDialog : public QDialog {
    Q_OBJECT
public:
    explicit CommentInsertDialog(const CommentBlockRequest& request, QWidget* parent = nullptr);
    CommentBlockAnswer Answer() const;
    QPlainTextEdit* txtBlock() const { return txtBlock_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdSkip() const { return cmdSkip_; }

private:
    QPlainTextEdit* txtBlock_;
    QPushButton* cmdOk_;
    QPushButton* cmdSkip_;
};

// Text from a window with every line end made CR LF.
std::string fsCrLfText(const QString& text);

} // namespace sprucer
