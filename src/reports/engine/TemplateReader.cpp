#include "reports/engine/TemplateReader.h"

#include "common/Cp1254.h"
#include "reports/engine/BarcodeSymbol.h"
#include "reports/engine/ChartStream.h"
#include "reports/engine/GzipInflater.h"
#include "reports/engine/TemplateAttributes.h"
#include "reports/engine/UnsupportedParts.h"
#include "reports/engine/VerticalBands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QHash<QString, TemplateBand::Kind>& bandKinds()
{
    using K = TemplateBand::Kind;
    static const QHash<QString, K> kinds {
        {QStringLiteral("TfrxReportTitle"), K::ReportTitle},
        {QStringLiteral("TfrxPageHeader"), K::PageHeader},
        {QStringLiteral("TfrxHeader"), K::Header},
        {QStringLiteral("TfrxMasterData"), K::MasterData},
        {QStringLiteral("TfrxDetailData"), K::DetailData},
        {QStringLiteral("TfrxSubdetailData"), K::SubdetailData},
        {QStringLiteral("TfrxGroupHeader"), K::GroupHeader},
        {QStringLiteral("TfrxGroupFooter"), K::GroupFooter},
        {QStringLiteral("TfrxFooter"), K::Footer},
        {QStringLiteral("TfrxReportSummary"), K::ReportSummary},
        {QStringLiteral("TfrxPageFooter"), K::PageFooter},
        {QStringLiteral("TfrxChild"), K::Child},
        {QStringLiteral("TfrxOverlay"), K::Overlay},
    };
    return kinds;
}

const QHash<QString, TemplateObject::Kind>& objectKinds()
{
    using K = TemplateObject::Kind;
    // Keys in lower case: the templates do not agree on the case of a class name.
    static const QHash<QString, K> kinds {
        {QStringLiteral("tfrxmemoview"), K::Memo},
        {QStringLiteral("tfrxsysmemoview"), K::SysMemo},
        {QStringLiteral("tfrxlineview"), K::Line},
        {QStringLiteral("tfrxshapeview"), K::Shape},
        {QStringLiteral("tfrxpictureview"), K::Picture},
        {QStringLiteral("tfrxbarcodeview"), K::Barcode},
        {QStringLiteral("tfrxbarcode2dview"), K::Barcode},
        {QStringLiteral("tfrxchartview"), K::Chart},
        {QStringLiteral("tfrxtablecell"), K::Memo},
    };
    return kinds;
}

std::optional<ShapeKind> shapeKind(const QString& text)
{
    const QString t = text.toLower();
    if (t.isEmpty() || t == QLatin1String("skrectangle"))
        return ShapeKind::Rectangle;
    if (t == QLatin1String("skroundrectangle"))
        return ShapeKind::RoundRectangle;
    if (t == QLatin1String("skellipse"))
        return ShapeKind::Ellipse;
    if (t == QLatin1String("sktriangle"))
        return ShapeKind::Triangle;
    if (t == QLatin1String("skdiamond"))
        return ShapeKind::Diamond;
    if (t == QLatin1String("skdiagonal1"))
        return ShapeKind::Diagonal1;
    if (t == QLatin1String("skdiagonal2"))
        return ShapeKind::Diagonal2;
    return std::nullopt;
}

// The image inside a stored picture: the stored form puts the graphic class
// name (and sometimes a length) in front of the image file's bytes.
QByteArray imageBytes(const QByteArray& stored)
{
    static const QByteArray signatures[] = {QByteArray("\x89PNG", 4), QByteArray("\xFF\xD8\xFF", 3),
                                            QByteArray("BM"), QByteArray("GIF8")};
    qsizetype best = -1;
    for (const QByteArray& signature : signatures) {
        const qsizetype at = stored.indexOf(signature);
        if (at >= 0 && (best < 0 || at < best))
            best = at;
    }
    return best < 0 ? QByteArray() : stored.mid(best);
}

} // namespace

bool TemplateReader::readFile(const QString& path, ReportTemplate& out, QString* error)
{
    out = ReportTemplate();
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error = QStringLiteral("template file not found: %1").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("template file cannot be read: %1").arg(path);
        return false;
    }
    if (file.size() > MaxTemplateBytes) {
        if (error)
            *error = QStringLiteral("template file is larger than %1 MB: %2").arg(MaxTemplateBytes >> 20).arg(path);
        return false;
    }
    const bool ok = readData(file.readAll(), out, error);
    if (ok) {
        out.fileName = path;
        // Pictures may be linked by a name relative to the template's folder.
        for (TemplatePage& page : out.pages) {
            for (QList<TemplateBand>* bands : {&page.bands, &page.layers}) {
                for (TemplateBand& band : *bands) {
                    for (TemplateObject& object : band.objects) {
                        if (object.kind != TemplateObject::Kind::Picture || !object.picture.startsWith("file:"))
                            continue;
                        const QString link = QString::fromUtf8(object.picture.mid(5));
                        QFile picture(QFileInfo(path).dir().filePath(link));
                        object.picture = picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
                        if (QImage::fromData(object.picture).isNull()) {
                            object.picture.clear();
                            out.warnings << QStringLiteral("picture file cannot be read (%1): %2 (%3)")
                                                .arg(link, object.name, page.name);
                        }
                    }
                }
            }
        }
    }
    return ok;
}

bool TemplateReader::readData(const QByteArray& data, ReportTemplate& out, QString* error)
{
    out = ReportTemplate();
    QByteArray bytes = data;
    if (bytes.size() > MaxTemplateBytes) {
        if (error)
            *error = QStringLiteral("template is larger than %1 MB").arg(MaxTemplateBytes >> 20);
        return false;
    }
    if (GzipInflater::isGzip(bytes)) {
        bool tooLarge = false;
        const auto unpacked = GzipInflater::inflate(bytes, MaxTemplateBytes, &tooLarge);
        if (!unpacked) {
            if (error)
                *error = tooLarge ? QStringLiteral("compressed template unpacks to more than %1 MB").arg(MaxTemplateBytes >> 20)
                                  : QStringLiteral("compressed template is damaged");
            return false;
        }
        bytes = *unpacked;
    }
    {
        QXmlStreamReader xml(bytes);
        ReportTemplate result;
        TemplateReader reader(xml, result.warnings);
        if (reader.readReport(result) && !xml.hasError()) {
            out = std::move(result);
            return true;
        }
        if (xml.error() != QXmlStreamReader::NotWellFormedError
            || !xml.errorString().contains(QLatin1String("encod"), Qt::CaseInsensitive)) {
            if (error)
                *error = xml.hasError() ? xml.errorString() : QStringLiteral("not a report template");
            return false;
        }
    }
    // Older templates declare UTF-8 but hold Turkish Windows bytes.
    QXmlStreamReader xml(Cp1254::decode(bytes));
    ReportTemplate result;
    TemplateReader reader(xml, result.warnings);
    if (reader.readReport(result) && !xml.hasError()) {
        out = std::move(result);
        return true;
    }
    if (error)
        *error = xml.hasError() ? xml.errorString() : QStringLiteral("not a report template");
    return false;
}

bool TemplateReader::readReport(ReportTemplate& out)
{
    if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("TfrxReport"))
        return false;
    while (xml_.readNextStartElement()) {
        const QString element = xml_.name().toString();
        if (element == QLatin1String("Datasets"))
            readDatasets(out);
        else if (element == QLatin1String("Variables"))
            readVariables(out);
        else if (element == QLatin1String("TfrxReportPage"))
            out.pages.append(readPage());
        else if (element == QLatin1String("TfrxDialogPage")) {
            // Dialog pages ask the user for values before the report prints.
            const QString name = TemplateAttributes(xml_.attributes()).text(QStringLiteral("Name"));
            pageName_ = name;
            warn(QStringLiteral("dialog page not shown"), name);
            xml_.skipCurrentElement();
        } else
            xml_.skipCurrentElement();
    }
    return !xml_.hasError();
}

void TemplateReader::warn(const QString& what, const QString& object)
{
    const QString warning = QStringLiteral("%1: %2 (%3)").arg(what, object, pageName_);
    if (!warnings_.contains(warning))
        warnings_ << warning;
}

void TemplateReader::readVariables(ReportTemplate& out)
{
    // A name starting with a space opens a category; the variables after it belong to it.
    QString category;
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String("item")) {
            const TemplateAttributes a(xml_.attributes());
            const QString name = a.text(QStringLiteral("Name"));
            if (name.startsWith(QLatin1Char(' ')))
                category = name.trimmed();
            else if (!name.trimmed().isEmpty())
                out.variables.append({name.trimmed(), category, a.text(QStringLiteral("Value"))});
        }
        xml_.skipCurrentElement();
    }
}

void TemplateReader::readDatasets(ReportTemplate& out)
{
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String("item")) {
            const TemplateAttributes a(xml_.attributes());
            ReportTemplate::DatasetItem item {a.text(QStringLiteral("DataSet")), a.text(QStringLiteral("DataSetName"))};
            if (item.dataSetName.isEmpty())
                item.dataSetName = item.dataSet;
            out.datasets.append(item);
        }
        xml_.skipCurrentElement();
    }
}

TemplatePage TemplateReader::readPage()
{
    const TemplateAttributes a(xml_.attributes());
    TemplatePage page;
    page.name = a.text(QStringLiteral("Name"));
    pageName_ = page.name;
    page.landscape = a.text(QStringLiteral("Orientation")).compare(QLatin1String("poLandscape"), Qt::CaseInsensitive) == 0;
    page.paperWidth = a.number(QStringLiteral("PaperWidth"), page.landscape ? 297.0 : 210.0);
    page.paperHeight = a.number(QStringLiteral("PaperHeight"), page.landscape ? 210.0 : 297.0);
    page.leftMargin = a.number(QStringLiteral("LeftMargin"), page.leftMargin);
    page.topMargin = a.number(QStringLiteral("TopMargin"), page.topMargin);
    page.rightMargin = a.number(QStringLiteral("RightMargin"), page.rightMargin);
    page.bottomMargin = a.number(QStringLiteral("BottomMargin"), page.bottomMargin);
    page.titleBeforeHeader = a.flag(QStringLiteral("TitleBeforeHeader"), true);
    page.resetPageNumbers = a.flag(QStringLiteral("ResetPageNumbers"), false);
    const FontSpec pageFont = a.font(FontSpec());
    checkAttributes(UnsupportedParts::Owner::Page, a, page.name);

    TemplateBand loose;
    loose.kind = TemplateBand::Kind::Overlay;
    loose.name = page.name;
    loose.pageName = page.name;
    loose.printOnTop = true;
    while (xml_.readNextStartElement()) {
        const QString element = xml_.name().toString();
        TemplateBand band;
        if (bandKinds().contains(element)) {
            if (!readBand(element, pageFont, band))
                continue;
            if (band.vertical) {
                // A column prints its objects, fill and frame; what makes rows of bands does not apply.
                if (!band.childName.isEmpty())
                    warn(QStringLiteral("attribute not shown Child=%1").arg(band.childName), band.name);
                if (band.startNewPage)
                    warn(QStringLiteral("attribute not shown StartNewPage=True"), band.name);
                if (!band.highlights.isEmpty())
                    warn(QStringLiteral("attribute not shown Highlight.Condition=%1").arg(band.highlights.first().condition), band.name);
                page.verticalBands.append(band);
            }
            else
                (band.kind == TemplateBand::Kind::Overlay ? page.layers : page.bands).append(band);
        } else if (UnsupportedParts::isBandClass(element)) {
            warn(QStringLiteral("band kind not shown %1").arg(element),
                 TemplateAttributes(xml_.attributes()).text(QStringLiteral("Name")));
            xml_.skipCurrentElement();
        } else {
            loose.objects.append(readObjects(element, pageFont));
        }
    }
    if (!loose.objects.isEmpty())
        page.layers.append(loose);
    std::stable_sort(page.bands.begin(), page.bands.end(),
                     [](const TemplateBand& x, const TemplateBand& y) { return x.top < y.top; });
    // Charts fed by a band take that band's rows.
    for (QList<TemplateBand>* bands : {&page.bands, &page.layers, &page.verticalBands})
        for (TemplateBand& band : *bands)
            for (TemplateObject& object : band.objects)
                for (ChartSeries& series : object.chart.series)
                    if (series.dataSet.isEmpty() && !series.dataBand.isEmpty()) {
                        const auto feeding = std::find_if(page.bands.cbegin(), page.bands.cend(), [&](const TemplateBand& b) {
                            return b.name.compare(series.dataBand, Qt::CaseInsensitive) == 0;
                        });
                        if (feeding != page.bands.cend())
                            series.dataSet = feeding->dataSet;
                    }
    for (const QString& alone : VerticalBands::cross(page))
        warn(QStringLiteral("vertical band crossing no band not shown"), alone);
    return page;
}

bool TemplateReader::readBand(const QString& element, const FontSpec& pageFont, TemplateBand& band)
{
    const auto kind = bandKinds().constFind(element);
    if (kind == bandKinds().cend()) {
        xml_.skipCurrentElement();
        return false;
    }
    const TemplateAttributes a(xml_.attributes());
    band.kind = *kind;
    band.name = a.text(QStringLiteral("Name"));
    band.pageName = pageName_;
    checkAttributes(UnsupportedParts::Owner::Band, a, band.name);
    band.top = a.number(QStringLiteral("Top"));
    band.left = a.number(QStringLiteral("Left"));
    band.width = a.number(QStringLiteral("Width"));
    band.height = a.number(QStringLiteral("Height"));
    band.visible = a.flag(QStringLiteral("Visible"), true);
    band.dataSet = a.text(QStringLiteral("DataSetName"), a.text(QStringLiteral("DataSet")));
    band.rowCount = a.integer(QStringLiteral("RowCount"));
    band.condition = a.text(QStringLiteral("Condition"));
    band.filter = a.text(QStringLiteral("Filter"));
    band.childName = a.text(QStringLiteral("Child"));
    band.outlineText = a.text(QStringLiteral("OutlineText"));
    band.stretched = a.flag(QStringLiteral("Stretched"), false);
    band.startNewPage = a.flag(QStringLiteral("StartNewPage"), false);
    band.reprintOnNewPage = a.flag(QStringLiteral("ReprintOnNewPage"), false);
    band.printIfDetailEmpty = a.flag(QStringLiteral("PrintIfDetailEmpty"), false);
    band.printOnFirstPage = a.flag(QStringLiteral("PrintOnFirstPage"), true);
    band.printOnLastPage = a.flag(QStringLiteral("PrintOnLastPage"), true);
    band.printOnTop = a.flag(QStringLiteral("PrintOnTop"), false);
    band.allowSplit = a.flag(QStringLiteral("AllowSplit"), false);
    band.keepChild = a.flag(QStringLiteral("KeepChild"), false);
    band.canShrink = a.flag(QStringLiteral("CanShrink"), false);
    band.keepTogether = a.flag(QStringLiteral("KeepTogether"), false);
    band.resetPageNumbers = a.flag(QStringLiteral("ResetPageNumbers"), false);
    band.keepHeader = a.flag(QStringLiteral("KeepHeader"), false);
    band.keepFooter = a.flag(QStringLiteral("KeepFooter"), false);
    band.printChildIfInvisible = a.flag(QStringLiteral("PrintChildIfInvisible"), false);
    band.vertical = a.flag(QStringLiteral("Vertical"), false);
    if (band.vertical && band.kind != TemplateBand::Kind::Header && band.kind != TemplateBand::Kind::Footer && !band.isData()) {
        // Only headers, data and footers make columns: another band turned so does not print.
        warn(QStringLiteral("attribute not shown Vertical=True"), band.name);
        xml_.skipCurrentElement();
        return false;
    }
    band.fill = a.fill();
    band.frame = a.frame();
    const FontSpec bandFont = a.font(pageFont);
    if (const auto highlight = readHighlight(a.part(QStringLiteral("Highlight.")), bandFont))
        band.highlights.append(*highlight);

    while (xml_.readNextStartElement())
        band.objects.append(readObjects(xml_.name().toString(), bandFont));
    return true;
}

QList<TemplateObject> TemplateReader::readObjects(const QString& element, const FontSpec& font)
{
    if (element.compare(QLatin1String("TfrxTableObject"), Qt::CaseInsensitive) == 0)
        return readTable(font);
    TemplateObject object;
    if (readObject(element, font, object))
        return {object};
    return {};
}

QList<TemplateObject> TemplateReader::readTable(const FontSpec& bandFont)
{
    const TemplateAttributes a(xml_.attributes());
    const QString tableName = a.text(QStringLiteral("Name"));
    checkAttributes(UnsupportedParts::Owner::Object, a, tableName);
    const QPointF origin(a.number(QStringLiteral("Left")), a.number(QStringLiteral("Top")));
    const FontSpec tableFont = a.font(bandFont);
    struct Cell
    {
        TemplateObject object;
        int row = 0;
        int column = 0;
        int rowSpan = 1;
        int columnSpan = 1;
    };
    QList<qreal> widths;
    QList<qreal> heights;
    QList<Cell> cells;
    while (xml_.readNextStartElement()) {
        const QString element = xml_.name().toString();
        const TemplateAttributes part(xml_.attributes());
        const QString partName = part.text(QStringLiteral("Name"));
        if (element.compare(QLatin1String("TfrxTableColumn"), Qt::CaseInsensitive) == 0) {
            if (part.flag(QStringLiteral("AutoSize"), false))
                warn(QStringLiteral("attribute not shown AutoSize=True"), partName);
            widths.append(qMax<qreal>(0, part.number(QStringLiteral("Width"))));
            xml_.skipCurrentElement();
        } else if (element.compare(QLatin1String("TfrxTableRow"), Qt::CaseInsensitive) == 0) {
            if (part.flag(QStringLiteral("AutoSize"), false))
                warn(QStringLiteral("attribute not shown AutoSize=True"), partName);
            const int row = int(heights.size());
            heights.append(qMax<qreal>(0, part.number(QStringLiteral("Height"))));
            int column = 0;
            while (xml_.readNextStartElement()) {
                Cell cell;
                const TemplateAttributes c(xml_.attributes());
                cell.row = row;
                cell.column = column++;
                cell.columnSpan = qMax(1, c.integer(QStringLiteral("ColSpan"), 1));
                cell.rowSpan = qMax(1, c.integer(QStringLiteral("RowSpan"), 1));
                if (readObject(xml_.name().toString(), tableFont, cell.object))
                    cells.append(cell);
            }
        } else {
            warn(QStringLiteral("part not shown %1").arg(element), tableName);
            xml_.skipCurrentElement();
        }
    }

    // Cells under another cell's span are not printed; spans end at the table's edge.
    auto prefix = [](const QList<qreal>& sizes) {
        QList<qreal> sums {0};
        for (qreal size : sizes)
            sums.append(sums.last() + size);
        return sums;
    };
    const QList<qreal> lefts = prefix(widths);
    const QList<qreal> tops = prefix(heights);
    // A hostile table may span millions of cells: past this many covered
    // cells the spans are left out (and reported) rather than followed.
    constexpr qint64 MaxCovered = 4 * 1000 * 1000;
    qint64 coveredCount = 0;
    QSet<QPair<int, int>> covered;
    QList<TemplateObject> out;
    for (Cell& cell : cells) {
        if (cell.column >= widths.size() || covered.contains({cell.row, cell.column}))
            continue;
        cell.rowSpan = int(qMin<qsizetype>(cell.rowSpan, heights.size() - cell.row));
        cell.columnSpan = int(qMin<qsizetype>(cell.columnSpan, widths.size() - cell.column));
        const qint64 area = qint64(cell.rowSpan) * cell.columnSpan;
        if (area > 1 && coveredCount + area > MaxCovered) {
            warn(QStringLiteral("table spans over %1 cells not shown").arg(MaxCovered), tableName);
            cell.rowSpan = cell.columnSpan = 1;
        } else if (area > 1) {
            coveredCount += area;
            for (int r = cell.row; r < cell.row + cell.rowSpan; ++r)
                for (int c = cell.column; c < cell.column + cell.columnSpan; ++c)
                    covered.insert({r, c});
        }
        cell.object.rect = QRectF(origin.x() + lefts.at(cell.column), origin.y() + tops.at(cell.row),
                                  lefts.at(cell.column + cell.columnSpan) - lefts.at(cell.column),
                                  tops.at(cell.row + cell.rowSpan) - tops.at(cell.row));
        out.append(cell.object);
    }
    return out;
}

bool TemplateReader::readObject(const QString& element, const FontSpec& bandFont, TemplateObject& object)
{
    const TemplateAttributes a(xml_.attributes());
    object.className = element;
    object.name = a.text(QStringLiteral("Name"));
    object.rect = QRectF(a.number(QStringLiteral("Left")), a.number(QStringLiteral("Top")),
                         a.number(QStringLiteral("Width")), a.number(QStringLiteral("Height")));
    object.visible = a.flag(QStringLiteral("Visible"), true);
    const auto kind = objectKinds().constFind(element.toLower());
    if (kind == objectKinds().cend()) {
        readPlaceholder(element, object);
        return true;
    }
    object.kind = *kind;
    const bool memo = object.kind == TemplateObject::Kind::Memo || object.kind == TemplateObject::Kind::SysMemo;
    checkAttributes(object.kind == TemplateObject::Kind::Barcode ? UnsupportedParts::Owner::Coded
                    : memo                                      ? UnsupportedParts::Owner::Memo
                                                                : UnsupportedParts::Owner::Object,
                    a, object.name);
    object.style.font = a.font(bandFont);
    object.style.frame = a.frame();
    object.style.fill = a.fill();
    if (const auto highlight = readHighlight(a.part(QStringLiteral("Highlight.")), object.style.font))
        object.highlights.append(*highlight);

    const QString stretch = a.text(QStringLiteral("StretchMode")).toLower();
    if (stretch == QLatin1String("smactualheight"))
        object.stretch = TemplateObject::Stretch::ActualHeight;
    else if (stretch == QLatin1String("smmaxheight"))
        object.stretch = TemplateObject::Stretch::MaxHeight;
    const QString shift = a.text(QStringLiteral("ShiftMode")).toLower();
    if (shift == QLatin1String("smdontshift"))
        object.shift = TemplateObject::Shift::DontShift;
    else if (shift == QLatin1String("smwhenoverlapped"))
        object.shift = TemplateObject::Shift::WhenOverlapped;

    switch (object.kind) {
    case TemplateObject::Kind::Memo:
    case TemplateObject::Kind::SysMemo:
        readMemo(a, object);
        break;
    case TemplateObject::Kind::Line:
        object.diagonal = a.flag(QStringLiteral("Diagonal"), false);
        if (!a.has(QStringLiteral("Frame.Color")) && a.has(QStringLiteral("Color")))
            object.style.frame.color = a.fill().isValid() ? a.fill() : QColor(Qt::black);
        object.style.fill = QColor();
        break;
    case TemplateObject::Kind::Shape:
        if (const auto shape = shapeKind(a.text(QStringLiteral("Shape"))))
            object.shape = *shape;
        else
            warn(QStringLiteral("attribute not shown Shape=%1").arg(a.text(QStringLiteral("Shape"))), object.name);
        break;
    case TemplateObject::Kind::Picture:
        readPicture(a, object);
        break;
    case TemplateObject::Kind::Barcode:
        readBarcode(a, object);
        break;
    case TemplateObject::Kind::Chart:
        readChart(a, object);
        break;
    case TemplateObject::Kind::Placeholder:
        break;
    }
    readObjectChildren(object);
    return true;
}

void TemplateReader::readMemo(const TemplateAttributes& a, TemplateObject& object)
{
    QString text = a.text(QStringLiteral("Text"));
    for (const char* other : {"Memo.UTF8W", "Memo.UTF8", "Memo.Text"})
        if (text.isEmpty())
            text = a.text(QLatin1String(other));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    object.text = text;
    object.allowExpressions = a.flag(QStringLiteral("AllowExpressions"), true);
    object.htmlTags = a.flag(QStringLiteral("AllowHTMLTags"), false);
    object.hideZeros = a.flag(QStringLiteral("HideZeros"), false);
    object.dataSet = a.text(QStringLiteral("DataSetName"), a.text(QStringLiteral("DataSet")));
    object.dataField = a.text(QStringLiteral("DataField"));
    object.displayFormat = a.displayFormat();
    object.style.hAlign = a.hAlign();
    object.style.vAlign = a.vAlign();
    object.style.wordWrap = a.flag(QStringLiteral("WordWrap"), true);
    object.style.gapX = a.number(QStringLiteral("GapX"), 2.0);
    object.style.gapY = a.number(QStringLiteral("GapY"), 1.0);
    // The designer's default of 2 pixels is the font's own line spacing.
    object.style.extraLeading = a.number(QStringLiteral("LineSpacing"), 2.0) - 2.0;
    // Turned by a quarter turn or more the text reads along another side; other angles print upright.
    const int rotation = a.integer(QStringLiteral("Rotation"));
    if (rotation == 90 || rotation == 180 || rotation == 270)
        object.style.rotation = rotation;
}

void TemplateReader::readBarcode(const TemplateAttributes& a, TemplateObject& object)
{
    BarcodeSpec& spec = object.barcode;
    spec.twoDimensional = object.className.compare(QLatin1String("TfrxBarcode2DView"), Qt::CaseInsensitive) == 0;
    spec.barType = a.text(QStringLiteral("BarType"), spec.twoDimensional ? QStringLiteral("bcCodeQR") : QStringLiteral("bcCode39"));
    spec.expression = a.text(QStringLiteral("Expression"));
    spec.rotation = a.integer(QStringLiteral("Rotation"));
    spec.showText = a.flag(QStringLiteral("ShowText"), !spec.twoDimensional);
    spec.calcCheckSum = a.flag(QStringLiteral("CalcCheckSum"), false);
    spec.errorLevel = a.text(QStringLiteral("BarProperties.ErrorLevels"), a.text(QStringLiteral("ErrorLevels")));
    object.text = a.text(QStringLiteral("Text"));
    object.dataSet = a.text(QStringLiteral("DataSetName"), a.text(QStringLiteral("DataSet")));
    object.dataField = a.text(QStringLiteral("DataField"));
    object.style.hAlign = a.hAlign();
    const int type = BarcodeSymbol::symbology(spec.barType);
    if (type == 0 || spec.twoDimensional != (spec.barType.compare(QLatin1String("bcCodeQR"), Qt::CaseInsensitive) == 0)) {
        warn(QStringLiteral("attribute not shown BarType=%1").arg(spec.barType), object.name);
        makePlaceholder(object);
    }
}

void TemplateReader::readChart(const TemplateAttributes& a, TemplateObject& object)
{
    object.chart.series = ChartStream::series(QByteArray::fromHex(a.text(QStringLiteral("Chart")).toLatin1()),
                                              [&](const QString& unknown) {
                                                  warn(QStringLiteral("chart series not shown %1").arg(unknown), object.name);
                                              });
    if (object.chart.series.isEmpty())
        warn(QStringLiteral("chart without series"), object.name);
}

void TemplateReader::readSeriesData(TemplateObject& object)
{
    // One item per series of the chart, in the same order.
    int index = 0;
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String("item")) {
            const TemplateAttributes a(xml_.attributes());
            if (index < object.chart.series.size()) {
                ChartSeries& series = object.chart.series[index];
                const QString type = a.text(QStringLiteral("DataType"), QStringLiteral("dtDBData")).toLower();
                series.fixedData = type == QLatin1String("dtfixeddata");
                if (!series.fixedData && type != QLatin1String("dtdbdata") && type != QLatin1String("dtbanddata"))
                    warn(QStringLiteral("attribute not shown DataType=%1").arg(a.text(QStringLiteral("DataType"))), object.name);
                series.dataSet = a.text(QStringLiteral("DataSetName"), a.text(QStringLiteral("DataSet")));
                series.dataBand = a.text(QStringLiteral("DataBand"));
                series.xSource = a.text(QStringLiteral("XSource"));
                series.ySource = a.text(QStringLiteral("YSource"));
                for (const char* name : {"SortOrder", "TopN"}) {
                    const QString value = a.text(QLatin1String(name));
                    if (!value.isEmpty() && value != QLatin1String("0") && value.compare(QLatin1String("soNone"), Qt::CaseInsensitive) != 0)
                        warn(QStringLiteral("attribute not shown %1=%2").arg(QLatin1String(name), value), object.name);
                }
            }
            ++index;
        }
        xml_.skipCurrentElement();
    }
    if (index < object.chart.series.size())
        object.chart.series.resize(index);
}

void TemplateReader::readPicture(const TemplateAttributes& a, TemplateObject& object)
{
    object.keepAspectRatio = a.flag(QStringLiteral("KeepAspectRatio"), true);
    object.stretchPicture = a.flag(QStringLiteral("Stretched"), true);
    object.centerPicture = a.flag(QStringLiteral("Center"), false);
    const QString data = a.text(QStringLiteral("Picture.PropData"));
    if (!data.isEmpty()) {
        object.picture = imageBytes(QByteArray::fromHex(data.toLatin1()));
        if (QImage::fromData(object.picture).isNull()) {
            object.picture.clear();
            warn(QStringLiteral("picture data cannot be read"), object.name);
        }
    }
    else if (a.has(QStringLiteral("FileLink")))
        object.picture = "file:" + a.text(QStringLiteral("FileLink")).toUtf8();
}

std::optional<Highlight> TemplateReader::readHighlight(const TemplateAttributes& a, const FontSpec& font)
{
    // A highlight switched off in the designer keeps its condition.
    if (a.text(QStringLiteral("Condition")).trimmed().isEmpty() || !a.flag(QStringLiteral("Active"), true))
        return std::nullopt;
    Highlight h;
    h.condition = a.text(QStringLiteral("Condition"));
    h.fill = a.fill();
    h.applyFill = a.flag(QStringLiteral("ApplyFill"), true);
    // The font changes only where the highlight says something about it.
    const bool namesFont = std::any_of(a.all().keyBegin(), a.all().keyEnd(),
                                       [](const QString& key) { return key.startsWith(QLatin1String("font.")); });
    h.applyFont = namesFont && a.flag(QStringLiteral("ApplyFont"), true);
    h.font = a.font(font);
    h.visible = a.flag(QStringLiteral("Visible"), true);
    return h;
}

void TemplateReader::readPlaceholder(const QString& element, TemplateObject& object)
{
    makePlaceholder(object);
    warn(QStringLiteral("object class not shown %1").arg(element), object.name);
    xml_.skipCurrentElement();
}

void TemplateReader::makePlaceholder(TemplateObject& object)
{
    object.kind = TemplateObject::Kind::Placeholder;
    object.style = ItemStyle();
    object.style.frame.sides = FrameLeft | FrameRight | FrameTop | FrameBottom;
    object.style.frame.width = 0.5;
    object.style.frame.color = Qt::gray;
    object.style.font.pixelHeight = 9;
    object.style.font.color = Qt::gray;
    object.style.wordWrap = false;
}

void TemplateReader::checkAttributes(UnsupportedParts::Owner owner, const TemplateAttributes& a, const QString& name)
{
    for (const QString& part : UnsupportedParts::attributes(owner, a))
        warn(part.startsWith(QLatin1String("script event")) ? part : QStringLiteral("attribute not shown ") + part, name);
}

void TemplateReader::readObjectChildren(TemplateObject& object)
{
    // Newer templates keep the display format in a list of formats.
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String("Formats")) {
            while (xml_.readNextStartElement()) {
                if (xml_.name() == QLatin1String("item") && !object.displayFormat.isSet())
                    object.displayFormat = TemplateAttributes(xml_.attributes()).displayFormat(QString());
                xml_.skipCurrentElement();
            }
        } else if (xml_.name() == QLatin1String("SeriesData") && object.kind == TemplateObject::Kind::Chart) {
            readSeriesData(object);
        } else if (xml_.name() == QLatin1String("Highlights")) {
            while (xml_.readNextStartElement()) {
                if (const auto h = readHighlight(TemplateAttributes(xml_.attributes()), object.style.font))
                    object.highlights.append(*h);
                xml_.skipCurrentElement();
            }
        } else {
            warn(QStringLiteral("part not shown %1").arg(xml_.name().toString()), object.name);
            xml_.skipCurrentElement();
        }
    }
}
