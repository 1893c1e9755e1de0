/*
 * Builds the About dialog in its constructor and paints its icon and rules. Text and memory
 * figures are read once at construction, so an open dialog does not follow later changes. Labels
 * are child widgets kept by index for lbl, while the icon and lines are redrawn by paintEvent.
 * Coordinates pass through fnPx or its rectangle form before they reach Qt.
 */
#include "ui/about_box.h"

#include "engine/options.h"
#include "engine/startup.h"
#include "ui/artwork.h"
#include "ui/system_info.h"
#include "ui/twips.h"
#include "ui/window_helpers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>

namespace sprucer {
namespace {
constexpr int ABOUT_WIDTH = 6600;
constexpr int ABOUT_HEIGHT = 4395;
constexpr int ICON_SIZE_TWIPS = 480;
constexpr int RULE_RIGHT = 6350;
} // namespace

// CustomizeWindowHint switches off the default window decorations, and just the title bar is asked
// for again.
AboutBox::AboutBox(QWidget* parent, const std::string& sysInfoProgram)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      cmdOk_(new QPushButton(QStringLiteral("&OK"), this)),
      cmdSysInfo_(new QPushButton(QStringLiteral("&System Info"), this)), sysInfo_(sysInfoProgram) {
    // Override cursors form a stack in Qt, so this one needs the restore at the end of the
    // constructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName(QStringLiteral("frmAbout"));
    const QString title = QString::fromLatin1(PRODUCT_TITLE);
    setWindowTitle(QStringLiteral("About ") + title);
    setFixedSize(fnPx(ABOUT_WIDTH), fnPx(ABOUT_HEIGHT));
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setGeometry(fnPxRect(5100, 150, 1365, 375));
    cmdOk_->setDefault(true);
    cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo_->setGeometry(fnPxRect(5100, 600, 1365, 375));
    cmdSysInfo_->setVisible(!sysInfo_.empty());
    connect(cmdOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo_, &QPushButton::clicked, this, [this] {
        // Started detached, the program can keep running after the application ends.
        QProcess::startDetached(QString::fromStdString(sysInfo_), {});
    });

    sbAddLabel(0, 840, 135, title.trimmed());
    sbAddLabel(1, 855, 405, QStringLiteral("Version ") + QString::fromStdString(Options.Program.Version));
    sbAddLabel(14, 855, 1455, QStringLiteral("This product is being used by:"));
    sbAddLabel(5, 855, 1710, QString::fromStdString(Options.Program.User));
    sbAddLabel(6, 855, 1965, QString::fromStdString(Options.Program.Company));

    const MemorySnapshot mem = fnReadMemory();
    sbAddLabel(9, 855, 3540, QString::fromStdString(fsSystemModeText()));
    sbAddLabel(10, 855, 3795, QStringLiteral("Memory:"));
    sbAddLabel(11, 2685, 3795,
               QString::fromStdString(fsGroupThousands(mem.availableKb) + " KB"));
    sbAddLabel(12, 855, 4065, QStringLiteral("System Resources:"));
    // Resources: the share of memory still available, the nearest thing this system has.
    const std::uint64_t share = mem.totalKb == 0 ? 0 : mem.availableKb * 100 / mem.totalKb;
    sbAddLabel(13, 2685, 4065, QStringLiteral(" Resources: ") + QString::number(share) + QStringLiteral("%"));
    QFont bold = lbl(0)->font();
    bold.setBold(true);
    lbl(0)->setFont(bold);
    // Bold text is wider, so the size taken in sbAddLabel no longer fits.
    lbl(0)->adjustSize();

    sbCenter(this);
    QApplication::restoreOverrideCursor();
}

QLabel* AboutBox::sbAddLabel(int index, int left, int top, const QString& text) {
    // The dialog, as parent, deletes the label; the map is for lookup by lbl.
    auto* l = new QLabel(text, this);
    l->setObjectName(QStringLiteral("lbl%1").arg(index));
    l->move(fnPx(left), fnPx(top));
    l->adjustSize();
    lbl_[index] = l;
    return l;
}

QLabel* AboutBox::lbl(int index) const {
    auto it = lbl_.find(index);
    return it == lbl_.end() ? nullptr : it->second;
}

void AboutBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.drawPixmap(fnPx(120), fnPx(120), fnSpruceIcon(fnPx(ICON_SIZE_TWIPS)));
    p.setPen(QPen(QColor(128, 128, 128), 2));
    p.drawLine(fnPx(855), fnPx(2490), fnPx(RULE_RIGHT), fnPx(2490));
    p.drawLine(fnPx(885), fnPx(3480), fnPx(RULE_RIGHT), fnPx(3480));
}

} // namespace sprucer
