#pragma once

#include <QString>
#include <QStringList>

class TemplateAttributes;

// What the engine reads in a template but does not show as designed: the
// attribute values of objects, bands and pages it leaves out, script events
// it does not run, and the band classes it does not lay out.
class UnsupportedParts
{
public:
    // Memos, barcodes and QR codes may turn by quarter turns; other objects may not.
    enum class Owner { Object, Memo, Coded, Band, Page };

    // The element's attributes whose values will not show, as "Name=Value"
    // (names as the templates write them).
    static QStringList attributes(Owner owner, const TemplateAttributes& a);
    // Band classes of the designer the engine does not lay out (and classes
    // it does not know whose name says they are bands).
    static bool isBandClass(const QString& element);
};
