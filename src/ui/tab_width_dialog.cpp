/*
 * Asks how tabs are to be converted and turns the answer into a width the caller reads back. The
 * constructor measures the explanatory lines, sizes the window around them and starts from the
 * current option; paintEvent later draws the same lines with the same font. The OK button leads to
 * cmdOK_Click, which either accepts with a new width or shows a message and leaves the dialog
 * open. The options are only read here, so storing the result is left to the caller.
 */
#include "ui/tab_width_dialog.h"

#include "engine/options.h"
#include "support/host.h"
#include "ui/twips.h"
#include "ui/window_helpers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cctype>

namespace sprucer {
namespace {
constexpr int DIALOG_WIDTH = 6285;
constexpr int DIALOG_HEIGHT = 4290;
constexpr int TEXT_COLUMN = 5;      // the explanatory lines start at this character column
constexpr int KEY_TEXT_COLUMN = 15; // "TabWidth=x" stands out further right
constexpr int TEXT_TOP = 120;
constexpr int MAX_TAB_WIDTH = 99;
constexpr const char* DEFAULT_TAB_TEXT = "4";
} // namespace

// Trims white space, then takes one or two digits: " 8 " gives 8 and "0" gives 0, while "-1",
// "4.5" and "100" give nothing. The casts to unsigned char are needed because isspace and isdigit
// are undefined for negative char values.
std::optional<int> fnParseTabWidth(const std::string& text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // The two-character limit also keeps the sum below from overflowing, however long the typed
    // text is.
    if (b == e || e - b > 2) return std::nullopt;
    int value = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (value > MAX_TAB_WIDTH) return std::nullopt;
    return value;
}

// Measuring and painting both go through this one list, so a line added here makes room for
// itself. The empty string takes up one blank row.
const QStringList& TabWidthDialog::PaintedLines() {
    static const QStringList lines = {
        QStringLiteral("There are tab stops found in your file."),
        QStringLiteral("How do you want to translate these tab stops?"),
        QString(),
        QStringLiteral("This is the only time you will see this dialog"),
        QStringLiteral("To change the value in the future, you will need"),
        QStringLiteral("to edit SPRUC.INI and change the value stored in"),
        QStringLiteral("TabWidth=x"),
        QStringLiteral("and change x to be the value wanted."),
        QStringLiteral("If you change x to -1, tab stops will not be converted")};
    return lines;
}

TabWidthDialog::TabWidthDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fraTabWidth_(new QGroupBox(QStringLiteral("Set Tab Width"), this)),
      optSetTo_(new QRadioButton(QStringLiteral("Set to this many spaces -->"), fraTabWidth_)),
      txtSetTo_(new QLineEdit(fraTabWidth_)),
      optDoNot_(new QRadioButton(QStringLiteral("Do not convert tabs"), fraTabWidth_)),
      cmdOK_(new QPushButton(QStringLiteral("OK"), this)), tabWidth_(Options.Program.TabWidth) {
    setObjectName(QStringLiteral("frmTabWidth"));
    setWindowTitle(QStringLiteral("Set TabWidth"));
    setModal(true);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // The painted lines decide the width: none of them may be cut off.
    const QFontMetrics fm(f);
    int textWidth = 0;
    for (const QString& line : PaintedLines()) {
        textWidth = std::max(textWidth, fm.horizontalAdvance(line));
    }
    const int column = fm.horizontalAdvance(QLatin1Char('x')) * (TEXT_COLUMN - 1);
    const int width = std::max(fnPx(DIALOG_WIDTH), column + textWidth + column);
    // With nine lines, a line spacing of 17 pixels puts the text bottom at 8 + 153 = 161, so the
    // frame moves from 164 down to 169 and the button and window height follow by the shift of 5.
    // At a spacing of 16 the text ends at 152 and the shift is 0.
    const int textBottom = fnPx(TEXT_TOP) + fm.lineSpacing() * static_cast<int>(PaintedLines().size());
    const int frameTop = std::max(fnPx(2460), textBottom + 8);
    const int shift = frameTop - fnPx(2460);
    setFixedSize(width, fnPx(DIALOG_HEIGHT) + shift);

    const int frameLeft = (width - fnPx(3615)) / 2;
    fraTabWidth_->setObjectName(QStringLiteral("fraTabWidth"));
    fraTabWidth_->setGeometry(frameLeft, frameTop, fnPx(3615), fnPx(1275));
    optSetTo_->setObjectName(QStringLiteral("optSetTo"));
    optSetTo_->setGeometry(fnPxRect(120, 360, 2715, 300));
    txtSetTo_->setObjectName(QStringLiteral("txtSetTo"));
    txtSetTo_->setGeometry(fnPxRect(2880, 345, 615, 330));
    optDoNot_->setObjectName(QStringLiteral("optDoNot"));
    optDoNot_->setGeometry(fnPxRect(120, 780, 2715, 315));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry((width - fnPx(1095)) / 2, fnPx(3840) + shift - fnPx(60), fnPx(1095),
                        fnPx(375));
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);

    // Both radio buttons have the group box as parent, which makes them exclusive: checking one
    // clears the other.
    optSetTo_->setChecked(true);
    txtSetTo_->setText(QString::fromLatin1(DEFAULT_TAB_TEXT));
    txtSetTo_->installEventFilter(this);
    connect(cmdOK_, &QPushButton::clicked, this, &TabWidthDialog::cmdOK_Click);
    sbCenter(this);
}

void TabWidthDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtSetTo_->setFocus();
    txtSetTo_->selectAll();
}

// The event is only watched and still reaches the line edit. The delayed call goes through
// zbSelectControlsText, which raises an error unless its package is initialised; naming txtSetTo_
// as context drops the call if the line edit is gone by then.
bool TabWidthDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSetTo_ && event->type() == QEvent::FocusIn) {
        // Select after the line edit's own focus handling, which would place the caret.
        QTimer::singleShot(0, txtSetTo_, [this] { zbSelectControlsText(txtSetTo_); });
    }
    return QDialog::eventFilter(watched, event);
}

void TabWidthDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    const QFontMetrics fm(font());
    const int charWidth = fm.horizontalAdvance(QLatin1Char('x'));
    // drawText expects the baseline, not the top of the line, hence the ascent.
    int y = fnPx(TEXT_TOP) + fm.ascent();
    for (const QString& line : PaintedLines()) {
        // Columns count from 1: column 5 begins four character widths in, column 15 fourteen.
        const int column = line.startsWith(QLatin1String("TabWidth=")) ? KEY_TEXT_COLUMN : TEXT_COLUMN;
        p.drawText(charWidth * (column - 1), y, line);
        y += fm.lineSpacing();
    }
}

void TabWidthDialog::cmdOK_Click() {
    // Tested first, so the content of the text field does not matter when tabs are kept.
    if (optDoNot_->isChecked()) {
        tabWidth_ = TAB_WIDTH_KEEP_TABS;
        accept();
        return;
    }
    const std::optional<int> width = fnParseTabWidth(txtSetTo_->text().toStdString());
    // This tests for a missing value, not for zero: a typed 0 is accepted.
    if (!width) {
        // A negative or fractional width cannot be turned into blanks: ask again.
        CurrentHost().MessageBox("Please enter a whole number of spaces from 0 to 99.",
                                 MsgButtons::Ok, MsgIcon::Exclamation, "Set TabWidth");
        txtSetTo_->setFocus();
        txtSetTo_->selectAll();
        return;
    }
    tabWidth_ = *width;
    accept();
}

} // namespace sprucer
