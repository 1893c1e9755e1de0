// The sprucing driver: receives a file of the file set (yFile) and the options; validates it,
// then parses it and writes its spruced text and run log into temporary files (yTempOut,
// yTempLog). The file's outcome (yOutcome) says whether the output is a complete result;
// a failed or cancelled run leaves a partial output that must never be saved as spruced.
#pragma once

#include <cstdint>

#include "language/source_model.h"

namespace sprucer {

// Checks that yFile(wWhich) can be processed (text form, dialect), asking the host when it
// may be another dialect of Basic. On success sets gFileName, gFileDir, gLogName, ok = true.
void sbProcessSelection(std::int16_t wWhich, bool& ok);

// Spruces yFile(wWhich) into new temporary files yTempOut(wWhich) and yTempLog(wWhich) and
// sets yOutcome(wWhich). An index outside 1..upper bound of yFile is an assertion failure
// (PACKAGE_ERROR raised).
void sbProcessFile(std::int16_t wWhich);

// Chooses the dialect, initialises the source model and runs sbDoFile.
void sbProcessSourceFile(std::int16_t wWhich);

// Parse phase and output phase of the current file.
void sbDoFile();

// Makes sure record n is in the tables, reading more lines as needed; n = -1 reads to the
// end. Afterwards n is at most the number of the last real record.
void sbParseRecord(BabIndex& n);

} // namespace sprucer
