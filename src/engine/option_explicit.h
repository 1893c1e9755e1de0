// Option Explicit and the declaration warnings: receives the analysed records of the file
// being spruced; tells whether its declarations section already holds Option Explicit, and
// writes the run-log warnings about changes that may stop the result from compiling.
#pragma once

#include <string>
#include <string_view>

#include "language/source_model.h"

namespace sprucer {

inline constexpr const char* OPTION_EXPLICIT_LINE = "Option Explicit";
inline constexpr const char* WARNING_OPTION_EXPLICIT =
    "WARNING: Adding Option Explicit May Cause Compile Failures ";

// True when the declarations section, from the first code record on, holds Option Explicit
// (in any case and spacing, a trailing comment allowed). Form-definition records are passed
// over; the first procedure start ends the search.
bool fblnOptionExplicit(BabIndex record);

// A declaration part split off at a comma is untyped when it holds no " As " and does not
// end in a type-declaration character.
bool fblnDeclarationUntyped(std::string_view written);

// Writes "WARNING: Declaration not typed: ..." for a split-off declaration part when it is
// untyped (the line as written, with its indentation).
void sbWarnUntypedDeclaration(std::string_view written);

// Writes "WARNING:  <text> Procedure: <mCurProc>" for a multi-statement line met inside a
// single-line If.
void sbWarnSplitInIf(std::string_view text);

// Writes the Option Explicit warning and the empty line after it.
void sbWarnOptionExplicitAdded();

} // namespace sprucer
