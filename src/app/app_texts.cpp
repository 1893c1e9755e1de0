/*
 * Supplies the message-box title and hands status texts to the engine's sbMsgBar.
 */
#include "app/app_texts.h"

#include "engine/startup.h"
#include "support/filename.h"

namespace sprucer {

std::string AppTitle() {
    return PRODUCT_TITLE;
}

void sbAppMsgBar(const std::string& text, bool wait) {
    sbMsgBar(text, wait);
}

} // namespace sprucer
