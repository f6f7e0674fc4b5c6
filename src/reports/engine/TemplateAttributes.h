#pragma once

#include "reports/engine/DisplayFormat.h"
#include "reports/engine/ItemStyle.h"

#include <QHash>
#include <QString>
#include <QXmlStreamAttributes>

// The attributes of one template element, read the way the templates write
// them: numbers with a decimal comma or point, booleans as True/False, sets
// as numbers or names, fonts that start from their parent's font.
class TemplateAttributes
{
public:
    explicit TemplateAttributes(const QXmlStreamAttributes& attributes);

    // The attributes whose names start with the prefix ("Highlight."), without it.
    TemplateAttributes part(const QString& prefix) const;

    bool has(const QString& name) const { return values_.contains(name.toLower()); }
    // Every attribute, names in lower case.
    const QHash<QString, QString>& all() const { return values_; }
    QString text(const QString& name, const QString& fallback = QString()) const;
    qreal number(const QString& name, qreal fallback = 0.0) const;
    int integer(const QString& name, int fallback = 0) const;
    bool flag(const QString& name, bool fallback) const;

    FontSpec font(const FontSpec& parent) const;
    FrameSpec frame(const FrameSpec& fallback = FrameSpec()) const;
    QColor fill() const;
    HAlign hAlign() const;
    VAlign vAlign() const;
    DisplayFormat displayFormat(const QString& prefix = QStringLiteral("DisplayFormat.")) const;

    // A number as written in a template ("15,87401575" or "15.874"), or nothing.
    static std::optional<qreal> parseNumber(const QString& text);

private:
    TemplateAttributes() = default;

    QHash<QString, QString> values_;   // keys in lower case
};
