#pragma once

#include "reports/engine/ExprNode.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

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

    bool contains(const ExprNode& call) const { return entries_.contains(&call); }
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

    QHash<const ExprNode*, Entry> entries_;
};
