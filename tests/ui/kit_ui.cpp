/*
 * Answers the questions of the Qt host from queues that a test fills beforehand, and keeps the
 * file requests for later checks. The constructor sets the hooks and makes the object the current
 * host, and the destructor withdraws it, so a test needs just a local variable. The remaining
 * functions write, read and make up small files with their bytes unchanged.
 */
#include "ui/kit_ui.h"

#include <fstream>
#include <sstream>

namespace sprucer::testkit {

ScriptedQtHost::ScriptedQtHost() {
    messageHook = [this](const RecordedMessage& m) {
        // Queued answers are used up in order whatever buttons the box has; the switch below
        // serves only an empty queue.
        if (!answers.empty()) {
            const MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        switch (m.buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
        case MsgButtons::RetryCancel: return MsgAnswer::Retry;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        default: return MsgAnswer::Ok;
        }
    };
    fileDialogHook = [this](const FileDialogRequest& r) {
        // The request is recorded before the queue is looked at, so a dialog that ends up
        // cancelled can still be checked.
        fileRequests.push_back(r);
        if (files.empty()) return QStringList();
        QStringList f = files.front();
        files.pop_front();
        return f;
    };
    tabWidthHook = [] { return -1; };
    SetHost(this);
}

ScriptedQtHost::~ScriptedQtHost() { SetHost(nullptr); }

void ScriptedQtHost::ProgressLabel(const std::string& text) {
    // The base class handles the label first, so the callback can already work with the progress
    // window.
    QtHost::ProgressLabel(text);
    if (onProgressLabel) onProgressLabel(text);
}

std::string ScriptedQtHost::Titles() const {
    std::string out;
    for (const RecordedMessage& m : messages) out += "[" + m.title + "] " + m.text + "\n";
    return out;
}

bool ScriptedQtHost::Asked(const std::string& textPart) const {
    for (const RecordedMessage& m : messages) {
        if (m.text.find(textPart) != std::string::npos) return true;
    }
    return false;
}

std::string fsWriteFile(const QTemporaryDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = dir.path().toStdString() + "/" + name;
    // Leaving the function closes the stream, so the bytes are in the file before the caller uses
    // the path. An existing file is overwritten.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path;
}

std::string fsReadFile(const std::string& path) {
    // A file that can't be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string fsSampleModule(const std::string& name) {
    return "Attribute VB_Name = \"" + name + "\"\r\n"
           "Option Explicit\r\n"
           "\r\n"
           "Sub Main()\r\n"
           "Dim i As Integer\r\n"
           "For i = 1 To 10\r\n"
           "If i > 5 Then\r\n"
           "Debug.Print i\r\n"
           "End If\r\n"
           "Next i\r\n"
           "End Sub\r\n";
}

} // namespace sprucer::testkit
