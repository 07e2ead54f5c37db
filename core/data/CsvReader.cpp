/*
 * Cuts packaged text into header and rows, entries or key-value pairs. Most readers run on
 * ForEachPiece, which hands out views of the text, and copy what they keep into strings, so
 * results outlive the input. ReadTable checks sizes and shape and sends faults to DataFaults,
 * which either throws at once or lets reading go on; ReadLocaTable makes no such checks. Callers
 * then find cells through ColumnIndex and Cell.
 */
#include "core/data/CsvReader.h"

#include <unordered_set>

namespace game {
namespace {

// Stands in for a comma inside quotes while ReadLocaTable cuts a line.
constexpr char kRecordSeparator = '\x1E';

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// Calls `piece` for every part of `text` between occurrences of `sep`.
template <class Piece> void ForEachPiece(std::string_view text, char sep, Piece&& piece) {
    size_t start = 0;
    while (true) {
        size_t end = text.find(sep, start);
        if (end == std::string_view::npos) {
            piece(text.substr(start));
            return;
        }
        piece(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> SplitTrimmed(std::string_view line) {
    std::vector<std::string> cells;
    ForEachPiece(line, ',', [&](std::string_view cell) { cells.emplace_back(TrimBlanks(cell)); });
    return cells;
}

/// The fault of a cell longer than a sheet may hold.
std::string TooLong(size_t bytes) {
    return "the cell is " + std::to_string(bytes) + " bytes long (at most " + std::to_string(kMaxCellBytes) + ")";
}

} // namespace

// The result is a view into the argument, so it lasts only as long as that text does. All-blank
// input gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The first match wins, so a repeated column name resolves to its leftmost column.
int CsvTable::ColumnIndex(std::string_view column) const {
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == column) return static_cast<int>(i);
    return -1;
}

const std::string* CsvTable::Cell(const CsvRow& row, std::string_view column) const {
    return Cell(row, ColumnIndex(column));
}

const std::string* CsvTable::Cell(const CsvRow& row, int index) {
    // The sign is tested before the cast, since -1 from ColumnIndex would turn into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= row.cells.size()) return nullptr;
    return &row.cells[static_cast<size_t>(index)];
}

CsvTable CSVReader::ReadTable(std::string_view file, DataFaults& faults, std::string_view sheet) {
    CsvTable table;
    int line = 0;
    bool cutShort = false;
    ForEachPiece(file, '\n', [&](std::string_view text) {
        ++line;
        if (line == 1) {
            table.header = SplitTrimmed(text);
            // The views point into the header's own strings, which stay in place during the loop;
            // the only names cleared are ones never inserted.
            std::unordered_set<std::string_view> seen;
            for (std::string& name : table.header) {
                if (name.size() > kMaxCellBytes) {
                    faults.Report({std::string(sheet), 1, name, "", TooLong(name.size())});
                    name.clear();  // no column is named so
                } else if (!seen.insert(name).second) {
                    faults.Report({std::string(sheet), 1, name, "", "the column name is repeated"});
                }
            }
            return;
        }
        // Further lines are still walked but not split, and cutShort keeps the report to one.
        if (table.rows.size() >= kMaxSheetRows) {
            if (!cutShort)
                faults.Report({std::string(sheet), line, "", "",
                               "the sheet has more than " + std::to_string(kMaxSheetRows) +
                                   " rows; the rest is left out"});
            cutShort = true;
            return;
        }
        CsvRow row{line, SplitTrimmed(text)};
        // An over-long cell leaves its row out: it is a fault, and what it lists is not built.
        bool tooLong = false;
        // Only cells under a header column are measured; surplus ones are dropped below.
        for (size_t i = 0; i < row.cells.size() && i < table.header.size(); ++i) {
            if (row.cells[i].size() <= kMaxCellBytes) continue;
            faults.Report({std::string(sheet), line, table.header[i], "",
                           TooLong(row.cells[i].size()) + "; the row is left out"});
            tooLong = true;
        }
        if (tooLong) return;
        if (row.cells.size() > table.header.size()) {
            faults.Report({std::string(sheet), line, "", "",
                           "the row has " + std::to_string(row.cells.size()) + " cells, the header " +
                               std::to_string(table.header.size()) + " columns"});
            // After this no row is wider than the header, though it may be narrower, which Cell
            // answers with null.
            row.cells.resize(table.header.size());
        }
        // The row keeps its file line number, which differs from its index by more than the header
        // once rows are left out.
        table.rows.push_back(std::move(row));
    });
    return table;
}

CsvTable CSVReader::ReadTable(std::string_view file) {
    // In Throw mode the first fault ends the read, so a returned table had none.
    DataFaults faults(DataFaults::Mode::Throw);
    return ReadTable(file, faults, "");
}

CsvTable CSVReader::ReadLocaTable(std::string_view file) {
    CsvTable table;
    int line = 0;
    ForEachPiece(file, '\n', [&](std::string_view text) {
        ++line;
        if (line == 1) {
            ForEachPiece(text, ',', [&](std::string_view name) { table.header.emplace_back(name); });
            return;
        }
        std::string joined;
        if (text.find('"') != std::string_view::npos) {
            // Commas inside quotes are parked as U+001E while the line is cut.
            bool quoted = false, first = true;
            // Pieces alternate between outside and inside quotes, starting outside. Each quote
            // mark becomes a space: k,"a,b",c is joined as k, a^b ,c with ^ for the parked comma,
            // then cut into k, "a,b" and c once trimmed.
            ForEachPiece(text, '"', [&](std::string_view piece) {
                if (!first) joined += ' ';
                first = false;
                std::string part(piece);
                if (quoted)
                    for (char& c : part)
                        if (c == ',') c = kRecordSeparator;
                joined += part;
                quoted = !quoted;
            });
        } else {
            joined = text;
        }
        CsvRow row{line, {}};
        ForEachPiece(joined, ',', [&](std::string_view cell) {
            std::string value(cell);
            for (char& c : value)
                if (c == kRecordSeparator) c = ',';
            row.cells.emplace_back(TrimBlanks(value));
        });
        table.rows.push_back(std::move(row));
    });
    return table;
}

std::vector<std::string> CSVReader::ReadPreprocessedArray(std::string_view file) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (true) {
        // A line feed without the separator stays inside its entry, so a text may span lines. Both
        // characters of the mark are skipped.
        size_t end = file.find("\n\x1E", start);
        if (end == std::string_view::npos) {
            entries.emplace_back(file.substr(start));
            return entries;
        }
        entries.emplace_back(file.substr(start, end - start));
        start = end + 2;
    }
}

std::map<std::string, std::string> CSVReader::ReadKeyValuePair(std::string_view file) {
    std::map<std::string, std::string> pairs;
    int line = 0;
    ForEachPiece(file, '\n', [&](std::string_view text) {
        ++line;
        // An empty line has no comma either and throws, including the one after a closing line
        // feed.
        size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            throw CellError("line " + std::to_string(line) + " has no comma");
        std::string_view rest = text.substr(comma + 1);
        // For "k, v, x" this stores "v" under "k"; without a second comma the whole rest is the
        // value. A repeated key keeps its last value.
        pairs[std::string(TrimBlanks(text.substr(0, comma)))] =
            std::string(TrimBlanks(rest.substr(0, rest.find(','))));
    });
    return pairs;
}

} // namespace game
