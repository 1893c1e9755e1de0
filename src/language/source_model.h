// The source model: one record per physical line, one statement per Basic statement and one
// token per lexical item, in three tables the caller owns and hands over by reference.
// Element 0 of every table stays blank, so an index of 0 always reads "none".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/stb_string.h" // REASON_BAD_RANGE of the range-blanking operations

namespace sprucer {

// Index into the record, statement or token table; counts use the same type. Kept wider
// than the 16 bits of the limits so that a table at its limit plus the invalid-record
// marker and the end record can never wrap around.
using BabIndex = std::int32_t;

// Token classes (BabToken::Class) and their details (BabToken::Detail).
inline constexpr std::int16_t TOKEN_UNCLASSIFIED = 0; // also keywords: IsKeyWord tells
inline constexpr std::int16_t TOKEN_WORD = 1;
inline constexpr std::int16_t TOKEN_INVALID_RECORD = 2;
inline constexpr std::int16_t TOKEN_LITERAL = 3;
inline constexpr std::int16_t TOKEN_OPERATOR = 4;
inline constexpr std::int16_t TOKEN_COMMENT_BLANK_LABEL = 5;
inline constexpr std::int16_t TOKEN_COLON = 6;

inline constexpr std::int32_t DETAIL_NAME = 8;        // class 1
inline constexpr std::int32_t DETAIL_DATE = 1;        // class 3
inline constexpr std::int32_t DETAIL_NUMBER = 2;      // class 3
inline constexpr std::int32_t DETAIL_STRING = 3;      // class 3
inline constexpr std::int32_t DETAIL_OPERATOR = 6;    // class 4
inline constexpr std::int32_t DETAIL_COMMENT = 1;     // class 5
inline constexpr std::int32_t DETAIL_BLANK = 3;       // class 5
inline constexpr std::int32_t DETAIL_LABEL = 4;       // class 5
inline constexpr std::int32_t DETAIL_LABEL_REF = 5;   // class 5
inline constexpr std::int32_t DETAIL_LABEL_COLON = 1; // class 6
inline constexpr std::int32_t DETAIL_SEPARATOR = 2;   // class 6

// BabToken::FlagsMisc and FlagsOut bits.
inline constexpr std::int32_t TOKEN_LAST_OF_RECORD = 1;     // FlagsMisc
inline constexpr std::int32_t TOKEN_FIRST_OF_STATEMENT = 2; // FlagsMisc
inline constexpr std::int32_t TOKEN_CONTINUED = 1;          // FlagsOut: "_" followed it

// The text of the one token of a line that could not be read or analysed.
inline constexpr const char* INVALID_RECORD_TEXT = "???InvalidRecord???";

// The text tokens view. Each line read is copied here whole, followed by a NUL, and a
// token's Piece and WhiteSpaceLeft are views into that copy, so splitting a line copies no
// text per token and the tokens of a line lie side by side. The blocks never move or shrink:
// a view stays valid until the next file starts (BabInitFile), which reuses them.
class BabTextStore {
public:
    // Copies a, then b, and a NUL; returns a view of the copy of a + b. Inline, as every
    // line read and many merged tokens come here; only a full block takes the call.
    std::string_view Keep(std::string_view a, std::string_view b = {}) {
        const std::size_t size = a.size() + b.size();
        if (size >= room_) {
            return KeepInNextBlock(a, b);
        }
        char* const at = free_;
        if (!a.empty()) {
            std::memcpy(at, a.data(), a.size());
        }
        if (!b.empty()) {
            std::memcpy(at + a.size(), b.data(), b.size());
        }
        at[size] = '\0';
        free_ += size + 1;
        room_ -= size + 1;
        return std::string_view(at, size);
    }
    // Forgets all text kept; the blocks stay for the next file.
    void Clear();

    // Room to write a text in place: FreeRoom() bytes at FreeBytes(), then KeepWritten.
    char* FreeBytes() const { return free_; }
    std::size_t FreeRoom() const { return room_; }
    // Keeps the size bytes written at FreeBytes() and a NUL after them; size < FreeRoom().
    std::string_view KeepWritten(std::size_t size) {
        char* const at = free_;
        at[size] = '\0';
        free_ += size + 1;
        room_ -= size + 1;
        return std::string_view(at, size);
    }

    // Bytes after every text's NUL that may be read (never written): scans may read a word
    // at a time past a text's end.
    static constexpr std::size_t kReadPastEnd = 8;

private:
    std::string_view KeepInNextBlock(std::string_view a, std::string_view b);

    static constexpr std::size_t kBlockSize = 64 * 1024;
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    std::vector<Block> blocks_;
    std::size_t current_ = 0; // the block being filled
    char* free_ = nullptr;    // its first free byte
    std::size_t room_ = 0;    // bytes free in it (0 before the first block)
};

// The store of the tokens that BabInitFile, ExtractTokens and AnalyzeTokens produce; it is
// constant-initialised, so reaching it costs no guard.
constinit inline BabTextStore gBabTextStore;
inline BabTextStore& BabText() {
    return gBabTextStore;
}

// Views after the fixed-size fields: a token takes 48 bytes. Piece and WhiteSpaceLeft view
// text that outlives the token (BabText(), a literal, or a string the caller keeps).
struct BabToken {
    std::string_view Piece;          // the text exactly as in the source
    std::string_view WhiteSpaceLeft; // blanks and tabs before the token, as found
    std::int16_t Class = 0;
    std::int16_t Detail = 0;
    std::int16_t FlagsMisc = 0;
    std::int16_t FlagsOut = 0;
    std::int16_t pKeyWord = 0;  // index into the current dialect's keyword table
    std::int16_t Statement = 0; // never set, never read
    std::int16_t Where = 0;     // 1-based column of the first character
    bool IsKeyWord = false;
    bool IsReservedWord = false; // always equal to IsKeyWord
};

// Makes a token blank in place.
inline void BabBlankToken(BabToken& token) {
    token = BabToken{};
}

// Statement classes (BabStatement::Class).
inline constexpr std::int16_t STMT_PLAIN = 0;
inline constexpr std::int16_t STMT_COMMENT = 1;
inline constexpr std::int16_t STMT_DECLARATION = 2;
inline constexpr std::int16_t STMT_BLANK = 3;
inline constexpr std::int16_t STMT_PROC_END = 4;
inline constexpr std::int16_t STMT_PROC_START = 5;

// Declaration Detail = scope * 100 + kind.
inline constexpr std::int32_t SCOPE_PUBLIC = 1;
inline constexpr std::int32_t SCOPE_MODULE = 2;
inline constexpr std::int32_t SCOPE_PROCEDURE = 3;
inline constexpr std::int32_t DECL_CONST = 1;
inline constexpr std::int32_t DECL_DECLARE = 2;
inline constexpr std::int32_t DECL_DIM = 3;
inline constexpr std::int32_t DECL_PRIVATE = 4;
inline constexpr std::int32_t DECL_GLOBAL = 5; // Global or Public
inline constexpr std::int32_t DECL_REDIM = 6;
inline constexpr std::int32_t DECL_STATIC = 7;
inline constexpr std::int32_t DECL_TYPE_MEMBER = 8; // stored by the engine only

// BabStatement::Flags bits.
inline constexpr std::int32_t STMT_OPENS_PROCEDURE = 1; // first of leading comments + start
inline constexpr std::int32_t STMT_FORM_DEFINITION = 2;
inline constexpr std::int32_t STMT_INDENT_AFTER = 4;
inline constexpr std::int32_t STMT_KEEP_LEADING_COMMENTS = 8;
inline constexpr std::int32_t STMT_LABELLED = 16;
inline constexpr std::int32_t STMT_OUTDENT = 32;

struct BabStatement {
    std::int16_t Class = 0;
    std::int16_t Detail = 0; // at most 3 * 100 + 8
    BabIndex FirstToken = 0;
    std::int32_t Flags = 0;
    BabIndex LastSignificant = 0; // last token of a class other than 5 and 6; 0 when none
    BabIndex LastToken = 0;       // includes the closing statement separator
    BabIndex Verb = 0;            // token index of the verb; 0 when none
};

struct BabRecord {
    BabIndex FirstStmt = 0;
    BabIndex FirstToken = 0; // 0 marks the end record
    std::int16_t IndentLevel = 0;
    std::int16_t LevelBefore = 0; // the level the lines before it leave, before its closers
    BabIndex LastStmt = 0;
    BabIndex LastToken = 0;
    BabIndex TiedTo = 0; // leading comment line: the record of the code line it precedes
};

// Table sizes: the upper bound when a file starts, the growth step and the hard limit.
inline constexpr BabIndex BAB_RECORDS_START = 3000;
inline constexpr BabIndex BAB_RECORDS_STEP = 3000;
inline constexpr BabIndex BAB_STATEMENTS_START = 3000;
inline constexpr BabIndex BAB_STATEMENTS_STEP = 3000;
inline constexpr BabIndex BAB_TOKENS_START = 10922;
inline constexpr BabIndex BAB_TOKENS_STEP = 10922;
inline constexpr BabIndex BAB_MAX_TOKENS = 32766;

// The bytes a table's slots take: tested against a number of slots times the slot size, it
// tells whether a slot exists without the division by the slot size that size() costs.
template <typename T> std::size_t TableBytes(const std::vector<T>& table) {
    return static_cast<std::size_t>(reinterpret_cast<const char*>(std::to_address(table.end())) -
                                    reinterpret_cast<const char*>(table.data()));
}

// The three tables and their counts. The parse takes them as one object, so that it keeps
// one reference in a register rather than six; most other operations take the members.
struct BabTables {
    std::vector<BabRecord> Records;
    BabIndex nRecords = 0;
    std::vector<BabStatement> Statements;
    BabIndex nStatements = 0;
    std::vector<BabToken> Tokens;
    BabIndex nTokens = 0;
};

// Prepares the model for a new file in the given dialect ("3" or "4"): selects the dialect's
// keyword table, empties the counts and resets the bounds to their starting values; the
// tables hold at least the starting bounds and keep their storage from file to file. Tables
// as the last parse left them (nothing written past the counts) are not blanked here: the
// new file overwrites each element it uses, and once it is complete (see BabParseRecord)
// every element past its counts is blank. Other tables are blanked whole.
void BabInitFile(std::vector<BabRecord>& records, BabIndex& nRecords,
                 std::vector<BabStatement>& statements, BabIndex& nStatements,
                 std::vector<BabToken>& tokens, BabIndex& nTokens, const std::string& dialect);
void BabInitFile(BabTables& tables, const std::string& dialect);

void BabInitRecord(BabRecord& record);
void BabInitStatement(BabStatement& statement);
void BabInitToken(BabToken& token);

// Blank elements first..last; a bad range sets STATUS_INVALID_ARGUMENT, Reason 23 and raises
// PACKAGE_ERROR with the table unchanged.
void BabInitRecords(std::vector<BabRecord>& records, BabIndex first, BabIndex last);
void BabInitStatements(std::vector<BabStatement>& statements, BabIndex first, BabIndex last);
void BabInitTokens(std::vector<BabToken>& tokens, BabIndex first, BabIndex last);

// The current table limits (upper bounds) of the file being read.
BabIndex BabRecordsMax();
BabIndex BabStatementsMax();
std::int32_t BabTokensMax();

} // namespace sprucer
