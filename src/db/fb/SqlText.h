#pragma once

#include <QString>

// Pieces of SQL text built from outside input, for the statements that take
// no parameters (DDL such as CREATE USER ... PASSWORD '...').
namespace SqlText {

// "NAME" with every double quote doubled: a quoted identifier, taken exactly.
QString quoteIdentifier(const QString& name);
// 'text' with every single quote doubled: a string literal.
QString quoteString(const QString& text);

} // namespace SqlText
