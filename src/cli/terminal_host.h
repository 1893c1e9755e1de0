// The host of the command line: messages go to standard error, one line each; questions are
// asked on the terminal when there is one, and otherwise get the answer that changes
// nothing unexpected (No, Cancel, the tab-width dialog's own 4 blanks).
#pragma once

#include <csignal>
#include <cstdio>
#include <string>

#include "support/host.h"

namespace sprucer::cli {

// The tab-width dialog proposes this many blanks.
inline constexpr int DEFAULT_TAB_WIDTH = 4;

class TerminalHost final : public Host {
public:
    // interactive: ask questions on the terminal (in and err are the terminal's streams).
    TerminalHost(bool interactive, std::FILE* in = stdin, std::FILE* err = stderr);

    // --yes: questions with a Yes (or OK) button get it without asking.
    void AssumeYes(bool yes) { assumeYes_ = yes; }
    // --quiet: no notice about converted tabs.
    void Quiet(bool quiet) { quiet_ = quiet; }

    // True when both standard input and standard error are terminals.
    static bool StandardStreamsAreTerminal();

    MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    void StatusLine(const std::string&) override {}
    void ProgressShow() override {}
    void ProgressHide() override {}
    void ProgressLabel(const std::string&) override {}
    void ProgressPercent(int) override { PassOnInterrupt(); }
    void ProgressCaption(const std::string&) override {}
    void Yield() override { PassOnInterrupt(); }
    void Hourglass(bool) override {}
    int AskTabWidth() override;
    CommentBlockAnswer EditCommentBlock(const CommentBlockRequest& request) override;
    bool TakesCommentBlocksAsTheyAre() const override { return true; }
    SpellAnswer CorrectSpelling(const SpellRequest& request) override;

private:
    std::string ReadAnswerLine();
    // An interrupt asks the engine to cancel the run, the way the progress window's Cancel
    // does; the engine looks before each record.
    static void PassOnInterrupt();

    bool interactive_;
    bool assumeYes_ = false;
    bool quiet_ = false;
    std::FILE* in_;
    std::FILE* err_;
};

// Set by SIGINT, SIGTERM or SIGHUP once InstallInterruptHandler ran. The first signal cancels
// the run (its temporary files are removed as usual); a second one ends the program at once.
extern volatile std::sig_atomic_t gInterrupted;
void InstallInterruptHandler();

// A multi-line message as one line: each run of CR and LF becomes " / ".
std::string fsOneLine(const std::string& text);

// The answer a question gets when nobody can be asked.
MsgAnswer fnUnattendedAnswer(MsgButtons buttons);
// The answer under --yes: Yes or OK where the box has it, otherwise the unattended one
// (a Retry would only ask again).
MsgAnswer fnAffirmativeAnswer(MsgButtons buttons);

} // namespace sprucer::cli
