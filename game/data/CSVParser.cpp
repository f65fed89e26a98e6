/*
 * Splits comma-separated text into rows of strings in one pass, with a state machine that follows
 * quotes and CR LF line ends, and uses the first row as the header. Parse fetches the text and
 * parseText does the work. Syntax errors do not throw: errorText holds the message and the rows
 * finished before it stay. Only indexing past the end throws. Each row points at the header inside
 * its own table, so copying or moving a table must set those pointers again.
 */
#include "game/data/CSVParser.h"

#include <utility>

#include "engine/resources/FileUtils.h"

namespace CSVParser {

// The messages are kept in the wording the content tools have always shown.
const std::string kEmptyLineError = "语法错误：有空行";
const std::string kBadEscapeError =
    "语法错误： 转义字符 \" 不能完成转义 或 引号字段结尾引号没有紧贴字段分隔符";
const std::string kBareCrError = "语法错误： 行分隔用了回车 \\r。但未使用回车换行 \\r\\n ";
const std::string kUnclosedQuoteError = "语法错误： 引号字段未闭合";
const std::string kLfOnlyError =
    "the lines end in LF only; the tables need CR LF line ends, so the whole file reads as one line";

// Rows may differ in length, as the parser does not compare them with the header, so a short row
// throws here.
const std::string& Row::operator[](std::size_t j) const {
    if (j >= values.size()) throw Error(kNoSuchValue);
    return values[j];
}

Csv::Csv(const std::string& name) { Parse(name); }

// Copying the rows copies their pointers to the other table's header, which would dangle once that
// table is gone; hence the repointing.
Csv::Csv(const Csv& other) : rows(other.rows), header(other.header), errorText(other.errorText) {
    repointRows();
}

Csv& Csv::operator=(const Csv& other) {
    if (this != &other) {
        rows = other.rows;
        header = other.header;
        errorText = other.errorText;
        repointRows();
    }
    return *this;
}

// Moving needs it as well: header is a member, so it has a new address in this object even though
// its contents were moved.
Csv::Csv(Csv&& other) noexcept
    : rows(std::move(other.rows)), header(std::move(other.header)), errorText(std::move(other.errorText)) {
    repointRows();
}

Csv& Csv::operator=(Csv&& other) noexcept {
    // Moving a table onto itself could empty its strings and rows, so that case is skipped.
    if (this != &other) {
        rows = std::move(other.rows);
        header = std::move(other.header);
        errorText = std::move(other.errorText);
        repointRows();
    }
    return *this;
}

// A copied row must point at the copy's header, never at the source's; rows
// of a table whose parse failed keep pointing nowhere.
void Csv::repointRows() {
    for (Row& row : rows)
        if (row.header) row.header = &header;
}

void Csv::Load(const std::string& name, std::string& text) {
    text = eng::FileUtils::getInstance().getStringFromFile(name);
}

void Csv::Parse(const std::string& name) {
    std::string text;
    Load(name, text);
    parseText(text);
}

const Row& Csv::operator[](std::size_t i) const {
    if (i >= rows.size()) throw Error(kNoSuchRow);
    return rows[i];
}

// The header row also stays in rows, so data starts at index 1.
void Csv::setHeader() {
    header.clear();
    if (!rows.empty()) header = rows.front().values;
    for (Row& row : rows) row.header = &header;
}

namespace {
// QuoteInQuoted means a quote was just read inside a quoted field; the next character decides
// whether it was an escaped quote or the end of the field. AfterCr accepts nothing but LF.
enum class State { LineStart, Plain, Quoted, AfterSeparator, QuoteInQuoted, AfterCr };
}

// Starts by clearing the old result, so one table can be parsed again. The line a,"b""c" gives the
// two fields a and b"c: the doubled quote passes through QuoteInQuoted back to Quoted and adds one
// quote.
void Csv::parseText(std::string_view bytes) {
    rows.clear();
    header.clear();
    errorText.clear();

    State state = State::LineStart;
    std::string field;
    Row row;
    auto fail = [&](const std::string& message) { errorText = message; };

    for (char c : bytes) {
        switch (state) {
            case State::LineStart:
                // A line end at the start of a line means an empty line. One CR LF after the last
                // row is fine, since no character follows it.
                if (c == '\r' || c == '\n') {
                    fail(kEmptyLineError);
                    return;
                }
                if (c == '"') {
                    state = State::Quoted;
                } else if (c == ',') {
                    // A comma at the start of a line means the first field is empty.
                    row.push({});
                    state = State::AfterSeparator;
                } else {
                    field += c;
                    state = State::Plain;
                }
                break;
            case State::Plain:
                if (c == ',') {
                    row.push(std::move(field));
                    // A moved-from string has no guaranteed content, so it is cleared before the
                    // next field is collected.
                    field.clear();
                    state = State::AfterSeparator;
                } else if (c == '\r') {
                    row.push(field);
                    state = State::AfterCr;
                } else {
                    // Quotes and a lone LF count as ordinary text here, so a,b LF c is one row
                    // whose second field holds the LF.
                    field += c;
                }
                break;
            case State::AfterSeparator:
                if (c == ',') {
                    // Two commas in a row enclose an empty field: a,,b has three fields.
                    row.push({});
                } else if (c == '"') {
                    field.clear();
                    state = State::Quoted;
                } else if (c == '\r') {
                    // A comma right before the line end adds an empty last field.
                    row.push({});
                    state = State::AfterCr;
                } else {
                    field += c;
                    state = State::Plain;
                }
                break;
            case State::Quoted:
                // Commas and line ends inside quotes belong to the field; only a quote leaves this
                // state.
                if (c == '"')
                    state = State::QuoteInQuoted;
                else
                    field += c;
                break;
            case State::QuoteInQuoted:
                if (c == '"') {
                    field += '"';
                    state = State::Quoted;
                } else if (c == ',') {
                    row.push(std::move(field));
                    field.clear();
                    state = State::AfterSeparator;
                } else if (c == '\r') {
                    row.push(field);
                    state = State::AfterCr;
                } else {
                    // After a closing quote only a comma, a CR or another quote may follow; even a
                    // space is an error.
                    fail(kBadEscapeError);
                    return;
                }
                break;
            case State::AfterCr:
                if (c != '\n') {
                    fail(kBareCrError);
                    return;
                }
                // The row is stored only once the LF has arrived; its last field was pushed at the
                // CR.
                rows.push_back(std::move(row));
                row = Row{};
                field.clear();
                state = State::LineStart;
                break;
        }
    }

    // The text may end without a line end, so a last row still being read is finished here. A
    // trailing comma again adds an empty field.
    switch (state) {
        case State::Plain:
        case State::QuoteInQuoted:
            row.push(std::move(field));
            rows.push_back(std::move(row));
            break;
        case State::AfterSeparator:
            row.push({});
            rows.push_back(std::move(row));
            break;
        case State::Quoted:
            fail(kUnclosedQuoteError);  // the half-read row is dropped
            break;
        case State::LineStart:
        case State::AfterCr:
            break;
    }
    // An unclosed quote still gets here, so the rows before it receive their header; the errors
    // that return inside the loop skip this step.
    if (!rows.empty()) setHeader();
    // Without a single CR every LF was taken as text: say so plainly rather
    // than leave it to the first missing row.
    if (errorText.empty() && bytes.find('\n') != std::string_view::npos && bytes.find('\r') == std::string_view::npos)
        errorText = kLfOnlyError;
}

}  // namespace CSVParser
