#include "reports/engine/MemoText.h"

#include "reports/engine/ExpressionEvaluator.h"
#include "reports/engine/ExpressionParser.h"

#include <QHash>

namespace {

// The index of the bracket closing each opening bracket that is closed, found
// in one pass over the text. Brackets nest. Inside a bracket a quote starts a
// string that runs to the next quote of the same kind, and brackets in it do
// not count; a quote that is never closed is an ordinary character.
QHash<qsizetype, qsizetype> closingBrackets(const QString& text)
{
    const qsizetype n = text.size();
    QList<qsizetype> doubles;
    QList<qsizetype> singles;
    for (qsizetype i = 0; i < n; ++i) {
        if (text.at(i) == QLatin1Char('"'))
            doubles.append(i);
        else if (text.at(i) == QLatin1Char('\''))
            singles.append(i);
    }
    qsizetype nextDouble = 0;   // the first of `doubles` not behind the scan
    qsizetype nextSingle = 0;

    QHash<qsizetype, qsizetype> closing;
    QList<qsizetype> open;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[')) {
            open.append(i);
        } else if (c == QLatin1Char(']')) {
            if (!open.isEmpty())
                closing.insert(open.takeLast(), i);
        } else if (!open.isEmpty() && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            QList<qsizetype>& same = c == QLatin1Char('"') ? doubles : singles;
            qsizetype& next = c == QLatin1Char('"') ? nextDouble : nextSingle;
            while (next < same.size() && same.at(next) <= i)
                ++next;
            if (next < same.size())
                i = same.at(next);
        }
    }
    return closing;
}

} // namespace

MemoText MemoText::parse(const QString& text, bool allowExpressions)
{
    MemoText memo;
    memo.carriageReturn_ = text.contains(QLatin1Char('\r'));
    if (!allowExpressions) {
        memo.segments_.append(Segment {text, {}, nullptr, false, {}});
        return memo;
    }
    const QHash<qsizetype, qsizetype> closing = closingBrackets(text);
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const qsizetype close = c == QLatin1Char('[') ? closing.value(i, -1) : -1;
        if (close < 0) {
            literal += c;
            ++i;
            continue;
        }
        if (!literal.isEmpty()) {
            memo.segments_.append(Segment {literal, {}, nullptr, false, {}});
            literal.clear();
        }
        const QString source = text.mid(i, close - i + 1);
        QString error;
        ExprPtr expression = ExpressionParser::parse(source.mid(1, source.size() - 2), &error);
        memo.segments_.append(Segment {{}, source, std::move(expression), true, error});
        i = close + 1;
    }
    if (!literal.isEmpty())
        memo.segments_.append(Segment {literal, {}, nullptr, false, {}});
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
