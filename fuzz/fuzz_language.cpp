// Feeds arbitrary bytes through the whole parse phase, in the dialect the first byte picks,
// and checks what must always hold: the end record closes the tables, every line's record
// is in place, and no level is negative.
#include "language/basiclan.h"
#include "support/status.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace sprucer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        BabInit(std::string(SPRUCER_BIN_DIR) + "/BASICLAN.KEY");
        return true;
    }();
    (void)ready;
    if (size == 0) {
        return 0;
    }
    const std::string dialect = (data[0] & 1) != 0 ? "3" : "4";
    BabTables tables;
    BabInitFile(tables, dialect);
    BabInputFile input;
    input.OpenText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::size_t calls = 0;
    Status = STATUS_OK;
    while (!input.AtEnd() && Status != STATUS_BAD_DATA) {
        BabParseRecord(input, tables);
        if (++calls > size + 1) {
            std::abort(); // each call must read at least one line
        }
    }
    if (tables.nRecords > 0 &&
        tables.Records[static_cast<std::size_t>(tables.nRecords)].FirstToken != 0) {
        std::abort();
    }
    for (BabIndex r = 1; r <= tables.nRecords; ++r) {
        if (tables.Records[static_cast<std::size_t>(r)].IndentLevel < 0) {
            std::abort();
        }
    }
    return 0;
}
