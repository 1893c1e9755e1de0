/*
 * Records the calls that the code under test makes on its host and answers its questions from
 * queues the test filled beforehand. The four Answer functions append to separate queues, so order
 * matters within one kind of question but not between kinds. The overrides log to calls_ first and
 * then update a record or take the front answer of their queue. A mismatch is reported with
 * ADD_FAILURE and a usable answer still goes back, so the code under test runs on; the destructor
 * reports leftovers.
 */
#include "common/scripted_host.h"

#include <gtest/gtest.h>

namespace sprucer::testing {

namespace {

bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

} // namespace

// Leftovers point to a question the code did not ask. Boxes and spellings are reported one by one
// because an entry may carry a fragment or word that names it; the other two kinds have only a
// count.
ScriptedHost::~ScriptedHost() {
    if (allowUnused_) {
        return;
    }
    for (const BoxAnswer& a : boxAnswers_) {
        ADD_FAILURE() << "scripted message-box answer never asked for"
                      << (a.fragment.empty() ? "" : " (box containing \"" + a.fragment + "\")");
    }
    if (!tabAnswers_.empty()) {
        ADD_FAILURE() << tabAnswers_.size() << " scripted tab-width answer(s) never asked for";
    }
    if (!blockAnswers_.empty()) {
        ADD_FAILURE() << blockAnswers_.size()
                      << " scripted comment-block answer(s) never asked for";
    }
    for (const SpellScript& s : spellAnswers_) {
        ADD_FAILURE() << "scripted spelling answer never asked for"
                      << (s.word.empty() ? "" : " (word \"" + s.word + "\")");
    }
}

ScriptedHost& ScriptedHost::AnswerMessageBox(MsgAnswer answer, std::string fragment) {
    boxAnswers_.push_back({answer, std::move(fragment)});
    return *this;
}

ScriptedHost& ScriptedHost::AnswerTabWidth(int width) {
    tabAnswers_.push_back(width);
    return *this;
}

ScriptedHost& ScriptedHost::AnswerCommentBlock(CommentBlockAnswer answer) {
    blockAnswers_.push_back(std::move(answer));
    return *this;
}

ScriptedHost& ScriptedHost::AnswerSpelling(SpellAnswer answer, std::string word) {
    spellAnswers_.push_back({std::move(answer), std::move(word)});
    return *this;
}

ScriptedHost& ScriptedHost::AllowUnusedAnswers() {
    allowUnused_ = true;
    return *this;
}

bool ScriptedHost::ScriptDone() const {
    return boxAnswers_.empty() && tabAnswers_.empty() && blockAnswers_.empty() &&
           spellAnswers_.empty();
}

int ScriptedHost::CountMessageBoxes(const std::string& fragment) const {
    int count = 0;
    for (const MessageBoxCall& box : messageBoxes_) {
        count += Contains(box.text, fragment) ? 1 : 0;
    }
    return count;
}

MsgAnswer ScriptedHost::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                   const std::string& title) {
    calls_.push_back("MessageBox: " + text);
    // Starts from the default for these buttons, which stays the answer when the script has no
    // matching entry.
    MsgAnswer answer = DefaultAnswer(buttons);
    const bool notice = buttons == MsgButtons::Ok;
    if (!boxAnswers_.empty()) {
        const BoxAnswer& next = boxAnswers_.front();
        // An entry without a fragment skips OK-only boxes, so it stays queued until a box asks
        // something; an entry with a fragment may match either kind.
        const bool matches = next.fragment.empty() ? !notice : Contains(text, next.fragment);
        if (matches) {
            // next refers into the queue, so its answer is copied before pop_front destroys the
            // entry.
            answer = next.answer;
            boxAnswers_.pop_front();
        } else if (!notice) {
            // The entry is not removed, so a later box can still match it; if none does, the
            // destructor reports it too.
            ADD_FAILURE() << "message box does not match the script (expected one containing \""
                          << next.fragment << "\"): " << text;
        }
    } else if (!notice) {
        ADD_FAILURE() << "unexpected message box: " << text;
    }
    // Recorded last, because the entry also holds the answer that was given.
    messageBoxes_.push_back({text, buttons, icon, title, answer});
    return answer;
}

void ScriptedHost::StatusLine(const std::string& text) {
    calls_.push_back("StatusLine: " + text);
    statusLines_.push_back(text);
}

void ScriptedHost::ProgressShow() {
    calls_.emplace_back("ProgressShow");
    progressVisible_ = true;
}

void ScriptedHost::ProgressHide() {
    calls_.emplace_back("ProgressHide");
    progressVisible_ = false;
}

void ScriptedHost::ProgressLabel(const std::string& text) {
    calls_.push_back("ProgressLabel: " + text);
    labels_.push_back(text);
}

void ScriptedHost::ProgressPercent(int percent) {
    calls_.push_back("ProgressPercent: " + std::to_string(percent));
    percents_.push_back(percent);
}

void ScriptedHost::ProgressCaption(const std::string& text) {
    calls_.push_back("ProgressCaption: " + text);
}

void ScriptedHost::Yield() {
    calls_.emplace_back("Yield");
    ++yields_;
}

void ScriptedHost::Hourglass(bool busy) {
    calls_.push_back(busy ? "Hourglass: on" : "Hourglass: off");
    busy_ = busy;
}

int ScriptedHost::AskTabWidth() {
    calls_.emplace_back("AskTabWidth");
    ++tabQuestions_;
    if (tabAnswers_.empty()) {
        ADD_FAILURE() << "unexpected question: the tab width";
        return -1;
    }
    const int width = tabAnswers_.front();
    tabAnswers_.pop_front();
    return width;
}

CommentBlockAnswer ScriptedHost::EditCommentBlock(const CommentBlockRequest& request) {
    calls_.push_back("EditCommentBlock: " + request.caption);
    blocks_.push_back(request);
    if (blockAnswers_.empty()) {
        ADD_FAILURE() << "unexpected comment-block window: " << request.caption;
        // Returns the refusal a skipped window gives, with the text unchanged, so the run can go
        // on after the failure.
        return CommentBlockAnswer{false, request.blockText};
    }
    CommentBlockAnswer answer = std::move(blockAnswers_.front());
    blockAnswers_.pop_front();
    return answer;
}

SpellAnswer ScriptedHost::CorrectSpelling(const SpellRequest& request) {
    calls_.push_back("CorrectSpelling: " + request.word);
    spells_.push_back(request);
    if (spellAnswers_.empty()) {
        ADD_FAILURE() << "unexpected spelling question: " << request.word;
        return SpellAnswer{SpellAction::Ignore, {}};
    }
    const SpellScript& next = spellAnswers_.front();
    // An empty word accepts any request. On a mismatch the entry stays at the front: with "teh"
    // scripted and "adn" asked, "adn" gets Ignore and "teh" is still expected next.
    if (!next.word.empty() && next.word != request.word) {
        ADD_FAILURE() << "spelling question for \"" << request.word << "\", script expected \""
                      << next.word << "\"";
        return SpellAnswer{SpellAction::Ignore, {}};
    }
    SpellAnswer answer = next.answer;
    spellAnswers_.pop_front();
    return answer;
}

} // namespace sprucer::testing
