/*
 * Gives windows shared help with text selection, list scrolling, placement and drawn frames. The
 * two functions with the zb prefix are traced, report bad arguments through RaisePackageError and
 * clear Status on success; the other two work on the geometry or painter they are given and report
 * nothing. Lengths come in as twips where a layout value is meant and are turned into pixels
 * before use.
 */
#include "ui/window_helpers.h"

#include "support/global.h"
#include "support/log.h"
#include "support/status.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include <cmath>

namespace sprucer {
namespace {
constexpr int FRAME_OUTSET_TWIPS = 30;
const QColor kDarkGrey(128, 128, 128); // colour 8 of the 16-colour palette
const QColor kWhite(255, 255, 255);    // colour 15
} // namespace

// The three casts are separate because QPlainTextEdit does not derive from QTextEdit. A null
// control fails all of them and so ends in the invalid argument branch.
void zbSelectControlsText(QWidget* control) {
    TraceScope trace(TraceCategory::Package, "zbSelectControlsText");
    if (!zbIsInitialized()) RaisePackageError("zbSelectControlsText", STATUS_NOT_INITIALIZED);
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->selectAll();
    } else {
        RaisePackageError("zbSelectControlsText", STATUS_INVALID_ARGUMENT);
    }
    Status = 0;
}

int zbSetHorizontalExtent(QListWidget* list, int howMuch) {
    TraceScope trace(TraceCategory::Package, "zbSetHorizontalExtent");
    if (LogTracePackage) LobWrite("HowMuch=" + StrNum(howMuch));
    // The code below uses list without another check, so it relies on the raise leaving the
    // function.
    if (howMuch < 0 || list == nullptr) RaisePackageError("zbSetHorizontalExtent", STATUS_INVALID_ARGUMENT);
    Status = 0;
    if (howMuch == 0) return 0;
    // Rounds to the nearest pixel: 100 twips give 7, while anything up to 7 twips gives 0.
    const int pixels = static_cast<int>(std::lround(static_cast<double>(howMuch) / TWIPS_PER_PIXEL));
    // Items as wide as the extent: the list's own scroll bar then spans exactly that width.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only items present now get the width; those added later need another call.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const int h = list->fontMetrics().height() + 2;
        item->setSizeHint(QSize(pixels, h));
    }
    list->setProperty("horizontalExtent", pixels);
    return pixels;
}

// Centres the outer frame: 800 by 600 on a 1920 by 1080 area at the origin goes to 560, 240.
// Without any screen the window stays where it is.
void sbCenter(QWidget* form) {
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect s = screen->availableGeometry();
    QRect g = form->frameGeometry();
    int left = s.left() + (s.width() - g.width()) / 2;
    int top = s.top() + (s.height() - g.height()) / 2;
    if (top < s.top()) {
        top = s.top();
        // resize takes the size without the frame, so the frame's share is subtracted. With 1040
        // available and a frame of 1200 around a client height of 1170, the new height is 1040 -
        // 30 = 1010.
        form->resize(form->width(), s.height() - (g.height() - form->height()));
    }
    if (left < s.left()) {
        left = s.left();
        form->resize(s.width() - (g.width() - form->width()), form->height());
    }
    form->move(left, top);
}

void sbDraw3DFrame(QPainter& surface, const QRect& control, bool inset) {
    const int o = fnPx(FRAME_OUTSET_TWIPS);
    const QRect r = control.adjusted(-o, -o, o, o);
    const QColor topLeft = inset ? kDarkGrey : kWhite;
    const QColor bottomRight = inset ? kWhite : kDarkGrey;
    surface.save();
    surface.setPen(topLeft);
    surface.drawLine(r.left(), r.top(), r.right(), r.top());
    surface.drawLine(r.left(), r.top(), r.left(), r.bottom());
    // Drawn second, so this colour wins at the two corners both line pairs share.
    surface.setPen(bottomRight);
    surface.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    surface.drawLine(r.right(), r.top(), r.right(), r.bottom() + 1);
    surface.restore();
}

} // namespace sprucer
