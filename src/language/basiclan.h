// The language analysis, the package the engine calls: BabInit once, then per file
// BabValidateFile, BabInitFile and BabParseRecord until the end record (FirstToken 0) is in
// the record table. Failures report through Status and Reason; misuse raises PACKAGE_ERROR.
#pragma once

#include "language/input_file.h"
#include "language/keywords.h"
#include "language/source_model.h"
#include "language/tokenizer.h" // the line and file limits and their reasons

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sprucer {

inline constexpr const char* BAB_VERSION_BANNER = "BASICLAN Version 1.0c";

// Initialises the package once: reads the keyword file and makes dialect "4" current. The
// file is BASICLAN.KEY in the program directory unless a path is given. A second call sets
// only STATUS_ALREADY_INITIALIZED. A missing or bad file is shown, logged and raised
// (STATUS_KEYFILE_MISSING, STATUS_BAD_DATA with Reason = entry, STATUS_KEYFILE_IO); the
// package then stays initialised with no keywords.
void BabInit();
void BabInit(const std::string& keyFilePath);
// Returns the package to its state before BabInit (program end; lets tests load other
// keyword files).
void BabEnd();
bool BabIsInitialized();

// Title of the package's message boxes (the application's title).
void BabSetMessageTitle(const std::string& title);

// Reads the next line, and when it is a comment line the lines up to and including the
// next code line and its continuation lines; appends their records, statements and tokens
// and sets their IndentLevel. At the end of the input the end record follows the last
// record. Input already at its end: STATUS_PAST_END, nothing appended. A bad line ends the
// file with STATUS_BAD_DATA (Reason -2 line too long, -3 too many tokens in a line, -4 too
// many tokens in the file, or the read error's number): an invalid-record marker, then the
// end record. Once the input is at its end or a line was bad, every table element past the
// counts is blank.
void BabParseRecord(BabInputFile& input, BabTables& tables);
// BabParseRecord until record wanted is in the table (-1: until the end), the end record is
// read or Status is set; true once the input is complete (the end record read, or nothing
// was left: STATUS_PAST_END is then cleared with Reason). Status stays set on a bad line.
bool BabParseRecordsTo(BabInputFile& input, BabTables& tables, BabIndex wanted);

// Whether the file at path is a Visual Basic source in text form, and its dialect: "3",
// "4" or "?" in dialect. Rejected: STATUS_BAD_DATA with Reason 1 (does not begin like a
// source) or 2 (not text, or no line); STATUS_CANNOT_PROCESS when it cannot be opened.
// Status is left unchanged when the file is accepted.
void BabValidateFile(const std::string& path, std::string& dialect);
// Whether BabValidateFile accepts a file whose first non-blank line is line.
bool BabLineStartsModule(const std::string& line);

// Reasons of BabValidateFile.
inline constexpr std::int16_t REASON_NOT_VB_SOURCE = 1;
inline constexpr std::int16_t REASON_NOT_TEXT = 2;

// Label references (class 5, detail 5: targets of GoTo, GoSub, Resume, On ... GoTo/GoSub
// and line numbers after Then/Else) among tokens 1..nTokens. A label is referenced when a
// reference has the same text ignoring ASCII case; line numbers also match by value, so
// "0010" refers to "10". Valid once the parse phase has read the whole file.
bool BabIsLabelReferenced(const std::vector<BabToken>& tokens, BabIndex nTokens,
                          std::string_view label);
// All referenced label texts, as written at each reference, in token order.
std::vector<std::string> BabLabelReferences(const std::vector<BabToken>& tokens, BabIndex nTokens);

// The running analysis state of the file being read.
std::int16_t BabIndentLevel();
bool BabAtFileStart();
bool BabInFormDefinition();
bool BabInProcedure();
bool BabInTypeBlock();

} // namespace sprucer
