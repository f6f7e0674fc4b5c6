/*
 * Paints the items of a prepared page with a QPainter, for the screen, the printer and PDF alike.
 * paintPage sets antialiasing and hands each item to paintItem, which saves and restores the
 * painter around it and picks a path by kind. Plain text is drawn directly when one line fits its
 * frame and is otherwise laid out line by line. Rich text goes through a QTextDocument, and turned
 * text is painted as an upright copy in a rotated coordinate system. Pictures come from a
 * per-thread cache of decoded images.
 */
#include "reports/engine/ReportRenderer.h"

#include "reports/engine/PreparedPage.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace {

QPen linePen(FrameStyle style, qreal width, const QColor& color)
{
    // An invalid color draws black, and the width is at least 0.1, so a zero width never becomes
    // Qt's cosmetic one-pixel pen.
    QPen pen(color.isValid() ? color : QColor(Qt::black));
    pen.setWidthF(qMax<qreal>(0.1, width));
    pen.setCapStyle(Qt::SquareCap);
    switch (style) {
    case FrameStyle::AltDot:
        // One pixel on, one off, whatever the line's width (the pattern counts in widths).
        pen.setDashPattern({1 / pen.widthF(), 1 / pen.widthF()});
        pen.setCapStyle(Qt::FlatCap);
        break;
    case FrameStyle::Square:
        pen.setDashPattern({1, 1});
        pen.setCapStyle(Qt::FlatCap);
        break;
    case FrameStyle::Dash: pen.setStyle(Qt::DashLine); pen.setCapStyle(Qt::FlatCap); break;
    case FrameStyle::Dot: pen.setStyle(Qt::DotLine); pen.setCapStyle(Qt::FlatCap); break;
    case FrameStyle::DashDot: pen.setStyle(Qt::DashDotLine); pen.setCapStyle(Qt::FlatCap); break;
    case FrameStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); pen.setCapStyle(Qt::FlatCap); break;
    case FrameStyle::Solid:
    // A double frame uses a solid pen, and paintSide draws its two lines.
    case FrameStyle::Double: break;
    }
    return pen;
}

QPen framePen(const FrameSpec& frame)
{
    return linePen(frame.style, frame.width, frame.color);
}

// One side of a frame; a double frame is two lines, one width apart on either side of the edge.
void paintSide(QPainter& painter, const FrameSpec& frame, FrameSide side, const QLineF& edge, const QPointF& outward)
{
    const FrameStyle style = frame.sideStyle(side);
    const qreal width = frame.sideWidth(side);
    // A side with no width is skipped even when it is among the frame's sides.
    if (width <= 0)
        return;
    painter.setPen(linePen(style, width, frame.sideColor(side)));
    if (style != FrameStyle::Double) {
        painter.drawLine(edge);
        return;
    }
    // A double left side of width 1 on x = 10 is drawn at x = 9 and at x = 11.
    const QPointF shift = outward * qMax<qreal>(0.1, width);
    painter.drawLine(edge.translated(shift));
    painter.drawLine(edge.translated(-shift));
}

void paintFrame(QPainter& painter, const QRectF& r, const FrameSpec& frame)
{
    if (!frame.sides)
        return;
    if (frame.sides & FrameLeft)
        paintSide(painter, frame, FrameLeft, QLineF(r.topLeft(), r.bottomLeft()), QPointF(-1, 0));
    if (frame.sides & FrameRight)
        paintSide(painter, frame, FrameRight, QLineF(r.topRight(), r.bottomRight()), QPointF(1, 0));
    if (frame.sides & FrameTop)
        paintSide(painter, frame, FrameTop, QLineF(r.topLeft(), r.topRight()), QPointF(0, -1));
    if (frame.sides & FrameBottom)
        paintSide(painter, frame, FrameBottom, QLineF(r.bottomLeft(), r.bottomRight()), QPointF(0, 1));
}

void paintShape(QPainter& painter, const PageItem& item)
{
    const QRectF r = item.rect;
    painter.setBrush(item.style().fill.isValid() ? QBrush(item.style().fill) : QBrush(Qt::NoBrush));
    painter.setPen(item.style().frame.sides ? framePen(item.style().frame) : QPen(Qt::NoPen));
    switch (item.shape) {
    case ShapeKind::Rectangle:
        // A single drawRect with the frame pen serves only when all four sides are set, uniform
        // and not double. Otherwise the shape is filled without a pen and the sides are drawn one
        // by one.
        if (!item.style().frame.sides
            || (item.style().frame.sides == (FrameLeft | FrameRight | FrameTop | FrameBottom)
                && item.style().frame.style != FrameStyle::Double && item.style().frame.uniform())) {
            painter.drawRect(r);
        } else {
            painter.setPen(Qt::NoPen);
            painter.drawRect(r);
            paintFrame(painter, r, item.style().frame);
        }
        break;
    case ShapeKind::RoundRectangle:
        // Corners are rounded by an eighth of the shorter side, so a frame 80 by 40 gets a radius
        // of 5.
        painter.drawRoundedRect(r, qMin(r.width(), r.height()) / 8, qMin(r.width(), r.height()) / 8);
        break;
    case ShapeKind::Ellipse:
        painter.drawEllipse(r);
        break;
    case ShapeKind::Triangle:
        painter.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        break;
    case ShapeKind::Diamond:
        painter.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                       QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
        break;
    case ShapeKind::Diagonal1:
        painter.drawLine(r.bottomLeft(), r.topRight());
        break;
    case ShapeKind::Diagonal2:
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
    }
}

// The picture an item holds, decoded once for the pages that repeat it: the
// same image each time lets a PDF hold it once.
QImage decodedPicture(const QByteArray& data)
{
    // The cache is per thread and keyed by the encoded bytes; bytes totals the sizes of the
    // decoded images held in it.
    thread_local QHash<QByteArray, QImage> decoded;
    thread_local qsizetype bytes = 0;
    const auto known = decoded.constFind(data);
    if (known != decoded.cend())
        return *known;
    QImage image;
    // A picture that does not decode is not cached, so it is tried again each time, and the null
    // image makes the caller draw nothing.
    if (!image.loadFromData(data))
        return image;
    // A report of many different pictures keeps only the latest few megabytes of them.
    if (bytes + image.sizeInBytes() > 64 * 1024 * 1024) {
        // The whole cache is dropped at once rather than trimmed, and the count starts again with
        // the new image.
        decoded.clear();
        bytes = 0;
    }
    bytes += image.sizeInBytes();
    decoded.insert(data, image);
    return image;
}

void paintPicture(QPainter& painter, const PageItem& item)
{
    const QImage image = decodedPicture(item.image());
    if (image.isNull())
        return;
    QRectF target = item.rect;
    // Without stretching, the image keeps its own size at the frame's top left. Stretched with
    // kept aspect, it is scaled to fit, so 200 by 100 in a 100 by 100 frame becomes 100 by 50.
    if (!item.stretchPicture())
        target.setSize(QSizeF(image.size()));   // a pixel of the image is a pixel of the report
    else if (item.keepAspectRatio() && !image.isNull())
        target.setSize(QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio));
    if (item.centerPicture())
        target.moveCenter(item.rect.center());
    // A picture larger than its frame is cut at the frame.
    painter.setClipRect(item.rect, Qt::IntersectClip);
    painter.drawImage(target, image);
}

} // namespace

void ReportRenderer::paintRichText(QPainter& painter, const PageItem& item)
{
    const QRectF r = textRect(item);
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(item.style().font.toFont());
    document.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(item.style().font.color.name()));
    QTextOption option;
    // Only the horizontal alignment goes to the document; the vertical one is applied below by
    // moving the top.
    option.setAlignment(Qt::Alignment(textFlags(item) & Qt::AlignHorizontal_Mask));
    option.setWrapMode(item.style().wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    document.setTextWidth(r.width());
    document.setHtml(QStringLiteral("<body>%1</body>").arg(item.html()));
    qreal top = r.top();
    // The spare height is negative for a document taller than its frame, so centring moves it up:
    // a frame 40 high with 60 of text puts the top 10 above the frame.
    const qreal spare = r.height() - document.size().height();
    if (item.style().vAlign == VAlign::Center)
        top += spare / 2;
    else if (item.style().vAlign == VAlign::Bottom)
        top += spare;
    painter.translate(r.left(), top);
    // The drawn area is at least the document's height, so no line is dropped here; any cut comes
    // from the caller's clip.
    document.drawContents(&painter, QRectF(0, 0, r.width(), qMax<qreal>(r.height(), document.size().height())));
}

int ReportRenderer::lineCount(const QString& text, const ItemStyle& style, qreal width)
{
    QString laidOut = text;
    // QTextLayout breaks a line at a line separator, so each newline forces a new line in the
    // layout.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, style.font.toFont());
    QTextOption option;
    option.setWrapMode(style.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines)
        line.setLineWidth(qMax<qreal>(1.0, width));
    layout.endLayout();
    return lines;
}

void ReportRenderer::paintSpacedText(QPainter& painter, const PageItem& item)
{
    const QRectF r = textRect(item);
    QString laidOut = item.text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, item.style().font.toFont());
    QTextOption option;
    option.setAlignment(Qt::Alignment(textFlags(item) & Qt::AlignHorizontal_Mask));
    option.setWrapMode(item.style().wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    // Each line is placed one line spacing plus the extra leading below the one before. With
    // spacing 14 and leading 2, three lines sit at 0, 16 and 32, and the text is 46 high, as no
    // leading follows the last line.
    const qreal step = QFontMetricsF(item.style().font.toFont()).lineSpacing() + item.style().extraLeading;
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax<qreal>(1.0, r.width()));
        line.setPosition(QPointF(0, y));
        y += step;
    }
    layout.endLayout();
    const qreal height = y - item.style().extraLeading;
    qreal top = r.top();
    if (item.style().vAlign == VAlign::Center)
        top += (r.height() - height) / 2;
    else if (item.style().vAlign == VAlign::Bottom)
        top += r.height() - height;
    painter.setPen(item.style().font.color);
    layout.draw(&painter, QPointF(r.left(), top));
}

int ReportRenderer::textFlags(const PageItem& item)
{
    int flags = 0;
    switch (item.style().hAlign) {
    case HAlign::Left: flags |= Qt::AlignLeft; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    case HAlign::Block: flags |= Qt::AlignJustify; break;
    }
    switch (item.style().vAlign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Center: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    if (item.style().wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

QRectF ReportRenderer::textRect(const PageItem& item)
{
    // Gaps inset all four sides, so a frame 100 by 20 with gaps 2 and 1 leaves 96 by 18 for text.
    return item.rect.adjusted(item.style().gapX, item.style().gapY, -item.style().gapX, -item.style().gapY);
}

void ReportRenderer::paintTurnedText(QPainter& painter, const PageItem& item)
{
    if (item.style().fill.isValid())
        painter.fillRect(item.rect, item.style().fill);
    paintFrame(painter, item.rect, item.style().frame);
    // The text is laid out in the frame as it stands before turning.
    const bool across = item.style().rotation == 90 || item.style().rotation == 270;
    PageItem upright = item;
    // The copy loses rotation, frame and fill, so paintItem neither turns it again nor draws the
    // fill and frame twice.
    upright.editStyle().rotation = 0;
    upright.editStyle().frame.sides = 0;
    upright.editStyle().fill = QColor();
    const QSizeF size = across ? item.rect.size().transposed() : item.rect.size();
    // The copy is centred on the origin. The next two steps move that origin to the frame's centre
    // and turn by the negative rotation, so 90 turns the text counterclockwise as seen on the
    // page.
    upright.rect = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
    painter.translate(item.rect.center());
    painter.rotate(-item.style().rotation);
    paintItem(painter, upright);
}

void ReportRenderer::paintItem(QPainter& painter, const PageItem& item)
{
    // Each item's clip, transform, pen and brush are undone here, and the turned-text and
    // rich-text paths rely on this.
    painter.save();
    switch (item.kind) {
    case PageItem::Kind::Text:
        if (item.style().rotation != 0) {
            paintTurnedText(painter, item);
            break;
        }
        if (item.style().fill.isValid())
            painter.fillRect(item.rect, item.style().fill);
        if (!item.html().isEmpty()) {
            // The rich text moves the painter to its corner; the frame is drawn where the item lies.
            painter.save();
            painter.setClipRect(item.rect.adjusted(-1, -1, 1, 1));
            paintRichText(painter, item);
            painter.restore();
        } else if (!item.text.isEmpty()) {
            const QFont font = item.style().font.toFont();
            // A text of one line that fits its frame needs no clip (a clip
            // per text makes up much of a PDF page).
            const QRectF r = textRect(item);
            const QFontMetricsF metrics(font);
            // The direct draw is taken only for text with no extra leading and no newline whose
            // font height and width fit the text area.
            const bool fits = item.style().extraLeading == 0 && !item.text.contains(QLatin1Char('\n'))
                           && metrics.height() <= r.height() && metrics.horizontalAdvance(item.text) <= r.width();
            // Text that does not fit is clipped and laid out line by line, and clipping is
            // switched off before the frame so the frame is not cut.
            if (!fits)
                painter.setClipRect(item.rect.adjusted(-1, -1, 1, 1));
            if (!fits) {
                paintSpacedText(painter, item);
            } else {
                painter.setFont(font);
                painter.setPen(item.style().font.color);
                painter.drawText(r, textFlags(item), item.text);
            }
            if (!fits)
                painter.setClipping(false);
        }
        paintFrame(painter, item.rect, item.style().frame);
        break;
    case PageItem::Kind::Line:
        painter.setPen(framePen(item.style().frame));
        // A line item is drawn with its frame's pen, including its style and width.
        painter.drawLine(item.line());
        break;
    case PageItem::Kind::Box:
        paintShape(painter, item);
        break;
    case PageItem::Kind::Picture:
        paintPicture(painter, item);
        paintFrame(painter, item.rect, item.style().frame);
        break;
    }
    painter.restore();
}

void ReportRenderer::paintPage(QPainter& painter, const PreparedPage& page)
{
    painter.save();
    // Antialiasing is set for the whole page, and the save and restore keep it from outliving the
    // call.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem& item : page.items)
        paintItem(painter, item);
    painter.restore();
}
