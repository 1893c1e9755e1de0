/*
 * Lets the user edit a filled-in comment block beneath a read-only view of the source lines around
 * it. The request's text goes in with single line feeds, and the caller reads Answer() once the
 * dialog has finished: OK yields the edited text with CR LF line ends, anything else a plain
 * refusal.
 */
#include "ui/comment_insert_dialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sprucer {

// The order of the replacements matters: CR LF must shrink to one line feed before lone CRs are
// turned, or each pair would count as two line ends. "a\r\nb\rc" becomes "a\nb\nc" and then
// "a\r\nb\r\nc".
std::string fsCrLfText(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s.toStdString();
}

CommentInsertDialog::CommentInsertDialog(const CommentBlockRequest& request, QWidget* parent)
    : QDialog(parent), txtBlock_(new QPlainTextEdit(this)),
      cmdOk_(new QPushButton(QStringLiteral("&OK"), this)),
      cmdSkip_(new QPushButton(QStringLiteral("&Skip"), this)) {
    setObjectName(QStringLiteral("frmComment"));
    setWindowTitle(QString::fromStdString(request.caption));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* layout = new QVBoxLayout(this);
    auto* context = new QPlainTextEdit(this);
    context->setObjectName(QStringLiteral("txtContext"));
    context->setReadOnly(true);
    context->setFont(fixed);
    QStringList lines;
    for (const std::string& l : request.contextLines) lines << QString::fromStdString(l);
    context->setPlainText(lines.join(QLatin1Char('\n')));
    context->setMaximumHeight(QFontMetrics(fixed).lineSpacing() * 6 + 12);
    layout->addWidget(context);
    txtBlock_->setObjectName(QStringLiteral("txtBlock"));
    txtBlock_->setFont(fixed);
    QString block = QString::fromStdString(request.blockText);
    block.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtBlock_->setPlainText(block);
    layout->addWidget(txtBlock_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdSkip_);
    layout->addLayout(buttons);
    cmdOk_->setDefault(true);
    connect(cmdOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSkip_, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

// Escape and the window's close button also reject, so they count as Skip and leave blockText
// unset.
CommentBlockAnswer CommentInsertDialog::Answer() const {
    CommentBlockAnswer a;
    a.ok = result() == QDialog::Accepted;
    if (a.ok) a.blockText = fsCrLfText(txtBlock_->toPlainText());
    return a;
}

} // namespace sprucer
