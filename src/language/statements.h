// Statement analysis: the tokens of the lines read by the tokenizer in, statements with
// their class, verb and flags out, and the running indent level applied to every record.
// Only the first statement of a line decides its outdent and the indent after it.
#pragma once

#include "language/source_model.h"

#include <cstdint>
#include <vector>

namespace sprucer {

// Appends one statement that starts at token t and ends at the first statement separator
// or at last; t returns the index after the statement.
void AnalyzeStatement(std::vector<BabToken>& tokens, BabIndex& t, BabIndex last,
                      std::vector<BabStatement>& statements, BabIndex& nStatements);

// Lowers level once more for each further loop variable of a Next statement.
void OutdentMultipleNext(std::int16_t& level, const BabStatement& statement,
                         const std::vector<BabToken>& tokens);

// Marks the label references of a GoTo, GoSub, If, On or Resume statement (class 5,
// detail 5); verbKeyWord is the verb's index in the current keyword table.
void ScanForLabelReferences(std::int16_t verbKeyWord, const BabStatement& statement,
                            std::vector<BabToken>& tokens);

} // namespace sprucer
