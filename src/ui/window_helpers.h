// Small helpers every window uses: select a text control's whole text, give a list a
// horizontal scroll extent, centre a window on the screen, and draw the one-pixel 3-D frame
// around a control. Misuse sets Status = 3 and raises PACKAGE_ERROR like the packages do.
#pragma once

#include <QPainter>
#include <QWidget>

class QListWidget;

namespace sprucer {

// Selects the whole text of a line edit or a text edit; any other widget is misuse.
void zbSelectControlsText(QWidget* control);

// howMuch in twips: < 0 misuse, 0 nothing, > 0 lets the list scroll over that many pixels
// (twips / 15, rounded). Returns the extent set in pixels (0 when nothing was done).
int zbSetHorizontalExtent(QListWidget* list, int howMuch);

// Centres a top-level window on its screen; one larger than the screen is put at the screen's
// top (or left) edge and given the screen's height (or width).
void sbCenter(QWidget* form);

// A one-pixel frame 30 twips (2 pixels) outside control's rectangle, in the coordinates of
// the painter's surface: dark grey top and left, white bottom and right when inset, the
// other way round otherwise. The right edge is one pixel longer to close the corner.
void sbDraw3DFrame(QPainter& surface, const QRect& control, bool inset);

} // namespace sprucer
