// The first-run dialog: asks the user's name and company, which the splash, the about box and
// the run logs show, and stores them in the options. It stands in for the full options
// dialog on the first start.
#pragma once

#include <QDialog>
#include <QLineEdit>

namespace sprucer {

class FirstRunDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstRunDialog(QWidget* parent = nullptr);
    QLineEdit* txtUser() const { return txtUser_; }
    QLineEdit* txtCompany() const { return txtCompany_; }
    // Takes the entries into Options.Program (blank entries keep what was there).
    void sbApply() const;

private:
    QLineEdit* txtUser_;
    QLineEdit* txtCompany_;
};

} // namespace sprucer
