// The host tests install: records every call in order and answers questions from a script.
// A question nobody scripted fails the test with the question's text; answers left unused
// when the host is destroyed fail it too, unless AllowUnusedAnswers() was called.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "support/host.h"

namespace sprucer::testing {

struct MessageBoxCall {
    std::string text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    std::string title;
    MsgAnswer answer = MsgAnswer::Ok;
};

class ScriptedHost : public Host {
public:
    ScriptedHost() = default;
    ~ScriptedHost() override;
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // Script. Message boxes: an answer with a fragment is given to the next box whose text
    // contains it (a different box first fails the test); an answer without a fragment goes
    // to the next box that asks something. A box with only an OK button is a notice: it is
    // answered Ok without a script entry unless the next entry's fragment names it.
    ScriptedHost& AnswerMessageBox(MsgAnswer answer, std::string fragment = {});
    ScriptedHost& AnswerTabWidth(int width);
    ScriptedHost& AnswerCommentBlock(CommentBlockAnswer answer);
    ScriptedHost& AnswerSpelling(SpellAnswer answer, std::string word = {}); // "" any word
    ScriptedHost& AllowUnusedAnswers();

    // What happened, in order; each entry reads like "MessageBox: <text>", "StatusLine: x",
    // "ProgressPercent: 40", "Yield", "Hourglass: on".
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<std::string>& StatusLines() const { return statusLines_; }
    const std::vector<int>& ProgressPercents() const { return percents_; }
    const std::vector<std::string>& ProgressLabels() const { return labels_; }
    const std::vector<CommentBlockRequest>& CommentBlockRequests() const { return blocks_; }
    const std::vector<SpellRequest>& SpellRequests() const { return spells_; }
    int Yields() const { return yields_; }
    int TabWidthQuestions() const { return tabQuestions_; }
    bool ProgressVisible() const { return progressVisible_; }
    bool Busy() const { return busy_; }
    bool ScriptDone() const;
    // Message boxes whose text contains fragment.
    int CountMessageBoxes(const std::string& fragment) const;
    bool SawMessageBox(const std::string& fragment) const {
        return CountMessageBoxes(fragment) > 0;
    }

    MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) override;
    void StatusLine(const std::string& text) override;
    void ProgressShow() override;
    void ProgressHide() override;
    void ProgressLabel(const std::string& text) override;
    void ProgressPercent(int percent) override;
    void ProgressCaption(const std::string& text) override;
    void Yield() override;
    void Hourglass(bool busy) override;
    int AskTabWidth() override;
    CommentBlockAnswer EditCommentBlock(const CommentBlockRequest& request) override;
    SpellAnswer CorrectSpelling(const SpellRequest& request) override;

private:
    struct BoxAnswer {
        MsgAnswer answer;
        std::string fragment;
    };
    struct SpellScript {
        SpellAnswer answer;
        std::string word;
    };

    std::deque<BoxAnswer> boxAnswers_;
    std::deque<int> tabAnswers_;
    std::deque<CommentBlockAnswer> blockAnswers_;
    std::deque<SpellScript> spellAnswers_;
    bool allowUnused_ = false;

    std::vector<std::string> calls_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::vector<std::string> statusLines_;
    std::vector<int> percents_;
    std::vector<std::string> labels_;
    std::vector<CommentBlockRequest> blocks_;
    std::vector<SpellRequest> spells_;
    int yields_ = 0;
    int tabQuestions_ = 0;
    bool progressVisible_ = false;
    bool busy_ = false;
};

// Installs a host as the current one for its lifetime and puts the previous one back.
class ScopedHost {
public:
    explicit ScopedHost(Host& host) : previous_(InstalledHost()) { SetHost(&host); }
    ~ScopedHost() { SetHost(previous_); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    Host* previous_;
};

// A scripted host that is installed while it lives: the usual fixture member.
class InstalledScriptedHost : public ScriptedHost {
public:
    InstalledScriptedHost() : scope_(*this) {}

private:
    ScopedHost scope_;
};

} // namespace sprucer::testing
