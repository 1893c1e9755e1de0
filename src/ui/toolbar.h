// picToolBar: fourteen picture buttons drawn from one bitmap strip, hit-tested and pressed
// by hand. Receives mouse events and the command states; produces a command request on
// every release of a pressed, enabled button (wherever the pointer is) and the status and
// tip texts of the button under the pointer. A disabled button never runs anything.
#pragma once

#include "ui/tip_window.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

namespace sprucer {

inline constexpr int TOOLBAR_BUTTONS = 14;
inline constexpr int TOOLBAR_MESSAGES = 34;     // 0..13 short, 20..33 long texts
inline constexpr int TOOLBAR_LONG_OFFSET = 20;
inline constexpr int TOOLBAR_HEIGHT_TWIPS = 470;
inline constexpr int BUTTON_WIDTH_TWIPS = 360;
inline constexpr int BUTTON_TOP_TWIPS = 60;
inline constexpr int BUTTON_BOTTOM_TWIPS = 390;
inline constexpr int TIP_DELAY_MS = 500;

enum ToolbarButton {
    BTN_OPEN = 0, BTN_SAVE = 1, BTN_SPRUCE = 2, BTN_DISCARD = 3, BTN_VIEW_INPUT = 4,
    BTN_VIEW_OUTPUT = 5, BTN_VIEW_LOG = 6, BTN_PRIOR = 7, BTN_NEXT = 8, BTN_PRETTY_PRINT = 9,
    BTN_OPTIONS = 10, BTN_HELP = 11, BTN_SPRUCE_ALL = 12, BTN_START_OF_CODE = 13
};

enum ButtonLook { BUTTON_UP = 0, BUTTON_PRESSED = 1, BUTTON_DISABLED = 2 };

struct TwipsRect {
    int Left, Top, Right, Bottom;
};

// The message table: short text i (tool tip) and long text i + 20 (status bar).
const std::array<std::string, TOOLBAR_MESSAGES>& ToolbarMessages();

class Toolbar : public QWidget {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);
    ~Toolbar() override;

    // Hit test in twips relative to the toolbar; -1 when no button holds the point.
    int fnGetToolbarForPoint(int x, int y) const;
    // The press / release protocol: down presses button i, up releases the pressed one.
    void sbToolBarMouseEvent(int i, bool down);
    void sbSetEnabled(int i, bool enabled);
    int ButtonState(int i) const { return state_[static_cast<std::size_t>(i)]; }
    int PressedButton() const { return pressed_; }
    const TwipsRect& ButtonRect(int i) const { return rect_[static_cast<std::size_t>(i)]; }

    // Tool tips: the timer restarts on every move over a button; its tick shows TipText.
    void sbSetTipsEnabled(bool on) { tipsOn_ = on; }
    bool TipsEnabled() const { return tipsOn_; }
    void sbShowTip(const std::string& text);
    void sbHideTip();
    bool TipShown() const { return tipShown_; }
    const std::string& TipText() const { return tipText_; }
    TipWindow* tipWindow() const { return tip_; }
    QTimer* tipTimer() { return &timer_; }
    // Where the pointer is and whether the toolbar is under it; replaceable for tests.
    std::function<QPoint()> cursorPos;
    std::function<bool(QPoint)> toolbarUnder;

signals:
    void commandRequested(int button); // sbToolBarClickEvent
    void statusText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void sbPaintToolBar(int i);

    QImage strip_;
    std::array<TwipsRect, TOOLBAR_BUTTONS> rect_{};
    std::array<int, TOOLBAR_BUTTONS> state_{};
    int pressed_ = -1;
    bool tipsOn_ = true;
    bool tipShown_ = false;
    std::string tipText_;
    QTimer timer_;
    TipWindow* tip_;
};

} // namespace sprucer
