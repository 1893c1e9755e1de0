/*
 * Paints the program's pictures from QPainter primitives, with no image files and no state beyond
 * the constant colours. For the toolbar, fnToolbarStrip asks fnCell for each button and look and
 * places the result where fnStripCell says. fnCell bevels a cell and lays over it an icon that
 * sbIcon drew on a transparent layer. sbTree is shared by the toolbar, the program icon and the
 * splash picture. The functions that return a QPixmap need a running QGuiApplication.
 */
#include "ui/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace sprucer {
namespace {

const QColor kGrey(192, 192, 192);
const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDark(0, 0, 0);
const QColor kGreen(0, 120, 40);
const QColor kTrunk(128, 72, 24);

// The measures are fractions of r, so one routine serves a 9 pixel wide toolbar tree and the 120
// pixel wide one on the splash picture. It leaves the painter without a pen and with the green
// brush, so a caller has to set its own before drawing on.
void sbTree(QPainter& p, QRectF r, const QColor& green, const QColor& trunk) {
    const double w = r.width();
    const double h = r.height();
    const double cx = r.left() + w / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(trunk);
    // The trunk starts at 82% of the height and the lowest tier ends at 86%, so painting the trunk
    // first lets the green cover the joint.
    p.drawRect(QRectF(cx - w * 0.08, r.top() + h * 0.82, w * 0.16, h * 0.18));
    p.setBrush(green);
    // Each tier starts lower and is wider than the one before, and overlaps it. With h = 100 they
    // span 2 to 42, 24 to 64 and 46 to 86. The half widths are 0.22, 0.35 and 0.48 of w, so the
    // tree stays inside r.
    for (int tier = 0; tier < 3; ++tier) {
        const double top = r.top() + h * (0.02 + tier * 0.22);
        const double bottom = top + h * 0.40;
        const double half = w * (0.22 + tier * 0.13);
        QPolygonF tri;
        tri << QPointF(cx, top) << QPointF(cx + half, bottom) << QPointF(cx - half, bottom);
        p.drawPolygon(tri);
    }
}

void sbDocument(QPainter& p, const QColor& ink) {
    p.setPen(ink);
    p.setBrush(Qt::white);
    QPolygon page;
    page << QPoint(5, 2) << QPoint(14, 2) << QPoint(18, 6) << QPoint(18, 19) << QPoint(5, 19);
    p.drawPolygon(page);
    p.drawLine(14, 2, 14, 6);
    p.drawLine(14, 6, 18, 6);
}

// Rules a line at every third pixel row while y does not pass to: 9 to 17 gives rows 9, 12 and 15,
// and 13 to 17 gives 13 and 16.
void sbLines(QPainter& p, const QColor& ink, int from, int to) {
    p.setPen(ink);
    for (int y = from; y <= to; y += 3) p.drawLine(8, y, 15, y);
}

// The two outlines mirror each other about x = 12, so 5 becomes 19 and the rows stay the same. A
// change to one has to be made in the other.
void sbArrow(QPainter& p, bool right, const QColor& fill) {
    QPolygon a;
    if (right) {
        a << QPoint(5, 8) << QPoint(12, 8) << QPoint(12, 4) << QPoint(19, 11) << QPoint(12, 18)
          << QPoint(12, 14) << QPoint(5, 14);
    } else {
        a << QPoint(19, 8) << QPoint(12, 8) << QPoint(12, 4) << QPoint(5, 11) << QPoint(12, 18)
          << QPoint(12, 14) << QPoint(19, 14);
    }
    p.setPen(kDark);
    p.setBrush(fill);
    p.drawPolygon(a);
}

void sbFloppy(QPainter& p, QRect r) {
    p.setPen(kDark);
    p.setBrush(QColor(0, 0, 160));
    p.drawRect(r);
    p.setBrush(Qt::white);
    p.drawRect(r.left() + 3, r.top(), r.width() - 6, r.height() / 3);
    p.setBrush(kGrey);
    // QRect::bottom() is top + height - 1. For the 14 x 15 floppy at (5, 3) that is 17, so this
    // label starts at row 12 and its outline ends at row 17, one above the floppy's own bottom
    // line at 18.
    p.drawRect(r.left() + 3, r.bottom() - r.height() / 3, r.width() - 6, r.height() / 3);
}

// One icon in its natural colours on a 24 x 22 cell.
void sbIcon(QPainter& p, int button) {
    // The shapes sit on whole pixels, so smoothing would blur their edges. The question mark of
    // button 11 is a font glyph and turns it on again for itself.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Later shapes cover earlier ones, so the order within a case matters. A number without a case
    // draws nothing, and the cell then shows just its bevel.
    switch (button) {
    case 0: { // Open: a yellow folder
        p.setPen(kDark);
        p.setBrush(QColor(255, 208, 64));
        QPolygon back;
        back << QPoint(3, 6) << QPoint(8, 6) << QPoint(10, 8) << QPoint(19, 8) << QPoint(19, 18)
             << QPoint(3, 18);
        p.drawPolygon(back);
        p.setBrush(QColor(255, 232, 128));
        QPolygon front;
        front << QPoint(3, 18) << QPoint(6, 11) << QPoint(22, 11) << QPoint(19, 18);
        p.drawPolygon(front);
        break;
    }
    case 1: sbFloppy(p, QRect(5, 3, 14, 15)); break;
    case 2: sbTree(p, QRectF(5, 2, 14, 18), kGreen, kTrunk); break;
    case 3: { // Discard: a red cross
        QPen pen(QColor(200, 0, 0), 3);
        p.setPen(pen);
        p.drawLine(6, 5, 17, 16);
        p.drawLine(17, 5, 6, 16);
        break;
    }
    case 4: // View Input: a page with a blue arrow going in
        sbDocument(p, kDark);
        sbLines(p, kShadow, 9, 17);
        p.setPen(QPen(QColor(0, 0, 200), 2));
        p.drawLine(1, 11, 9, 11);
        p.drawLine(6, 8, 9, 11);
        p.drawLine(6, 14, 9, 11);
        break;
    case 5: // View Output: a page with a small spruce
        sbDocument(p, kDark);
        sbTree(p, QRectF(7, 7, 9, 11), kGreen, kTrunk);
        break;
    case 6: { // View Log: a page with a red "L" and ruled lines
        sbDocument(p, kDark);
        sbLines(p, kShadow, 13, 17);
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(8, 5, 8, 11);
        p.drawLine(8, 11, 13, 11);
        break;
    }
    case 7: sbArrow(p, false, QColor(0, 160, 0)); break;
    case 8: sbArrow(p, true, QColor(0, 160, 0)); break;
    case 9: // Pretty Print: a printer
        p.setPen(kDark);
        p.setBrush(Qt::white);
        p.drawRect(7, 2, 10, 7);
        p.setBrush(kShadow);
        p.drawRect(3, 9, 18, 7);
        p.setBrush(Qt::white);
        p.drawRect(6, 14, 12, 6);
        p.setPen(QColor(0, 200, 0));
        p.drawPoint(18, 11);
        break;
    case 10: { // Set Options: a panel with two ticked boxes
        p.setPen(kDark);
        p.setBrush(Qt::white);
        p.drawRect(4, 3, 16, 16);
        p.drawRect(6, 6, 4, 4);
        p.drawRect(6, 12, 4, 4);
        p.setPen(QPen(QColor(0, 0, 200), 2));
        p.drawLine(7, 8, 8, 9);
        p.drawLine(8, 9, 11, 5);
        p.setPen(kShadow);
        p.drawLine(12, 8, 17, 8);
        p.drawLine(12, 14, 17, 14);
        break;
    }
    case 11: { // Help: a blue question mark
        p.setRenderHint(QPainter::Antialiasing, true);
        QFont f("Sans Serif");
        f.setPixelSize(17);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0, 0, 200));
        p.drawText(QRect(0, 0, 24, 22), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case 12: // Spruce and Save All: two spruces over a floppy
        sbTree(p, QRectF(1, 1, 10, 13), kGreen, kTrunk);
        sbTree(p, QRectF(8, 1, 10, 13), kGreen, kTrunk);
        // The floppy comes last because it overlaps the lower right part of the second tree.
        sbFloppy(p, QRect(12, 11, 9, 9));
        break;
    case 13: // Start of Code: an arrow up to a bar over code lines
        p.setPen(QPen(kDark, 2));
        p.drawLine(4, 3, 19, 3);
        p.setPen(QPen(QColor(0, 0, 200), 2));
        p.drawLine(7, 16, 7, 6);
        p.drawLine(4, 9, 7, 6);
        p.drawLine(10, 9, 7, 6);
        p.setPen(kShadow);
        p.drawLine(12, 8, 19, 8);
        p.drawLine(12, 12, 19, 12);
        p.drawLine(12, 16, 19, 16);
        break;
    default: break;
    }
}

// Light seems to fall from the top left: a raised button has light top and left edges, and a
// sunken one swaps them with the shadow and gets a dark line one pixel further in.
void sbBevel(QPainter& p, QRect r, bool sunken) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawRect(r);
    const QColor tl = sunken ? kShadow : kLight;
    const QColor br = sunken ? kLight : kShadow;
    p.setPen(tl);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(br);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(kDark);
    if (sunken) {
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    } else {
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    }
}

// look is 0 for up, 1 for pressed and 2 for disabled. The icon gets a layer of its own, so it can
// be greyed or shifted without touching the bevel below.
QImage fnCell(int button, int look) {
    QImage cell(STRIP_CELL_WIDTH, STRIP_CELL_HEIGHT, QImage::Format_ARGB32);
    cell.fill(kGrey);
    QPainter p(&cell);
    // The bevel is one pixel smaller than the cell each way, which leaves column 23 and row 21
    // plain grey as a gap to the neighbours.
    sbBevel(p, QRect(0, 0, STRIP_CELL_WIDTH - 1, STRIP_CELL_HEIGHT - 1), look == 1);
    QImage icon(STRIP_CELL_WIDTH, STRIP_CELL_HEIGHT, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        // The inner block ends this painter before the icon's pixels are read and changed below.
        QPainter ip(&icon);
        sbIcon(ip, button);
    }
    if (look == 2) {
        // Disabled: the icon washed out to light greys, so its shape still tells which button
        // it is while it plainly reads as not available.
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb px = icon.pixel(x, y);
                // Halving the grey and adding 128 maps 0..255 to 128..255: black becomes 128, the
                // shadow grey 128 becomes 192 and white stays 255. The alpha is kept, so the
                // transparent surroundings stay transparent.
                const int g = 128 + qGray(px) / 2;
                icon.setPixel(x, y, qRgba(g, g, g, qAlpha(px)));
            }
        }
        p.drawImage(0, 0, icon);
    } else {
        // A pressed icon moves one pixel right and down, as if it went in with the button.
        const int shift = look == 1 ? 1 : 0;
        p.drawImage(shift, shift, icon);
    }
    return cell;
}

} // namespace

QPoint fnStripCell(int button, int look) {
    // Rows are one pixel further apart than a cell is high. The last cell, button 13 in look 2,
    // starts at (314, 48) and ends before (338, 70), inside the 342 x 73 strip.
    return QPoint(STRIP_CELL_WIDTH * button + 2, (STRIP_CELL_HEIGHT + 1) * look + 2);
}

QImage fnToolbarStrip() {
    QImage strip(STRIP_WIDTH, STRIP_HEIGHT, QImage::Format_ARGB32);
    strip.fill(kGrey);
    QPainter p(&strip);
    for (int look = 0; look < STRIP_LOOKS; ++look) {
        for (int button = 0; button < STRIP_BUTTONS; ++button) {
            p.drawImage(fnStripCell(button, look), fnCell(button, look));
        }
    }
    return strip;
}

QPixmap fnSpruceIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The rim grows with the icon: 1 pixel wide at size 16, 1.5 at size 32.
    p.setPen(QPen(QColor(0, 60, 20), size / 32.0 + 0.5));
    p.setBrush(QColor(210, 236, 255));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    sbTree(p, QRectF(size * 0.2, size * 0.1, size * 0.6, size * 0.8), kGreen, kTrunk);
    return pm;
}

QPixmap fnSplashPicture() {
    QPixmap pm(SPLASH_WIDTH, SPLASH_HEIGHT);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient sky(0, 0, 0, SPLASH_HEIGHT);
    sky.setColorAt(0, QColor(170, 210, 250));
    sky.setColorAt(1, QColor(240, 248, 255));
    // A new QPixmap has undefined content; this opaque gradient covers it completely, so no
    // separate fill is needed.
    p.fillRect(pm.rect(), sky);
    // Snow on the ground, and a small forest on the left around the big spruce.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(-80, 270, 700, 200));
    sbTree(p, QRectF(20, 120, 70, 150), QColor(30, 110, 60), kTrunk);
    sbTree(p, QRectF(150, 150, 55, 120), QColor(30, 110, 60), kTrunk);
    // The big spruce is painted after the two small ones and reaches down to y = 290 where they
    // stop at 270, so it stands in front.
    sbTree(p, QRectF(55, 40, 120, 250), kGreen, kTrunk);
    p.setPen(QColor(0, 60, 20));
    QFont title("Serif");
    // Sizes in pixels, not points, keep the text in its fixed rectangle whatever the screen's
    // resolution. The text starts at x = 215, to the right of the last tree, which ends at 205.
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(215, 40, 320, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Sprucer"));
    QFont sub("Sans Serif");
    sub.setPixelSize(15);
    p.setFont(sub);
    p.drawText(QRect(217, 80, 320, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("for Visual Basic"));
    p.setPen(QPen(QColor(0, 60, 20), 1));
    p.setBrush(Qt::NoBrush);
    // With a pen, drawRect reaches one pixel beyond the width and height it is given, so the
    // rectangle is shrunk to keep the right and bottom edges in the picture.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

} // namespace sprucer
