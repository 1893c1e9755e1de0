// fraFile: the read-only, paged view of one file of the file set. Receives a path and the
// keys and scroll moves of the user; asks the source-file buffer for one page at a time and
// keeps LinesPerPage, CurrentLine, CaretRow and PageTop in step. The text is never edited and
// never holds more than a page; bytes are decoded from Windows-1252 for display only.
#pragma once

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstdint>
#include <string>

namespace sprucer {

// Windows-1252 bytes as display text (the bytes 0x80..0x9F map to their 1252 characters).
QString fsDecode1252(const std::string& bytes);

class SourceViewer : public QGroupBox {
    Q_OBJECT
public:
    explicit SourceViewer(QWidget* parent = nullptr);
    QPlainTextEdit* txtSourceFile() const { return txt_; }
    QScrollBar* vscr() const { return vscr_; }

    // Loads path into the buffer and shows its first page under caption. False when the file
    // cannot be opened (the viewer then shows nothing).
    bool sbLoad(const std::string& path, const QString& caption);
    void sbStartOfCode();
    void sbClear();
    // The layout of Part text box / scroll bar inside the frame, and LinesPerPage.
    void sbLayout();
    // Handles one key as the viewer does; true when it was consumed.
    bool fblnViewerKey(int key, Qt::KeyboardModifiers modifiers);

signals:
    void mouseUpInText();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbRequest(std::int16_t request);
    void sbShowPage(const std::string& bytes);
    void sbSyncScroll();
    void sbPlaceCaret(int row, int column);
    void vscr_Change(int value);

    QPlainTextEdit* txt_;
    QScrollBar* vscr_;
    bool scrollSync_ = true;
    bool loaded_ = false;
};

} // namespace sprucer
