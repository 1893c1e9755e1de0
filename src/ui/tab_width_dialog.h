// frmTabWidth: asks once how tabs in a source file are to be translated. Produces the new
// Program.TabWidth: -1 keep tabs, 0..98 blanks per tab, 99 ask again. Only a whole number
// from 0 to 99 is taken; anything else is refused with a message and the dialog stays.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>

namespace sprucer {

// The width the text asks for, or nothing when it is not a whole number from 0 to 99.
std::optional<int> fnParseTabWidth(const std::string& text);

class TabWidthDialog : public QDialog {
    Q_OBJECT
public:
    explicit TabWidthDialog(QWidget* parent = nullptr);
    QRadioButton* optSetTo() const { return optSetTo_; }
    QRadioButton* optDoNot() const { return optDoNot_; }
    QLineEdit* txtSetTo() const { return txtSetTo_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    int TabWidth() const { return tabWidth_; }
    static const QStringList& PaintedLines();

public slots:
    void cmdOK_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* fraTabWidth_;
    QRadioButton* optSetTo_;
    QLineEdit* txtSetTo_;
    QRadioButton* optDoNot_;
    QPushButton* cmdOK_;
    int tabWidth_;
};

} // namespace sprucer
