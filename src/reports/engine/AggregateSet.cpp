/*
 * Keeps one entry per aggregate call node (SUM, AVG, MIN, MAX, COUNT) of a report. add() registers
 * calls. accumulate() feeds each row of a data band into that band's entries. reset() clears the
 * entries whose container band starts again. value() reads the result. Entries are found by node
 * address, and the per-band index lists are cached and rebuilt after each add().
 */
#include "reports/engine/AggregateSet.h"

#include "reports/engine/ExpressionContext.h"
#include "reports/engine/ExpressionEvaluator.h"
#include "reports/engine/ValueFormatter.h"
#include "reports/engine/VariantKind.h"

#include <QDateTime>

namespace {

// Only a Variable node names a band; anything else gives an empty name, which add() replaces with
// the default data band.
QString bandName(const ExprPtr& node)
{
    return node && node->kind == ExprNode::Kind::Variable ? node->name : QString();
}

// Only a Literal node carries flags; bit 2 marks a running total, and any other node counts as 0.
int flags(const ExprPtr& node)
{
    return node && node->kind == ExprNode::Kind::Literal ? node->value.toInt() : 0;
}

// Orders two values of one column: numbers, dates and times, texts.
int compare(const QVariant& a, const QVariant& b)
{
    // Numbers compare as doubles, so 2 sorts before 10, whereas as text "10" would sort before
    // "2".
    if (ValueFormatter::isNumber(a) && ValueFormatter::isNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int id = a.metaType().id();
    // Dates, datetimes and times compare as such only when both sides have the same type; mixed
    // types fall through to text.
    if (id == b.metaType().id() && (id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime))
        return QVariant::compare(a, b) == QPartialOrdering::Less ? -1 : (a == b ? 0 : 1);
    // Everything else compares as text, ignoring case.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

} // namespace

// COUNT takes (band, flags) and the others take (expression, band, flags). For example, SUM(price,
// Detail, 2) sums price over Detail as a running total.
void AggregateSet::add(const ExprNode& call, const QString& containerBand, const QString& defaultDataBand)
{
    Entry e;
    const QString name = call.name.toUpper();
    if (name == QLatin1String("COUNT")) {
        e.function = Function::Count;
        e.dataBand = call.args.empty() ? QString() : bandName(call.args.at(0));
        e.running = call.args.size() > 1 && (flags(call.args.at(1)) & 2);
    } else {
        // Any name other than COUNT, AVG, MIN or MAX is treated as SUM.
        e.function = name == QLatin1String("AVG") ? Function::Avg
                   : name == QLatin1String("MIN") ? Function::Min
                   : name == QLatin1String("MAX") ? Function::Max
                                                  : Function::Sum;
        e.argument = call.args.empty() ? nullptr : call.args.at(0).get();
        e.dataBand = call.args.size() > 1 ? bandName(call.args.at(1)) : QString();
        e.running = call.args.size() > 2 && (flags(call.args.at(2)) & 2);
        // A non-COUNT call without an argument stays failed, and value() gives nullopt for it.
        if (!e.argument)
            e.failed = true;
    }
    if (e.dataBand.isEmpty())
        e.dataBand = defaultDataBand;
    e.container = containerBand;
    // Adding the same node again replaces its entry but keeps its index, so no stale index is left
    // in byCall_.
    const auto known = byCall_.constFind(&call);
    if (known != byCall_.cend()) {
        entries_[*known] = e;
    } else {
        byCall_.insert(&call, entries_.size());
        entries_.push_back(e);
    }
    // The cached band lists hold indexes filtered by band, so any add invalidates them.
    byBand_.clear();
    byContainer_.clear();
}

// Returns the indexes of entries whose band (chosen by which) matches, caching them per band. For
// example, entries banded Detail, detail and Footer give the list {0, 1} for "Detail".
const std::vector<std::size_t>& AggregateSet::entriesOf(std::vector<BandEntries>& lists, const QString& band,
                                                        QString Entry::*which, bool withRunning)
{
    // The first pass matches by shared string data, which is cheap when the caller passes the same
    // QString again; the second pass matches by value.
    for (const BandEntries& known : lists)
        if (known.band.constData() == band.constData() && known.band.size() == band.size())
            return known.entries;
    for (const BandEntries& known : lists)
        if (known.band == band)
            return known.entries;
    BandEntries added {band, {}};
    // Building the list ignores case, while looking up the cache does not, so "Detail" and
    // "detail" get separate cached lists with the same indexes.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if ((withRunning || !entries_[i].running) && (entries_[i].*which).compare(band, Qt::CaseInsensitive) == 0)
            added.entries.push_back(i);
    lists.push_back(std::move(added));
    return lists.back().entries;
}

void AggregateSet::accumulate(const QString& dataBand, ExpressionContext& context)
{
    // Running entries are included, because they still take every row.
    for (const std::size_t index : entriesOf(byBand_, dataBand, &Entry::dataBand, true)) {
        Entry& e = entries_[index];
        // A failed entry stays failed until clearValues().
        if (e.failed)
            continue;
        if (e.function == Function::Count) {
            ++e.count;
            continue;
        }
        // An operand that cannot be evaluated fails the whole aggregate.
        const Operand v = ExpressionEvaluator::operand(*e.argument, context);
        if (!v) {
            e.failed = true;
            continue;
        }
        // Nulls are neither counted nor summed. For example, with AVG over 4, null and 2, count is
        // 2 and the result is 3.
        if (VariantKind::isNull(*v))
            continue;
        ++e.count;
        if (e.function == Function::Sum || e.function == Function::Avg) {
            // A double is read directly; anything else must convert, and text such as "abc" fails
            // the entry.
            bool ok = VariantKind::typeOf(*v) == QMetaType::Double;
            const double number = ok ? VariantKind::as<double>(*v) : v->toDouble(&ok);
            if (!ok) {
                e.failed = true;
                continue;
            }
            e.sum += number;
        } else if (e.function == Function::Min) {
            // The first valid value becomes the minimum, and later values replace it only when
            // compare() finds them smaller.
            if (!e.min.isValid() || compare(*v, e.min) < 0)
                e.min = *v;
        } else if (!e.max.isValid() || compare(*v, e.max) > 0) {
            e.max = *v;
        }
    }
}

// Only the accumulated values are cleared; the failed flag is left alone.
void AggregateSet::clear(Entry& e)
{
    e.sum = 0.0;
    e.count = 0;
    e.min = QVariant();
    e.max = QVariant();
}

// Running entries are excluded, so a running total keeps accumulating when its container band
// restarts.
void AggregateSet::reset(const QString& containerBand)
{
    for (const std::size_t index : entriesOf(byContainer_, containerBand, &Entry::container, false))
        clear(entries_[index]);
}

void AggregateSet::clearValues()
{
    for (Entry& e : entries_) {
        clear(e);
        // The failure flag goes back to what add() decided: failed only for a non-COUNT call with
        // no argument.
        e.failed = e.function != Function::Count && !e.argument;
    }
}

const AggregateSet::Entry* AggregateSet::find(const ExprNode& call) const
{
    const auto it = byCall_.constFind(&call);
    return it == byCall_.cend() ? nullptr : &entries_[*it];
}

// Unknown and failed calls both give nullopt.
std::optional<QVariant> AggregateSet::value(const ExprNode& call) const
{
    const Entry* it = find(call);
    if (!it || it->failed)
        return std::nullopt;
    switch (it->function) {
    case Function::Sum: return QVariant(it->sum);
    case Function::Count: return QVariant(it->count);
    // An AVG over no values gives 0.0 rather than dividing by zero, while MIN and MAX over no
    // values return an invalid QVariant.
    case Function::Avg: return QVariant(it->count ? it->sum / it->count : 0.0);
    case Function::Min: return it->min;
    case Function::Max: return it->max;
    }
    return std::nullopt;
}
