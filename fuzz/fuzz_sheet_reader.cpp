// Feeds arbitrary text to the sheet reader and the cell grammar: any input
// must give rows or faults, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/CellGrammar.h"
#include "core/data/CsvReader.h"

// Only CellError counts as a proper refusal of a cell; any other exception escapes and ends the
// run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::DataFaults faults(game::DataFaults::Mode::Collect);
    game::CsvTable table = game::CSVReader::ReadTable(text, faults, "FUZZ");
    std::vector<game::RewardMap> rewards;
    std::vector<game::EnemyTribeUnitData> units;
    std::vector<std::string> set;
    for (const auto& row : table.rows) {
        // A row may be shorter than the header but never longer, so each cell has a column.
        if (row.cells.size() > table.header.size()) __builtin_trap();
        for (const auto& cell : row.cells) {
            // Each parser has its own try block, so a cell refused by one still reaches the
            // others.
            try {
                game::FillRewardList(cell, rewards);
            } catch (const game::CellError&) {
            }
            try {
                game::FillEnemyUnitList(cell, units);
            } catch (const game::CellError&) {
            }
            try {
                game::ParseStrictRewardList(cell);
            } catch (const game::CellError&) {
            }
            try {
                game::ParseCellFloat(cell);
            } catch (const game::CellError&) {
            }
            // Stands outside any try block: filling a string set must accept every cell without
            // throwing.
            game::FillStringSet(cell, set);
        }
    }
    // Takes the whole raw input rather than the parsed rows, and may not throw either.
    game::CSVReader::ReadLocaTable(text);
    try {
        game::CSVReader::ReadKeyValuePair(text);
    } catch (const game::CellError&) {
    }
    return 0;
}
