/*
 * Tests RowStore, the container datasets keep their row values in. Values go in either as whole
 * rows through append or column by column through a Builder fed fetched Values. They come back by
 * row and column index, with their type, nullness, sign and time spec intact. Further tests change
 * single cells, erase rows, widen short rows on demand, keep a very long text among many short
 * rows, and reuse a cleared store.
 */
#include "db/dataset/RowStore.h"

#include "db/fb/Value.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

struct StoredCase
{
    const char* name;
    QVariant value;
};

// Every kind of value a dataset holds, and a few it holds rarely, must come
// back with its type and value.
std::vector<StoredCase> storedCases()
{
    // "typed null text" is a valid QVariant of type QString that is still null, which is a
    // different case from "null", the invalid QVariant.
    return {
        {"null", QVariant()},
        {"small integer", QVariant(qlonglong(42))},
        {"negative integer", QVariant(qlonglong(-7))},
        {"int32 bounds", QVariant(qlonglong(std::numeric_limits<qint32>::min()))},
        {"beyond int32", QVariant(qlonglong(std::numeric_limits<qint32>::max()) + 1)},
        {"int64 bounds", QVariant(std::numeric_limits<qlonglong>::min())},
        {"double", QVariant(1234.5675)},
        {"negative zero", QVariant(-0.0)},
        {"ascii text", QVariant(QStringLiteral("Acme Ltd."))},
        {"turkish text", QVariant(QStringLiteral("Çağrı Işıkoğlu İĞÜŞÖÇ ığüşöç"))},
        {"text beyond the BMP", QVariant(QStringLiteral("a\U0001F600b"))},
        {"empty text", QVariant(QString::fromUtf8(""))},
        {"bytes", QVariant(QByteArray("\x00\x01\xff", 3))},
        {"date", QVariant(QDate(2026, 12, 12))},
        {"time", QVariant(QTime(23, 59, 59, 999))},
        {"midnight", QVariant(QTime(0, 0))},
        {"local timestamp", QVariant(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 15, 250)))},
        {"utc timestamp", QVariant(QDateTime(QDate(2026, 3, 10), QTime(9, 30), Qt::UTC))},
        {"plain int", QVariant(int(5))},
        {"bool", QVariant(true)},
        {"typed null text", QVariant(QMetaType::fromType<QString>())},
    };
}

// Stricter than QVariant equality. -0.0 and 0.0 compare equal, so the sign bit is checked;
// QDateTime compares instants, so the time spec is checked too.
void expectSame(const QVariant& expected, const QVariant& actual, const char* name)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(expected.isValid(), actual.isValid());
    EXPECT_EQ(expected.isNull(), actual.isNull());
    EXPECT_EQ(expected.typeId(), actual.typeId());
    if (expected.typeId() == QMetaType::Double) {
        EXPECT_EQ(std::signbit(expected.toDouble()), std::signbit(actual.toDouble()));
    }
    if (expected.typeId() == QMetaType::QDateTime) {
        EXPECT_EQ(expected.toDateTime().timeSpec(), actual.toDateTime().timeSpec());
    }
    EXPECT_EQ(expected, actual);
}

// The row is appended twice and both copies are read back, along with isNull for every column.
TEST(RowStore, EveryStoredValueComesBackWithItsType)
{
    const auto cases = storedCases();
    RowStore::Values row;
    for (const auto& c : cases)
        row.push_back(c.value);
    RowStore store;
    store.append(row);
    store.append(row);
    ASSERT_EQ(store.size(), 2);
    for (int r = 0; r < 2; ++r)
        for (size_t i = 0; i < cases.size(); ++i) {
            expectSame(cases[i].value, store.value(r, int(i)), cases[i].name);
            EXPECT_EQ(store.isNull(r, int(i)), cases[i].value.isNull()) << cases[i].name;
        }
}

TEST(RowStore, FetchedValuesReadAsTheirVariants)
{
    // Each fetched Value must read back as the same variant its own toVariant() gives.
    const std::vector<Value> fetched = {
        Value(),
        Value(qint64(1) << 40),
        Value(19.99),
        Value(QStringLiteral("Şirket")),
        Value(QDate(1999, 1, 31)),
        Value(QTime(12, 0, 1)),
        Value(QDateTime(QDate(2000, 2, 29), QTime(23, 0))),
        Value(QByteArray("abc")),
    };
    RowStore store;
    RowStore::Builder builder(store);
    // begin takes the row width, 9 here. set fills single columns, and commit stores the row as
    // row 0. Column 8 is never set, so it must read null.
    builder.begin(int(fetched.size()) + 1); // the last column gets no value
    for (size_t i = 0; i < fetched.size(); ++i)
        builder.set(int(i), Value(fetched[i]));
    builder.commit();
    for (size_t i = 0; i < fetched.size(); ++i)
        expectSame(fetched[i].toVariant(), store.value(0, int(i)), "fetched");
    EXPECT_TRUE(store.isNull(0, int(fetched.size())));
}

TEST(RowStore, ChangingOneValueKeepsTheOthersAndOtherRows)
{
    RowStore store;
    for (int i = 0; i < 3; ++i)
        store.append({QVariant(qlonglong(i)), QVariant(QStringLiteral("satır %1").arg(i)), QVariant()});
    // The last argument is the row width. A null becomes a date, and a text is replaced by a
    // longer one; column 0 and the other rows must stay as they were.
    store.setValue(1, 2, QVariant(QDate(2026, 1, 2)), 3);
    store.setValue(1, 1, QVariant(QStringLiteral("değişti")), 3);
    EXPECT_EQ(store.value(1, 0), QVariant(qlonglong(1)));
    EXPECT_EQ(store.value(1, 1), QVariant(QStringLiteral("değişti")));
    EXPECT_EQ(store.value(1, 2), QVariant(QDate(2026, 1, 2)));
    EXPECT_EQ(store.value(0, 1), QVariant(QStringLiteral("satır 0")));
    EXPECT_EQ(store.value(2, 1), QVariant(QStringLiteral("satır 2")));

    // Erasing row 0 moves the later rows down by one index.
    store.erase(0);
    ASSERT_EQ(store.size(), 2);
    EXPECT_EQ(store.value(0, 1), QVariant(QStringLiteral("değişti")));
    EXPECT_EQ(store.value(1, 0), QVariant(qlonglong(2)));
}

// A column added to the dataset after rows were stored reads NULL in them and can be set.
TEST(RowStore, ShortRowsGrowToTheWidthTheyAreGiven)
{
    RowStore store;
    // The row holds one column. Column 3 reads as an invalid variant, row(0, 4) pads to four
    // values, and setValue with width 4 widens the stored row.
    store.append({QVariant(qlonglong(1))});
    EXPECT_FALSE(store.value(0, 3).isValid());
    EXPECT_EQ(store.row(0, 4).size(), 4u);
    store.setValue(0, 3, QVariant(QStringLiteral("yeni")), 4);
    EXPECT_EQ(store.value(0, 0), QVariant(qlonglong(1)));
    EXPECT_EQ(store.value(0, 3), QVariant(QStringLiteral("yeni")));
}

// Texts of memo columns (agreement texts) make rows longer than two-byte offsets reach,
// and longer than a chunk of the arena.
TEST(RowStore, LongRowsBetweenShortOnes)
{
    RowStore store;
    // 300000 characters take at least 300000 bytes in any encoding, far past the 65535 a two-byte
    // offset reaches.
    const QString memo = QString(300000, QChar(u'ş'));
    for (int i = 0; i < 5000; ++i) {
        if (i == 2500)
            store.append({QVariant(qlonglong(i)), QVariant(memo), QVariant(QStringLiteral("son"))});
        else
            store.append({QVariant(qlonglong(i)), QVariant(QStringLiteral("kısa %1").arg(i)), QVariant()});
    }
    // Every row is checked, so rows stored after the long one must still be found.
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(store.value(i, 0), QVariant(qlonglong(i)));
    EXPECT_EQ(store.value(2500, 1).toString(), memo);
    EXPECT_EQ(store.value(2500, 2), QVariant(QStringLiteral("son")));
    EXPECT_EQ(store.value(2499, 1), QVariant(QStringLiteral("kısa 2499")));
    EXPECT_EQ(store.value(4999, 1), QVariant(QStringLiteral("kısa 4999")));

    // After clear the store is empty and takes new rows from index 0.
    store.clear();
    EXPECT_TRUE(store.empty());
    store.append({QVariant(QStringLiteral("yeniden"))});
    EXPECT_EQ(store.value(0, 0), QVariant(QStringLiteral("yeniden")));
}

} // namespace
