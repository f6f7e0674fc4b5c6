#include "invoicing/InvoiceLayoutKeys.h"
#include "invoicing/designer/InvoiceLayout.h"
#include "settings/SettingsFile.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using InvoiceLayout::Box;

QList<Box> defaultBoxes()
{
    QList<Box> out;
    for (const InvoiceLayout::Field& f : InvoiceLayout::fields())
        out.append({f.name, f.geometry});
    return out;
}

QRect boundsOf(const QList<Box>& boxes, const QString& name)
{
    for (const Box& b : boxes)
        if (b.name == name)
            return b.bounds;
    return {};
}

// Which fields changed from `before` to `after`, with their new bounds.
QHash<QString, QRect> changes(const QList<Box>& before, const QList<Box>& after)
{
    QHash<QString, QRect> out;
    for (const Box& b : after)
        if (boundsOf(before, b.name) != b.bounds)
            out.insert(b.name, b.bounds);
    return out;
}

TEST(InvoiceLayoutFields, FourteenFieldsWithTheKeysOfTheLayoutFile)
{
    ASSERT_EQ(InvoiceLayout::fields().size(), 14u);
    QStringList names;
    for (const auto& f : InvoiceLayout::fields())
        names << f.name;
    QStringList keyed = InvoiceLayoutKeys::fields();
    names.sort();
    keyed.sort();
    EXPECT_EQ(names, keyed);
    EXPECT_EQ(InvoiceLayoutKeys::keys().size(), 56);
    EXPECT_EQ(InvoiceLayout::find(QStringLiteral("lblMusteriAdi"))->geometry, QRect(96, 384, 288, 33));
    EXPECT_EQ(InvoiceLayout::find(QStringLiteral("lblGenelToplam"))->geometry, QRect(629, 1034, 137, 13));
    EXPECT_EQ(InvoiceLayout::find(QStringLiteral("nothing")), nullptr);
}

struct RuleCase
{
    const char* what;
    const char* field;
    QPoint newTopLeft; // the selected field's new place (rows rule) or new size (size rule)
    QHash<QString, QRect> expected;
};

TEST(InvoiceLayoutRowRule, FieldsOnTheOldLineFollowExceptForHeaderMovesFootersAndNotes)
{
    const RuleCase cases[] = {
        {"an item field down: the row follows",
         "lblAdet",
         {415, 600},
         {{QStringLiteral("lblAdet"), {415, 600, 57, 13}},
          {QStringLiteral("lbLAciklama"), {84, 600, 317, 17}},
          {QStringLiteral("lblBirimFiyati"), {503, 600, 105, 13}},
          {QStringLiteral("lblTutari"), {641, 600, 125, 13}}}},
        {"a header field moves alone", "lblMusteriAdi", {100, 390}, {{QStringLiteral("lblMusteriAdi"), {100, 390, 288, 33}}}},
        {"only sideways: nothing else", "lblTutari", {650, 568}, {{QStringLiteral("lblTutari"), {650, 568, 125, 13}}}},
        {"the row may land on a footer line; the footers stay",
         "lbLAciklama",
         {84, 962},
         {{QStringLiteral("lbLAciklama"), {84, 962, 317, 17}},
          {QStringLiteral("lblAdet"), {415, 962, 57, 13}},
          {QStringLiteral("lblBirimFiyati"), {503, 962, 105, 13}},
          {QStringLiteral("lblTutari"), {641, 962, 125, 13}}}},
        {"a footer field moved: other footers and the notes stay",
         "lblAltToplam",
         {629, 970},
         {{QStringLiteral("lblAltToplam"), {629, 970, 137, 13}}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<Box> before = defaultBoxes();
        QList<Box> after = before;
        const QString name = QLatin1String(c.field);
        const int oldTop = boundsOf(before, name).top();
        for (Box& b : after)
            if (b.name == name)
                b.bounds.moveTopLeft(c.newTopLeft);
        InvoiceLayout::applyRowRule(after, name, oldTop);
        EXPECT_EQ(changes(before, after), c.expected);
    }
}

TEST(InvoiceLayoutRowRule, TheNotesFieldStaysOnItsLineWhenTheRowLandsThere)
{
    QList<Box> boxes = defaultBoxes();
    for (Box& b : boxes)
        if (b.name == QLatin1String("lblAdet"))
            b.bounds.moveTop(914); // the line of the notes
    InvoiceLayout::applyRowRule(boxes, QStringLiteral("lblAdet"), 568);
    for (Box& b : boxes)
        if (b.name == QLatin1String("lblAdet"))
            b.bounds.moveTop(700);
    InvoiceLayout::applyRowRule(boxes, QStringLiteral("lblAdet"), 914);
    EXPECT_EQ(boundsOf(boxes, QStringLiteral("lblNOT")).top(), 914);
    EXPECT_EQ(boundsOf(boxes, QStringLiteral("lblTutari")).top(), 700);
}

TEST(InvoiceLayoutSizeRule, TheLineTakesTheHeightAndFieldsBelowMoveDownByTheirOwnHeight)
{
    const RuleCase cases[] = {
        {"the description grows: row height, notes pushed by their own height, footers stay",
         "lbLAciklama",
         {317, 30},
         {{QStringLiteral("lbLAciklama"), {84, 568, 317, 30}},
          {QStringLiteral("lblAdet"), {415, 568, 57, 30}},
          {QStringLiteral("lblBirimFiyati"), {503, 568, 105, 30}},
          {QStringLiteral("lblTutari"), {641, 568, 125, 30}},
          {QStringLiteral("lblNOT"), {84, 937, 317, 23}}}},
        {"a header field: its line takes its height, nothing is pushed",
         "lblFaturaTa",
         {113, 20},
         {{QStringLiteral("lblFaturaTa"), {641, 384, 113, 20}}, {QStringLiteral("lblMusteriAdi"), {96, 384, 288, 20}}}},
        {"a footer field: the footer lines stay where they are",
         "lblAltToplam",
         {140, 13},
         {{QStringLiteral("lblAltToplam"), {629, 962, 140, 13}}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<Box> before = defaultBoxes();
        QList<Box> after = before;
        const QString name = QLatin1String(c.field);
        for (Box& b : after)
            if (b.name == name)
                b.bounds.setSize(QSize(c.newTopLeft.x(), c.newTopLeft.y()));
        InvoiceLayout::applySizeRule(after, name);
        EXPECT_EQ(changes(before, after), c.expected);
    }
}

TEST(InvoiceLayoutSizeRule, AddedItemLinesArePushedLikeAnyField)
{
    QList<Box> boxes = defaultBoxes();
    boxes.append({QStringLiteral("lbLAciklama1"), {84, 587, 317, 17}});
    InvoiceLayout::applySizeRule(boxes, QStringLiteral("lblAdet"));
    EXPECT_EQ(boundsOf(boxes, QStringLiteral("lbLAciklama1")), QRect(84, 604, 317, 17));
    EXPECT_EQ(boundsOf(boxes, QStringLiteral("lbLAciklama")).height(), 13);
}

class InvoiceLayoutFileTest : public ::testing::Test
{
protected:
    QString file() const { return dir.path() + QStringLiteral("/InvoiceLayout.ini"); }
    void writeRaw(const QByteArray& content)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QTemporaryDir dir;
};

TEST_F(InvoiceLayoutFileTest, AllFiftySixKeysAreWrittenAndReadBack)
{
    InvoiceLayout::Geometry g = InvoiceLayout::defaults();
    int i = 0;
    for (auto it = g.begin(); it != g.end(); ++it, ++i)
        it.value() = QRect(10 + i, 200 + 3 * i, 50 + 2 * i, 5 + i); // every value different
    InvoiceLayout::write(file(), g);

    QSettings raw(file(), QSettings::IniFormat);
    EXPECT_EQ(raw.childGroups(), QStringList{InvoiceLayoutKeys::Section});
    raw.beginGroup(InvoiceLayoutKeys::Section);
    QStringList stored = raw.childKeys();
    QStringList expected = InvoiceLayoutKeys::keys();
    stored.sort();
    expected.sort();
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(raw.value(QStringLiteral("lblMusteriAdi_Left")).toString(), QString::number(g[QStringLiteral("lblMusteriAdi")].left()));
    EXPECT_EQ(raw.value(QStringLiteral("LblKDV_Height")).toString(), QString::number(g[QStringLiteral("LblKDV")].height()));

    EXPECT_EQ(InvoiceLayout::read(file()), g);
    EXPECT_EQ(InvoiceLayout::usableKeyCount(file()), 56);
}

TEST_F(InvoiceLayoutFileTest, MissingAndUnusableValuesKeepTheirDefaults)
{
    writeRaw("[frmInvoicePrintOut]\n"
             "lblMusteriAdi_Left=120\n"
             "lblMusteriAdi_Top=abc\n"
             "lblMusteriAdi_Width=-40\n"
             "lblMusteriAdi_Height=12.5\n"
             "lblAdet_Left=-7\n"
             "lblAdet_Width=1,2\n"
             "lblAdet_Height=99999999999\n"
             "lblTutari_Top= 600 \n"
             "lblTutari_Height=\n"
             "lblNOT_Width=0\n");
    const InvoiceLayout::Geometry g = InvoiceLayout::read(file());
    EXPECT_EQ(g[QStringLiteral("lblMusteriAdi")], QRect(120, 384, 288, 33));
    EXPECT_EQ(g[QStringLiteral("lblAdet")], QRect(-7, 568, 57, 13)) << "a position left of the area is a place, not garbage";
    EXPECT_EQ(g[QStringLiteral("lblTutari")], QRect(641, 600, 125, 13));
    EXPECT_EQ(g[QStringLiteral("lblNOT")], QRect(84, 914, 0, 23));
    EXPECT_EQ(g[QStringLiteral("lblYaziyla")], InvoiceLayout::find(QStringLiteral("lblYaziyla"))->geometry);
    EXPECT_EQ(InvoiceLayout::usableKeyCount(file()), 4);
}

TEST_F(InvoiceLayoutFileTest, ANonExistentOrBinaryFileReadsAsTheStart)
{
    EXPECT_EQ(InvoiceLayout::read(file()), InvoiceLayout::defaults());
    writeRaw(QByteArray("\x00\xff\xfe[frm\x01=\n", 12));
    EXPECT_EQ(InvoiceLayout::read(file()), InvoiceLayout::defaults());
    EXPECT_EQ(InvoiceLayout::usableKeyCount(file()), 0);
}

TEST_F(InvoiceLayoutFileTest, AWriteThatCannotHappenIsReported)
{
    writeRaw("not a folder");
    const QString impossible = file() + QStringLiteral("/InvoiceLayout.ini"); // below a plain file
    EXPECT_THROW(InvoiceLayout::write(impossible, InvoiceLayout::defaults()), std::runtime_error);
}

TEST_F(InvoiceLayoutFileTest, ErasingRemovesTheSectionAndKeepsTheRest)
{
    writeRaw("[Other]\nkeep=1\n");
    InvoiceLayout::write(file(), InvoiceLayout::defaults());
    InvoiceLayout::erase(file());
    QSettings raw(file(), QSettings::IniFormat);
    EXPECT_EQ(raw.childGroups(), QStringList{QStringLiteral("Other")});
    EXPECT_EQ(InvoiceLayout::usableKeyCount(file()), 0);
    EXPECT_NO_THROW(InvoiceLayout::erase(dir.path() + QStringLiteral("/none.ini")));
}

TEST_F(InvoiceLayoutFileTest, TheBackupGoesIntoItsOwnSectionOfTheSettingsFile)
{
    SettingsFile settings(dir.path() + QStringLiteral("/VOXA2021.ini"));
    settings.write(Setting::OwnerName, QStringLiteral("Öz Çeviri"));
    InvoiceLayout::Geometry g = InvoiceLayout::defaults();
    g[QStringLiteral("lblMusteriVD")] = QRect(5, 6, 7, 8);
    InvoiceLayout::writeSection(settings, InvoiceLayout::BackupSection, g);

    for (const QString& key : InvoiceLayoutKeys::keys())
        EXPECT_TRUE(settings.contains(key, InvoiceLayout::BackupSection)) << key.toStdString();
    EXPECT_EQ(settings.read(QStringLiteral("lblMusteriVD_Left"), {}, QStringLiteral("frmInvoicePrintOut_OLD")),
              QStringLiteral("5"));
    EXPECT_EQ(settings.read(QStringLiteral("lblMusteriVD_Height"), {}, QStringLiteral("frmInvoicePrintOut_OLD")),
              QStringLiteral("8"));
    EXPECT_EQ(settings.read(Setting::OwnerName), QStringLiteral("Öz Çeviri"));
}

} // namespace
