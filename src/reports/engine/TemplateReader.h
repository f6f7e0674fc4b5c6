#pragma once

#include "reports/engine/ReportTemplate.h"
#include "reports/engine/UnsupportedParts.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QXmlStreamReader;
class TemplateAttributes;

// Reads the XML form of a report template (plain or gzip-compressed). Elements
// and attributes the engine does not use (scripts, events, dialog pages) are
// skipped. Bands are ordered by their position, not by their order in the file.
class TemplateReader
{
public:
    // The largest template read, packed or unpacked: real templates stay far
    // below it, even with many embedded pictures.
    static constexpr qsizetype MaxTemplateBytes = 64 * 1024 * 1024;

    // Returns false and leaves an empty template when the file is missing,
    // unreadable or not a template; *error then says why.
    static bool readFile(const QString& path, ReportTemplate& out, QString* error = nullptr);
    static bool readData(const QByteArray& data, ReportTemplate& out, QString* error = nullptr);

private:
    TemplateReader(QXmlStreamReader& xml, QStringList& warnings) : xml_(xml), warnings_(warnings) {}

    // Notes a part that will not show: "what: object (page)".
    void warn(const QString& what, const QString& object);

    bool readReport(ReportTemplate& out);
    void readDatasets(ReportTemplate& out);
    void readVariables(ReportTemplate& out);
    TemplatePage readPage();
    bool readBand(const QString& element, const FontSpec& pageFont, TemplateBand& band);
    bool readObject(const QString& element, const FontSpec& bandFont, TemplateObject& object);
    // A table object becomes its cells, as memos placed where the rows and columns put them.
    QList<TemplateObject> readTable(const FontSpec& bandFont);
    // The objects an element of a band or page stands for: one object, a table's cells, or none.
    QList<TemplateObject> readObjects(const QString& element, const FontSpec& font);
    void readObjectChildren(TemplateObject& object);
    // The highlight the attributes describe, or nothing when they name no condition.
    static std::optional<Highlight> readHighlight(const TemplateAttributes& a, const FontSpec& font);
    void readPlaceholder(const QString& element, TemplateObject& object);
    // A thin grey frame with the object's name stands where it was designed.
    static void makePlaceholder(TemplateObject& object);
    // Warns about the element's attribute values that will not show.
    void checkAttributes(UnsupportedParts::Owner owner, const TemplateAttributes& a, const QString& name);
    void readMemo(const TemplateAttributes& a, TemplateObject& object);
    void readPicture(const TemplateAttributes& a, TemplateObject& object);
    void readBarcode(const TemplateAttributes& a, TemplateObject& object);
    void readChart(const TemplateAttributes& a, TemplateObject& object);
    void readSeriesData(TemplateObject& object);

    QXmlStreamReader& xml_;
    QStringList& warnings_;
    QString pageName_;
};
