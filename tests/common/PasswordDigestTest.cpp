/*
 * Checks PasswordDigest::make, check and wellFormed on one stored value per sample password. A
 * stored value is four '$'-separated fields: scheme, work factor, base64 salt and base64 key.
 * check reports both matches and outdated: older SHA-1 hex digests and smaller work factors still
 * match but are flagged outdated, and malformed values never match. The last test draws one-time
 * passwords from an alphabet without look-alike characters.
 */
#include "common/PasswordDigest.h"

#include "common/ReusedCodes.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

namespace {

namespace PD = PasswordDigest;

// One stored value of each password, made once: a check costs a tenth of a second.
struct Made
{
    QString password;
    QString stored;
};

// The function-local static is built on first use and shared by every test, so each password's
// slow make runs once per test run.
const std::vector<Made>& made()
{
    static const std::vector<Made> values = [] {
        std::vector<Made> v;
        // Covers Turkish letters with the euro sign, the empty password and a 300-character one.
        for (const QString& p : {QStringLiteral("gizli-1"), QStringLiteral("İĞÜŞÖÇığüşöç €"), QString(),
                                 QString(300, QLatin1Char('x'))})
            v.push_back({p, PD::make(p)});
        return v;
    }();
    return values;
}

QStringList parts(const QString& stored) { return stored.split(u'$'); }

} // namespace

TEST(PasswordDigest, TheRightPasswordMatchesAndOthersDoNot)
{
    for (const Made& m : made()) {
        SCOPED_TRACE(m.password.left(20).toStdString());
        const PD::Result r = PD::check(m.password, m.stored);
        EXPECT_TRUE(r.matches);
        EXPECT_FALSE(r.outdated);
        // For the empty password, left(-1) returns the whole string, so that wrong value equals
        // the password and is skipped below.
        const QStringList wrongs = {m.password + QLatin1Char(' '), m.password.toUpper() + QStringLiteral("a"),
                                    m.password.left(m.password.size() - 1)};
        for (const QString& wrong : wrongs) {
            if (wrong == m.password)
                continue;
            EXPECT_FALSE(PD::check(wrong, m.stored).matches) << wrong.left(20).toStdString();
        }
    }
    // Another entry's key under this entry's salt matches neither password.
    QStringList mixed = parts(made()[0].stored);
    mixed[3] = parts(made()[1].stored)[3];
    EXPECT_FALSE(PD::check(made()[0].password, mixed.join(u'$')).matches);
    EXPECT_FALSE(PD::check(made()[1].password, mixed.join(u'$')).matches);
}

TEST(PasswordDigest, TheStoredFormNamesSchemeWorkFactorSaltAndKey)
{
    for (const Made& m : made()) {
        const QStringList p = parts(m.stored);
        // ASSERT stops the case so a value with too few fields is never indexed at 3.
        ASSERT_EQ(p.size(), 4) << m.stored.toStdString();
        EXPECT_EQ(p[0], QLatin1String(PD::kScheme));
        EXPECT_EQ(p[1].toInt(), PD::kIterations);
        EXPECT_EQ(QByteArray::fromBase64(p[2].toLatin1()).size(), PD::kSaltBytes);
        EXPECT_EQ(QByteArray::fromBase64(p[3].toLatin1()).size(), PD::kKeyBytes);
        EXPECT_LE(m.stored.size(), 100) << "the user table's USR_PW holds 100 characters";
        EXPECT_TRUE(PD::wellFormed(m.stored));
    }
}

TEST(PasswordDigest, EveryEntryGetsItsOwnSalt)
{
    // A second make of the same password must give a new salt and so a new key, while still
    // matching.
    const QString a = PD::make(made()[0].password), b = made()[0].stored;
    EXPECT_NE(parts(a)[2], parts(b)[2]);
    EXPECT_NE(parts(a)[3], parts(b)[3]);
    EXPECT_TRUE(PD::check(made()[0].password, a).matches);
}

// Values of earlier versions and of a smaller work factor still match, and
// say so, so the caller can store the present form in their place.
TEST(PasswordDigest, OutdatedValuesMatchAndAreReportedOutdated)
{
    const QString password = QStringLiteral("Şifre-ğüı");
    struct Case
    {
        const char* name;
        QString stored;
    };
    // The first two cases are bare SHA-1 hex of the CP1254 bytes, in either letter case; the third
    // uses the smallest accepted work factor.
    const Case cases[] = {
        {"sha1 upper case", HashTextToHex(password)},
        {"sha1 lower case", HashTextToHex(password).toLower()},
        {"smaller work factor", PD::make(password, PD::kMinIterations)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(PD::wellFormed(c.stored));
        EXPECT_EQ(PD::check(password, c.stored).matches, true);
        EXPECT_EQ(PD::check(password, c.stored).outdated, true);
        // Changing the final dotless ı to i must fail under every stored form.
        EXPECT_FALSE(PD::check(QStringLiteral("Şifre-ğüi"), c.stored).matches);
    }
    // A password without a CP1254 form cannot be what an old digest was made of.
    EXPECT_FALSE(PD::check(QStringLiteral("şifre\u0101"), HashTextToHex(QStringLiteral("şifre"))).matches);
}

TEST(PasswordDigest, MalformedValuesMatchNothing)
{
    const Made& m = made()[0];
    const QStringList good = parts(m.stored);
    // Copies the good fields and replaces one, so each bad value differs from a working one in a
    // single field.
    const auto with = [&](int index, const QString& part) {
        QStringList p = good;
        p[index] = part;
        return p.join(u'$');
    };
    const QString sha1 = HashTextToHex(m.password);
    // Valid base64 of one byte fewer than kSaltBytes.
    const QString shortSalt = QString::fromLatin1(QByteArray(PD::kSaltBytes - 1, 'a').toBase64());
    // The first 31 bytes of the real key re-encoded: valid base64 of the wrong length.
    const QString shortKey = QString::fromLatin1(QByteArray::fromBase64(good[3].toLatin1()).left(31).toBase64());
    // The work-factor field must be plain decimal digits, with no sign, leading zero, space or
    // exponent, within kMinIterations to kMaxIterations. Cutting four characters from the key
    // removes one base64 group, three key bytes.
    const QStringList values = {
        QString(), QStringLiteral("X"), QStringLiteral("$$$"), sha1.left(39), sha1 + QLatin1Char('0'),
        sha1.left(39) + QLatin1Char('G'), QStringLiteral(" ") + sha1,
        m.stored + QStringLiteral("$"), good.mid(0, 3).join(u'$'), m.stored.toUpper(),
        with(0, QStringLiteral("pbkdf2-sha1")), with(0, QString()),
        with(1, QString()), with(1, QStringLiteral("0")), with(1, QStringLiteral("-400000")),
        with(1, QStringLiteral("+400000")), with(1, QStringLiteral("0400000")), with(1, QStringLiteral("4e5")),
        with(1, QStringLiteral(" 400000")), with(1, QString::number(PD::kMinIterations - 1)),
        with(1, QString::number(PD::kMaxIterations + 1)), with(1, QStringLiteral("99999999999999999999")),
        with(2, QString()), with(2, QStringLiteral("!!!!")), with(2, shortSalt),
        with(3, QString()), with(3, good[3].left(good[3].size() - 4)), with(3, shortKey), with(3, QStringLiteral("ü")),
    };
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        EXPECT_FALSE(PD::wellFormed(v));
        const PD::Result r = PD::check(m.password, v);
        EXPECT_FALSE(r.matches);
        EXPECT_FALSE(r.outdated) << "nothing to replace: it never matches";
    }
}

TEST(PasswordDigest, AWorkFactorOutOfRangeIsRefused)
{
    // Zero and the values just outside the range must throw std::invalid_argument.
    for (const int iterations : {0, PD::kMinIterations - 1, PD::kMaxIterations + 1})
        EXPECT_THROW(PD::make(QStringLiteral("p"), iterations), std::invalid_argument) << iterations;
}

TEST(OneTimePassword, TwelveUnambiguousLettersAndDigitsNeverRepeated)
{
    QSet<QString> seen;
    QSet<QChar> used;
    // All 500 draws must differ.
    for (int i = 0; i < 500; ++i) {
        const QString p = PD::makeOneTimePassword();
        ASSERT_EQ(p.size(), 12) << p.toStdString();
        for (const QChar c : p) {
            EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << p.toStdString();
            EXPECT_FALSE(QStringLiteral("0O1lI").contains(c)) << p.toStdString();
            used.insert(c);
        }
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 500);
    // 500 draws of 12 give 6000 characters, so a character of the 57 that never appears points to
    // a wrong alphabet.
    EXPECT_EQ(used.size(), 57) << "every character of the alphabet turns up";
}
