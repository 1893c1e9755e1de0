/*
 * Compares two texts as lists of lines and prints the difference as unified hunks. Equal lines at
 * both ends are set aside first, the middle is aligned by MiddleEdits(), and the three parts form
 * one list of edits in file order. Hunks are then cut from that list, with the positions stored in
 * each edit supplying the numbers in the "@@" lines.
 */
#include "cli/line_diff.h"

#include "support/text_lines.h"

#include <algorithm>
#include <cstdint>

namespace sprucer::cli {

namespace {

constexpr std::size_t CONTEXT_LINES = 3;
// Above this many cells the middle of two files is shown as one replaced block instead of
// being searched for the longest common run of lines.
constexpr std::size_t MAX_LCS_CELLS = std::size_t{4} * 1024 * 1024;

enum class Op : std::uint8_t { Keep, Remove, Add };

// Both positions are filled in for each kind: a Remove also records where after stands, and an Add
// where before stands. A hunk takes its two start lines from its first edit, whatever kind that
// is.
struct Edit {
    Op op;
    std::size_t a; // line in before (Keep, Remove)
    std::size_t b; // line in after (Keep, Add)
};

// Edits turning a[a0..a1) into b[b0..b1), by the longest common subsequence of lines.
void MiddleEdits(const std::vector<std::string>& a, std::size_t a0, std::size_t a1,
                 const std::vector<std::string>& b, std::size_t b0, std::size_t b1,
                 std::vector<Edit>& edits) {
    const std::size_t n = a1 - a0;
    const std::size_t m = b1 - b0;
    // The table holds 16-bit lengths, hence the limit on n and m. 2048 by 2048 lines is exactly
    // the cell limit and is still aligned; 2048 by 2049 becomes one block of removals followed by
    // additions.
    if (n == 0 || m == 0 || n * m > MAX_LCS_CELLS || n > UINT16_MAX || m > UINT16_MAX) {
        for (std::size_t i = a0; i < a1; ++i) {
            edits.push_back({Op::Remove, i, b0});
        }
        for (std::size_t j = b0; j < b1; ++j) {
            edits.push_back({Op::Add, a1, j});
        }
        return;
    }
    // len[i][j]: LCS length of a[a0+i..a1) and b[b0+j..b1).
    std::vector<std::uint16_t> len((n + 1) * (m + 1), 0);
    auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
    // Filled from the end, because a cell needs its neighbours below and to the right. The extra
    // row and column stay 0 and stand for an exhausted side.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            len[at(i, j)] = a[a0 + i] == b[b0 + j]
                                ? static_cast<std::uint16_t>(len[at(i + 1, j + 1)] + 1)
                                : std::max(len[at(i + 1, j)], len[at(i, j + 1)]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks forward along the longest alignment, removing before adding on a tie: X Y against Y X
    // gives remove X, keep Y, add X. The test for j == m comes first so that the table is not read
    // past its last column.
    while (i < n || j < m) {
        if (i < n && j < m && a[a0 + i] == b[b0 + j]) {
            edits.push_back({Op::Keep, a0 + i, b0 + j});
            ++i;
            ++j;
        } else if (i < n && (j == m || len[at(i + 1, j)] >= len[at(i, j + 1)])) {
            edits.push_back({Op::Remove, a0 + i, b0 + j});
            ++i;
        } else {
            edits.push_back({Op::Add, a0 + i, b0 + j});
            ++j;
        }
    }
}

// Starting at index 4, three lines give "5,3", one line gives "5" and none gives "4,0".
std::string Range(std::size_t start, std::size_t count) {
    // Unified diff numbers lines from 1; an empty range names the line before it.
    const std::size_t first = count == 0 ? start : start + 1;
    std::string range = std::to_string(first);
    if (count != 1) {
        range.append(1, ',').append(std::to_string(count));
    }
    return range;
}

} // namespace

std::vector<std::string> SplitLines(const std::string& text) { return SplitTextLines(text); }

std::string fsUnifiedDiff(const std::string& before, const std::string& after,
                          const std::string& beforeName, const std::string& afterName) {
    const auto a = SplitLines(before);
    const auto b = SplitLines(after);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix, or a line would be used twice: for A A against A A
    // A the prefix is 2 and the suffix 0, leaving one added line.
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    if (prefix == a.size() && prefix == b.size()) {
        return {};
    }
    std::vector<Edit> edits;
    for (std::size_t i = 0; i < prefix; ++i) {
        edits.push_back({Op::Keep, i, i});
    }
    MiddleEdits(a, prefix, a.size() - suffix, b, prefix, b.size() - suffix, edits);
    // k runs downwards so that the kept lines at the end are listed in file order.
    for (std::size_t k = suffix; k-- > 0;) {
        edits.push_back({Op::Keep, a.size() - 1 - k, b.size() - 1 - k});
    }

    std::string out = "--- " + beforeName + "\n+++ " + afterName + "\n";
    std::size_t e = 0;
    while (e < edits.size()) {
        while (e < edits.size() && edits[e].op == Op::Keep) {
            ++e;
        }
        if (e == edits.size()) {
            break;
        }
        // A hunk: context before, changes, and context after, merging changes that are
        // closer than twice the context.
        const std::size_t start = e >= CONTEXT_LINES ? e - CONTEXT_LINES : 0;
        std::size_t end = e;
        for (;;) {
            while (end < edits.size() && edits[end].op != Op::Keep) {
                ++end;
            }
            std::size_t keep = end;
            while (keep < edits.size() && edits[keep].op == Op::Keep) {
                ++keep;
            }
            // Six kept lines between two changes join them into one hunk; with seven, each hunk
            // takes three and one line is left out, so hunks never overlap.
            if (keep < edits.size() && keep - end <= 2 * CONTEXT_LINES) {
                end = keep;
                continue;
            }
            // The smaller value applies when fewer than three lines follow the last change.
            end = std::min(end + CONTEXT_LINES, keep);
            break;
        }
        std::size_t aCount = 0;
        std::size_t bCount = 0;
        std::string body;
        for (std::size_t k = start; k < end; ++k) {
            const Edit& edit = edits[k];
            switch (edit.op) {
            case Op::Keep:
                body += " " + a[edit.a] + "\n";
                ++aCount;
                ++bCount;
                break;
            case Op::Remove:
                body += "-" + a[edit.a] + "\n";
                ++aCount;
                break;
            case Op::Add:
                body += "+" + b[edit.b] + "\n";
                ++bCount;
                break;
            }
        }
        // With the third of five lines replaced, the hunk starts at index 0 and holds five lines
        // of each side, giving "@@ -1,5 +1,5 @@".
        const Edit& first = edits[start];
        const std::size_t aStart = first.a;
        const std::size_t bStart = first.b;
        out += "@@ -" + Range(aStart, aCount) + " +" + Range(bStart, bCount) + " @@\n" + body;
        e = end;
    }
    return out;
}

} // namespace sprucer::cli
