#include "reports/engine/TextHeights.h"

#include "reports/engine/HtmlText.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/engine/TemplateObject.h"

#include <QTextDocument>

namespace {

qreal innerWidth(const TemplateObject& object)
{
    return qMax<qreal>(1.0, object.rect.width() - 2 * object.style.gapX);
}


} // namespace

qreal TextHeights::exact(const TemplateObject& object, const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (object.htmlTags) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(object.style.font.toFont());
        document.setTextWidth(object.style.wordWrap ? innerWidth(object) : -1);
        document.setHtml(HtmlText::convert(text).html);
        return document.size().height();
    }
    const QFontMetricsF metrics(object.style.font.toFont());
    const qreal width = innerWidth(object);
    if (object.style.extraLeading != 0) {
        const int lines = ReportRenderer::lineCount(text, object.style, width);
        return lines * metrics.lineSpacing() + qMax(0, lines - 1) * object.style.extraLeading;
    }
    const int flags = object.style.wordWrap ? Qt::TextWordWrap : 0;
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, text).height();
}

TextHeights::Measure& TextHeights::measureOf(const TemplateObject& object)
{
    auto it = measures_.find(&object);
    if (it == measures_.end()) {
        const QFontMetricsF metrics(object.style.font.toFont());
        // One line as exact() measures it: its line spacing with extra
        // leading, else the height of an unwrapped line.
        const qreal oneLine = object.style.extraLeading != 0
                                  ? metrics.lineSpacing()
                                  : metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), 0, QStringLiteral("Ag")).height();
        Measure m{metrics, oneLine, innerWidth(object), {}};
        m.advances.fill(-1);
        it = measures_.insert(&object, m);
    }
    return *it;
}

qreal TextHeights::of(const TemplateObject& object, const QString& text)
{
    if (text.isEmpty() || object.htmlTags)
        return exact(object, text);
    Measure& m = measureOf(object);
    // A pixel to spare for the rounding of the shaper's advances.
    const qreal room = object.style.wordWrap ? m.width - 1 : 1e300;
    qreal advance = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Letters the report fonts draw themselves, without line breaks or tabs.
        if (u < 0x20 || u > LastPlainLetter || (u >= 0x7F && u < 0xA0))
            return exact(object, text);
        qreal& letter = m.advances[u];
        if (letter < 0)
            letter = m.metrics.horizontalAdvance(c);
        advance += letter;
        if (advance > room)
            return exact(object, text);
    }
    return m.oneLine;
}
