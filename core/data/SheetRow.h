#pragma once
// Typed access to the cells of one sheet row. Required cells that are
// missing, empty or malformed are reported as faults naming the sheet, row
// and column; the reader then gives the field's default so that a data check
// can go on and find the next fault.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/data/CellGrammar.h"
#include "core/data/CsvReader.h"
#include "core/data/DataError.h"
#include "core/data/EnumNames.h"

namespace game {

class SheetRow {
public:
    SheetRow(std::string_view sheet, const CsvTable& table, const CsvRow& row, DataFaults& faults)
        : sheet_(sheet), table_(table), row_(row), faults_(faults) {}

    /// Required text that may be empty; the column must be in the row.
    std::string Text(std::string_view column) const;
    /// Required text that must not be empty.
    std::string RequiredText(std::string_view column) const;
    /// Optional text: empty when the row lacks the column.
    std::string OptionalText(std::string_view column) const;
    /// Optional text that is none when empty or missing.
    std::optional<std::string> NullableText(std::string_view column) const;

    int32_t Int(std::string_view column) const;
    float Float(std::string_view column) const;
    bool Bool(std::string_view column) const;
    int32_t OptionalInt(std::string_view column, int32_t fallback = 0) const;
    float OptionalFloat(std::string_view column, float fallback = 0) const;
    bool OptionalBool(std::string_view column, bool fallback = false) const;

    /// Required enumeration cell, by exact name.
    template <class E> E Enum(std::string_view column) const {
        const std::string* cell = Required(column);
        if (!cell) return E{};
        if (auto value = ParseEnum<E>(*cell)) return *value;
        Fault(column, "\"" + *cell + "\" is not a known value");
        return E{};
    }

    /// Runs `parse` on a cell that is present (may be empty); a CellError it
    /// throws becomes a fault of this column.
    template <class Parse> void List(std::string_view column, Parse&& parse) const {
        const std::string* cell = Present(column);
        if (!cell) return;
        try {
            parse(std::string_view(*cell));
        } catch (const CellError& e) {
            Fault(column, e.what());
        }
    }
    /// The same for a column that may be missing from the row.
    template <class Parse> void OptionalList(std::string_view column, Parse&& parse) const {
        if (const std::string* cell = Cell(column); cell && !cell->empty()) List(column, parse);
    }

    /// The cell, or null when the row lacks the column.
    const std::string* Cell(std::string_view column) const { return table_.Cell(row_, column); }
    /// Whether the row has the column with a non-empty cell.
    bool Has(std::string_view column) const {
        const std::string* cell = Cell(column);
        return cell && !cell->empty();
    }

    int line() const { return row_.line; }
    const CsvTable& table() const { return table_; }
    /// Reports a fault of this row.
    void Fault(std::string_view column, std::string message) const;

private:
    bool IsEmptyLine() const;
    const std::string* Present(std::string_view column) const;
    const std::string* Required(std::string_view column) const;
    template <class T, class Parse>
    T Parsed(std::string_view column, Parse parse, bool optional, T fallback) const;

    std::string_view sheet_;
    const CsvTable& table_;
    const CsvRow& row_;
    DataFaults& faults_;
};

/// Adds a record under its key, reporting a key that an earlier row already added.
template <class Table, class Key, class Record>
void AddKeyed(Table& table, const SheetRow& row, std::string_view column, const Key& key, Record&& record) {
    bool added;
    if constexpr (requires { table.emplace(key, std::forward<Record>(record)).second; })
        added = table.emplace(key, std::forward<Record>(record)).second;
    else
        added = table.Add(key, std::forward<Record>(record));
    if (added) return;
    std::string text;
    if constexpr (std::is_convertible_v<Key, std::string>)
        text = key;
    else
        text = std::to_string(key);
    row.Fault(column, "\"" + text + "\" is already defined by an earlier row");
}

} // namespace game
