#include "reports/engine/TemplateAttributes.h"

#include "reports/engine/DelphiColor.h"

#include <QStringList>

TemplateAttributes::TemplateAttributes(const QXmlStreamAttributes& attributes)
{
    for (const QXmlStreamAttribute& a : attributes)
        values_.insert(a.name().toString().toLower(), a.value().toString());
}

TemplateAttributes TemplateAttributes::part(const QString& prefix) const
{
    TemplateAttributes out;
    const QString p = prefix.toLower();
    for (auto it = values_.cbegin(); it != values_.cend(); ++it)
        if (it.key().startsWith(p))
            out.values_.insert(it.key().mid(p.size()), it.value());
    return out;
}

QString TemplateAttributes::text(const QString& name, const QString& fallback) const
{
    return values_.value(name.toLower(), fallback);
}

std::optional<qreal> TemplateAttributes::parseNumber(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const qreal value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

qreal TemplateAttributes::number(const QString& name, qreal fallback) const
{
    const auto it = values_.constFind(name.toLower());
    if (it == values_.cend())
        return fallback;
    return parseNumber(*it).value_or(fallback);
}

int TemplateAttributes::integer(const QString& name, int fallback) const
{
    return qRound(number(name, fallback));
}

bool TemplateAttributes::flag(const QString& name, bool fallback) const
{
    const QString t = text(name).trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return fallback;
}

namespace {

// A Delphi set written as a number ("5") or as names ("fsBold,fsItalic", "[ftLeft, ftTop]").
int setBits(const QString& text, const QStringList& names)
{
    QString t = text.trimmed();
    bool ok = false;
    const int number = t.toInt(&ok);
    if (ok)
        return number;
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    int bits = 0;
    for (const QString& part : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype index = names.indexOf(part.trimmed().toLower());
        if (index >= 0)
            bits |= 1 << index;
    }
    return bits;
}

} // namespace

FontSpec TemplateAttributes::font(const FontSpec& parent) const
{
    FontSpec f = parent;
    f.family = text(QStringLiteral("Font.Name"), f.family);
    if (has(QStringLiteral("Font.Height")))
        f.pixelHeight = qAbs(integer(QStringLiteral("Font.Height")));
    if (has(QStringLiteral("Font.Color")))
        f.color = DelphiColor::parse(text(QStringLiteral("Font.Color")), Qt::black);
    if (!f.color.isValid())
        f.color = Qt::black;
    if (has(QStringLiteral("Font.Style"))) {
        static const QStringList names {QStringLiteral("fsbold"), QStringLiteral("fsitalic"),
                                        QStringLiteral("fsunderline"), QStringLiteral("fsstrikeout")};
        const int bits = setBits(text(QStringLiteral("Font.Style")), names);
        f.bold = bits & 1;
        f.italic = bits & 2;
        f.underline = bits & 4;
        f.strikeOut = bits & 8;
    }
    return f;
}

FrameSpec TemplateAttributes::frame(const FrameSpec& fallback) const
{
    static const QStringList names {QStringLiteral("ftleft"), QStringLiteral("ftright"),
                                    QStringLiteral("fttop"), QStringLiteral("ftbottom")};
    FrameSpec f = fallback;
    if (has(QStringLiteral("Frame.Typ")))
        f.sides = setBits(text(QStringLiteral("Frame.Typ")), names) & 0xF;
    f.width = number(QStringLiteral("Frame.Width"), f.width);
    if (has(QStringLiteral("Frame.Color")))
        f.color = DelphiColor::parse(text(QStringLiteral("Frame.Color")), Qt::black);
    static const QHash<QString, FrameStyle> styles {
        {QStringLiteral("fssolid"), FrameStyle::Solid},     {QStringLiteral("fsdash"), FrameStyle::Dash},
        {QStringLiteral("fsdot"), FrameStyle::Dot},         {QStringLiteral("fsdashdot"), FrameStyle::DashDot},
        {QStringLiteral("fsdashdotdot"), FrameStyle::DashDotDot}, {QStringLiteral("fsdouble"), FrameStyle::Double},
        {QStringLiteral("fsaltdot"), FrameStyle::AltDot},   {QStringLiteral("fssquare"), FrameStyle::Square},
    };
    f.style = styles.value(text(QStringLiteral("Frame.Style")).trimmed().toLower(), f.style);
    const char* const sides[] = {"Frame.LeftLine.", "Frame.RightLine.", "Frame.TopLine.", "Frame.BottomLine."};
    for (int i = 0; i < 4; ++i) {
        const QString side = QLatin1String(sides[i]);
        if (has(side + QLatin1String("Color")))
            f.sideColors[i] = DelphiColor::parse(text(side + QLatin1String("Color")), f.color);
        const auto style = styles.constFind(text(side + QLatin1String("Style")).trimmed().toLower());
        if (style != styles.cend())
            f.sideStyles[i] = static_cast<qint8>(*style);
        if (has(side + QLatin1String("Width")))
            f.sideWidths[i] = float(qMax<qreal>(0, number(side + QLatin1String("Width"), f.width)));
    }
    return f;
}

QColor TemplateAttributes::fill() const
{
    if (has(QStringLiteral("Fill.BackColor")))
        return DelphiColor::parse(text(QStringLiteral("Fill.BackColor")));
    return DelphiColor::parse(text(QStringLiteral("Color")));
}

HAlign TemplateAttributes::hAlign() const
{
    const QString t = text(QStringLiteral("HAlign")).toLower();
    if (t == QLatin1String("haright"))
        return HAlign::Right;
    if (t == QLatin1String("hacenter"))
        return HAlign::Center;
    if (t == QLatin1String("hablock"))
        return HAlign::Block;
    return HAlign::Left;
}

VAlign TemplateAttributes::vAlign() const
{
    const QString t = text(QStringLiteral("VAlign")).toLower();
    if (t == QLatin1String("vacenter"))
        return VAlign::Center;
    if (t == QLatin1String("vabottom"))
        return VAlign::Bottom;
    return VAlign::Top;
}

DisplayFormat TemplateAttributes::displayFormat(const QString& prefix) const
{
    DisplayFormat format;
    const QString kind = text(prefix + QStringLiteral("Kind")).toLower();
    if (kind == QLatin1String("fknumeric"))
        format.kind = DisplayFormat::Kind::Numeric;
    else if (kind == QLatin1String("fkdatetime"))
        format.kind = DisplayFormat::Kind::DateTime;
    else if (kind == QLatin1String("fkboolean"))
        format.kind = DisplayFormat::Kind::Boolean;
    format.formatStr = text(prefix + QStringLiteral("FormatStr"));
    const QString dec = text(prefix + QStringLiteral("DecimalSeparator"));
    if (!dec.isEmpty())
        format.decimalSeparator = dec.at(0);
    if (has(prefix + QStringLiteral("ThousandSeparator"))) {
        const QString thousands = text(prefix + QStringLiteral("ThousandSeparator"));
        format.thousandSeparator = thousands.isEmpty() ? QChar() : thousands.at(0);
    }
    if (format.decimalSeparator == format.thousandSeparator)
        format.thousandSeparator = format.decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return format;
}
