#include "reports/engine/BarcodeSymbol.h"

#include "reports/engine/TemplateObject.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTransform>

#include <zint.h>

#include <memory>

namespace {

const QHash<QString, int>& symbologies()
{
    static const QHash<QString, int> types {
        {QStringLiteral("bccode_2_5_interleaved"), BARCODE_C25INTER},
        {QStringLiteral("bccode_2_5_industrial"), BARCODE_C25IND},
        {QStringLiteral("bccode_2_5_matrix"), BARCODE_C25STANDARD},
        {QStringLiteral("bccode39"), BARCODE_CODE39},
        {QStringLiteral("bccode39extended"), BARCODE_EXCODE39},
        {QStringLiteral("bccode128"), BARCODE_CODE128},
        {QStringLiteral("bccode128a"), BARCODE_CODE128},
        {QStringLiteral("bccode128b"), BARCODE_CODE128B},
        {QStringLiteral("bccode128c"), BARCODE_CODE128},
        {QStringLiteral("bccode93"), BARCODE_CODE93},
        {QStringLiteral("bccode93extended"), BARCODE_CODE93},
        {QStringLiteral("bccodemsi"), BARCODE_MSI_PLESSEY},
        {QStringLiteral("bccodepostnet"), BARCODE_POSTNET},
        {QStringLiteral("bccodecodabar"), BARCODE_CODABAR},
        {QStringLiteral("bccodeean8"), BARCODE_EANX},
        {QStringLiteral("bccodeean13"), BARCODE_EANX},
        {QStringLiteral("bccodeupc_a"), BARCODE_UPCA},
        {QStringLiteral("bccodeupc_e0"), BARCODE_UPCE},
        {QStringLiteral("bccodeupc_e1"), BARCODE_UPCE},
        {QStringLiteral("bccodeean128"), BARCODE_GS1_128},
        {QStringLiteral("bccodeean128a"), BARCODE_GS1_128},
        {QStringLiteral("bccodeean128b"), BARCODE_GS1_128},
        {QStringLiteral("bccodeean128c"), BARCODE_GS1_128},
        {QStringLiteral("bcgs1code128"), BARCODE_GS1_128},
        {QStringLiteral("bccodeqr"), BARCODE_QRCODE},
    };
    return types;
}

struct SymbolDeleter
{
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Maps the unrotated drawing (width w along the text, height h) onto the
// object's frame turned counter-clockwise by the rotation.
QTransform turn(int rotation, qreal w, qreal h)
{
    switch (rotation) {
    case 90: return QTransform(0, -1, 1, 0, 0, w);
    case 180: return QTransform(-1, 0, 0, -1, w, h);
    case 270: return QTransform(0, 1, -1, 0, h, 0);
    default: return QTransform();
    }
}

void setOptions(zint_symbol& symbol, const BarcodeSpec& spec, const QByteArray& data)
{
    symbol.input_mode = UNICODE_MODE;
    symbol.show_hrt = spec.showText && !spec.twoDimensional ? 1 : 0;
    switch (symbol.symbology) {
    case BARCODE_CODE39:
    case BARCODE_EXCODE39:
    case BARCODE_C25INTER:
    case BARCODE_C25IND:
    case BARCODE_C25STANDARD:
        symbol.option_2 = spec.calcCheckSum ? 1 : 0;
        break;
    case BARCODE_GS1_128:
        symbol.input_mode = GS1_MODE | (data.startsWith('(') ? GS1PARENS_MODE : 0);
        break;
    case BARCODE_QRCODE: {
        static const QStringList levels {QStringLiteral("ecl"), QStringLiteral("ecm"), QStringLiteral("ecq"), QStringLiteral("ech")};
        symbol.option_1 = int(levels.indexOf(spec.errorLevel.toLower())) + 1;   // 0: the library's choice
        // Text outside Latin-1 goes in UTF-8 under its ECI so that readers take it as written.
        if (QString::fromUtf8(data) != QString::fromLatin1(QString::fromUtf8(data).toLatin1()))
            symbol.eci = 26;
        break;
    }
    default:
        break;
    }
}

} // namespace

int BarcodeSymbol::symbology(const QString& barType)
{
    return symbologies().value(barType.trimmed().toLower(), 0);
}

QList<PageItem> BarcodeSymbol::items(const TemplateObject& object, const QString& data, QString* error)
{
    const BarcodeSpec& spec = object.barcode;
    const int type = symbology(spec.barType);
    if (type == 0 || data.isEmpty()) {
        if (error)
            *error = type == 0 ? QStringLiteral("bar type not shown %1").arg(spec.barType) : QStringLiteral("barcode has no data");
        return {};
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = type;
    const QByteArray bytes = data.toUtf8();
    setOptions(*symbol, spec, bytes);
    const int encoded = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector
        || symbol->vector->width <= 0 || symbol->vector->height <= 0) {
        if (error)
            *error = QStringLiteral("barcode cannot encode \"%1\" (%2)")
                         .arg(data.size() > 80 ? data.left(80) + QStringLiteral("…") : data, QString::fromLatin1(symbol->errtxt));
        return {};
    }

    const zint_vector& vector = *symbol->vector;
    const bool turned = spec.rotation == 90 || spec.rotation == 270;
    const qreal w = turned ? object.rect.height() : object.rect.width();
    const qreal h = turned ? object.rect.width() : object.rect.height();

    QList<PageItem> out;
    // The object's own fill and frame behind the symbol.
    if (object.style.fill.isValid() || object.style.frame.sides) {
        PageItem box;
        box.kind = PageItem::Kind::Box;
        box.rect = object.rect;
        box.editStyle().fill = object.style.fill;
        box.editStyle().frame = object.style.frame;
        out.append(box);
    }

    FontSpec font = object.style.font;
    qreal sx = w / vector.width;
    qreal sy = h / vector.height;
    qreal dx = 0;
    if (spec.twoDimensional) {
        // Square modules; the text, when shown, on a line of its own below.
        const qreal caption = spec.showText ? QFontMetricsF(font.toFont()).lineSpacing() : 0;
        sx = sy = qMax<qreal>(0, qMin(w / vector.width, (h - caption) / vector.height));
        const qreal spare = w - vector.width * sx;
        if (object.style.hAlign == HAlign::Right)
            dx = spare;
        else if (object.style.hAlign == HAlign::Center)
            dx = spare / 2;
    }

    const QTransform place = turn(spec.rotation, w, h) * QTransform::fromTranslate(object.rect.left(), object.rect.top());
    // The bars share two styles, black and white.
    const ItemStylePtr black = makeItemStyle();
    black->style.fill = QColor(Qt::black);
    const ItemStylePtr white = makeItemStyle();
    white->style.fill = QColor(Qt::white);
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
        PageItem bar;
        bar.kind = PageItem::Kind::Box;
        bar.rect = place.mapRect(QRectF(dx + r->x * sx, r->y * sy, r->width * sx, r->height * sy));
        bar.setStyle(r->colour == 8 ? white : black);
        out.append(bar);
    }

    auto addText = [&](const QString& text, qreal centreX, qreal baseline, int align, const FontSpec& f) {
        const QFontMetricsF metrics(f.toFont());
        const qreal width = metrics.horizontalAdvance(text) + 2;
        qreal left = centreX - width / 2;
        if (align == 1)
            left = centreX;
        else if (align == 2)
            left = centreX - width;
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.text = text;
        ItemStyle& style = item.editStyle();
        style.font = f;
        style.gapX = 0;
        style.gapY = 0;
        style.wordWrap = false;
        style.hAlign = HAlign::Center;
        style.rotation = spec.rotation;
        item.rect = place.mapRect(QRectF(left, baseline - metrics.ascent(), width, metrics.height()));
        out.append(item);
    };
    if (spec.twoDimensional && spec.showText) {
        const qreal top = vector.height * sy;
        addText(data, dx + vector.width * sx / 2, top + QFontMetricsF(font.toFont()).ascent(), 0, font);
    } else {
        for (const zint_vector_string* s = vector.strings; s; s = s->next) {
            FontSpec f = font;
            // The template's font, or smaller when the room the library leaves for the text is smaller.
            f.pixelHeight = qMax(1, qMin(font.pixelHeight, qRound(s->fsize * qMin(sx, sy))));
            addText(QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length), s->x * sx, s->y * sy, s->halign, f);
        }
    }
    if (error && encoded != 0)
        *error = QString::fromLatin1(symbol->errtxt);
    return out;
}
