/*
 * Checks template variables from reading to printing. The reader keeps each variable's category,
 * name and value text in file order. A prepared report evaluates those values, lets a value set by
 * the host win over the template's, applies the band's filter and numbers only the rows that pass
 * it. The later tests load the fixture into a Report, register a client dataset under the name the
 * template binds its band to, prepare it, and look up printed texts and their positions with
 * findText. The last test edits a copy of the fixture's XML so that the filter yields a number.
 */
#include "ReportTestData.h"

#include "reports/engine/TemplateReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace ReportTestData;

namespace {
// Page margin in pixels: 10 mm converted by PxPerMm. Row positions below are measured from it.
constexpr double Margin = 10 * PxPerMm;
}

TEST(TemplateVariables, ReadWithTheirCategories)
{
    ReportTemplate t;
    ASSERT_TRUE(TemplateReader::readFile(fixture(QStringLiteral("variables.fr3")), t));
    QStringList seen;
    // Each variable is flattened to category/name=value, so one comparison checks the whole list
    // and its order. Values stay as their expression text, quotes included, and an empty value
    // still gives an entry.
    for (const ReportTemplate::Variable& v : t.variables)
        seen << v.category + QLatin1Char('/') + v.name + QLatin1Char('=') + v.value;
    EXPECT_EQ(seen, (QStringList {QStringLiteral("Firma/Şirket Adı='Voxa Tercüme'"), QStringLiteral("Firma/City='Ankara'"),
                                  QStringLiteral("Kullanıcı/UserName='Şablondaki ad'"),
                                  QStringLiteral("Kullanıcı/Heading=<Şirket Adı> + ' - ' + UpperCase(City)"),
                                  QStringLiteral("Kullanıcı/Empty=")}));
}

// Template variables (one naming others), a value set by the host, the band's
// filter, line numbers counting the printed rows only, IIF with mod, page numbers.
TEST(TemplateVariables, VariablesFilterAndSystemValuesOnThePage)
{
    FixedClock clock;
    auto data = clients(7);   // cities İstanbul, Ankara, İzmir, İstanbul, Ankara, İzmir, İstanbul
    Report report;
    ASSERT_TRUE(report.loadFromFile(fixture(QStringLiteral("variables.fr3"))));
    report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
    // The key is set in lower case while the template calls the variable UserName, and the printed
    // name still changes, so the name match ignores case.
    report.setVariable(QStringLiteral("username"), QStringLiteral("Ayşe Yılmaz"));
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    EXPECT_TRUE(report.warnings().isEmpty()) << qPrintable(report.warnings().join(QLatin1Char('\n')));

    // Heading joins another variable, a literal and UpperCase(City), so one variable's value is
    // built from others.
    EXPECT_TRUE(findText(*r, QStringLiteral("Voxa Tercüme - ANKARA")));
    EXPECT_TRUE(findText(*r, QStringLiteral("Hazırlayan: Ayşe Yılmaz")));

    // Clients 2 and 5 live in Ankara, the city the filter leaves out.
    const QStringList rows {QStringLiteral("1. Müşteri 001 tek"), QStringLiteral("2. Müşteri 003 tek"),
                            QStringLiteral("3. Müşteri 004 çift"), QStringLiteral("4. Müşteri 006 çift"),
                            QStringLiteral("5. Müşteri 007 tek")};
    for (int i = 0; i < rows.size(); ++i) {
        const Found row = findText(*r, rows.at(i));
        ASSERT_TRUE(row) << qPrintable(rows.at(i));
        EXPECT_NEAR(row.item->rect.top(), Margin + 40 + 20 * i, 1e-6) << qPrintable(rows.at(i));
    }
    EXPECT_FALSE(findText(*r, QStringLiteral("2. Müşteri 002 çift")));
    EXPECT_TRUE(findText(*r, QStringLiteral("5 müşteri")));   // the filtered rows are not counted
    EXPECT_TRUE(findText(*r, QStringLiteral("Sayfa 1 / 1")));

    // Without the host's value the template's own prints.
    Report plain;
    // A second report over the same data object, with no host value, falls back to the template's
    // own UserName.
    ASSERT_TRUE(plain.loadFromFile(fixture(QStringLiteral("variables.fr3"))));
    plain.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
    const auto p = plain.prepare();
    ASSERT_TRUE(p);
    EXPECT_TRUE(findText(*p, QStringLiteral("Hazırlayan: Şablondaki ad")));
}

TEST(TemplateVariables, FilterThatSaysNothingLeavesRowsInAndIsReported)
{
    QTemporaryDir dir;
    QFile in(fixture(QStringLiteral("variables.fr3")));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray xml = in.readAll();
    // Replaces the comparison at the end of the filter attribute, so the filter gives a number
    // instead of true or false.
    xml.replace("&#60;&#62; City\"", "+ 1\"");   // a number, not true or false
    const QString path = dir.filePath(QStringLiteral("filter.fr3"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(xml);
    out.close();

    auto data = clients(3);
    Report report;
    ASSERT_TRUE(report.loadFromFile(path));
    report.datasets().add(QStringLiteral("frxDBDatasetClients"), data.get());
    const auto r = report.prepare();
    ASSERT_TRUE(r);
    // All three clients count, the one the original filter left out included.
    EXPECT_TRUE(findText(*r, QStringLiteral("3 müşteri")));
    // Exactly one warning, although the filter is met on every row.
    EXPECT_EQ(report.warnings().filter(QStringLiteral("filter cannot be evaluated")).size(), 1)
        << qPrintable(report.warnings().join(QLatin1Char('\n')));
}
