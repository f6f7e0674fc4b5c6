#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>

struct TemplateObject;

// The heights memo texts need inside their gaps, as a stretched band grows by
// them. A text of one line in a font's own letters is not laid out: when the
// advances of its letters (each measured once) add up to less than the width,
// its height is the object's one-line height, measured once. Report fonts are
// drawn without kerning, and ligatures only narrow a text, so such a text
// fits its line. Every other text is laid out as it will be drawn (exact()).
class TextHeights
{
public:
    qreal of(const TemplateObject& object, const QString& text);

    // Lays the text out: what of() gives for every text.
    static qreal exact(const TemplateObject& object, const QString& text);

private:
public:
    // The letters whose advances are kept: Latin with the Turkish letters.
    static constexpr char16_t LastPlainLetter = 0x24F;

private:
    struct Measure
    {
        QFontMetricsF metrics;
        qreal oneLine;   // the height of a line of plain letters
        qreal width;     // the width inside the gaps
        std::array<qreal, LastPlainLetter + 1> advances; // negative: not measured yet
    };
    Measure& measureOf(const TemplateObject& object);

    QHash<const TemplateObject*, Measure> measures_;
};
