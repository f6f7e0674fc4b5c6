#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <vector>

// One column value of a row or one statement parameter: NULL, a 64-bit
// integer (BIGINT, INTEGER, SMALLINT), a double (DOUBLE PRECISION, FLOAT), a
// text (VARCHAR, CHAR, BLOB SUB_TYPE TEXT), a date, a time of day, a timestamp
// or raw bytes (binary BLOB, OCTETS).
//
// 16 bytes: numbers, dates and times are held in place; a text or bytes value
// holds a pointer to its QString / QByteArray, so large result sets stay small.
class Value
{
public:
    enum class Type : unsigned char { Null, Int, Double, Text, Date, Time, DateTime, Bytes };

    Value() noexcept { u_.i = 0; }
    Value(std::nullptr_t) noexcept : Value() {}
    Value(int v) noexcept : type_(Type::Int) { u_.i = v; }
    Value(qint64 v) noexcept : type_(Type::Int) { u_.i = v; }
    Value(double v) noexcept : type_(Type::Double) { u_.d = v; }
    Value(const QString& v) : type_(Type::Text) { u_.text = new QString(v); }
    Value(QString&& v) : type_(Type::Text) { u_.text = new QString(std::move(v)); }
    Value(const char* utf8) : Value(QString::fromUtf8(utf8)) {}
    Value(QDate v) noexcept;            // an invalid date is NULL
    Value(QTime v) noexcept;            // an invalid time is NULL
    Value(const QDateTime& v) noexcept; // an invalid timestamp is NULL
    Value(const QByteArray& v) : type_(Type::Bytes) { u_.bytes = new QByteArray(v); }

    Value(const Value& o);
    Value(Value&& o) noexcept : type_(o.type_) { u_ = o.u_; o.type_ = Type::Null; }
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value() { clear(); }

    // QVariant → Value: null/invalid → Null, integral and bool → Int, float → Double,
    // QString → Text, QDate/QTime/QDateTime, QByteArray → Bytes; anything else → its string form.
    static Value fromVariant(const QVariant& v);
    QVariant toVariant() const; // Null → a null QVariant of no type

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Conversions, lenient the way a dataset field is: a number from a text is
    // parsed, a text from a number/date is formatted; NULL gives 0, "", invalid.
    qint64 toInt64() const;
    int toInt() const { return int(toInt64()); }
    double toDouble() const;
    QString toString() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    // Direct access without conversion; only valid for the matching type().
    qint64 asInt64() const { return u_.i; }
    double asDouble() const { return u_.d; }
    const QString& asText() const { return *u_.text; }
    const QByteArray& asBytes() const { return *u_.bytes; }
    qint64 asJulianDay() const { return u_.julianDay; }
    int asMsecs() const { return u_.msecs; }
    qint64 asStamp() const { return u_.stamp; }

    // A timestamp as one number (julian day * 86400000 + milliseconds of the
    // day, the date and time as shown, no time zone) and back.
    static qint64 stampOf(const QDateTime& v);
    static QDateTime dateTimeOfStamp(qint64 stamp);

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    void clear() noexcept;
    void copyFrom(const Value& o);

    union {
        qint64 i;          // Int
        double d;          // Double
        qint64 julianDay;  // Date
        int msecs;         // Time: milliseconds since midnight
        qint64 stamp;      // DateTime: julian day * 86400000 + milliseconds (local time)
        QString* text;     // Text
        QByteArray* bytes; // Bytes
    } u_;
    Type type_ = Type::Null;
};

// One fetched row, one Value per result column, in column order.
using Row = std::vector<Value>;
