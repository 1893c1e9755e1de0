// The language analysis's own state, shared by its units: the keyword tables, the table
// limits of the file being read and the per-file analysis flags. Nothing outside
// src/language includes this header; the engine sees the state through basiclan.h.
#pragma once

#include "language/keywords.h"
#include "language/source_model.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sprucer::bab {

// The keywords the analysis tests for by name, so that it compares one byte per keyword.
enum class KeyWordRole : std::uint8_t {
    None,
    Begin,
    BeginProperty,
    Const,
    Declare,
    Dim,
    End,
    EndProperty,
    Function,
    Global,
    GoSub,
    GoTo,
    If,
    On,
    Private,
    Property,
    Public,
    ReDim,
    Resume,
    Static,
    Sub,
    Type,
    Version,
};

// What the statement analysis reads of a keyword, in one small entry per index into the
// current table, so that it needs neither the entry itself nor its checks.
struct alignas(8) KeyWordTraits { // eight bytes, so that an index is a shift
    KeyWordRole role = KeyWordRole::None;
    bool verb = false; // Class is KEYWORD_CLASS_VERB
    bool classOverride = false;
    bool scanForVerb = false;
    bool indent = false;
    bool outdent = false;
    bool keepLeadingComments = false;
};

struct State {
    bool mbInitialized = false;
    std::string keyFilePath;
    std::string messageTitle = "Sprucer for Visual Basic ";

    std::vector<BabKeyWord> mFileKeyWords;
    std::int16_t mnFileKeyWords = 0;
    std::vector<BabKeyWord> mKeyWords;
    std::int16_t mnKeyWords = 0;
    std::string mCurrentDialect;
    std::int16_t mpLet = 0;
    // Open-addressing index over mKeyWords, rebuilt with the dialect table, so a look-up
    // costs one hash and usually one comparison.
    struct KeyWordSlot {
        std::uint32_t hash = 0;  // of the keyword
        std::uint32_t text = 0;  // offset of the keyword in keyWordText
        std::uint32_t size = 0;  // of the keyword
        std::int16_t index = 0;  // into mKeyWords; 0 for an empty slot
    };
    std::vector<KeyWordSlot> keyWordSlots; // a power of two of first slots and more, or none
    unsigned keyWordSlotShift = 32;        // turns a hash into its first slot
    // Each keyword followed by its mask, the byte that folds a word's byte to upper case
    // where the keyword has a letter (0xDF) and keeps it elsewhere (0xFF): a word matches
    // where (byte & mask) equals the keyword's byte, so bytes are compared several at once.
    // Both are padded with 0 to whole steps of eight (bab::PaddedSize).
    std::string keyWordText;
    std::size_t keyWordMaxLength = 0;
    std::vector<KeyWordTraits> keyWordTraits; // by index into mKeyWords, 1..mnKeyWords

    BabIndex mRecordsMax = BAB_RECORDS_START;
    BabIndex mStatementsMax = BAB_STATEMENTS_START;
    std::int32_t mTokensMax = BAB_TOKENS_START;
    BabIndex mRecordCounter = 0;
    // No token of the file past this one is a colon: a colon is always left for the
    // analysis, so only the lines that need it move the bound. The statement analysis
    // searches for separators no further.
    BabIndex mColonsUpTo = 0;

    // The tables as the language left them after its last call. A new file in the same
    // tables overwrites each element as it reads its lines; what the last file used beyond
    // the new one's counts (stale*) is blanked once the new file is complete. Tables changed
    // by anyone else since, or left by a call that did not return, are blanked whole.
    struct TableMark {
        const void* data = nullptr;
        std::size_t size = 0;
        BabIndex count = 0;
        BabIndex used = 0; // elements past it are blank
    };
    TableMark recordsMark;
    TableMark statementsMark;
    TableMark tokensMark;
    bool tablesClean = false;
    BabIndex staleRecords = 0;
    BabIndex staleStatements = 0;
    BabIndex staleTokens = 0;

    bool mbAtFileStart = true;
    bool mbInFormDefinition = false;
    bool mbInProcedure = false;
    bool mbInTypeBlock = false;
    bool mbContinuationLine = false; // the line being analysed continues the previous one
    std::int16_t IndentLevel = 0;

    // The #If blocks open, innermost last: the level of the #If line, and the level its
    // first branch left once an #Else or #ElseIf was met. Each branch starts again at the
    // level of the #If, and after the #End If the first branch's level holds, so that
    // alternative block openers in the branches do not add up. Deeper blocks than the table
    // holds are counted only, and follow the statements as read.
    struct DirectiveBlock {
        std::int16_t atIf = 0;
        std::int16_t afterFirst = 0;
        bool sawElse = false;
    };
    static constexpr int kDirectiveBlocks = 16;
    std::array<DirectiveBlock, kDirectiveBlocks> directiveBlocks{};
    int directiveDepth = 0;
};

// A variable of its own rather than a function's static, so that the hot paths reach it
// without a guard test.
inline State gState;
inline State& S() {
    return gState;
}

// Notes the tables as the language leaves them (see State::tablesClean); every operation
// that writes to tables calls UnmarkTables first.
inline void MarkTables(const std::vector<BabRecord>& records, BabIndex nRecords,
                       const std::vector<BabStatement>& statements, BabIndex nStatements,
                       const std::vector<BabToken>& tokens, BabIndex nTokens) {
    State& s = S();
    s.recordsMark = {records.data(), records.size(), nRecords, std::max(nRecords, s.staleRecords)};
    s.statementsMark = {statements.data(), statements.size(), nStatements,
                        std::max(nStatements, s.staleStatements)};
    s.tokensMark = {tokens.data(), tokens.size(), nTokens, std::max(nTokens, s.staleTokens)};
    s.tablesClean = true;
}
inline void UnmarkTables() {
    S().tablesClean = false;
}

// Blanks what the last file left past the counts of the complete file now in the tables.
void BlankStale(std::vector<BabRecord>& records, BabIndex nRecords,
                std::vector<BabStatement>& statements, BabIndex nStatements,
                std::vector<BabToken>& tokens, BabIndex nTokens);

// Raises PACKAGE_ERROR with STATUS_NOT_INITIALIZED unless BabInit has run; inline, as every
// record asks.
[[noreturn]] void RaiseNotInitialized(const char* procedure);
inline void RequireInitialized(const char* procedure) {
    if (!S().mbInitialized) {
        RaiseNotInitialized(procedure);
    }
}

// The framed form of a notable event in the diagnostic log.
void LogFramed(std::string_view text);

std::string Upper(std::string_view text);
// Whether text equals upperWord (upper case) ignoring ASCII case; inline, as the analysis
// calls it for most words it sees.
inline bool EqualsUpper(std::string_view text, std::string_view upperWord) {
    if (text.size() != upperWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != upperWord[i]) {
            return false;
        }
    }
    return true;
}

// The traits of the keyword at index in the current table; those of the blank sentinel
// (role None, no flags) for 0 or out of range.
inline const KeyWordTraits& TraitsOf(std::int16_t index) {
    static constexpr KeyWordTraits blank{};
    const State& s = S();
    // Entry 0 is blank, and a negative index turns into one far past the end: one
    // comparison covers every index without traits.
    const auto i = static_cast<std::size_t>(index);
    if (i >= s.keyWordTraits.size()) {
        return blank;
    }
    return s.keyWordTraits[i];
}

// The role of the keyword at index in the current table; None for 0 or out of range.
inline KeyWordRole RoleOf(std::int16_t index) {
    return TraitsOf(index).role;
}

// Whether an internal error must stop the run (the fix-up traps debugging switch).
bool FixUpTraps();

inline constexpr const char* CRLF = "\r\n";

} // namespace sprucer::bab
