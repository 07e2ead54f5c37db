/*
 * Runs the CSV readers over short literal texts and compares the pieces they cut. A parameterised
 * grammar test covers header, rows and line numbers of ReadTable; the plain tests after it cover
 * lookup by column name, table faults that are thrown or collected, and the other readers for
 * record arrays, quoted localisation cells and key-value pairs. The tests read no file and share
 * no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "core/data/CsvReader.h"

namespace game {
namespace {

struct TableCase {
    const char* name;
    std::string text;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

class ReadTableGrammar : public ::testing::TestWithParam<TableCase> {};

TEST_P(ReadTableGrammar, CutsLinesAndCells) {
    const TableCase& c = GetParam();
    CsvTable table = CSVReader::ReadTable(c.text);
    EXPECT_EQ(table.header, c.header);
    // ASSERT rather than EXPECT, because the loop below indexes table.rows by the expected count
    // and would read past the end of a shorter table.
    ASSERT_EQ(table.rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(table.rows[i].cells, c.rows[i]) << "row " << i;
        EXPECT_EQ(table.rows[i].line, static_cast<int>(i) + 2);
    }
}

// An empty line gives one empty cell, not zero cells, and a final line break starts such a line:
// "a,b\n1,2\n" yields the rows {1, 2} and {""}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTableGrammar,
    ::testing::Values(
        TableCase{"lf", "id,cameraSize\na,1\nb,2", {"id", "cameraSize"}, {{"a", "1"}, {"b", "2"}}},
        TableCase{"crlf", "id,cameraSize\r\na,1\r\nb,2", {"id", "cameraSize"}, {{"a", "1"}, {"b", "2"}}},
        TableCase{"blanks around names and cells",
                  " id , cameraSize\n a , 1 \t",
                  {"id", "cameraSize"},
                  {{"a", "1"}}},
        TableCase{"short row lacks trailing columns", "a,b,c\n1", {"a", "b", "c"}, {{"1"}}},
        TableCase{"empty cells kept", "a,b,c\n,,x", {"a", "b", "c"}, {{"", "", "x"}}},
        TableCase{"trailing separator is an empty cell", "a,b\n1,", {"a", "b"}, {{"1", ""}}},
        TableCase{"final line break makes an empty row", "a,b\n1,2\n", {"a", "b"}, {{"1", "2"}, {""}}},
        TableCase{"empty line in the middle", "a,b\n1,2\n\n3,4", {"a", "b"}, {{"1", "2"}, {""}, {"3", "4"}}},
        TableCase{"no quoting", "a,b\n\"x,y\"", {"a", "b"}, {{"\"x", "y\""}}},
        TableCase{"header only", "a,b", {"a", "b"}, {}}, TableCase{"empty text", "", {""}, {}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so "empty cells kept"
        // becomes empty_cells_kept. Names that differ only in punctuation would clash.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ReadTable, CellsAreFoundByColumnNameWhateverTheOrder) {
    CsvTable table = CSVReader::ReadTable("cameraSize,id\n2.5,dino_c_0\n3");
    EXPECT_EQ(*table.Cell(table.rows[0], "id"), "dino_c_0");
    EXPECT_EQ(*table.Cell(table.rows[0], "cameraSize"), "2.5");
    EXPECT_EQ(table.Cell(table.rows[1], "id"), nullptr); // the row ends before it
    EXPECT_EQ(table.Cell(table.rows[0], "Id"), nullptr); // names are case-sensitive
}

TEST(ReadTable, OverLongRowAndRepeatedColumnAreFaults) {
    try {
        CSVReader::ReadTable("a,b\n1,2\n1,2,3");
        FAIL() << "an over-long row must be refused";
    } catch (const DataError& e) {
        EXPECT_EQ(e.fault().row, 3);
        EXPECT_STREQ(e.what(), "row 3: the row has 3 cells, the header 2 columns");
    }
    // Collect mode records a fault and reads on, where the overload used above throws.
    DataFaults faults(DataFaults::Mode::Collect);
    CsvTable table = CSVReader::ReadTable("id,x,id\n1,2,3,4", faults, "DINOS");
    ASSERT_EQ(faults.All().size(), 2u);
    EXPECT_EQ(faults.All()[0].Text(), "DINOS: row 1, column \"id\": the column name is repeated");
    EXPECT_EQ(faults.All()[1].Text(), "DINOS: row 2: the row has 4 cells, the header 3 columns");
    EXPECT_EQ(table.rows[0].cells.size(), 3u) << "the data check goes on with the row cut to the header";
}

TEST(ReadPreprocessedArray, SplitsAtLineFeedAndRecordSeparatorOnly) {
    using V = std::vector<std::string>;
    // The literal is split because a hex escape swallows every hex digit after it: "\x1eb" would
    // be one escape, not the separator followed by b.
    EXPECT_EQ(CSVReader::ReadPreprocessedArray("a\n\x1e"
                                               "b"),
              (V{"a", "b"}));
    EXPECT_EQ(CSVReader::ReadPreprocessedArray(" a, {0}\nmore\n\x1e\n\x1e"
                                               "c "),
              (V{" a, {0}\nmore", "", "c "}));
    EXPECT_EQ(CSVReader::ReadPreprocessedArray("one"), (V{"one"}));
    EXPECT_EQ(CSVReader::ReadPreprocessedArray(""), (V{""}));
    // The pair counts only as line feed then 0x1E; reversed, it is ordinary text.
    EXPECT_EQ(CSVReader::ReadPreprocessedArray("a\x1e\nb"), (V{"a\x1e\nb"}));
}

TEST(ReadLocaTable, QuotedCellsKeepTheirCommas) {
    CsvTable table = CSVReader::ReadLocaTable("key, en\nhello,\"Hi, you\"\nplain , text ");
    // Header names keep their blanks here, while the unquoted row cells are trimmed.
    EXPECT_EQ(table.header, (std::vector<std::string>{"key", " en"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].cells, (std::vector<std::string>{"hello", "Hi, you"}));
    EXPECT_EQ(table.rows[1].cells, (std::vector<std::string>{"plain", "text"}));
}

TEST(ReadKeyValuePair, EveryLineIsAPair) {
    auto pairs = CSVReader::ReadKeyValuePair(" speed , 2.5 ,ignored\nname,rex");
    EXPECT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs["speed"], "2.5");
    EXPECT_EQ(pairs["name"], "rex");
    EXPECT_THROW(CSVReader::ReadKeyValuePair("a,1\nnocomma"), CellError);
}

} // namespace
} // namespace game
