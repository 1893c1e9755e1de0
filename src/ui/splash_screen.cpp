/*
 * Shows the start-up picture with user, company and version laid over it as transparent labels.
 * The label texts are copied from Options and gVersion in the constructor, so these must be filled
 * in before the object is created. Painting draws the picture beneath the labels, and key handling
 * decides when the window may close.
 */
#include "ui/splash_screen.h"

#include "engine/options.h"
#include "engine/startup.h"
#include "ui/artwork.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace sprucer {
namespace {

// Positions go through fnPx like the picture's other coordinates, while the font has a fixed pixel
// size and so does not grow with the system's font settings. The parent owns the label.
QLabel* fnSplashLabel(QWidget* parent, const QString& name, int left, int top, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPixelSize(11);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    l->move(fnPx(left), fnPx(top));
    // Must follow the font change: the constructor uses the resulting height to place the company
    // below the user.
    l->adjustSize();
    return l;
}

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(SPLASH_WIDTH, SPLASH_HEIGHT);
    label3_ = fnSplashLabel(this, QStringLiteral("Label3"), 3360, 2280, QStringLiteral("User:"));
    lblReg_[0] = fnSplashLabel(this, QStringLiteral("lblReg0"), 3630, 2520,
                               QString::fromStdString(Options.Program.User));
    lblReg_[1] = fnSplashLabel(this, QStringLiteral("lblReg1"), 3630, 2700,
                               QString::fromStdString(Options.Program.Company));
    lblReg_[2] = fnSplashLabel(this, QStringLiteral("lblReg2"), 3360, 1920,
                               QStringLiteral("Version: ") + QString::fromStdString(gVersion));
    // The company goes right under the user's name, however tall this system's font is.
    lblReg_[1]->move(lblReg_[1]->x(), std::max(lblReg_[1]->y(), lblReg_[0]->geometry().bottom() + 1));
    QFont bold = lblReg_[2]->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    lblReg_[2]->setFont(bold);
    // The label was sized for the smaller plain font; without a second adjustment the bold text
    // could be cut off.
    lblReg_[2]->adjustSize();
    // With no primary screen the window keeps its default position.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
    }
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, fnSplashPicture());
    // Drawn after the picture, which would otherwise cover the line.
    p.setPen(QPen(QColor(0, 60, 20), 1));
    p.drawLine(fnPx(1635), fnPx(3780), fnPx(2025), fnPx(3570));
}

void SplashScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F8 && (event->modifiers() & Qt::ControlModifier)) {
        if (!gStarting) accept();
        return;
    }
    // Returning here keeps the key from QDialog, which would reject the dialog on Escape.
    if (event->key() == Qt::Key_Escape) return; // only Ctrl+F8 closes the splash
    QDialog::keyPressEvent(event);
}

} // namespace sprucer
