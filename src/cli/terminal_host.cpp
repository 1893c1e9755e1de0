/*
 * Puts the engine's questions to a person at the terminal, or answers them itself when there is no
 * terminal or --yes was given. ChoicesFor() turns the buttons of a box into keys and words, and
 * its first entry serves as the default for an empty line, the end of input and an interrupt.
 * Signals only set gInterrupted; the prompts here, PassOnInterrupt() and the batch loop look at
 * that flag in ordinary code. Questions and notices go to the err stream, which leaves standard
 * output to the results.
 */
#include "cli/terminal_host.h"

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "engine/engine_state.h"

namespace sprucer::cli {

// A volatile sig_atomic_t is the kind of object a signal handler may portably write. It is not
// reset here, so one signal holds for the rest of the run.
volatile std::sig_atomic_t gInterrupted = 0;

namespace {

constexpr const char* PROGRAM = "sprucer";

// Keys are lower case, because MessageBox() lowers the typed letter before comparing.
struct Choice {
    char key;
    MsgAnswer answer;
    const char* word;
};

// The buttons of a box as keys to type; the first is what an empty answer picks, and it is
// always the one that changes nothing.
std::vector<Choice> ChoicesFor(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return {{'o', MsgAnswer::Ok, "OK"}};
    case MsgButtons::OkCancel:
        return {{'c', MsgAnswer::Cancel, "Cancel"}, {'o', MsgAnswer::Ok, "OK"}};
    case MsgButtons::AbortRetryIgnore:
        return {{'a', MsgAnswer::Abort, "Abort"},
                {'r', MsgAnswer::Retry, "Retry"},
                {'i', MsgAnswer::Ignore, "Ignore"}};
    case MsgButtons::YesNoCancel:
        return {{'c', MsgAnswer::Cancel, "Cancel"},
                {'y', MsgAnswer::Yes, "Yes"},
                {'n', MsgAnswer::No, "No"}};
    case MsgButtons::YesNo:
        return {{'n', MsgAnswer::No, "No"}, {'y', MsgAnswer::Yes, "Yes"}};
    case MsgButtons::RetryCancel:
        return {{'c', MsgAnswer::Cancel, "Cancel"}, {'r', MsgAnswer::Retry, "Retry"}};
    }
    // Reached only by a value outside the listed buttons; callers rely on the list never being
    // empty.
    return {{'o', MsgAnswer::Ok, "OK"}};
}

} // namespace

std::string fsOneLine(const std::string& text) {
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A whole run of line breaks becomes one separator, and none is put at either end:
            // "a", CR LF, CR LF, "b", LF comes out as "a / b".
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) {
                ++i;
            }
            if (!line.empty() && i < text.size()) {
                line += " / ";
            }
            continue;
        }
        line += text[i++];
    }
    return line;
}

MsgAnswer fnUnattendedAnswer(MsgButtons buttons) {
    return ChoicesFor(buttons).front().answer;
}

MsgAnswer fnAffirmativeAnswer(MsgButtons buttons) {
    for (const auto& choice : ChoicesFor(buttons)) {
        if (choice.answer == MsgAnswer::Yes || choice.answer == MsgAnswer::Ok) {
            return choice.answer;
        }
    }
    // A box with neither Yes nor OK falls back to its default, so --yes picks Abort or Cancel
    // there and cannot retry for ever.
    return fnUnattendedAnswer(buttons);
}

namespace {

void OnInterrupt(int) {
    gInterrupted = 1;
}

} // namespace

void InstallInterruptHandler() {
    struct sigaction action {};
    // SA_RESETHAND below restores the default action after the first signal, so a second Ctrl-C
    // ends the process at once, even if the run is slow to notice the first.
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a question waiting for the terminal returns with its default answer.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

void TerminalHost::PassOnInterrupt() {
    if (gInterrupted != 0) {
        gCancel = true;
    }
}

TerminalHost::TerminalHost(bool interactive, std::FILE* in, std::FILE* err)
    : interactive_(interactive), in_(in), err_(err) {}

// Questions are written to standard error and answered on standard input, so both must be
// terminals; standard output may be redirected.
bool TerminalHost::StandardStreamsAreTerminal() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

std::string TerminalHost::ReadAnswerLine() {
    std::string line;
    int c = 0;
    // A last line without a line break still counts, and a read broken off by a signal ends like
    // the end of input.
    while ((c = std::fgetc(in_)) != EOF && c != '\n') {
        line += static_cast<char>(c);
    }
    // Blanks at both ends go, including the CR of a CR LF line. The casts are needed because
    // isspace() is undefined for negative char values.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
        line.pop_back();
    }
    std::size_t start = 0;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) {
        ++start;
    }
    return line.substr(start);
}

MsgAnswer TerminalHost::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                   const std::string& title) {
    // This report is given before the buttons are considered and is answered Ok without a
    // question.
    if (icon == MsgIcon::Stop && title == "Fatal Error") {
        // The fatal report is read by a person after the run: keep its lines.
        std::string report;
        for (char c : text) {
            if (c != '\r') {
                report += c;
            }
        }
        std::fprintf(err_, "%s: %s:\n%s\n", PROGRAM, title.c_str(), report.c_str());
        std::fflush(err_);
        return MsgAnswer::Ok;
    }
    const std::string head = title.empty() ? std::string(PROGRAM) : PROGRAM + (": " + title);
    const auto choices = ChoicesFor(buttons);
    // --yes is honoured at a terminal too. A box with a single button is no question, so it is
    // printed without the "[answered ...]" note.
    if (choices.size() > 1 && (assumeYes_ || !interactive_)) {
        const MsgAnswer answer =
            assumeYes_ ? fnAffirmativeAnswer(buttons) : fnUnattendedAnswer(buttons);
        const char* word = choices.front().word;
        for (const auto& choice : choices) {
            if (choice.answer == answer) {
                word = choice.word;
            }
        }
        std::fprintf(err_, "%s: %s [answered %s]\n", head.c_str(), fsOneLine(text).c_str(), word);
        std::fflush(err_);
        return answer;
    }
    std::fprintf(err_, "%s: %s\n", head.c_str(), fsOneLine(text).c_str());
    if (choices.size() == 1) {
        std::fflush(err_);
        return choices.front().answer;
    }
    for (;;) {
        std::string prompt;
        for (const auto& choice : choices) {
            prompt += prompt.empty() ? "" : "/";
            prompt += choice.word;
        }
        std::fprintf(err_, "%s [%s, default %s]? ", PROGRAM, prompt.c_str(), choices.front().word);
        std::fflush(err_);
        // Checked in each round, since at the end of input ReadAnswerLine() could bring nothing
        // more.
        if (std::feof(in_) || std::ferror(in_) || gInterrupted != 0) {
            return choices.front().answer;
        }
        const std::string answer = ReadAnswerLine();
        if (answer.empty()) {
            return choices.front().answer;
        }
        // Only the first letter counts, so "y", "Yes" and "YES" are the same answer; a letter that
        // fits no button brings the prompt again.
        const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(answer[0])));
        for (const auto& choice : choices) {
            if (choice.key == key) {
                return choice.answer;
            }
        }
    }
}

int TerminalHost::AskTabWidth() {
    // --quiet drops the notice but not the default width that is returned.
    if (!interactive_ || assumeYes_) {
        if (!quiet_) {
            // What the layout does with them: a lone tab is the width, a tab in a longer
            // run of white space one blank.
            std::fprintf(err_,
                         "%s: tab stops found; a tab that stands alone becomes %d blanks, "
                         "a tab among other blanks or tabs one blank\n",
                         PROGRAM, DEFAULT_TAB_WIDTH);
            std::fflush(err_);
        }
        return DEFAULT_TAB_WIDTH;
    }
    for (;;) {
        std::fprintf(err_,
                     "%s: There are tab stops found in your file.\n"
                     "%s: Blanks per tab, or -1 to leave tabs [%d]? ",
                     PROGRAM, PROGRAM, DEFAULT_TAB_WIDTH);
        std::fflush(err_);
        if (std::feof(in_) || std::ferror(in_) || gInterrupted != 0) {
            return DEFAULT_TAB_WIDTH;
        }
        const std::string answer = ReadAnswerLine();
        // The empty line has to be caught here: strtol() would turn it into 0 with nothing left
        // over, and the test below would accept that as a width.
        if (answer.empty()) {
            return DEFAULT_TAB_WIDTH;
        }
        char* end = nullptr;
        const long n = std::strtol(answer.c_str(), &end, 10);
        // The whole answer must be a number from -1 to 99: "8" and "-1" are taken, while "8x",
        // "-2" and "100" ask again.
        if (*end == '\0' && n >= -1 && n <= 99) {
            return static_cast<int>(n);
        }
    }
}

CommentBlockAnswer TerminalHost::EditCommentBlock(const CommentBlockRequest& request) {
    // Asks nothing, even at a terminal, and hands the block's text back as it came.
    return CommentBlockAnswer{true, request.blockText};
}

SpellAnswer TerminalHost::CorrectSpelling(const SpellRequest& request) {
    // The word is listed with its place and left as it is; --quiet does not silence this line.
    std::fprintf(err_, "spelling: %s in %s line %ld\n", request.word.c_str(),
                 request.fileName.c_str(), request.lineNumber);
    std::fflush(err_);
    return SpellAnswer{SpellAction::Ignore, {}};
}

} // namespace sprucer::cli
