#include "language/source_model.h"

#include "language/analysis_state.h"
#include "support/log.h"
#include "support/status.h"

#include <algorithm>
#include <cstddef>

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

// Blanks elements 0..used of a table the language left as marked (all of it otherwise) and
// gives it at least 0..start. Its storage is kept: a larger file before leaves a larger
// table, whose unused elements are blank already.
template <typename T>
void Reset(std::vector<T>& table, BabIndex used, const bab::State::TableMark& mark, bool clean,
           BabIndex start) {
    std::size_t upper = table.size();
    if (clean && mark.data == table.data() && mark.size == table.size() && mark.used == used &&
        used >= 0) {
        upper = std::min(upper, static_cast<std::size_t>(used) + 1);
    }
    for (std::size_t i = 0; i < upper; ++i) {
        Blank(table[i]);
    }
    if (table.size() < static_cast<std::size_t>(start) + 1) {
        table.resize(static_cast<std::size_t>(start) + 1);
    }
}

} // namespace

void BabInitFile(std::vector<BabRecord>& records, BabIndex& nRecords,
                 std::vector<BabStatement>& statements, BabIndex& nStatements,
                 std::vector<BabToken>& tokens, BabIndex& nTokens, const std::string& dialect) {
    TraceScope trace(TraceCategory::Package, "BabInitFile");
    bab::RequireInitialized("BabInitFile");
    BuildKeyWordsForDialect(dialect);
    bab::State& s = bab::S();
    const bool clean = s.tablesClean;
    s.tablesClean = false;
    Reset(records, nRecords, s.recordsMark, clean, BAB_RECORDS_START);
    nRecords = 0;
    s.mRecordsMax = BAB_RECORDS_START;
    Reset(statements, nStatements, s.statementsMark, clean, BAB_STATEMENTS_START);
    nStatements = 0;
    s.mStatementsMax = BAB_STATEMENTS_START;
    Reset(tokens, nTokens, s.tokensMark, clean, BAB_TOKENS_START);
    nTokens = 0;
    s.mTokensMax = BAB_TOKENS_START;
    bab::MarkTables(records, nRecords, statements, nStatements, tokens, nTokens);
}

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
