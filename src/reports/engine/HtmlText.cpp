#include "reports/engine/HtmlText.h"

#include "reports/engine/DelphiColor.h"

#include <QRegularExpression>

HtmlText::Result HtmlText::convert(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z]+)\\s*([^<>]*)>"));
    static const QRegularExpression colorAttribute(QStringLiteral("color\\s*=\\s*\"?([^\"\\s>]+)\"?"),
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QStringList simple {QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u"),
                                     QStringLiteral("s"), QStringLiteral("sub"), QStringLiteral("sup")};
    Result r;
    auto literal = [&r](const QString& piece) {
        r.plain += piece;
        QString escaped = piece.toHtmlEscaped();
        escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        r.html += escaped;
    };
    qsizetype at = 0;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        QString markup;
        if (simple.contains(name) && m.captured(3).isEmpty()) {
            markup = QStringLiteral("<%1%2>").arg(closing ? QStringLiteral("/") : QString(), name);
        } else if (name == QLatin1String("br") && !closing) {
            markup = QStringLiteral("<br>");
        } else if (name == QLatin1String("font") && closing) {
            markup = QStringLiteral("</font>");
        } else if (name == QLatin1String("font")) {
            const QRegularExpressionMatch c = colorAttribute.match(m.captured(3));
            const QColor color = c.hasMatch() ? DelphiColor::parse(c.captured(1), QColor(c.captured(1))) : QColor();
            if (color.isValid())
                markup = QStringLiteral("<font color=\"%1\">").arg(color.name());
        }
        if (markup.isEmpty()) {
            const QString written = m.captured(0);
            if (!r.unknown.contains(written))
                r.unknown << written;
            continue;   // prints as text with what follows
        }
        literal(text.mid(at, m.capturedStart() - at));
        if (name == QLatin1String("br"))
            r.plain += QLatin1Char('\n');
        r.html += markup;
        at = m.capturedEnd();
    }
    literal(text.mid(at));
    return r;
}
