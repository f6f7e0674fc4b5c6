#pragma once

#include "reports/engine/ExprNode.h"

#include <QString>
#include <QStringList>

// Parses the text between the brackets of a memo: field references
// (DS."FIELD" or <DS."FIELD">), variables (Date, Page#, <TotalPages#>, a
// template variable's name even with spaces in it), numbers, 'strings',
// True/False, calls such as SUM(<DS."F">,MasterData1) or IIF(a > 0, 'x', 'y'),
// with the operators of the designer's script by its precedence: not and
// unary minus; * / div mod and; + - or xor; = <> < > <= >=; parentheses.
class ExpressionParser
{
public:
    // Deeper expressions are refused (a hostile one would exhaust the stack).
    static constexpr int MaxDepth = 200;

    // Nothing (nullptr) when the text is not an expression the engine
    // understands; *error then says why when the reason is known.
    static ExprPtr parse(const QString& text, QString* error = nullptr);
    // A condition, filter or outline text is an expression, sometimes written in brackets: without them.
    static QString unbracket(const QString& text);

private:
    explicit ExpressionParser(const QString& text) : text_(text) {}

    ExprPtr relation();
    ExprPtr sum();
    ExprPtr product();
    ExprPtr unary();
    ExprPtr primary();
    ExprPtr reference(const QString& inner);
    ExprPtr nameOrCall();
    void skipSpaces();
    bool peek(QChar c);
    // The operator at the current position among these (words whole, case
    // ignored), or an empty text; the position is not moved.
    QString peekOperator(const QStringList& operators);
    // Counts one more level of nesting; false (and the error set) past the limit.
    bool enter();
    ExprPtr checked(ExprPtr node);

    QString text_;
    qsizetype pos_ = 0;
    int depth_ = 0;
    QString error_;
};
