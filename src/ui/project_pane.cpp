/*
 * Lets the user pick which files of a project are to be processed. sbShowProject fills the lists
 * and remembers the path behind each listed name; the buttons and double-clicks then move items
 * between the available list and the process list. OK only emits a signal, and ProcessEntries
 * turns the process list back into names and paths. An event filter on the pane and its controls
 * sends a status text for whatever the mouse is over.
 */
#include "ui/project_pane.h"

#include "ui/twips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QLabel>

namespace sprucer {
namespace {

QListWidget* fnList(QWidget* parent, const char* name, QRect geometry) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSelectionMode(QAbstractItemView::MultiSelection); // a click toggles an item
    l->setGeometry(geometry);
    return l;
}

QPushButton* fnButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    // Inside a dialog an auto-default button takes over Enter when it gets the focus; switching
    // this off leaves Enter to the button made default in the constructor.
    b->setAutoDefault(false);
    return b;
}

QLabel* fnLabel(QWidget* parent, const QString& text, QRect geometry) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    // The label takes on the pane's bold font from its parent, so the weight is reset here.
    QFont f = l->font();
    f.setBold(false);
    l->setFont(f);
    return l;
}

} // namespace

ProjectPane::ProjectPane(QWidget* parent)
    : QGroupBox(QStringLiteral("ProjectName"), parent),
      lstFiles_(fnList(this, "lstProjectFiles", fnPxRect(180, 600, 3375, 1785))),
      lstProcess_(fnList(this, "lstProjectProcess", fnPxRect(4320, 600, 3375, 1785))),
      lstOther_(fnList(this, "lstProjectOther", fnPxRect(180, 2760, 3375, 1395))),
      cmdTo_(fnButton(this, "cmdTo", QStringLiteral(">"), fnPxRect(3660, 600, 555, 435))),
      cmdAll_(fnButton(this, "cmdAll", QStringLiteral(">>"), fnPxRect(3660, 1020, 555, 435))),
      cmdBackAll_(fnButton(this, "cmdBackAll", QStringLiteral("<<"), fnPxRect(3660, 1440, 555, 435))),
      cmdBack_(fnButton(this, "cmdBack", QStringLiteral("<"), fnPxRect(3660, 1860, 555, 435))),
      cmdProcessAll_(fnButton(this, "cmdProcessAll", QStringLiteral("&OK"), fnPxRect(4440, 2820, 1100, 435))),
      cmdCancel_(fnButton(this, "cmdCancel", QStringLiteral("&Cancel"), fnPxRect(5700, 2820, 1100, 435))) {
    setObjectName(QStringLiteral("fraProject"));
    // Bold is meant for the group box title, but child widgets inherit it, so the controls below
    // get the plain copy.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    const QFont plain = [&] {
        QFont f = bold;
        f.setBold(false);
        return f;
    }();
    for (QWidget* w : std::initializer_list<QWidget*>{lstFiles_, lstProcess_, lstOther_, cmdTo_, cmdAll_,
                                                      cmdBackAll_, cmdBack_, cmdProcessAll_, cmdCancel_}) {
        w->setFont(plain);
        w->installEventFilter(this);
        // Without tracking, Qt reports moves only while a mouse button is held down, and the
        // status text would not follow a plain hover.
        w->setMouseTracking(true);
    }
    for (QListWidget* l : {lstFiles_, lstProcess_, lstOther_}) {
        l->setSortingEnabled(true);
        // A list's mouse events go to its viewport, a separate child widget, so the filter and the
        // tracking are needed there as well.
        l->viewport()->installEventFilter(this);
        l->viewport()->setMouseTracking(true);
    }
    fnLabel(this, QStringLiteral("Files in Project that can be Processed"), fnPxRect(240, 300, 3495, 255));
    fnLabel(this, QStringLiteral("Files in Project to be Processed"), fnPxRect(4380, 360, 3495, 255));
    fnLabel(this, QStringLiteral("Other Files in Project "), fnPxRect(180, 2490, 3495, 255));
    cmdProcessAll_->setDefault(true);

    // Keyed by the watched object, which is why each list appears twice, once for itself and once
    // for its viewport. The entries for lstOther_ carry an empty text, so moving onto that list
    // clears the hint of the control left before.
    statusOf_ = {{cmdTo_, QStringLiteral("Move selected files to be processed")},
                 {cmdAll_, QStringLiteral("Select all files to be processed")},
                 {cmdBack_, QStringLiteral("DeSelect indicated files ")},
                 {cmdBackAll_, QStringLiteral("Deselect all files")},
                 {cmdProcessAll_, QStringLiteral("Spruce all selected files")},
                 {cmdCancel_, QStringLiteral("Close this project without any processing")},
                 {lstFiles_, QStringLiteral("Double-Click to move a file, Click to select or deselect")},
                 {lstFiles_->viewport(), QStringLiteral("Double-Click to move a file, Click to select or deselect")},
                 {lstProcess_, QStringLiteral("Double-Click to move a file, Click to select or deselect")},
                 {lstProcess_->viewport(), QStringLiteral("Double-Click to move a file, Click to select or deselect")},
                 {lstOther_, QString()},
                 {lstOther_->viewport(), QString()}};
    setMouseTracking(true);
    // The pane filters its own events too, so eventFilter also sees moves over the bare frame.
    installEventFilter(this);

    connect(cmdTo_, &QPushButton::clicked, this, &ProjectPane::cmdTo_Click);
    connect(cmdBack_, &QPushButton::clicked, this, &ProjectPane::cmdBack_Click);
    connect(cmdAll_, &QPushButton::clicked, this, &ProjectPane::cmdAll_Click);
    connect(cmdBackAll_, &QPushButton::clicked, this, &ProjectPane::cmdBackAll_Click);
    connect(lstFiles_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { sbMoveOne(lstFiles_, lstProcess_, item); });
    connect(lstProcess_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { sbMoveOne(lstProcess_, lstFiles_, item); });
    connect(cmdProcessAll_, &QPushButton::clicked, this, [this] {
        // With nothing in the process list, OK does nothing, so a receiver of the signal can count
        // on at least one entry.
        if (lstProcess_->count() > 0) emit processRequested();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &ProjectPane::cancelRequested);
    hide();
}

void ProjectPane::sbShowProject(const ProjectContents& contents) {
    lstFiles_->clear();
    lstProcess_->clear();
    lstOther_->clear();
    pathOf_.clear();
    for (const ProjectEntry& e : contents.available) {
        lstFiles_->addItem(QString::fromStdString(e.name));
        // The name is the key that ProcessEntries later looks up from the item text, so that text
        // must stay as listed here. If a name occurs twice, the later path is kept.
        pathOf_[e.name] = e.path;
    }
    for (const std::string& o : contents.other) lstOther_->addItem(QString::fromStdString(o));
    setTitle(QStringLiteral("Project: ") + QString::fromStdString(contents.projectPath));
    show();
    raise();
}

std::vector<ProjectEntry> ProjectPane::ProcessEntries() const {
    std::vector<ProjectEntry> out;
    for (int i = 0; i < lstProcess_->count(); ++i) {
        const std::string name = lstProcess_->item(i)->text().toStdString();
        auto it = pathOf_.find(name);
        // A name without a stored path is returned as its own path instead of being dropped.
        out.push_back({name, it == pathOf_.end() ? name : it->second});
    }
    return out;
}

void ProjectPane::sbMoveSelected(QListWidget* from, QListWidget* to) {
    // Leaving here keeps the target list sorted when there is nothing to move.
    if (from->selectedItems().isEmpty()) return;
    // The moved items go to the top of the other list in their previous order, which a
    // sorted list would undo: the target stops sorting until the next move-all.
    to->setSortingEnabled(false);
    // Going from the bottom up keeps the rows still to be visited in place while items are taken
    // out, and inserting each at row 0 restores their order. With A, B, C, D and B and D selected,
    // D goes in first and B above it, giving B, D.
    for (int i = from->count() - 1; i >= 0; --i) {
        QListWidgetItem* item = from->item(i);
        if (!item->isSelected()) continue;
        QListWidgetItem* taken = from->takeItem(i);
        taken->setSelected(false);
        to->insertItem(0, taken);
        taken->setSelected(false);
    }
}

void ProjectPane::sbMoveOne(QListWidget* from, QListWidget* to, QListWidgetItem* item) {
    const int row = from->row(item);
    // The row is -1 when the item is not in this list, and then nothing is changed.
    if (row < 0) return;
    // takeItem hands ownership of the item to the caller until insertItem gives it to the other
    // list, so nothing between the two may return early.
    QListWidgetItem* taken = from->takeItem(row);
    to->setSortingEnabled(false);
    to->insertItem(0, taken);
    taken->setSelected(false);
}

void ProjectPane::sbMoveAll(QListWidget* from, QListWidget* to) {
    // Row 0 is taken again and again because each removal moves the rest up; the loop ends when
    // the source is empty.
    while (from->count() > 0) {
        QListWidgetItem* taken = from->takeItem(0);
        taken->setSelected(false);
        to->addItem(taken);
    }
    // Sorting is switched back on for both lists here, which ends the unsorted state that single
    // or selected moves leave behind.
    to->setSortingEnabled(true);
    to->sortItems();
    from->setSortingEnabled(true);
}

void ProjectPane::cmdTo_Click() { sbMoveSelected(lstFiles_, lstProcess_); }
void ProjectPane::cmdBack_Click() { sbMoveSelected(lstProcess_, lstFiles_); }
void ProjectPane::cmdAll_Click() { sbMoveAll(lstFiles_, lstProcess_); }
void ProjectPane::cmdBackAll_Click() { sbMoveAll(lstProcess_, lstFiles_); }

bool ProjectPane::eventFilter(QObject* watched, QEvent* event) {
    // Enter is handled as well as movement, so the text changes as soon as the mouse reaches a
    // control.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        auto it = statusOf_.find(watched);
        if (it != statusOf_.end()) {
            emit statusText(it->second);
        } else if (watched == this && event->type() == QEvent::MouseMove &&
                   childAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr) {
            // Only the frame's own background: moves over the controls arrive here too.
            emit statusText(QString());
        }
    }
    // The event is passed on, not consumed, so clicks, selection and hover effects in the watched
    // controls go on working.
    return QGroupBox::eventFilter(watched, event);
}

} // namespace sprucer
