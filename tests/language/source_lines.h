// Test helpers over raw source bytes: splitting them into lines the way the input file
// does, checking that each record's tokens give back its line, and generating a large
// module of varied but plausible code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "language/source_model.h"

namespace sprucer::testing {

// Lines of bytes ending at CR LF, LF or a lone CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& bytes);

// "" when record r's tokens give back line (but for a dropped continuation mark with the
// blanks before it, and a closing quote added to an unterminated string); else what differs.
std::string CheckRecordRestoresLine(const BabTables& tables, BabIndex r, const std::string& line);

// A module of about `lines` lines mixing declarations, blocks, labels, continuations,
// comments, strings and literals; the same numbers give the same text.
std::string GenerateModule(int lines, std::uint32_t randomSeed);

} // namespace sprucer::testing
