#include "app/app_texts.h"

#include "engine/startup.h"
#include "support/host.h"

namespace sprucer {

std::string AppTitle() { return PRODUCT_TITLE; }

void sbAppMsgBar(const std::string& text, bool wait) {
    if (text.empty()) {
        CurrentHost().StatusLine("Ready");
    } else if (wait) {
        CurrentHost().StatusLine(text + ", please wait ...");
    } else {
        CurrentHost().StatusLine(text);
    }
}

} // namespace sprucer
