/*
 * Shows how far a run has got and lets the user ask to stop it. The panel stores a percentage and
 * a caption through its setters, each of which asks for a repaint, and draws both when Qt delivers
 * the paint event. The window lays out the label, the panel and the Cancel button at fixed places.
 * Cancel stops nothing by itself: it puts a question and leaves the answer in gCancel.
 */
#include "ui/progress_window.h"

#include "engine/engine_state.h"
#include "support/host.h"
#include "ui/twips.h"
#include "ui/window_helpers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace sprucer {
namespace {
constexpr int PROGRESS_WIDTH = 5520;
constexpr int PROGRESS_HEIGHT = 705;
constexpr int MAX_FILL_PERCENT = 99;
const QColor kPanelGrey(192, 192, 192);
const QColor kFill(0, 0, 160);
} // namespace

PercentPanel::PercentPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shpProgress"));
}

void PercentPanel::sbSetPercent(int percent) {
    percent_ = std::clamp(percent, 0, MAX_FILL_PERCENT);
    // This only schedules a paint, so the panel changes on screen once events are processed, and
    // several updates in between are drawn as one.
    update();
}

void PercentPanel::sbSetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void PercentPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), kPanelGrey);
    // Grey top and left edges against white bottom and right ones make the panel look sunken.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QRect inner = r.adjusted(2, 2, -1, -1);
    // Multiplying before dividing keeps the integer result useful: an inner width of 96 at 50
    // percent gives 48 pixels, while 50 / 100 taken first would give 0.
    const int fillWidth = inner.width() * percent_ / 100;
    const QRect fill(inner.left(), inner.top(), fillWidth, inner.height());
    // The caption reads white over the fill and black over the rest.
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignCenter, caption_);
    // The clip confines the second caption to the filled part. Both captions use the same
    // rectangle and alignment, so a letter cut by the fill's edge changes colour without shifting.
    p.setClipRect(fill);
    p.fillRect(fill, kFill);
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, caption_);
}

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      lblProgress_(new QLabel(QStringLiteral("Progress Meter"), this)),
      shpProgress_(new PercentPanel(this)),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmProgress"));
    setFixedSize(fnPx(PROGRESS_WIDTH), fnPx(PROGRESS_HEIGHT));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    lblProgress_->setObjectName(QStringLiteral("lblProgress"));
    lblProgress_->setGeometry(fnPxRect(45, 15, 5460, 255));
    lblProgress_->setStyleSheet(QStringLiteral("color: black;"));
    shpProgress_->setGeometry(fnPxRect(105, 270, 4230, 390));
    shpProgress_->sbSetCaption(QStringLiteral("0 Records Output"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(fnPxRect(4440, 270, 1020, 390));
    // The window reads as busy; only the Cancel button shows the normal arrow.
    setCursor(Qt::WaitCursor);
    lblProgress_->setCursor(Qt::WaitCursor);
    shpProgress_->setCursor(Qt::WaitCursor);
    cmdCancel_->setCursor(Qt::ArrowCursor);
    connect(cmdCancel_, &QPushButton::clicked, this, &ProgressWindow::cmdCancel_Click);
    sbCenter();
}

void ProgressWindow::sbCenter() {
    // The qualifier is needed because the member hides the free function of the same name.
    sprucer::sbCenter(this);
}

void ProgressWindow::cmdCancel_Click() {
    const MsgAnswer a = CurrentHost().MessageBox(
        "You have selected cancel.\r\nDo You Want to Cancel this Spruce?", MsgButtons::YesNo,
        MsgIcon::Question, "Cancel Spruce");
    // A No also withdraws an earlier Yes that the engine has not seen yet.
    gCancel = (a == MsgAnswer::Yes);
}

} // namespace sprucer
