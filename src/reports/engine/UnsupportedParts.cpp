#include "reports/engine/UnsupportedParts.h"

#include "reports/engine/TemplateAttributes.h"

namespace {

// O: objects other than memos and codes, M: memos, C: barcodes and QR codes.
enum OwnerBits { O = 1, B = 2, P = 4, C = 8, M = 16 };

// An attribute and the values of it that show as designed ('|' between
// them, lower case; an empty entry stands for an empty value).
struct Rule
{
    int owners;
    const char* name;
    const char* shown;
};

const Rule rules[] = {
    {O, "Rotation", "0"},
    {M | C, "Rotation", "0|90|180|270"},
    {C, "WideBarRatio", "2"},
    {C, "TestLine", "false"},
    {O | M | B | C, "Frame.Style", "fssolid|fsdash|fsdot|fsdashdot|fsdashdotdot|fsdouble|fsaltdot|fssquare"},
    {O | M | B | C, "Frame.LeftLine.Style", "fssolid|fsdash|fsdot|fsdashdot|fsdashdotdot|fsdouble|fsaltdot|fssquare"},
    {O | M | B | C, "Frame.RightLine.Style", "fssolid|fsdash|fsdot|fsdashdot|fsdashdotdot|fsdouble|fsaltdot|fssquare"},
    {O | M | B | C, "Frame.TopLine.Style", "fssolid|fsdash|fsdot|fsdashdot|fsdashdotdot|fsdouble|fsaltdot|fssquare"},
    {O | M | B | C, "Frame.BottomLine.Style", "fssolid|fsdash|fsdot|fsdashdot|fsdashdotdot|fsdouble|fsaltdot|fssquare"},
    {O | M | B | C, "Frame.DropShadow", "false"},
    {O | M | B | P | C, "Fill.Gradient", ""},
    {O | M | B | C, "FillType", "ftbrush"},
    {O | M, "ExpressionDelimiters", "[,]"},
    {O | M, "Duplicates", "dmshow"},
    {O | M, "SuppressRepeated", "false"},
    {O | M, "AutoWidth", "false"},
    {O | M, "Underlines", "false"},
    {O | M, "FlowTo", ""},
    {O | M, "CharSpacing", "0"},
    {O | M, "ParagraphGap", "0"},
    {O | M, "FirstParaBreak", "false"},
    {O | M, "LastParaBreak", "false"},
    {O | M, "ArrowStart", "false"},
    {O | M, "ArrowEnd", "false"},
    {B, "Columns", "0|1"},
    {B, "FooterAfterEach", "false"},
    {P, "Columns", "0|1"},
    {P, "MirrorMargins", "false"},
    {P, "PrintOnPreviousPage", "false"},
    {P, "EndlessHeight", "false"},
    {P, "EndlessWidth", "false"},
    {P, "Frame.Typ", "0"},
    {P, "BackPicture.PropData", ""},
};

int bit(UnsupportedParts::Owner owner)
{
    switch (owner) {
    case UnsupportedParts::Owner::Object:
        return O;
    case UnsupportedParts::Owner::Coded:
        return C;
    case UnsupportedParts::Owner::Memo:
        return M;
    case UnsupportedParts::Owner::Band:
        return B;
    case UnsupportedParts::Owner::Page:
        return P;
    }
    return 0;
}

} // namespace

QStringList UnsupportedParts::attributes(Owner owner, const TemplateAttributes& a)
{
    QStringList out;
    for (const Rule& rule : rules) {
        if (!(rule.owners & bit(owner)))
            continue;
        const QString name = QLatin1String(rule.name);
        if (!a.has(name))
            continue;
        const QString value = a.text(name).trimmed();
        const QStringList shown = QString::fromLatin1(rule.shown).split(QLatin1Char('|'));
        if (!shown.contains(value.toLower()))
            out << name + QLatin1Char('=') + value;
    }
    // Events name procedures of the template's script, which the engine does not run.
    for (auto it = a.all().cbegin(); it != a.all().cend(); ++it)
        if (it.key().startsWith(QLatin1String("on")) && it.key().size() > 2 && !it.value().trimmed().isEmpty())
            out << QStringLiteral("script event %1=%2").arg(it.key(), it.value());
    return out;
}

bool UnsupportedParts::isBandClass(const QString& element)
{
    static const QStringList bands {
        QStringLiteral("TfrxColumnHeader"), QStringLiteral("TfrxColumnFooter"),
        QStringLiteral("TfrxDataBand4"),    QStringLiteral("TfrxDataBand5"),    QStringLiteral("TfrxDataBand6"),
        QStringLiteral("TfrxNullBand"),
    };
    // A class of a later designer named as a band is taken for one.
    return bands.contains(element, Qt::CaseInsensitive) || element.endsWith(QLatin1String("Band"), Qt::CaseInsensitive);
}
