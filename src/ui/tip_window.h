// frmTip: the small yellow window that names a toolbar button. It is shown without taking
// the focus (the main window keeps it) and never intercepts the mouse.
#pragma once

#include <QLabel>
#include <QWidget>

namespace sprucer {

class TipWindow : public QWidget {
    Q_OBJECT
public:
    explicit TipWindow(QWidget* parent = nullptr);
    QLabel* lblTip() const { return lblTip_; }
    // Shows text with the tip's left edge 2 pixels left of and its top 18 pixels below the
    // pointer's screen position.
    void sbPlace(const QString& text, QPoint cursor);

private:
    QLabel* lblTip_;
};

} // namespace sprucer
