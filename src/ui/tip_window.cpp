/*
 * Shows a short text in a small frameless window near the pointer without activating it. The
 * constructor fixes the look and the focus behaviour once; each sbPlace call then sets the text,
 * fits label and window to it, and shows the result.
 */
#include "ui/tip_window.h"

#include "ui/twips.h"

#include <QFontMetrics>

namespace sprucer {
namespace {
constexpr int TIP_CURSOR_DX = -2;
constexpr int TIP_CURSOR_DY = 18;
// The style sheet in the constructor spells out the same colour, so both have to change together.
const QColor kTipYellow(255, 255, 128);
} // namespace

TipWindow::TipWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      lblTip_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("#frmTip { background: rgb(255,255,128); border: 1px solid black; }"
                                 "QLabel { background: rgb(255,255,128); color: black; }"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kTipYellow);
    setPalette(pal);
    lblTip_->setObjectName(QStringLiteral("lblTip"));
    lblTip_->setAlignment(Qt::AlignCenter);
}

// Hides first, so that an open tip is not seen changing its size and place. The width comes from
// the label's own font: a text of 30 pixels gives a label of 30 + 27 = 57 and a window of 61.
void TipWindow::sbPlace(const QString& text, QPoint cursor) {
    hide();
    lblTip_->setText(text);
    const int cx = QFontMetrics(lblTip_->font()).horizontalAdvance(text);
    // The label is as wide as the text plus a little air on both sides.
    const int labelWidth = cx + fnPx(400);
    const int labelHeight = QFontMetrics(lblTip_->font()).height() + 2;
    lblTip_->setGeometry(1, 1, labelWidth, labelHeight);
    setGeometry(cursor.x() + TIP_CURSOR_DX, cursor.y() + TIP_CURSOR_DY, labelWidth + 4,
                labelHeight + 2);
    raise();
    show();
}

} // namespace sprucer
