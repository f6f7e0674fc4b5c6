#pragma once

#include "reports/engine/ExprNode.h"

#include <QString>

// Parses the text between the brackets of a memo: field references
// (DS."FIELD" or <DS."FIELD">), variables (Date, Page#, <TotalPages#>),
// numbers, 'strings', calls such as SUM(<DS."F">,MasterData1), + - * / and
// parentheses.
class ExpressionParser
{
public:
    // Nothing (nullptr) when the text is not an expression the engine understands.
    static ExprPtr parse(const QString& text);

private:
    explicit ExpressionParser(const QString& text) : text_(text) {}

    ExprPtr sum();
    ExprPtr product();
    ExprPtr unary();
    ExprPtr primary();
    ExprPtr reference(const QString& inner);
    ExprPtr nameOrCall();
    void skipSpaces();
    bool peek(QChar c);

    QString text_;
    qsizetype pos_ = 0;
};
