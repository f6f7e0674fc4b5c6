#pragma once

#include <QtGlobal>

class QPainter;
class QString;
class QRectF;
struct ItemStyle;
struct PageItem;
struct PreparedPage;

// Draws prepared pages: the one painter behind the preview, the printer and
// the PDF export. The painter's coordinates must be report pixels (96 per
// inch) from the paper's top-left corner; callers scale it to their device.
class ReportRenderer
{
public:
    static void paintPage(QPainter& painter, const PreparedPage& page);
    static void paintItem(QPainter& painter, const PageItem& item);

    // Qt text flags for a text item's alignment and wrapping.
    static int textFlags(const PageItem& item);
    // The part of a text item's rectangle the text is drawn into.
    static QRectF textRect(const PageItem& item);

    // Draws a plain text line by line, each line as far below the last as the
    // layout measured it (the font's line spacing and the style's extra
    // leading), whatever the device: a text cut at a line where a page ends
    // fills its frame on paper as it did when it was measured.
    static void paintSpacedText(QPainter& painter, const PageItem& item);
    // The lines a plain text takes in the width with the style's wrapping.
    static int lineCount(const QString& text, const ItemStyle& style, qreal width);

private:
    static void paintRichText(QPainter& painter, const PageItem& item);
    // A text turned about the middle of its frame.
    static void paintTurnedText(QPainter& painter, const PageItem& item);
};
