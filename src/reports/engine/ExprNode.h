#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct ExprNode;
using ExprPtr = std::shared_ptr<const ExprNode>;

// A parsed expression of a memo or a group condition.
struct ExprNode
{
    enum class Kind { Literal, Field, Variable, Call, Negate, Not, Binary };

    // Binary operators the evaluator tells apart without reading their text.
    enum class Op : quint8 { Other, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Plus, Minus, Times, Divide };

    Kind kind = Kind::Literal;
    Op op = Op::Other;          // Binary: the operator (Other: see name)
    QVariant value;             // Literal
    QString dataset;            // Field: the dataset name as written
    QString field;              // Field: the column name or alias
    QString name;               // Variable, Call (function name), Binary (operator)
    QString function;           // Call: the name trimmed and in upper case
    std::vector<ExprPtr> args;  // Call arguments, Negate/Binary operands
    QString source;             // the text the node came from
    int depth = 1;              // levels of the tree from this node down

    // What a scope found that a Field or Variable node names, kept with the
    // node: rows ask for it on every value they print. The scope's serial
    // number tells whose it is (0: none yet), and the place is its own.
    mutable quint64 resolvedBy = 0;
    mutable int resolvedAt = -1;
};
