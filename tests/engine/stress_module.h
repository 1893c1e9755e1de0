// A generated Visual Basic module for property tests: every construct the layout knows
// (blocks of every kind, comments, continuations, labels, line numbers, declarations,
// single-line Ifs, multi-statement lines, tabs), the same numbers give the same text.
#pragma once

#include <string>

namespace sprucer::testing {

// About procedures x 25 lines, CR LF line ends, beginning with an Attribute header line.
std::string GenerateStressModule(int procedures, unsigned randomSeed = 1);

} // namespace sprucer::testing
