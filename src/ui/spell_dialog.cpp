/*
 * Builds the dialog from one request and keeps the user's decision in answer_ for the caller to
 * fetch with Answer() after exec(). The buttons and a double click on a suggestion all end in
 * sbFinish, which stores the action and closes the dialog. The text field is the only source of
 * the replacement; the list merely fills it.
 */
#include "ui/spell_dialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace sprucer {

SpellDialog::SpellDialog(const SpellRequest& request, QWidget* parent)
    : QDialog(parent), txtChangeTo_(new QLineEdit(this)), lstSuggestions_(new QListWidget(this)) {
    setObjectName(QStringLiteral("frmSpell"));
    setWindowTitle(request.title.empty() ? QStringLiteral("Spelling") : QString::fromStdString(request.title));
    // Set in advance because Esc and the title bar close the dialog without passing through
    // sbFinish; they then count as Cancel.
    answer_.action = SpellAction::Cancel;
    auto* grid = new QGridLayout(this);
    // Advances only when a row is really filled, so a request without a file name or context
    // leaves no gap in the grid.
    int row = 0;
    if (!request.fileName.empty()) {
        QString where = QString::fromStdString(request.fileName);
        if (request.lineNumber > 0) where += QStringLiteral(", line %1").arg(request.lineNumber);
        grid->addWidget(new QLabel(where, this), row++, 0, 1, 2);
    }
    if (!request.contextLines.empty()) {
        auto* context = new QPlainTextEdit(this);
        context->setObjectName(QStringLiteral("txtContext"));
        context->setReadOnly(true);
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        context->setFont(fixed);
        QStringList lines;
        for (const std::string& l : request.contextLines) lines << QString::fromStdString(l);
        context->setPlainText(lines.join(QLatin1Char('\n')));
        // Limits the context to about six lines plus some room for the frame; longer context
        // scrolls.
        context->setMaximumHeight(QFontMetrics(fixed).lineSpacing() * 6 + 12);
        grid->addWidget(context, row++, 0, 1, 2);
    }
    auto* word = new QLabel(QStringLiteral("Not in dictionary: ") + QString::fromStdString(request.word), this);
    word->setObjectName(QStringLiteral("lblWord"));
    grid->addWidget(word, row++, 0, 1, 2);
    // row stays the same here because the text field goes beside the label, in column 1.
    grid->addWidget(new QLabel(QStringLiteral("Change &to:"), this), row, 0);
    txtChangeTo_->setObjectName(QStringLiteral("txtChangeTo"));
    grid->addWidget(txtChangeTo_, row++, 1);
    lstSuggestions_->setObjectName(QStringLiteral("lstSuggestions"));
    for (const std::string& s : request.suggestions) lstSuggestions_->addItem(QString::fromStdString(s));
    // Without suggestions the field starts with the word itself, ready to be corrected by hand.
    txtChangeTo_->setText(request.suggestions.empty() ? QString::fromStdString(request.word)
                                                      : QString::fromStdString(request.suggestions.front()));
    // Works one way: choosing a suggestion overwrites the field, while typing in the field leaves
    // the list alone.
    connect(lstSuggestions_, &QListWidget::currentTextChanged, txtChangeTo_, &QLineEdit::setText);
    connect(lstSuggestions_, &QListWidget::itemDoubleClicked, this, [this] { sbFinish(SpellAction::Change); });
    grid->addWidget(lstSuggestions_, row, 0);
    auto* column = new QVBoxLayout;
    // Captions and actions pair up by index, and button() uses an action's numeric value as an
    // index into buttons_. A new or moved entry must therefore keep both arrays and the order of
    // SpellAction's values in step, and the count of 5 here and in the header.
    const char* captions[5] = {"&Change", "&Ignore", "Ignore &All", "A&dd", "Cancel"};
    const SpellAction actions[5] = {SpellAction::Change, SpellAction::Ignore, SpellAction::IgnoreAll,
                                    SpellAction::Add, SpellAction::Cancel};
    for (int i = 0; i < 5; ++i) {
        buttons_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        const SpellAction a = actions[i];
        // The action is captured by value, since the local array is gone by the time a button is
        // clicked.
        connect(buttons_[i], &QPushButton::clicked, this, [this, a] { sbFinish(a); });
        column->addWidget(buttons_[i]);
    }
    column->addStretch();
    // Enter thus means Change.
    buttons_[0]->setDefault(true);
    grid->addLayout(column, row, 1);
}

QPushButton* SpellDialog::button(SpellAction action) const {
    return buttons_[static_cast<int>(action)];
}

void SpellDialog::sbFinish(SpellAction action) {
    answer_.action = action;
    // For the other actions the replacement is left as it was, so callers should read it only
    // after Change.
    if (action == SpellAction::Change) answer_.replacement = txtChangeTo_->text().toStdString();
    if (action == SpellAction::Cancel) {
        reject();
    } else {
        accept();
    }
}

} // namespace sprucer
