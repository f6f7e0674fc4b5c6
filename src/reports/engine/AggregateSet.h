#pragma once

#include "reports/engine/ExprNode.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class ExpressionContext;

// The aggregates (SUM, COUNT, AVG, MIN, MAX) of a template. Each one adds up
// the rows of one data band and starts again when the band that shows it
// (a footer, a group footer, the page footer) has been printed; with flag 2
// it keeps running.
class AggregateSet
{
public:
    // Registers a call found in a memo of containerBand; defaultDataBand is
    // used when the call names no data band.
    void add(const ExprNode& call, const QString& containerBand, const QString& defaultDataBand);
    // A row of dataBand is printed: every aggregate over that band takes it.
    void accumulate(const QString& dataBand, ExpressionContext& context);
    // The container band was printed.
    void reset(const QString& containerBand);
    void clearValues();

    bool contains(const ExprNode& call) const { return byCall_.contains(&call); }
    // Nothing when the aggregated expression could not be evaluated.
    std::optional<QVariant> value(const ExprNode& call) const;

private:
    enum class Function { Sum, Count, Avg, Min, Max };
    struct Entry
    {
        Function function = Function::Sum;
        const ExprNode* argument = nullptr;
        QString dataBand;
        QString container;
        bool running = false;
        bool failed = false;
        double sum = 0.0;
        int count = 0;      // rows (COUNT) or values (the others)
        QVariant min;
        QVariant max;
    };
    static void clear(Entry& e);
    const Entry* find(const ExprNode& call) const;

    // In the order the calls were found; looked up by the call's node. A
    // report adds up its rows many thousand times: the entries of one data
    // band are kept as a list, found once per band.
    std::vector<Entry> entries_;
    QHash<const ExprNode*, std::size_t> byCall_;
    // The entries of each data band, found by the band's name as the builder
    // passes it: a master's and its detail's rows alternate, so each band
    // keeps its own. A name is first matched by its memory (the builder
    // passes the template's own names, which share theirs), then by its text.
    struct BandEntries
    {
        QString band;
        std::vector<std::size_t> entries;
    };
    // The entries a band's rows add up to (byBand_), or that a band's
    // printing starts anew (byContainer_: those that do not run on).
    const std::vector<std::size_t>& entriesOf(std::vector<BandEntries>& lists, const QString& band,
                                              QString Entry::*which, bool withRunning);
    std::vector<BandEntries> byBand_;
    std::vector<BandEntries> byContainer_;
};
