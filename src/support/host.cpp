#include "support/host.h"

namespace sprucer {

namespace {

// Shows nothing and answers every question with its default (first) button.
class SilentHost final : public Host {
public:
    MsgAnswer MessageBox(const std::string&, MsgButtons buttons, MsgIcon,
                         const std::string&) override {
        return DefaultAnswer(buttons);
    }
    void StatusLine(const std::string&) override {}
    void ProgressShow() override {}
    void ProgressHide() override {}
    void ProgressLabel(const std::string&) override {}
    void ProgressPercent(int) override {}
    void ProgressCaption(const std::string&) override {}
    void Yield() override {}
    void Hourglass(bool) override {}
    int AskTabWidth() override { return -1; } // leave tabs as they are
    CommentBlockAnswer EditCommentBlock(const CommentBlockRequest& request) override {
        return CommentBlockAnswer{true, request.blockText};
    }
    bool TakesCommentBlocksAsTheyAre() const override { return true; }
    SpellAnswer CorrectSpelling(const SpellRequest&) override {
        return SpellAnswer{SpellAction::Ignore, {}};
    }
};

// Set up before any code runs (it holds nothing), so asking for it needs no guard: the
// host is asked for on every output line.
constinit SilentHost gSilentHost;

Host* gHost = nullptr;

} // namespace

MsgAnswer DefaultAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgAnswer::Ok;
    case MsgButtons::AbortRetryIgnore:
        return MsgAnswer::Abort;
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesNo:
        return MsgAnswer::Yes;
    case MsgButtons::RetryCancel:
        return MsgAnswer::Retry;
    }
    return MsgAnswer::Ok;
}

namespace {
std::uint64_t gHostGeneration = 0;
} // namespace

constinit Host* detail::gCurrentHost = &gSilentHost;

void SetHost(Host* host) {
    gHost = host;
    detail::gCurrentHost = host != nullptr ? host : &gSilentHost;
    ++gHostGeneration;
}

std::uint64_t HostGeneration() {
    return gHostGeneration;
}

Host* InstalledHost() {
    return gHost;
}

} // namespace sprucer
