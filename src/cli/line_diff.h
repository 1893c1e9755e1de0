// A unified diff of two texts, line by line, for --diff: receives the source bytes and the
// spruced bytes, produces "---"/"+++" headers and "@@" hunks with three lines of context.
// Lines compare without their line ends; a large tangle of changes may come out as one
// hunk rather than the shortest one, but every hunk applies.
#pragma once

#include <string>
#include <vector>

namespace sprucer::cli {

// Splits at CR LF, LF or a lone CR; the line ends are dropped.
std::vector<std::string> SplitLines(const std::string& text);

// "" when the lines are equal; otherwise the diff, every line ending in "\n".
std::string fsUnifiedDiff(const std::string& before, const std::string& after,
                          const std::string& beforeName, const std::string& afterName);

} // namespace sprucer::cli
