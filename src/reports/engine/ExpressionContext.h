#pragma once

#include "reports/engine/ExprNode.h"

#include <QString>
#include <QVariant>

#include <optional>

// What an expression can see while the report is prepared. Each lookup gives
// nothing when the name is unknown, so the expression prints as written.
class ExpressionContext
{
public:
    virtual ~ExpressionContext() = default;

    virtual std::optional<QVariant> field(const QString& dataset, const QString& field) = 0;
    // The field a Field node names; a context may remember what the node
    // resolved to, since the same nodes are evaluated on every row.
    virtual std::optional<QVariant> fieldOf(const ExprNode& node) { return field(node.dataset, node.field); }
    // The same value lent where the rows keep it, or null: ask fieldOf().
    virtual const QVariant* storedFieldOf(const ExprNode& node)
    {
        Q_UNUSED(node) return nullptr;
    }
    virtual std::optional<QVariant> variable(const QString& name) = 0;
    virtual std::optional<QVariant> variableOf(const ExprNode& node) { return variable(node.name); }
    // The same value lent by the context when it keeps one (a line number), or null.
    virtual const QVariant* storedVariableOf(const ExprNode& node)
    {
        Q_UNUSED(node) return nullptr;
    }
    virtual std::optional<QVariant> aggregate(const ExprNode& call) = 0;
};
