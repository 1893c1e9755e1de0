// fraProject: the three sorted lists of a project (files that can be processed, files to be
// processed, other entries) with the move buttons, OK and Cancel. Receives the app layer's
// reading of the project file; produces, on OK, the names and resolved paths to process in
// list order. The pane never reads the project file itself.
#pragma once

#include "app/project_file.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <map>
#include <string>
#include <vector>

namespace sprucer {

class ProjectPane : public QGroupBox {
    Q_OBJECT
public:
    explicit ProjectPane(QWidget* parent = nullptr);

    // sbShowProject: fills the lists from contents and shows the pane.
    void sbShowProject(const ProjectContents& contents);
    // The files of the process list, in list order, as resolved paths.
    std::vector<ProjectEntry> ProcessEntries() const;

    QListWidget* lstProjectFiles() const { return lstFiles_; }
    QListWidget* lstProjectProcess() const { return lstProcess_; }
    QListWidget* lstProjectOther() const { return lstOther_; }
    QPushButton* cmdTo() const { return cmdTo_; }
    QPushButton* cmdAll() const { return cmdAll_; }
    QPushButton* cmdBackAll() const { return cmdBackAll_; }
    QPushButton* cmdBack() const { return cmdBack_; }
    QPushButton* cmdProcessAll() const { return cmdProcessAll_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    // The move commands; each keeps both lists sorted except where noted.
    void cmdTo_Click();
    void cmdBack_Click();
    void cmdAll_Click();
    void cmdBackAll_Click();

signals:
    void processRequested(); // OK with a non-empty process list
    void cancelRequested();
    void statusText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the selected items of from to the top of to, keeping their order.
    void sbMoveSelected(QListWidget* from, QListWidget* to);
    void sbMoveAll(QListWidget* from, QListWidget* to);
    void sbMoveOne(QListWidget* from, QListWidget* to, QListWidgetItem* item);

    QListWidget* lstFiles_;
    QListWidget* lstProcess_;
    QListWidget* lstOther_;
    QPushButton* cmdTo_;
    QPushButton* cmdAll_;
    QPushButton* cmdBackAll_;
    QPushButton* cmdBack_;
    QPushButton* cmdProcessAll_;
    QPushButton* cmdCancel_;
    std::map<std::string, std::string> pathOf_; // name as listed -> resolved path
    std::map<QObject*, QString> statusOf_;
};

} // namespace sprucer
