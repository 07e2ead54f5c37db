/*
 * Turns the cells of one row into typed values and reports what is wrong with them. Required
 * readers go through Present, which reports a missing cell, and mostly on through Required, which
 * also rejects an empty one. Optional readers start from Cell, which reports nothing. Numbers and
 * booleans share Parsed, which turns a CellError into a fault and a fallback value.
 */
#include "core/data/SheetRow.h"

namespace game {

void SheetRow::Fault(std::string_view column, std::string message) const {
    faults_.Report({std::string(sheet_), row_.line, std::string(column), "", std::move(message)});
}

namespace {
constexpr const char* kEmptyLine = "the line is empty (sheets hold no empty line and no final line break)";
}

bool SheetRow::IsEmptyLine() const {
    // A single empty cell is taken as an empty line; two empty cells are not.
    return row_.cells.size() == 1 && row_.cells[0].empty();
}

const std::string* SheetRow::Present(std::string_view column) const {
    const std::string* cell = Cell(column);
    if (cell) return cell;
    if (!table_.HasColumn(column))
        faults_.Report({std::string(sheet_), 1, std::string(column), "", "the sheet has no such column"});
    else
        Fault(column, IsEmptyLine() ? kEmptyLine : "the row ends before this column");
    return nullptr;
}

const std::string* SheetRow::Required(std::string_view column) const {
    const std::string* cell = Present(column);
    // Present has already reported a null cell, so only the empty one is reported here.
    if (cell && cell->empty()) {
        Fault(column, IsEmptyLine() ? kEmptyLine : "the cell is empty");
        return nullptr;
    }
    return cell;
}

template <class T, class Parse>
T SheetRow::Parsed(std::string_view column, Parse parse, bool optional, T fallback) const {
    const std::string* cell = optional ? Cell(column) : Required(column);
    // Without a fault for an optional cell; for a required one, Required has already reported it.
    if (!cell || cell->empty()) return fallback;
    try {
        return parse(*cell);
    } catch (const CellError& e) {
        // Malformed text is a fault even in an optional cell: OptionalInt with fallback 5 reports
        // it and returns 5.
        Fault(column, e.what());
        return fallback;
    }
}

std::string SheetRow::Text(std::string_view column) const {
    const std::string* cell = Present(column);
    return cell ? *cell : std::string();
}

std::string SheetRow::RequiredText(std::string_view column) const {
    const std::string* cell = Required(column);
    return cell ? *cell : std::string();
}

std::string SheetRow::OptionalText(std::string_view column) const {
    const std::string* cell = Cell(column);
    return cell ? *cell : std::string();
}

std::optional<std::string> SheetRow::NullableText(std::string_view column) const {
    const std::string* cell = Cell(column);
    if (!cell || cell->empty()) return std::nullopt;
    return *cell;
}

int32_t SheetRow::Int(std::string_view column) const {
    return Parsed<int32_t>(column, ParseCellInt, false, 0);
}
float SheetRow::Float(std::string_view column) const {
    return Parsed<float>(column, ParseCellFloat, false, 0.f);
}
bool SheetRow::Bool(std::string_view column) const {
    return Parsed<bool>(column, ParseCellBool, false, false);
}
int32_t SheetRow::OptionalInt(std::string_view column, int32_t fallback) const {
    return Parsed<int32_t>(column, ParseCellInt, true, fallback);
}
float SheetRow::OptionalFloat(std::string_view column, float fallback) const {
    return Parsed<float>(column, ParseCellFloat, true, fallback);
}
bool SheetRow::OptionalBool(std::string_view column, bool fallback) const {
    return Parsed<bool>(column, ParseCellBool, true, fallback);
}

} // namespace game
