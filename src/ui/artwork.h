// Sprucer's own pictures, drawn with QPainter: the program icon (a spruce tree), the splash
// picture and the toolbar's bitmap strip. Each function produces the same image every time,
// so the windows and the committed screenshots agree.
#pragma once

#include <QImage>
#include <QPixmap>

namespace sprucer {

// The toolbar strip: 14 buttons in three looks (up, pressed, disabled); the 24 x 22 cell of
// button i in look s has its top-left corner at (24 i + 2, 23 s + 2).
inline constexpr int STRIP_WIDTH = 342;
inline constexpr int STRIP_HEIGHT = 73;
inline constexpr int STRIP_CELL_WIDTH = 24;
inline constexpr int STRIP_CELL_HEIGHT = 22;
inline constexpr int STRIP_BUTTONS = 14;
inline constexpr int STRIP_LOOKS = 3;

// The splash picture is 540 x 350 pixels.
inline constexpr int SPLASH_WIDTH = 540;
inline constexpr int SPLASH_HEIGHT = 350;

QImage fnToolbarStrip();
QPoint fnStripCell(int button, int look);
QPixmap fnSpruceIcon(int size);
QPixmap fnSplashPicture();

} // namespace sprucer
