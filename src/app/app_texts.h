// Texts and small host helpers the app layer shares: the application title for message
// boxes, the toolbar's long texts shown in the status line, and the status-line writer.
#pragma once

#include <string>

namespace sprucer {

// The title of message boxes that name no title of their own.
std::string AppTitle();

inline constexpr const char* STATUS_OPEN_TEXT = "Open a file or project for processing";
inline constexpr const char* STATUS_SAVE_TEXT = "Save this file";
inline constexpr const char* STATUS_SPRUCE_TEXT = "Spruce this file using current options";

// Shows text on the host's status line; wait adds ", please wait ...", "" shows "Ready".
void sbAppMsgBar(const std::string& text, bool wait = false);

} // namespace sprucer
