/*
 * Saves a prepared report as a binary QDataStream file and reads it back: a magic number and
 * version, the title, each page's paper and items, then the outline. Each item is written as its
 * base record followed by the fields later versions added. Load reads those extra fields only when
 * the file's version has them, clamping enum values into range. Saving goes through QSaveFile, so
 * the target is replaced only when everything was written.
 */
#include "reports/engine/PreparedReportFile.h"

#include "reports/engine/PreparedReport.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr quint32 Magic = 0x56585250;   // "VXRP"
// Version 2 adds the rich text of memos with HTML tags, version 3 the line
// spacing of texts, the frames' line styles and side colours, and how
// pictures sit in their frames, version 4 the rotation of texts and the line
// styles and widths of single frame sides; older files still load.
constexpr quint16 Version = 4;

QDataStream& operator<<(QDataStream& s, const FontSpec& f)
{
    // The height is written as a qint32 so that the field has a fixed width in the file.
    return s << f.family << qint32(f.pixelHeight) << f.bold << f.italic << f.underline << f.strikeOut << f.color;
}

QDataStream& operator>>(QDataStream& s, FontSpec& f)
{
    qint32 height = 0;
    s >> f.family >> height >> f.bold >> f.italic >> f.underline >> f.strikeOut >> f.color;
    f.pixelHeight = height;
    return s;
}

QDataStream& operator<<(QDataStream& s, const ItemStyle& st)
{
    return s << st.font << qint32(st.frame.sides) << st.frame.width << st.frame.color << st.fill
             << qint32(st.hAlign) << qint32(st.vAlign) << st.wordWrap << st.gapX << st.gapY;
}

QDataStream& operator>>(QDataStream& s, ItemStyle& st)
{
    qint32 sides = 0, h = 0, v = 0;
    s >> st.font >> sides >> st.frame.width >> st.frame.color >> st.fill >> h >> v >> st.wordWrap >> st.gapX >> st.gapY;
    st.frame.sides = sides;
    // Out-of-range enum values from a damaged file are clamped to the nearest valid one rather
    // than cast as they are.
    st.hAlign = static_cast<HAlign>(qBound(0, h, 3));
    st.vAlign = static_cast<VAlign>(qBound(0, v, 2));
    return s;
}

QDataStream& operator<<(QDataStream& s, const PageItem& item)
{
    // The base record keeps its first-version layout; save writes the later fields after it, in
    // the order load reads them.
    return s << qint32(item.kind) << item.rect << item.text << item.style() << item.line() << qint32(item.shape)
             << item.image() << item.keepAspectRatio();
}

QDataStream& operator>>(QDataStream& s, PageItem& item)
{
    qint32 kind = 0, shape = 0;
    QLineF line;
    QByteArray image;
    bool keepAspectRatio = true;
    // Reading into editStyle gives each loaded item its own style. The line is always read but
    // kept only for Line items; the others take their frame's diagonal.
    s >> kind >> item.rect >> item.text >> item.editStyle() >> line >> shape >> image >> keepAspectRatio;
    item.kind = static_cast<PageItem::Kind>(qBound(0, kind, 3));
    if (item.kind == PageItem::Kind::Line)
        item.setLine(line);
    // An empty image and a true keepAspectRatio are defaults and allocate no rare block.
    item.setImage(image);
    item.setKeepAspectRatio(keepAspectRatio);
    item.shape = static_cast<ShapeKind>(qBound(0, shape, 6));
    return s;
}

} // namespace

bool PreparedReportFile::save(const PreparedReport& report, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&file);
    // A fixed stream version keeps the encoding of doubles, colours and strings the same when
    // writing and reading.
    s.setVersion(QDataStream::Qt_6_4);
    s << Magic << Version << report.title << qint32(report.pages.size());
    for (const PreparedPage& page : report.pages) {
        s << page.paperMm << page.landscape << qint32(page.items.size());
        for (const PageItem& item : page.items) {
            // These fields must stay in the order of load's version 2, 3 and 4 blocks.
            s << item << item.html() << item.style().extraLeading << qint32(item.style().frame.style);
            for (const QColor& color : item.style().frame.sideColors)
                s << color;
            s << item.stretchPicture() << item.centerPicture() << qint32(item.style().rotation);
            for (int side = 0; side < 4; ++side)
                s << qint32(item.style().frame.sideStyles[side]) << item.style().frame.sideWidths[side];
        }
    }
    s << qint32(report.outline.size());
    for (const OutlineEntry& e : report.outline)
        s << e.text << qint32(e.page) << e.y << qint32(e.level);
    // Without commit the save file discards what it wrote, so a stream error leaves any existing
    // file unchanged.
    return s.status() == QDataStream::Ok && file.commit();
}

std::optional<PreparedReport> PreparedReportFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream s(&file);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    // Files with version 0 or a version newer than this code writes are refused.
    if (magic != Magic || version < 1 || version > Version)
        return std::nullopt;

    PreparedReport report;
    qint32 pages = 0;
    s >> report.title >> pages;
    // The loops stop at the first read error, and the status check at the end then discards the
    // partial report.
    for (qint32 p = 0; p < pages && s.status() == QDataStream::Ok; ++p) {
        PreparedPage page;
        qint32 items = 0;
        s >> page.paperMm >> page.landscape >> items;
        for (qint32 i = 0; i < items && s.status() == QDataStream::Ok; ++i) {
            PageItem item;
            s >> item;
            if (version >= 2) {
                QString html;
                s >> html;
                item.setHtml(html);
            }
            if (version >= 3) {
                qint32 style = 0;
                s >> item.editStyle().extraLeading >> style;
                item.editStyle().frame.style = static_cast<FrameStyle>(qBound(0, style, 7));
                for (QColor& color : item.editStyle().frame.sideColors)
                    s >> color;
                bool stretch = true, center = false;
                s >> stretch >> center;
                item.setStretchPicture(stretch);
                item.setCenterPicture(center);
            }
            if (version >= 4) {
                qint32 rotation = 0;
                s >> rotation;
                // Folds any angle to a quarter turn in 0..270: -90 gives 270, and 100 gives 90.
                item.editStyle().rotation = (rotation % 360 + 360) % 360 / 90 * 90;
                for (int side = 0; side < 4; ++side) {
                    qint32 sideStyle = -1;
                    s >> sideStyle >> item.editStyle().frame.sideWidths[side];
                    item.editStyle().frame.sideStyles[side] = static_cast<qint8>(qBound(-1, sideStyle, 7));
                }
            }
            page.items.append(std::move(item));
        }
        report.pages.append(page);
    }
    qint32 entries = 0;
    s >> entries;
    for (qint32 i = 0; i < entries && s.status() == QDataStream::Ok; ++i) {
        OutlineEntry e;
        qint32 page = 0, level = 0;
        s >> e.text >> page >> e.y >> level;
        e.page = page;
        e.level = level;
        report.outline.append(e);
    }
    if (s.status() != QDataStream::Ok)
        return std::nullopt;
    return report;
}
