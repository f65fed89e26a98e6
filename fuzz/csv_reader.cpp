// Any bytes through the table reader: no crash, no overrun, and a table that
// keeps its own promises (header = row 0, rows point at their header).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/CSVParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSVParser::Csv csv;
    csv.parseText(std::string_view(reinterpret_cast<const char*>(data), size));
    CSVParser::Csv copy = csv;
    if (copy.rowCount() != csv.rowCount()) std::abort();
    for (std::size_t r = 0; r < copy.rowCount(); ++r) {
        const CSVParser::Row& row = copy[r];
        if (row.header && row.header != &copy.header) std::abort();
        for (std::size_t v = 0; v < row.size(); ++v) (void)row[v].size();
        try {
            (void)row[row.size()];
            std::abort();
        } catch (const CSVParser::Error&) {
        }
    }
    if (csv.errorText.empty() && !csv.empty() && csv.header != csv.rows.front().values) std::abort();
    try {
        (void)csv[csv.rowCount()];
        std::abort();
    } catch (const CSVParser::Error&) {
    }
    return 0;
}
