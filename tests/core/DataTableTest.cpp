#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/DataTable.h"

namespace game {
namespace {

using Rows = std::vector<int>;
using Table = DataTable<std::string, Rows>;

// A kept row must be what a fresh look-up gives after each kind of change that can move it.
TEST(KeptRowTest, GivesWhatAFreshLookUpGivesAfterEachChange) {
    struct Case {
        const char* name;
        /// The key the row is kept for.
        const char* first;
        /// Changes the tables (or the key asked next) after the row was kept.
        void (*change)(std::optional<Table>& table, Table& other, std::string& key);
        /// The table asked afterwards: the first (false) or the other (true).
        bool askOther;
    };
    const Case cases[] = {
        {"nothing changed", "a", [](std::optional<Table>&, Table&, std::string&) {}, false},
        {"another key", "a", [](std::optional<Table>&, Table&, std::string& key) { key = "b"; }, false},
        {"a key missing at first is added", "c",
         [](std::optional<Table>& t, Table&, std::string&) { t->Add("c", Rows{8}); }, false},
        {"enough rows are added to move the others", "a",
         [](std::optional<Table>& t, Table&, std::string&) {
             for (int i = 0; i < 64; ++i) t->Add("n" + std::to_string(i), Rows{i});
         },
         false},
        {"the table is cleared", "a", [](std::optional<Table>& t, Table&, std::string&) { t->clear(); }, false},
        {"the table is made again in the same place", "a",
         [](std::optional<Table>& t, Table& other, std::string&) {
             t.reset();
             t.emplace(other);
         },
         false},
        {"a larger table is copied over", "a", [](std::optional<Table>& t, Table& other, std::string&) { *t = other; },
         false},
        {"another table with the same key", "a", [](std::optional<Table>&, Table&, std::string&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Table> table;
        table.emplace();
        table->Add("a", Rows{1});
        table->Add("b", Rows{2, 3});
        Table other; // larger: a copy of it moves the rows
        other.Add("z", Rows{});
        other.Add("a", Rows{4});
        for (int i = 0; i < 64; ++i) other.Add("n" + std::to_string(i), Rows{i});
        std::string key = c.first;
        KeptRow<std::string, Rows> kept;
        ASSERT_EQ(kept.Find(*table, key), std::as_const(*table).Find(key));
        c.change(table, other, key);
        const Table& asked = c.askOther ? other : *table;
        const Rows* fresh = asked.Find(key);
        const Rows* got = kept.Find(asked, key);
        EXPECT_EQ(got, fresh);
        if (got != nullptr && fresh != nullptr) {
            EXPECT_EQ(*got, *fresh);
        }
    }
}

} // namespace
} // namespace game
