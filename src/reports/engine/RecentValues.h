#pragma once

#include "reports/engine/Operand.h"

#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include <span>

// The values a memo's expressions took on its last rows, with the text each
// row printed. Rows repeat their values (line numbers, a status, the date of
// a day's orders): a row with the values of one of the last rows prints that
// row's text again instead of formatting them anew. Values count as the same
// only when they print alike whatever the format: of one type and equal, a
// number to the bit, a time in the same zone. A memo whose values seldom
// repeat stops looking.
class RecentValues
{
public:
    static constexpr int Kept = 4;

    // Whether looking for repeats pays. It stops for good when, after at
    // least 64 look-ups, a quarter or fewer of all look-ups so far found
    // their row. (A row rendered again on a new page always finds its own,
    // so a count of misses in a row would never run out.)
    class Odds
    {
    public:
        bool worthIt() const { return lookups_ < Trial || hits_ * 4 > lookups_; }
        void record(bool hit)
        {
            ++lookups_;
            hits_ += hit ? 1 : 0;
        }

    private:
        static constexpr int Trial = 64;
        int lookups_ = 0;
        int hits_ = 0;
    };

    bool gaveUp() const { return !odds_.worthIt(); }
    // The text printed for these values (every one present), or null.
    const QString* find(std::span<const Operand> values);
    // Keeps the text printed for these values (every one present), in place
    // of the oldest.
    void keep(std::span<const Operand> values, const QString& text);

    // Whether a value of this kind can be told apart from another as printed.
    static bool comparable(const QVariant& value);
    static bool same(const QVariant& a, const QVariant& b);

private:
    struct Row
    {
        QVarLengthArray<QVariant, 3> values;
        QString text;
    };
    Row rows_[Kept];
    int used_ = 0;
    int next_ = 0;
    int last_ = 0;   // the row found last: rows often come back in the same order
    Odds odds_;
};
