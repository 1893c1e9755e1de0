/*
 * Draws a row of buttons from one image strip and turns mouse events into command, status and tip
 * output. The layout is kept in twips, so mouse positions are converted before the hit test and
 * rectangles before painting. state_ decides how a button looks and whether it reacts, while
 * pressed_ remembers the held one from press to release. Moves over a button restart a timer whose
 * ticks show, keep or hide the tip.
 */
#include "ui/toolbar.h"

#include "ui/artwork.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace sprucer {
namespace {

// Indexed by button number, which is not the order on screen: button 12 at 1120 stands between 2
// at 640 and 1 at 1600. Neighbours lie at least 420 twips apart with a width of 360, so no two
// buttons overlap.
constexpr std::array<int, TOOLBAR_BUTTONS> kButtonLeft = {160,  1600, 640,  2200, 3160,
                                                          3580, 4000, 4600, 5020, 5620,
                                                          6420, 7440, 1120, 2680};
const QColor kToolbarGrey(192, 192, 192);

} // namespace

// Built once on the first call. Both text lists must follow the order of ToolbarButton, since the
// button number is the index; button 13 has its long text at 33, the last entry. Entries 14 to 19
// stay empty.
const std::array<std::string, TOOLBAR_MESSAGES>& ToolbarMessages() {
    static const std::array<std::string, TOOLBAR_MESSAGES> table = [] {
        std::array<std::string, TOOLBAR_MESSAGES> t{};
        const char* shortText[TOOLBAR_BUTTONS] = {
            "Open", "Save", "Spruce", "Discard", "View Input File", "View Output File",
            "View Log File", "Prior File", "Next File", "Pretty Print", "Set Options", "Help",
            "Spruce and Save All Files", "Start of Code"};
        const char* longText[TOOLBAR_BUTTONS] = {
            "Open a file or project for processing",
            "Save this file",
            "Spruce this file using current options",
            "Discard Spruced file",
            "View the Input File",
            "View the Output Spruced File",
            "View Sprucer Log File",
            "Display the Prior file in list",
            "Display the Next file in list",
            "Call Pretty Print to print this file",
            "Set Sprucer Options",
            "Display Help Contents",
            "Spruce and save all files using current options",
            "Go to first line of code"};
        for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
            t[static_cast<std::size_t>(i)] = shortText[i];
            t[static_cast<std::size_t>(i + TOOLBAR_LONG_OFFSET)] = longText[i];
        }
        return t;
    }();
    return table;
}

Toolbar::Toolbar(QWidget* parent)
    : QWidget(parent), strip_(fnToolbarStrip()), tip_(new TipWindow(nullptr)) {
    setObjectName(QStringLiteral("picToolBar"));
    // Without tracking, Qt sends moves only while a mouse button is down, and neither status texts
    // nor tips would appear on plain hovering.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kToolbarGrey);
    setPalette(pal);
    setFixedHeight(fnPx(TOOLBAR_HEIGHT_TWIPS));
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
        const int left = kButtonLeft[static_cast<std::size_t>(i)];
        rect_[static_cast<std::size_t>(i)] = {left, BUTTON_TOP_TWIPS, left + BUTTON_WIDTH_TWIPS,
                                              BUTTON_BOTTOM_TWIPS};
    }
    // The timer is not single-shot: once started it ticks every 500 ms, so a shown tip is checked
    // against the pointer again and again. The slot reads tipText_ at the tick and thus gets the
    // latest button's text.
    timer_.setInterval(TIP_DELAY_MS);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (tipsOn_) sbShowTip(tipText_);
    });
    cursorPos = [] { return QCursor::pos(); };
    toolbarUnder = [this](QPoint global) {
        QWidget* w = QApplication::widgetAt(global);
        return w == this;
    };
    tip_->hide();
}

Toolbar::~Toolbar() {
    // The tip window was created without a parent, so nothing else in this class's object tree
    // would delete it.
    delete tip_;
}

// The right and bottom edges are exclusive. Button 0 spans 160 to 520: pixel column 34 is 510
// twips and hits it, column 35 is 525 and misses.
int Toolbar::fnGetToolbarForPoint(int x, int y) const {
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
        const TwipsRect& r = rect_[static_cast<std::size_t>(i)];
        if (r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom) return i;
    }
    return -1;
}

// Only asks for a repaint of one cell; paintEvent does the drawing from state_, so the state has
// to be set before this call. The index must be valid.
void Toolbar::sbPaintToolBar(int i) {
    const TwipsRect& r = rect_[static_cast<std::size_t>(i)];
    update(QRect(r.Left / TWIPS_PER_PIXEL, r.Top / TWIPS_PER_PIXEL, STRIP_CELL_WIDTH,
                 STRIP_CELL_HEIGHT));
}

void Toolbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
        const TwipsRect& r = rect_[static_cast<std::size_t>(i)];
        const QPoint src = fnStripCell(i, state_[static_cast<std::size_t>(i)]);
        p.drawImage(QPoint(r.Left / TWIPS_PER_PIXEL, r.Top / TWIPS_PER_PIXEL), strip_,
                    QRect(src, QSize(STRIP_CELL_WIDTH, STRIP_CELL_HEIGHT)));
    }
}

// This leaves pressed_ alone. A held button that is disabled here does nothing on release, while
// one that is enabled again looks up at once but still runs its command when let go.
void Toolbar::sbSetEnabled(int i, bool enabled) {
    state_[static_cast<std::size_t>(i)] = enabled ? BUTTON_UP : BUTTON_DISABLED;
    sbPaintToolBar(i);
}

void Toolbar::sbToolBarMouseEvent(int i, bool down) {
    if (down) {
        if (i < 0 || state_[static_cast<std::size_t>(i)] == BUTTON_DISABLED) return;
        state_[static_cast<std::size_t>(i)] = BUTTON_PRESSED;
        pressed_ = i;
        sbPaintToolBar(i);
        return;
    }
    // The index is ignored on release; only the remembered button counts, so letting go elsewhere
    // still runs it.
    if (pressed_ < 0) return;
    const int button = pressed_;
    // Cleared before the signal, so a slot that leads back into this method does not find the same
    // press and run the command twice.
    pressed_ = -1;
    // A button disabled while it was held stays disabled and runs nothing.
    if (state_[static_cast<std::size_t>(button)] == BUTTON_DISABLED) return;
    state_[static_cast<std::size_t>(button)] = BUTTON_UP;
    sbPaintToolBar(button);
    emit commandRequested(button);
    // The slots may have changed several states, so the whole bar is repainted. The toolbar must
    // therefore outlive any directly connected slot.
    update();
}

void Toolbar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    sbToolBarMouseEvent(fnGetToolbarForPoint(fnTwips(pos.x()), fnTwips(pos.y())), true);
}

void Toolbar::mouseReleaseEvent(QMouseEvent* event) {
    // Qt keeps the mouse grabbed by the pressed widget, so this arrives wherever the
    // pointer was let go.
    if (event->button() != Qt::LeftButton) return;
    sbToolBarMouseEvent(-1, false);
}

void Toolbar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int i = fnGetToolbarForPoint(fnTwips(pos.x()), fnTwips(pos.y()));
    if (i >= 0) {
        emit statusText(QString::fromStdString(
            ToolbarMessages()[static_cast<std::size_t>(i + TOOLBAR_LONG_OFFSET)]));
        tipText_ = ToolbarMessages()[static_cast<std::size_t>(i)];
        timer_.start();
    } else {
        emit statusText(QString());
        sbHideTip();
    }
}

void Toolbar::leaveEvent(QEvent*) {
    sbHideTip();
}

// A tip with another text is only hidden here, and the new one follows at a later tick. If the
// same tip is already up and the toolbar is still under the pointer, it stays where it was first
// placed instead of following the mouse.
void Toolbar::sbShowTip(const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (text.empty() || (tipShown_ && tip_->lblTip()->text() != q)) {
        sbHideTip();
        return;
    }
    const QPoint cursor = cursorPos();
    if (!toolbarUnder(cursor)) {
        sbHideTip();
        return;
    }
    if (tipShown_) return;
    tip_->sbPlace(q, cursor);
    tipShown_ = true;
}

void Toolbar::sbHideTip() {
    tip_->hide();
    tipShown_ = false;
}

} // namespace sprucer
