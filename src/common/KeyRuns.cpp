/*
 * Maps keys to row lists by keeping keys sorted in keys_, all rows grouped by key in rows_, and
 * each group's bounds in starts_, so one key's rows form a single contiguous span. add appends
 * directly while keys arrive in order and nothing is pending; otherwise the pair waits in
 * unsorted_ until rowsOf calls settle, which rebuilds everything in sorted order. rowsOf tries the
 * key at last_ and its two neighbours before a binary search.
 */
#include "common/KeyRuns.h"

#include <algorithm>

void KeyRuns::add(qint64 key, int row)
{
    // The fast path needs no pending pairs, so no out-of-order row slips in before earlier ones.
    // Adding keys 5, 5, 7 gives keys_ [5,7], starts_ [0,2,3] and rows_ holding three rows.
    if (unsorted_.empty() && (keys_.empty() || key >= keys_.back())) {
        if (keys_.empty() || key != keys_.back()) {
            if (starts_.empty())
                starts_.push_back(0);
            keys_.push_back(key);
            // A new key's run starts empty at the old end; the increment below then extends
            // whichever run is last.
            starts_.push_back(starts_.back());
        }
        rows_.push_back(row);
        ++starts_.back();
        return;
    }
    unsorted_.emplace_back(key, row);
}

void KeyRuns::settle()
{
    std::vector<std::pair<qint64, int>> all;
    all.reserve(rows_.size() + unsorted_.size());
    for (std::size_t k = 0; k < keys_.size(); ++k)
        for (int i = starts_[k]; i < starts_[k + 1]; ++i)
            all.emplace_back(keys_[k], rows_[std::size_t(i)]);
    all.insert(all.end(), unsorted_.begin(), unsorted_.end());
    unsorted_.clear();
    // Rows of one key keep the order they were added in.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    keys_.clear();
    starts_.clear();
    rows_.clear();
    last_ = 0;
    for (const auto& [key, row] : all)
        add(key, row);
}

std::span<const int> KeyRuns::rowsOf(qint64 key)
{
    if (!unsorted_.empty())
        settle();
    std::size_t at = last_;
    if (at + 1 < keys_.size() && keys_[at + 1] == key)
        ++at;
    else if (at > 0 && at - 1 < keys_.size() && keys_[at - 1] == key)
        --at;
    else if (at >= keys_.size() || keys_[at] != key) {
        const auto found = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (found == keys_.end() || *found != key)
            return {};
        at = std::size_t(found - keys_.begin());
    }
    last_ = at;
    const int begin = starts_[at];
    // The span points into rows_, so a later add that grows or settles rows_ can leave it
    // dangling.
    return {rows_.data() + begin, std::size_t(starts_[at + 1] - begin)};
}

void KeyRuns::clear()
{
    keys_.clear();
    starts_.clear();
    rows_.clear();
    unsorted_.clear();
    last_ = 0;
}
