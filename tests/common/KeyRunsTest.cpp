#include "common/KeyRuns.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

std::vector<int> rowsOf(KeyRuns& runs, qint64 key)
{
    const std::span<const int> rows = runs.rowsOf(key);
    return {rows.begin(), rows.end()};
}

} // namespace

// Whatever order rows come in and keys are asked for, a key gives its rows
// in the order they were added, and a key nobody added gives none.
TEST(KeyRuns, EveryKeyGivesItsRowsInTheOrderTheyCameWhateverTheOrderOfKeysAndLookUps)
{
    struct Case
    {
        const char* name;
        std::vector<qint64> keys;   // of rows 0, 1, 2, ...
    };
    const Case cases[] = {
        {"in key order", {1, 1, 2, 3, 3, 3, 7}},
        {"out of order", {5, 1, 5, 3, 1, -2, 5}},
        {"one key", {4, 4, 4}},
        {"negative and large", {-9000000000LL, 9000000000LL, 0, -9000000000LL}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        KeyRuns runs;
        std::map<qint64, std::vector<int>> expected;
        for (int row = 0; row < int(c.keys.size()); ++row) {
            runs.add(c.keys[std::size_t(row)], row);
            expected[c.keys[std::size_t(row)]].push_back(row);
        }
        // Forwards, backwards, and keys that are not there in between.
        for (const auto& [key, rows] : expected)
            EXPECT_EQ(rowsOf(runs, key), rows) << c.name << " key " << key;
        for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
            EXPECT_EQ(rowsOf(runs, it->first), it->second) << c.name << " key " << it->first;
            EXPECT_TRUE(rowsOf(runs, it->first + 1000000).empty()) << c.name;
        }
        EXPECT_TRUE(rowsOf(runs, 123456789).empty()) << c.name;
    }
}

TEST(KeyRuns, RowsAddedAfterLookUpsJoinTheirKeys)
{
    KeyRuns runs;
    runs.add(2, 0);
    runs.add(4, 1);
    EXPECT_EQ(rowsOf(runs, 4), std::vector<int>({1}));
    runs.add(4, 2);   // in order: joins the last run
    runs.add(1, 3);   // out of order: sorted in at the next look-up
    runs.add(2, 4);
    EXPECT_EQ(rowsOf(runs, 1), std::vector<int>({3}));
    EXPECT_EQ(rowsOf(runs, 2), std::vector<int>({0, 4}));
    EXPECT_EQ(rowsOf(runs, 4), std::vector<int>({1, 2}));
    runs.clear();
    EXPECT_TRUE(rowsOf(runs, 2).empty());
    runs.add(2, 9);
    EXPECT_EQ(rowsOf(runs, 2), std::vector<int>({9}));
}

// A walk that jumps about finds what a map finds.
TEST(KeyRuns, RandomWalksFindWhatAMapFinds)
{
    std::mt19937 random(7);
    KeyRuns runs;
    std::map<qint64, std::vector<int>> expected;
    for (int row = 0; row < 5000; ++row) {
        const qint64 key = random() % 700;
        runs.add(key, row);
        expected[key].push_back(row);
    }
    for (int step = 0; step < 5000; ++step) {
        const qint64 key = random() % 800;
        const auto it = expected.find(key);
        EXPECT_EQ(rowsOf(runs, key), it == expected.end() ? std::vector<int>() : it->second) << key;
    }
}
