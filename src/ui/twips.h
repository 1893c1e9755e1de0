// Window geometry in the units the layout tables use: twips (1/1440 inch) at a fixed 15
// twips per pixel, turned into pixels for Qt. Receives twips, produces pixel values and
// rectangles; the rounding is the same everywhere so neighbouring controls line up.
#pragma once

#include <QRect>

namespace sprucer {

inline constexpr int TWIPS_PER_PIXEL = 15;

constexpr int fnPx(int twips) { return (twips + TWIPS_PER_PIXEL / 2) / TWIPS_PER_PIXEL; }
constexpr int fnTwips(int pixels) { return pixels * TWIPS_PER_PIXEL; }

inline QRect fnPxRect(int left, int top, int width, int height) {
    return QRect(fnPx(left), fnPx(top), fnPx(width), fnPx(height));
}

} // namespace sprucer
