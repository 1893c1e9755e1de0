#include "language/source_model.h"

#include "language/analysis_state.h"
#include "support/log.h"
#include "support/status.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sprucer {

namespace {

template <typename T>
void BlankRange(std::vector<T>& table, BabIndex first, BabIndex last, const char* procedure) {
    if (LogTracePackage) {
        LobWrite("LBound=" + StrNum(first) + bab::CRLF + " UBound=" + StrNum(last));
    }
    if (first > last || first < 0 || static_cast<std::size_t>(last) >= table.size()) {
        RaisePackageError(procedure, STATUS_INVALID_ARGUMENT, REASON_BAD_RANGE);
    }
    for (BabIndex i = first; i <= last; ++i) {
        table[static_cast<std::size_t>(i)] = T{};
    }
}

void Blank(BabRecord& record) { record = BabRecord{}; }
void Blank(BabStatement& statement) { statement = BabStatement{}; }
void Blank(BabToken& token) { BabBlankToken(token); }

// A table the language left as marked keeps what it holds up to mark.used, to be
// overwritten by the next file or blanked after it (returns that bound); any other table is
// blanked whole (returns 0). Either way it holds at least 0..start, and its storage is kept,
// with room for at least room elements.
template <typename T>
BabIndex Reset(std::vector<T>& table, BabIndex count, const bab::State::TableMark& mark,
               bool clean, BabIndex start, std::size_t room = 0) {
    BabIndex stale = 0;
    if (clean && mark.data == table.data() && mark.size == table.size() && mark.count == count) {
        stale = mark.used;
    } else if (table.capacity() < room) {
        // Blanked whole anyway: emptied first, so that the room is made without moving the
        // old elements.
        const std::size_t size = table.size();
        table.clear();
        table.reserve(room);
        table.resize(size);
    } else {
        for (T& element : table) {
            Blank(element);
        }
    }
    if (table.capacity() < room) {
        table.reserve(room);
    }
    if (table.size() < static_cast<std::size_t>(start) + 1) {
        table.resize(static_cast<std::size_t>(start) + 1);
    }
    return stale;
}

template <typename T> void BlankPast(std::vector<T>& table, BabIndex count, BabIndex& stale) {
    const std::size_t end = std::min(table.size(), static_cast<std::size_t>(std::max(stale, 0)) + 1);
    for (std::size_t i = static_cast<std::size_t>(std::max(count, 0)) + 1; i < end; ++i) {
        Blank(table[i]);
    }
    stale = 0;
}

} // namespace

std::string_view BabTextStore::KeepInNextBlock(std::string_view a, std::string_view b) {
    const std::size_t need = a.size() + b.size() + 1;
    // The next block that fits; a text longer than a block gets one of its own size.
    std::size_t next = blocks_.empty() ? 0 : current_ + 1;
    while (next < blocks_.size() && blocks_[next].size < need) {
        ++next;
    }
    if (next == blocks_.size()) {
        // The bytes read past the last text of the block are there, and defined.
        const std::size_t size = std::max(kBlockSize, need);
        blocks_.push_back({std::make_unique<char[]>(size + kReadPastEnd), size});
    }
    current_ = next;
    free_ = blocks_[current_].bytes.get();
    room_ = blocks_[current_].size;
    return Keep(a, b); // fits now
}

void BabTextStore::Clear() {
    current_ = 0;
    free_ = blocks_.empty() ? nullptr : blocks_[0].bytes.get();
    room_ = blocks_.empty() ? 0 : blocks_[0].size;
}

void BabInitFile(std::vector<BabRecord>& records, BabIndex& nRecords,
                 std::vector<BabStatement>& statements, BabIndex& nStatements,
                 std::vector<BabToken>& tokens, BabIndex& nTokens, const std::string& dialect) {
    TraceScope trace(TraceCategory::Package, "BabInitFile");
    bab::RequireInitialized("BabInitFile");
    BuildKeyWordsForDialect(dialect);
    BabText().Clear();
    bab::State& s = bab::S();
    const bool clean = s.tablesClean;
    s.tablesClean = false;
    // Records and statements each hold at least one token, so the token limit bounds them
    // too: room for that many, made once, spares each growth step the move of all before.
    constexpr std::size_t kMostRows = static_cast<std::size_t>(BAB_MAX_TOKENS) + 2;
    s.staleRecords =
        Reset(records, nRecords, s.recordsMark, clean, BAB_RECORDS_START, kMostRows);
    nRecords = 0;
    s.mRecordsMax = BAB_RECORDS_START;
    s.staleStatements =
        Reset(statements, nStatements, s.statementsMark, clean, BAB_STATEMENTS_START, kMostRows);
    nStatements = 0;
    s.mStatementsMax = BAB_STATEMENTS_START;
    // Room for the most tokens a file may hold, made once: as the file's table grows in its
    // steps it then never moves.
    s.staleTokens = Reset(tokens, nTokens, s.tokensMark, clean, BAB_TOKENS_START, kMostRows);
    nTokens = 0;
    s.mTokensMax = BAB_TOKENS_START;
    bab::MarkTables(records, nRecords, statements, nStatements, tokens, nTokens);
}

namespace bab {

void BlankStale(std::vector<BabRecord>& records, BabIndex nRecords,
                std::vector<BabStatement>& statements, BabIndex nStatements,
                std::vector<BabToken>& tokens, BabIndex nTokens) {
    State& s = S();
    BlankPast(records, nRecords, s.staleRecords);
    BlankPast(statements, nStatements, s.staleStatements);
    BlankPast(tokens, nTokens, s.staleTokens);
}

} // namespace bab

void BabInitFile(BabTables& tables, const std::string& dialect) {
    BabInitFile(tables.Records, tables.nRecords, tables.Statements, tables.nStatements,
                tables.Tokens, tables.nTokens, dialect);
}

void BabInitRecord(BabRecord& record) {
    TraceScope trace(TraceCategory::Package, "BabInitRecord");
    bab::RequireInitialized("BabInitRecord");
    record = BabRecord{};
}

void BabInitStatement(BabStatement& statement) {
    TraceScope trace(TraceCategory::Package, "BabInitStatement");
    bab::RequireInitialized("BabInitStatement");
    statement = BabStatement{};
}

void BabInitToken(BabToken& token) {
    TraceScope trace(TraceCategory::Package, "BabInitToken");
    bab::RequireInitialized("BabInitToken");
    token = BabToken{};
}

void BabInitRecords(std::vector<BabRecord>& records, BabIndex first, BabIndex last) {
    TraceScope trace(TraceCategory::Package, "BabInitRecords");
    bab::RequireInitialized("BabInitRecords");
    BlankRange(records, first, last, "BabInitRecords");
}

void BabInitStatements(std::vector<BabStatement>& statements, BabIndex first, BabIndex last) {
    TraceScope trace(TraceCategory::Package, "BabInitStatements");
    bab::RequireInitialized("BabInitStatements");
    BlankRange(statements, first, last, "BabInitStatements");
}

void BabInitTokens(std::vector<BabToken>& tokens, BabIndex first, BabIndex last) {
    TraceScope trace(TraceCategory::Package, "BabInitTokens");
    bab::RequireInitialized("BabInitTokens");
    BlankRange(tokens, first, last, "BabInitTokens");
}

BabIndex BabRecordsMax() {
    return bab::S().mRecordsMax;
}
BabIndex BabStatementsMax() {
    return bab::S().mStatementsMax;
}
std::int32_t BabTokensMax() {
    return bab::S().mTokensMax;
}

} // namespace sprucer
