// Test kit of the window tests: a Qt host whose message boxes, file dialogs and tab-width
// question are answered from a script, and small file helpers for temporary projects.
#pragma once

#include "ui/qt_host.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace sprucer::testkit {

// Installs itself as the current host; every question is answered from the queues (an empty
// queue answers with the box's first button, or an empty file list).
class ScriptedQtHost : public QtHost {
public:
    ScriptedQtHost();
    ~ScriptedQtHost() override;
    std::deque<MsgAnswer> answers;
    std::deque<QStringList> files;
    std::vector<FileDialogRequest> fileRequests;
    // Called with every progress label the engine shows (e.g. to cancel a chosen file).
    std::function<void(const std::string&)> onProgressLabel;
    void ProgressLabel(const std::string& text) override;
    // The titles of the messages asked so far, joined for a readable failure message.
    std::string Titles() const;
    bool Asked(const std::string& textPart) const;
};

// Writes bytes to dir/name and returns the full path.
std::string fsWriteFile(const QTemporaryDir& dir, const std::string& name, const std::string& bytes);
std::string fsReadFile(const std::string& path);

// A small module in text form that the engine accepts.
std::string fsSampleModule(const std::string& name);

} // namespace sprucer::testkit
