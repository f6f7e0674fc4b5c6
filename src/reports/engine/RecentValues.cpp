/*
 * Caches the text printed for a memo's last few sets of values in a ring of Kept rows, so that a
 * repeated set can reuse its text. comparable() decides which value kinds may take part at all.
 * same() compares two values by type, exact bits, zone and nullness. find() searches the ring and
 * records each hit or miss in the odds, and keep() overwrites the oldest row and marks it as the
 * one found last.
 */
#include "reports/engine/RecentValues.h"

#include "reports/engine/VariantKind.h"

#include <QDateTime>

#include <algorithm>
#include <bit>

using VariantKind::as;

bool RecentValues::comparable(const QVariant& value)
{
    switch (VariantKind::typeOf(value)) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

bool RecentValues::same(const QVariant& a, const QVariant& b)
{
    const int type = VariantKind::typeOf(a);
    if (type != VariantKind::typeOf(b))
        return false;
    bool equal = false;
    switch (type) {
    // Two values of unknown type, both invalid, count as the same.
    case QMetaType::UnknownType: return true;
    case QMetaType::Bool: equal = as<bool>(a) == as<bool>(b); break;
    case QMetaType::Int: equal = as<int>(a) == as<int>(b); break;
    case QMetaType::UInt: equal = as<uint>(a) == as<uint>(b); break;
    case QMetaType::LongLong: equal = as<qlonglong>(a) == as<qlonglong>(b); break;
    case QMetaType::ULongLong: equal = as<qulonglong>(a) == as<qulonglong>(b); break;
    // 0 and -0 are equal numbers but need not print alike.
    case QMetaType::Double: equal = std::bit_cast<quint64>(as<double>(a)) == std::bit_cast<quint64>(as<double>(b)); break;
    case QMetaType::QString: equal = as<QString>(a) == as<QString>(b); break;
    case QMetaType::QDate: equal = as<QDate>(a) == as<QDate>(b); break;
    case QMetaType::QTime: equal = as<QTime>(a) == as<QTime>(b); break;
    case QMetaType::QDateTime: {
        // Equal instants of two zones print two different clock times.
        const QDateTime& x = as<QDateTime>(a);
        const QDateTime& y = as<QDateTime>(b);
        equal = x == y && x.timeSpec() == y.timeSpec() && x.offsetFromUtc() == y.offsetFromUtc();
        break;
    }
    default: return false;
    }
    // A null value prints nothing, whatever its type holds.
    return equal && VariantKind::isNull(a) == VariantKind::isNull(b);
}

const QString* RecentValues::find(std::span<const Operand> values)
{
    const auto matches = [&](const Row& row) {
        if (row.values.size() != qsizetype(values.size()))
            return false;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!same(*values[i], row.values[qsizetype(i)]))
                return false;
        return true;
    };
    // The row after the last one found first, then the rest.
    for (int tried = 0; tried < used_; ++tried) {
        // The search starts just past last_ and wraps over the used rows only. For example, with
        // used_ 4 and last_ 2 the rows tried are 3, 0, 1, 2. With used_ 0 the loop does not run,
        // so the modulo is never taken by zero.
        const int at = (last_ + 1 + tried) % used_;
        if (matches(rows_[at])) {
            last_ = at;
            odds_.record(true);
            return &rows_[at].text;
        }
    }
    odds_.record(false);
    return nullptr;
}

void RecentValues::keep(std::span<const Operand> values, const QString& text)
{
    Row& row = rows_[next_];
    row.values.clear();
    for (const Operand& value : values)
        row.values.append(*value);
    row.text = text;
    last_ = next_;
    next_ = (next_ + 1) % Kept;
    // used_ grows with each keep until the ring wraps once, then stays at Kept. After the fourth
    // keep next_ is 0, which counts as all four rows used.
    used_ = std::max(used_, next_ == 0 ? Kept : next_);
}
