#pragma once

#include <QtGlobal>

#include <span>
#include <utility>
#include <vector>

// Row numbers grouped by a whole-number key: the keys in order, each with the
// run of its rows in the order they were added. What walks master rows asks
// for one key after another, mostly in key order, so the next key is looked
// for beside the last one before it is searched for.
class KeyRuns
{
public:
    // Rows added in key order join the runs at once; others are sorted in
    // at the next look-up.
    void add(qint64 key, int row);
    // The rows of `key`, in the order they were added; valid until the next add.
    std::span<const int> rowsOf(qint64 key);
    void clear();

private:
    void settle();

    std::vector<qint64> keys_;
    std::vector<int> starts_;   // per key, where its rows start in rows_; one more at the end
    std::vector<int> rows_;
    std::vector<std::pair<qint64, int>> unsorted_;   // added out of key order, not in the runs yet
    std::size_t last_ = 0;
};
