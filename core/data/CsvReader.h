#pragma once
// The text format of the data sheets: lines cut at line feeds, cells cut at
// commas, no quoting. The first line names the columns; loaders address cells
// only by column name, so column order is free.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataError.h"

namespace game {

/// The longest cell a sheet may hold, in bytes (a longer one is a fault and its row is left out).
inline constexpr size_t kMaxCellBytes = 64 * 1024;
/// The most data rows a sheet may hold (the rest is a fault and left out).
inline constexpr size_t kMaxSheetRows = 100000;

/// One data line of a sheet: its cells, trimmed, in header order.
struct CsvRow {
    int line = 0; ///< line of the file, from 1 (the header is line 1)
    std::vector<std::string> cells;
};

/// A sheet read into its header and rows.
class CsvTable {
public:
    std::vector<std::string> header;
    std::vector<CsvRow> rows;

    /// Position of the column in the header, or -1.
    int ColumnIndex(std::string_view column) const;
    bool HasColumn(std::string_view column) const { return ColumnIndex(column) >= 0; }
    /// The row's cell under the column; null when the header has no such
    /// column or the row ends before it.
    const std::string* Cell(const CsvRow& row, std::string_view column) const;
    /// The same by header position.
    static const std::string* Cell(const CsvRow& row, int index);
};

/// Readers of the packaged text formats; holds no state.
class CSVReader {
public:
    /// Reads a sheet. A row with more cells than the header, a repeated column
    /// name, a cell longer than kMaxCellBytes (its row is then left out) and rows
    /// beyond kMaxSheetRows are faults reported to `faults` under the name `sheet`.
    static CsvTable ReadTable(std::string_view file, DataFaults& faults, std::string_view sheet);
    /// The same, throwing DataError at the first fault.
    static CsvTable ReadTable(std::string_view file);

    /// A sheet whose data cells may be quoted to hold commas; header names are not trimmed.
    static CsvTable ReadLocaTable(std::string_view file);

    /// The entries of a localisation file: the text cut at every line feed
    /// followed by U+001E, empty pieces kept, nothing trimmed.
    static std::vector<std::string> ReadPreprocessedArray(std::string_view file);

    /// Every line as a trimmed key and value, cut at the first two commas.
    /// Throws CellError for a line without a comma.
    static std::map<std::string, std::string> ReadKeyValuePair(std::string_view file);
};

/// The text without surrounding ASCII white space.
std::string_view TrimBlanks(std::string_view text);

} // namespace game
