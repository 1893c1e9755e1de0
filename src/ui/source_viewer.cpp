/*
 * Pages through a file by replacing the text box's whole content, while the position lives in
 * variables shared with the source buffer, such as CurrentLine, PageTop and TotalLines. Keys
 * arrive through eventFilter and bar moves through vscr_Change; both adjust that position, fetch a
 * page with sbRequest and put the caret back. scrollSync_ is switched off while the code itself
 * moves the bar, so that such a move does not load another page. Until sbLoad succeeds, loaded_
 * keeps keys and bar moves from having an effect.
 */
#include "ui/source_viewer.h"

#include "engine/source_buffer.h"
#include "ui/twips.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QTextBlock>

#include <cmath>

namespace sprucer {
namespace {

// These are not pixels: sbLayout converts the distances it uses with fnPx.
constexpr int TEXT_LEFT = 120;
constexpr int TEXT_TOP = 300;
constexpr int TEXT_RIGHT_GAP = 45;
constexpr int TEXT_BOTTOM_GAP = 380;
constexpr int TEXT_EXTRA_HEIGHT = 360;

// Code points of the bytes 0x80..0x9F in Windows-1252; 0 marks the five unassigned ones.
constexpr char16_t k1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

// Yields one character per byte. Outside 0x80..0x9F the byte value is already the Unicode code
// point; inside, the table decides, so 0x80 becomes U+20AC. An unassigned byte keeps its value:
// 0x81 becomes U+0081.
QString fsDecode1252(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    // Unsigned, because a signed char would make bytes from 0x80 up negative and miss the table
    // range.
    for (unsigned char b : bytes) {
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t c = k1252[b - 0x80];
            out += c != 0 ? QChar(c) : QChar(b);
        } else {
            out += QChar(b);
        }
    }
    return out;
}

SourceViewer::SourceViewer(QWidget* parent)
    : QGroupBox(QStringLiteral("FileName"), parent), txt_(new QPlainTextEdit(this)),
      vscr_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("fraFile"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    txt_->setObjectName(QStringLiteral("txtSourceFile"));
    txt_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txt_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The box holds one page only, so its own bar could not show the position in the file; vscr_
    // does that.
    txt_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txt_->setReadOnly(true);
    // Read-only but with a visible caret that the keys move.
    txt_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    txt_->setPlainText(QStringLiteral("This is text"));
    // Both filters are needed: key presses go to the text box itself, mouse events to its
    // viewport.
    txt_->installEventFilter(this);
    txt_->viewport()->installEventFilter(this);
    vscr_->setObjectName(QStringLiteral("vscr"));
    vscr_->installEventFilter(this);
    connect(vscr_, &QScrollBar::valueChanged, this, &SourceViewer::vscr_Change);
    // A drag by the user turns scrollSync_ on first, so vscr_Change does not ignore it.
    connect(vscr_, &QScrollBar::sliderMoved, this, [this](int v) {
        scrollSync_ = true;
        vscr_Change(v);
    });
    hide();
}

void SourceViewer::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    sbLayout();
}

void SourceViewer::sbLayout() {
    const int barWidth = vscr_->sizeHint().width();
    const int textTop = fnPx(TEXT_TOP);
    // The lower limit of 1 keeps a very small frame from giving a zero or negative size.
    const int textWidth = std::max(1, width() - barWidth - fnPx(TEXT_LEFT) - fnPx(TEXT_RIGHT_GAP));
    const int textHeight = std::max(1, height() - textTop - fnPx(TEXT_BOTTOM_GAP) + fnPx(TEXT_TOP) - 8);
    txt_->setGeometry(fnPx(TEXT_LEFT), textTop, textWidth, textHeight);
    vscr_->setGeometry(width() - barWidth - fnPx(TEXT_RIGHT_GAP), textTop, barWidth, textHeight);
    const QFontMetrics fm(txt_->font());
    // Takes off the frame and margin on both sides and the horizontal bar's height, even while
    // that bar is hidden, so its appearance does not cover the last row. With 330 usable pixels
    // and a line spacing of 16, 20 rows fit and LinesPerPage becomes 19.
    const int usable = textHeight - 2 * txt_->frameWidth() - static_cast<int>(2 * txt_->document()->documentMargin())
                       - txt_->horizontalScrollBar()->sizeHint().height();
    // Whole rows that fit, so the page never needs the text box's own scrolling.
    LinesPerPage = std::max(1, usable / std::max(1, fm.lineSpacing()) - 1);
    vscr_->setPageStep(LinesPerPage);
}

// Replacing the text moves the caret to the start, so whoever requests a page must place the caret
// afterwards.
void SourceViewer::sbShowPage(const std::string& bytes) {
    QString text = fsDecode1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A final line feed would add an empty row: "A", LF, "B", LF must show two rows, not three.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    txt_->setPlainText(text);
}

// For PAGE_AT_CURRENT the caller sets CurrentLine first, since the request carries no line number.
void SourceViewer::sbRequest(std::int16_t request) {
    sbShowPage(fsBetBuffer(request));
}

bool SourceViewer::sbLoad(const std::string& path, const QString& caption) {
    // Comes first so that LinesPerPage fits the present size before the first page is requested.
    sbLayout();
    const bool ok = sbGetFile(path);
    loaded_ = ok;
    if (!ok) {
        txt_->clear();
        return false;
    }
    CaretRow = 1;
    sbRequest(PAGE_FIRST);
    // Changing the bar's range or value emits valueChanged, which would otherwise request a page
    // again through vscr_Change.
    scrollSync_ = false;
    vscr_->setMaximum(std::max(0, TotalLines));
    vscr_->setValue(0);
    vscr_->setEnabled(fblnScrollBarEnabled());
    scrollSync_ = true;
    setTitle(caption);
    show();
    txt_->setFocus();
    sbPlaceCaret(1, 0);
    return true;
}

void SourceViewer::sbClear() {
    loaded_ = false;
    hide();
}

void SourceViewer::sbStartOfCode() {
    if (!loaded_) return;
    sbRequest(PAGE_CODE_START);
    CaretRow = 1;
    sbPlaceCaret(1, 0);
    txt_->setFocus();
    scrollSync_ = false;
    // The bar follows the CurrentLine in force after the request, not a line chosen here.
    vscr_->setValue(CurrentLine);
    scrollSync_ = true;
}

// row counts from 1 within the page, column from 0. A block's length includes its separator, so
// for a line of 10 characters column 40 is cut to 10, just after the last one. A row that does not
// exist leaves the caret at the start of the page.
void SourceViewer::sbPlaceCaret(int row, int column) {
    QTextCursor c(txt_->document());
    const QTextBlock block = txt_->document()->findBlockByNumber(std::max(0, row - 1));
    if (block.isValid()) {
        c.setPosition(block.position() + std::min(column, std::max(0, block.length() - 1)));
    }
    txt_->setTextCursor(c);
}

void SourceViewer::sbSyncScroll() {
    scrollSync_ = false;
    // On the last line the condition fails and the bar stays where it is.
    if (0 < CurrentLine && CurrentLine < TotalLines) vscr_->setValue(CurrentLine);
    scrollSync_ = true;
}

// Returning false hands the key on to the widget that has the focus, as for Left, Right and plain
// Home and End. Keys the switch does not name count as consumed.
bool SourceViewer::fblnViewerKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!loaded_) return true;
    const QTextCursor cursor = txt_->textCursor();
    // Read before any request, because a new page resets the caret and would lose the column.
    const int column = cursor.positionInBlock();
    const bool ctrl = modifiers & Qt::ControlModifier;
    bool pageChanged = false;
    bool consumed = true;
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
        if (ctrl) {
            if (key == Qt::Key_End) {
                // Stops a page short of the end: 200 lines with 30 to a page give 170. A file
                // shorter than a page starts at 1.
                CurrentLine = std::max(1, TotalLines - LinesPerPage);
                CaretRow = 1;
                sbRequest(PAGE_AT_CURRENT);
            } else {
                CurrentLine = 1;
                CaretRow = 1;
                sbRequest(PAGE_FIRST);
            }
            pageChanged = true;
        } else {
            consumed = false;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        consumed = false;
        break;
    case Qt::Key_Up:
        // On the top row the page scrolls by one line; on lower rows only the caret moves. On the
        // file's first line nothing happens.
        if (CaretRow == 1 && CurrentLine > 1) {
            sbRequest(PAGE_LINE_UP);
            pageChanged = true;
        } else if (CurrentLine > 1) {
            --CaretRow;
            --CurrentLine;
            sbPlaceCaret(CaretRow, column);
        }
        break;
    case Qt::Key_Down:
        // Scrolls only from the last row and while lines remain below the page. With PageTop 1, 20
        // lines to a page and 100 in all, 22 is below 100, so row 20 scrolls.
        if (CaretRow == LinesPerPage && CurrentLine < TotalLines &&
            PageTop + LinesPerPage + 1 < TotalLines) {
            sbRequest(PAGE_LINE_DOWN);
            pageChanged = true;
        } else if (CaretRow < LinesPerPage && CurrentLine < TotalLines) {
            ++CaretRow;
            ++CurrentLine;
            sbPlaceCaret(CaretRow, column);
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (key == Qt::Key_PageUp ? CurrentLine > 1 : CurrentLine < TotalLines - LinesPerPage) {
            sbRequest(key == Qt::Key_PageUp ? PAGE_UP : PAGE_DOWN);
            pageChanged = true;
        }
        SavedCaret = 0;
        CaretRow = 1;
        break;
    default: break;
    }
    // The row follows from the shared position: PageTop 41 and CurrentLine 45 give row 5. The
    // clamp keeps it on the page.
    if (pageChanged) {
        // The page text was replaced: the caret goes back to its row and column.
        CaretRow = std::clamp(CurrentLine - PageTop + 1, 1, std::max(1, LinesPerPage + 1));
        sbPlaceCaret(CaretRow, column);
    }
    sbSyncScroll();
    return consumed;
}

bool SourceViewer::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == txt_ || watched == vscr_) && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F1 || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            return false; // help and focus moves are not the viewer's
        }
        if ((k->key() == Qt::Key_F8 && (k->modifiers() & Qt::ControlModifier))) return false;
        return fblnViewerKey(k->key(), k->modifiers());
    }
    if (watched == txt_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The reverse of the calculation after a key: row 5 on a page starting at 41 makes
        // CurrentLine 45. Both values are set before the signal, so its receivers see the clicked
        // line.
        CaretRow = txt_->textCursor().blockNumber() + 1;
        CurrentLine = PageTop + CaretRow - 1;
        emit mouseUpInText();
    }
    return QGroupBox::eventFilter(watched, event);
}

void SourceViewer::vscr_Change(int value) {
    if (!scrollSync_ || !loaded_) return;
    // Avoids dividing by zero when the file has no lines and the bar's maximum is 0.
    const int maximum = std::max(1, vscr_->maximum());
    CurrentLine = static_cast<std::int32_t>(std::llround(static_cast<double>(value) / maximum * TotalLines));
    // At the very end the position is pulled back by a page, so 200 lines with 30 to a page show
    // from 170 instead of a single last line.
    if (CurrentLine == TotalLines && TotalLines - LinesPerPage > 0) {
        CurrentLine = TotalLines - LinesPerPage;
    }
    if (CurrentLine < 1) CurrentLine = 1;
    sbRequest(PAGE_AT_CURRENT);
    CaretRow = 1;
    sbPlaceCaret(1, 0);
    scrollSync_ = true;
}

} // namespace sprucer
