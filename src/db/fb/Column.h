#pragma once

#include <QString>

// What the server says about one result column of a statement.
struct Column
{
    enum class Type {
        SmallInt, Integer, BigInt, Float, Double, Numeric, // Numeric: an integer type with a scale
        Char, VarChar, Date, Time, Timestamp, TextBlob, Blob, Boolean, Other
    };

    QString name;     // the column's field name (empty for an expression)
    QString alias;    // the name under which it was selected
    QString relation; // the table or view (empty for an expression)
    QString owner;
    Type type = Type::Other;
    int sqlType = 0;  // the server's SQL_* type code without the null flag
    int subType = 0;
    int scale = 0;    // negative for NUMERIC/DECIMAL
    int length = 0;   // characters for Char/VarChar (bytes / bytes per char), bytes otherwise
    int charSet = 0;
    bool nullable = true;

    bool isText() const { return type == Type::Char || type == Type::VarChar || type == Type::TextBlob; }
};
