// Splitting bytes into lines the way Sprucer reads every text: a line ends at CR LF, LF or a
// lone CR; the line ends are dropped, and a last line without one is kept.
#pragma once

#include <string>
#include <vector>

namespace sprucer {

inline std::vector<std::string> SplitTextLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace sprucer
