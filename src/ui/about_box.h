// frmAbout: the product, its version, the user and company from the settings, and a snapshot
// of this machine's memory and system. The System Info button exists only when a system
// information program was found; it starts it without waiting.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <string>

namespace sprucer {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // sysInfoProgram: "" hides the System Info button.
    explicit AboutBox(QWidget* parent = nullptr, const std::string& sysInfoProgram = "");
    QLabel* lbl(int index) const;
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdSysInfo() const { return cmdSysInfo_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* sbAddLabel(int index, int left, int top, const QString& text);

    std::map<int, QLabel*> lbl_;
    QPushButton* cmdOk_;
    QPushButton* cmdSysInfo_;
    std::string sysInfo_;
};

} // namespace sprucer
