// frmSplash: the borderless picture with the user, the company and the version, shown
// during start-up and on Ctrl+F8. Ctrl+F8 closes it, except while start-up still shows it.
#pragma once

#include <QDialog>
#include <QLabel>

namespace sprucer {

class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    QLabel* Label3() const { return label3_; }
    QLabel* lblReg(int index) const { return lblReg_[index]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* label3_;
    QLabel* lblReg_[3];
};

} // namespace sprucer
