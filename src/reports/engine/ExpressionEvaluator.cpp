#include "reports/engine/ExpressionEvaluator.h"

#include "reports/engine/ExpressionContext.h"
#include "reports/engine/ValueFormatter.h"

#include <QStringList>

namespace {

bool isIntegral(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt
        || id == QMetaType::Short || id == QMetaType::Long;
}

// A value taking part in arithmetic: numbers as they are, empty values as zero.
std::optional<double> asNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (ValueFormatter::isNumber(v))
        return v.toDouble();
    return std::nullopt;
}

bool isText(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString;
}

std::optional<QVariant> binary(const QString& op, const QVariant& a, const QVariant& b)
{
    if (op == QLatin1String("+") && (isText(a) || isText(b)))
        return QVariant(ValueFormatter::plain(a) + ValueFormatter::plain(b));
    const auto x = asNumber(a);
    const auto y = asNumber(b);
    if (!x || !y)
        return std::nullopt;
    const bool integral = isIntegral(a) && isIntegral(b);
    if (op == QLatin1String("+"))
        return integral ? QVariant(a.toLongLong() + b.toLongLong()) : QVariant(*x + *y);
    if (op == QLatin1String("-"))
        return integral ? QVariant(a.toLongLong() - b.toLongLong()) : QVariant(*x - *y);
    if (op == QLatin1String("*"))
        return integral ? QVariant(a.toLongLong() * b.toLongLong()) : QVariant(*x * *y);
    if (op == QLatin1String("/")) {
        if (*y == 0.0)
            return std::nullopt;
        return QVariant(*x / *y);
    }
    return std::nullopt;
}

} // namespace

bool ExpressionEvaluator::isAggregate(const ExprNode& node)
{
    static const QStringList names {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
                                    QStringLiteral("MIN"), QStringLiteral("MAX")};
    return node.kind == ExprNode::Kind::Call && names.contains(node.name.toUpper());
}

void ExpressionEvaluator::visit(const ExprNode& node, const std::function<void(const ExprNode&)>& visitor)
{
    visitor(node);
    for (const ExprPtr& arg : node.args)
        if (arg)
            visit(*arg, visitor);
}

std::optional<QVariant> ExpressionEvaluator::evaluate(const ExprNode& node, ExpressionContext& context)
{
    switch (node.kind) {
    case ExprNode::Kind::Literal:
        return node.value;
    case ExprNode::Kind::Field:
        return context.field(node.dataset, node.field);
    case ExprNode::Kind::Variable:
        return context.variable(node.name);
    case ExprNode::Kind::Call:
        if (isAggregate(node))
            return context.aggregate(node);
        return std::nullopt;
    case ExprNode::Kind::Negate: {
        const auto v = evaluate(*node.args.at(0), context);
        if (!v)
            return std::nullopt;
        if (isIntegral(*v))
            return QVariant(-v->toLongLong());
        const auto n = asNumber(*v);
        return n ? std::optional<QVariant>(QVariant(-*n)) : std::nullopt;
    }
    case ExprNode::Kind::Binary: {
        const auto a = evaluate(*node.args.at(0), context);
        const auto b = a ? evaluate(*node.args.at(1), context) : std::nullopt;
        if (!a || !b)
            return std::nullopt;
        return binary(node.name, *a, *b);
    }
    }
    return std::nullopt;
}
