#pragma once
// The strict reader of the game's comma-separated tables: quoted fields with
// doubled quotes, CR LF line ends, no empty lines. Values stay bytes; callers
// convert them. Reading past the end of the table or a row throws
// CSVParser::Error with a fixed text; table getters catch it.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CSVParser {

// Thrown by row and value access out of range.
class Error : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

inline constexpr const char* kNoSuchRow = "can't return this row (doesn't exist)";
inline constexpr const char* kNoSuchValue = "can't return this value (doesn't exist)";

class Row {
public:
    const std::vector<std::string>* header = nullptr;  // the owning table's header, not owned
    std::vector<std::string> values;

    // The j-th value; throws Error(kNoSuchValue) past the end.
    const std::string& operator[](std::size_t j) const;
    std::size_t size() const { return values.size(); }
    void push(std::string value) { values.push_back(std::move(value)); }
};

class Csv {
public:
    std::vector<Row> rows;            // row 0 is the header line
    std::vector<std::string> header;  // copy of row 0's values
    std::string errorText;            // empty unless the last parse met a syntax error

    Csv() = default;
    explicit Csv(const std::string& name);
    Csv(const Csv& other);
    Csv& operator=(const Csv& other);
    Csv(Csv&& other) noexcept;
    Csv& operator=(Csv&& other) noexcept;

    // Reads an asset through the engine's file utilities; a missing file
    // gives empty text (the file utilities log the miss once).
    static void Load(const std::string& name, std::string& text);
    // Clears the table, loads the named file and parses it.
    void Parse(const std::string& name);
    // Clears the table and parses bytes already in memory.
    void parseText(std::string_view bytes);
    // Copies row 0 into header and points every row at it.
    void setHeader();

    // Row i; throws Error(kNoSuchRow) past the end.
    const Row& operator[](std::size_t i) const;
    std::size_t rowCount() const { return rows.size(); }
    bool empty() const { return rows.empty(); }

private:
    void repointRows();
};

// The syntax error texts, byte for byte.
extern const std::string kEmptyLineError;
extern const std::string kBadEscapeError;
extern const std::string kBareCrError;
extern const std::string kUnclosedQuoteError;
// Not a syntax error of the reader (the table reads as before), but the
// usual reason a table has one line: it was saved with LF line ends.
extern const std::string kLfOnlyError;

}  // namespace CSVParser
