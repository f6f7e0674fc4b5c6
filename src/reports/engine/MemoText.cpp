#include "reports/engine/MemoText.h"

#include "reports/engine/ExpressionEvaluator.h"
#include "reports/engine/ExpressionParser.h"

namespace {

// Index of the bracket closing the one at `open`, or -1. Brackets nest;
// brackets inside quotes do not count.
qsizetype closingBracket(const QString& text, qsizetype open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']') && --depth == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

MemoText MemoText::parse(const QString& text, bool allowExpressions)
{
    MemoText memo;
    if (!allowExpressions) {
        memo.segments_.append(Segment {text, {}, nullptr, false});
        return memo;
    }
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const qsizetype close = c == QLatin1Char('[') ? closingBracket(text, i) : -1;
        if (close < 0) {
            literal += c;
            ++i;
            continue;
        }
        if (!literal.isEmpty()) {
            memo.segments_.append(Segment {literal, {}, nullptr, false});
            literal.clear();
        }
        const QString source = text.mid(i, close - i + 1);
        memo.segments_.append(Segment {{}, source, ExpressionParser::parse(source.mid(1, source.size() - 2)), true});
        i = close + 1;
    }
    if (!literal.isEmpty())
        memo.segments_.append(Segment {literal, {}, nullptr, false});
    return memo;
}

bool MemoText::usesVariable(const QString& name) const
{
    bool found = false;
    for (const Segment& s : segments_)
        if (s.expression)
            ExpressionEvaluator::visit(*s.expression, [&](const ExprNode& n) {
                if (n.kind == ExprNode::Kind::Variable && n.name.compare(name, Qt::CaseInsensitive) == 0)
                    found = true;
            });
    return found;
}
