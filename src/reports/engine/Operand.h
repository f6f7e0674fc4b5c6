#pragma once

#include <QVariant>

#include <optional>

// An expression's value as the engine reads it: lent by the rows when the
// expression names a field whose rows keep their values in memory, else its
// own. Reading a field on every row then copies nothing. A lent value lives
// as long as the row it was read from stays where it is: read it before the
// dataset moves.
class Operand
{
public:
    Operand() = default;
    Operand(std::optional<QVariant> own) : own_(std::move(own)) { }
    static Operand lent(const QVariant& value)
    {
        Operand o;
        o.lent_ = &value;
        return o;
    }

    // Whether the expression has a value (none: it cannot be evaluated).
    bool has_value() const { return lent_ || own_; }
    explicit operator bool() const { return has_value(); }
    const QVariant& operator*() const { return lent_ ? *lent_ : *own_; }
    const QVariant* operator->() const { return &**this; }

private:
    const QVariant* lent_ = nullptr;
    std::optional<QVariant> own_;
};
