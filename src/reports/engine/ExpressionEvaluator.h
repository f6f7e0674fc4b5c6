#pragma once

#include "reports/engine/ExprNode.h"
#include "reports/engine/Operand.h"

#include <QVariant>

#include <functional>
#include <optional>

class ExpressionContext;

// Evaluates parsed expressions against a context.
class ExpressionEvaluator
{
public:
    // Nothing when any part cannot be evaluated (unknown name, division by zero).
    static std::optional<QVariant> evaluate(const ExprNode& node, ExpressionContext& context);
    // The same, lent by the rows when the node names a field they keep.
    static Operand operand(const ExprNode& node, ExpressionContext& context);

    static bool isAggregate(const ExprNode& node);
    // Visits the node and everything below it.
    static void visit(const ExprNode& node, const std::function<void(const ExprNode&)>& visitor);
};
