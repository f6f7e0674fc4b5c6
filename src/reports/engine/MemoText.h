#pragma once

#include "reports/engine/ExprNode.h"

#include <QList>
#include <QString>

// A memo's text taken apart into literal pieces and bracketed expressions.
class MemoText
{
public:
    struct Segment
    {
        QString literal;        // set for literal pieces
        QString source;         // an expression as written, brackets included
        ExprPtr expression;     // the parsed expression; null when it did not parse
        bool isExpression = false;
        QString error;          // why the expression did not parse, when known
    };

    static MemoText parse(const QString& text, bool allowExpressions = true);

    const QList<Segment>& segments() const { return segments_; }
    // Whether any expression mentions the variable (case-insensitive).
    bool usesVariable(const QString& name) const;
    // Whether a literal piece, or an expression printed as written, holds a carriage return.
    bool writesCarriageReturn() const { return carriageReturn_; }

private:
    QList<Segment> segments_;
    bool carriageReturn_ = false;
};
