/*
 * Asks for a user and a company name, starting from the values already in Options.Program. OK only
 * closes the dialog as accepted; the caller must then call sbApply to take the entries over.
 */
#include "ui/first_run_dialog.h"

#include "engine/options.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sprucer {

FirstRunDialog::FirstRunDialog(QWidget* parent)
    : QDialog(parent), txtUser_(new QLineEdit(this)), txtCompany_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmFirstRun"));
    setWindowTitle(QStringLiteral("Sprucer Options"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Welcome to Sprucer. Please tell it who you are:"), this));
    auto* form = new QFormLayout;
    txtUser_->setObjectName(QStringLiteral("txtUser"));
    txtCompany_->setObjectName(QStringLiteral("txtCompany"));
    txtUser_->setText(QString::fromStdString(Options.Program.User));
    txtCompany_->setText(QString::fromStdString(Options.Program.Company));
    form->addRow(QStringLiteral("&User:"), txtUser_);
    form->addRow(QStringLiteral("&Company:"), txtCompany_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Changes the options in memory only and writes no profile. Each field is judged by itself, so
// filling in one and leaving the other blank updates just the one.
void FirstRunDialog::sbApply() const {
    // A line break in a profile value would split the line; names are one line.
    auto clean = [](const QString& s) {
        QString t = s;
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Trimming comes last, so an entry of nothing but blanks or line breaks ends up empty and
        // keeps the old value, while "A\nB" becomes "A B".
        return t.trimmed().toStdString();
    };
    const std::string user = clean(txtUser_->text());
    const std::string company = clean(txtCompany_->text());
    if (!user.empty()) Options.Program.User = user;
    if (!company.empty()) Options.Program.Company = company;
}

} // namespace sprucer
