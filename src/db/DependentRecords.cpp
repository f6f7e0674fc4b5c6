/*
 * Turns the server's refusal to delete a row that other rows still reference into a Turkish
 * sentence that names the record and counts its dependents. isRefusedDelete recognises the
 * message. describe reads the constraint name and the key from it, looks the constraint up in the
 * system tables for the dependent table, its column and the referenced table, and counts the
 * dependent rows inside the caller's transaction. nounOf supplies the wording for each table. Any
 * message that does not parse, any table outside the office tables, and any exception all yield
 * K::RecordHasDependentsGeneral.
 */
#include "db/DependentRecords.h"

#include "common/ConstantsUnt.h"
#include "db/OfficeTables.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <QHash>
#include <QRegularExpression>

namespace DependentRecords {

namespace {

// Maps an office table name to its wording: toThis is the "to this …" phrase, and noun is the bare
// noun. The static table is built on first use.
const QHash<QString, RecordNoun>& nouns()
{
    static const QHash<QString, RecordNoun> table = {
        {QStringLiteral("TBL_CLIENTS"), {QStringLiteral("Bu müşteriye"), QStringLiteral("müşteri")}},
        {QStringLiteral("TBL_CLIENT_CONTACTS"), {QStringLiteral("Bu ilgili kişiye"), QStringLiteral("ilgili kişi")}},
        {QStringLiteral("TBL_AGREEMENT"), {QStringLiteral("Bu sözleşme metnine"), QStringLiteral("sözleşme metni")}},
        {QStringLiteral("TBL_CONTRACTS"), {QStringLiteral("Bu ihaleye"), QStringLiteral("ihale")}},
        {QStringLiteral("TBL_TRANSLATORS"), {QStringLiteral("Bu tercümana"), QStringLiteral("tercüman")}},
        {QStringLiteral("TBL_TRA_NOT"), {QStringLiteral("Bu tercüman-noter bağına"), QStringLiteral("tercüman-noter bağı")}},
        {QStringLiteral("TBL_TRA_LAN_PAIRS"), {QStringLiteral("Bu tercüman dil çiftine"), QStringLiteral("tercüman dil çifti")}},
        {QStringLiteral("TBL_NOTARIES"), {QStringLiteral("Bu notere"), QStringLiteral("noter")}},
        {QStringLiteral("TBL_LANGUAGE_PAIRS"), {QStringLiteral("Bu dil çiftine"), QStringLiteral("dil çifti")}},
        {QStringLiteral("TBL_PG_STD"), {QStringLiteral("Bu sayfa standardına"), QStringLiteral("sayfa standardı")}},
        {QStringLiteral("TBL_ORDERS"), {QStringLiteral("Bu siparişe"), QStringLiteral("sipariş")}},
        {QStringLiteral("TBL_ORD_FILES"), {QStringLiteral("Bu sipariş dosyasına"), QStringLiteral("sipariş dosyası")}},
        {QStringLiteral("TBL_ORD_ASSIGNED_TRANS"), {QStringLiteral("Bu tercüman atamasına"), QStringLiteral("tercüman ataması")}},
        {QStringLiteral("TBL_ORD_NOTARIES"), {QStringLiteral("Bu noter onayına"), QStringLiteral("noter onayı")}},
        {QStringLiteral("TBL_ORD_EXTRAS"), {QStringLiteral("Bu sipariş ekstrasına"), QStringLiteral("sipariş ekstrası")}},
        {QStringLiteral("TBL_INVOICE"), {QStringLiteral("Bu faturaya"), QStringLiteral("fatura")}},
        {QStringLiteral("TBL_INV_ITEMS"), {QStringLiteral("Bu fatura kalemine"), QStringLiteral("fatura kalemi")}},
        {QStringLiteral("TBL_INV_TAX_SETTINGS"), {QStringLiteral("Bu KDV oranına"), QStringLiteral("KDV oranı")}},
        {QStringLiteral("TBL_INV_CURRENCIES"), {QStringLiteral("Bu para birimine"), QStringLiteral("para birimi")}},
        {QStringLiteral("TBL_BANKS"), {QStringLiteral("Bu banka hesabına"), QStringLiteral("banka hesabı")}},
        {QStringLiteral("TBL_SCHEDULE_ORG"), {QStringLiteral("Bu tercüman randevusuna"), QStringLiteral("tercüman randevusu")}},
        {QStringLiteral("TBL_SCHEDULE_APPT"), {QStringLiteral("Bu personel randevusuna"), QStringLiteral("personel randevusu")}},
        {QStringLiteral("TBL_SCHEDULE_ANNV"), {QStringLiteral("Bu yıldönümüne"), QStringLiteral("yıldönümü")}},
        {QStringLiteral("TBL_USR"), {QStringLiteral("Bu kullanıcıya"), QStringLiteral("kullanıcı")}},
    };
    return table;
}

// Names the server gives: a table, a column or a constraint, nothing else.
bool isName(const QString& s)
{
    // Matches an upper-case letter followed by upper-case letters, digits, _ or $. Since a double
    // quote can never pass, the names spliced into the count statement cannot close their quotes.
    // For example, "TBL_ORD_FILES" passes, while "tbl" fails.
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return name.match(s).hasMatch();
}

} // namespace

bool isRefusedDelete(const QString& m)
{
    // Both phrases must be present, so other FOREIGN KEY errors, such as an insert pointing at a
    // missing row, are not taken as a refused delete.
    return m.contains(QLatin1String("violation of FOREIGN KEY constraint")) &&
           m.contains(QLatin1String("Foreign key references are present"));
}

RecordNoun nounOf(const QString& table)
{
    // Tables missing from the map get the generic "this record" wording, so an unlisted parent
    // table still yields a sentence.
    return nouns().value(table, {QStringLiteral("Bu kayda"), QStringLiteral("kayıt")});
}

QString describe(Transaction& tr, const QString& m)
{
    static const QRegularExpression constraint(QStringLiteral("FOREIGN KEY constraint \"([^\"]+)\""));
    // Only a one-column integer key matches. For example, Problematic key value is ("ORD_ID" = 42)
    // captures "42". Composite or text keys fall through to the general message.
    static const QRegularExpression key(QStringLiteral("Problematic key value is \\(\"[^\"]+\" = (-?[0-9]+)\\)"));
    const auto c = constraint.match(m);
    const auto k = key.match(m);
    // The constraint name is checked with isName before it is used, although it is only bound as a
    // parameter.
    if (!c.hasMatch() || !k.hasMatch() || !isName(c.captured(1)))
        return K::RecordHasDependentsGeneral;
    try {
        // The constraint's table and column (the dependents) and the table it points to.
        Statement find(tr, QStringLiteral(
            "SELECT TRIM(rc.RDB$RELATION_NAME), TRIM(s.RDB$FIELD_NAME), TRIM(pk.RDB$RELATION_NAME) "
            "FROM RDB$RELATION_CONSTRAINTS rc "
            "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
            "JOIN RDB$REF_CONSTRAINTS r ON r.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS pk ON pk.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
            "WHERE rc.RDB$CONSTRAINT_NAME = :NAME"));
        // The constraint name is bound as a parameter, so it is never spliced into the statement
        // text.
        find.setParamVariant(QStringLiteral("NAME"), c.captured(1));
        find.execute();
        // No row means the constraint is unknown to this database, so the general message is
        // returned.
        if (!find.next())
            return K::RecordHasDependentsGeneral;
        const QString child = find.value(0).toVariant().toString();
        const QString column = find.value(1).toVariant().toString();
        const QString parent = find.value(2).toVariant().toString();
        // The first statement is closed before the count statement runs in the same transaction.
        find.close();
        // Only the child table and column are spliced into SQL, so only they are checked. The
        // parent is used only to choose its wording.
        if (!isName(child) || !isName(column) || !officeTable(child))
            return K::RecordHasDependentsGeneral;
        Statement count(tr, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = :KEY").arg(child, column));
        // The captured digits are converted to an integer and bound, so the key never enters the
        // statement text.
        count.setParamVariant(QStringLiteral("KEY"), k.captured(1).toLongLong());
        const qlonglong n = count.scalar().toVariant().toLongLong();
        // Chained arg calls fill the lowest placeholders in turn with the parent's "to this"
        // phrase, the count and the child's noun. For example, "Bu siparişe", 3 and "sipariş
        // dosyası".
        return K::RecordHasDependents.arg(nounOf(parent).toThis).arg(n).arg(nounOf(child).noun);
    } catch (const std::exception&) {
        // A failing query, for example a lost connection or missing rights, still gives the user
        // the general message instead of an exception.
        return K::RecordHasDependentsGeneral;
    }
}

} // namespace DependentRecords
