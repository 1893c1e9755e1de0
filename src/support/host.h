// The host: everything the core asks of the user or shows on the screen goes through it.
// The Qt program implements it with real windows, the command line with the terminal, and
// the tests with a scripted host that records every call and answers from a script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sprucer {

// Message-box buttons and icons, with Visual Basic's MsgBox values.
enum class MsgButtons {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class MsgIcon { None = 0, Stop = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// What the comment-block window in insertion mode is given and hands back.
struct CommentBlockRequest {
    std::string caption;                   // names the module or procedure
    std::string blockText;                 // the filled-in block, lines joined by CR LF
    std::vector<std::string> contextLines; // five source lines around the insertion point
};
struct CommentBlockAnswer {
    bool ok = false;       // false: Skip
    std::string blockText; // the block as edited (CR LF line ends)
};

// The correction dialog of the spell checker.
enum class SpellAction { Change, Ignore, IgnoreAll, Add, Cancel };
struct SpellRequest {
    std::string word;
    std::vector<std::string> suggestions;
    std::vector<std::string> contextLines; // may be empty (no file run)
    std::string title;
    std::string fileName; // the file being spruced, empty outside a run
    long lineNumber = 0;  // 1-based line of the word, 0 when unknown
};
struct SpellAnswer {
    SpellAction action = SpellAction::Ignore;
    std::string replacement; // for Change
};

class Host {
public:
    virtual ~Host() = default;

    virtual MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) = 0;
    virtual void StatusLine(const std::string& text) = 0;

    virtual void ProgressShow() = 0;
    virtual void ProgressHide() = 0;
    virtual void ProgressLabel(const std::string& text) = 0;
    virtual void ProgressPercent(int percent) = 0; // 0..99
    virtual void ProgressCaption(const std::string& text) = 0;

    virtual void Yield() = 0;              // let the window system run (DoEvents)
    virtual void Hourglass(bool busy) = 0; // the busy pointer on or off

    // Asked once when the first tab is met while the option says "ask": returns the new
    // Program.TabWidth (-1 leave tabs, n >= 0 blanks per tab, 99 ask again next time).
    virtual int AskTabWidth() = 0;

    virtual CommentBlockAnswer EditCommentBlock(const CommentBlockRequest& request) = 0;
    // True for a host that shows comment blocks to nobody and takes each one as it is (its
    // EditCommentBlock answers OK with the block unchanged): the engine then inserts the
    // block without building a request or asking.
    virtual bool TakesCommentBlocksAsTheyAre() const { return false; }
    virtual SpellAnswer CorrectSpelling(const SpellRequest& request) = 0;
};

// The host of this run. Never null: until a front end installs its own, a silent host
// answers every question with its default button and shows nothing.
namespace detail {
// What CurrentHost gives, kept by SetHost: the look-up is inlined into every output line.
extern Host* gCurrentHost;
} // namespace detail
inline Host& CurrentHost() { return *detail::gCurrentHost; }
void SetHost(Host* host); // nullptr restores the silent host
// Counts SetHost calls: a new host (even one at the address of an earlier one) shows
// nothing of what the earlier one was shown.
std::uint64_t HostGeneration();
Host* InstalledHost();    // the host given to SetHost; nullptr while the silent one serves

// The answer of a box's default (first) button: what a host gives when nobody can answer.
MsgAnswer DefaultAnswer(MsgButtons buttons);

} // namespace sprucer
