#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

// A scan of an empty pre-printed invoice form, as an office would make at
// screen resolution: the printed frame, captions and boxes, in the places
// where the default field layout expects them (image pixel = design pixel
// − (24, 131)).
inline QImage sampleInvoiceForm()
{
    QImage image(789, 1031, QImage::Format_RGB32);
    image.fill(QColor(0xFB, 0xF8, 0xEE)); // the paper's tint
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(0x1F, 0x4E, 0x8C);
    p.setPen(QPen(ink, 2));
    p.drawRect(10, 10, 769, 1011);
    QFont title;
    title.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    title.setPixelSize(28);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(10, 40, 769, 40), Qt::AlignHCenter, QStringLiteral("FATURA"));
    QFont small = title;
    small.setPixelSize(11);
    small.setBold(false);
    p.setFont(small);
    p.drawText(30, 110, QStringLiteral("ÖZ ÇEVİRİ TERCÜME BÜROSU  ·  Kadıköy / İstanbul  ·  V.D. Kadıköy 1234567890"));

    const auto box = [&](int x, int y, int w, int h, const QString& caption) {
        p.setPen(QPen(ink, 1));
        p.drawRect(x, y, w, h);
        p.drawText(x + 3, y - 3, caption);
    };
    // header (design 96,384 → image 72,253)
    box(62, 240, 340, 80, QStringLiteral("Sayın"));
    box(220, 318, 182, 22, QStringLiteral("Vergi Dairesi"));
    box(62, 350, 182, 22, QStringLiteral("Vergi No"));
    box(605, 240, 140, 26, QStringLiteral("Fatura Tarihi"));
    // item table (design 568 → image 437)
    const int top = 415, bottom = 770;
    p.drawRect(50, top, 700, bottom - top);
    p.drawLine(50, top + 20, 750, top + 20);
    const int columns[] = {50, 385, 455, 590, 750};
    const char* captions[] = {"Malın Cinsi", "Miktarı", "Birim Fiyatı", "Tutarı"};
    for (int i = 0; i < 4; ++i) {
        p.drawLine(columns[i], top, columns[i], bottom);
        p.drawText(columns[i] + 4, top + 14, QString::fromUtf8(captions[i]));
    }
    for (int y = top + 38; y < bottom; y += 13) {
        p.setPen(QPen(QColor(0xD0, 0xD8, 0xE8), 1));
        p.drawLine(51, y, 749, y);
    }
    p.setPen(QPen(ink, 1));
    // notes, amount in words, totals (design 914.. → image 783..)
    box(50, 778, 340, 30, QStringLiteral("Notlar"));
    box(130, 820, 350, 55, QStringLiteral("Yalnız"));
    box(590, 826, 160, 22, QStringLiteral("Ara Toplam"));
    box(590, 858, 160, 22, QStringLiteral("KDV"));
    box(590, 898, 160, 22, QStringLiteral("Genel Toplam"));
    return image;
}
