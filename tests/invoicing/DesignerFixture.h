#pragma once

#include "SampleInvoiceForm.h"
#include "invoicing/designer/TfrmInvoicePrintOut.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

// A mouse event as the window system delivers it to `w`, at `local` in w's coordinates.
inline void sendMouse(QWidget* w, QEvent::Type type, QPoint local)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// An invoice of three items in Turkish lira, as it prints.
inline InvoicePrintData sampleInvoice()
{
    InvoicePrintData d;
    d.clientName = QStringLiteral("ACME Dış Ticaret A.Ş.");
    d.address = QStringLiteral("Bağdat Cad. 12\r\nKadıköy / İstanbul");
    d.taxOffice = QStringLiteral("Kadıköy");
    d.taxNumber = QStringLiteral("1234567890");
    d.date = QDate(2026, 12, 13);
    d.amountInWords = QStringLiteral("//birbinikiyüzikiTLelliBeşKR//");
    d.total = 1050.00;
    d.tax = 152.55;
    d.grandTotal = 1202.55;
    d.notes = QStringLiteral("IBAN TR00 0000");
    d.currency.useCurrency(QStringLiteral("TL"), QStringLiteral("KR"));
    d.items = {{QStringLiteral("Noter onaylı tercüme"), 3, 250.0, 750.0},
               {QStringLiteral("Apostil"), 1, 200.0, 200.0},
               {QStringLiteral("Kargo"), 2, 50.0, 100.0}};
    return d;
}

// An installation folder with a settings file that names a scanned form, and
// a designer window over it.
class DesignerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = dir.path() + QLatin1Char('/');
        settings = std::make_unique<SettingsFile>(folder + QStringLiteral("VOXA2021.ini"));
        imageFile = folder + QStringLiteral("form.png");
        ASSERT_TRUE(sampleInvoiceForm().save(imageFile));
        settings->write(Setting::InvoiceImage, imageFile);
        settings->write(Setting::InvoiceWidthMM, QStringLiteral("205"));
        settings->write(Setting::InvoiceHeightMM, QStringLiteral("280"));
    }

    // A designer window after its show steps.
    std::unique_ptr<TfrmInvoicePrintOut> openDesigner()
    {
        auto w = std::make_unique<TfrmInvoicePrintOut>(*settings, folder);
        w->resize(1000, 800);
        w->show();
        EXPECT_TRUE(w->FormShow());
        return w;
    }
    QString layoutFile() const { return folder + QStringLiteral("InvoiceLayout.ini"); }

    // Press on a field at `at` (its own coordinates) and release at `to`.
    static void drag(QLabel* field, QPoint at, QPoint to)
    {
        sendMouse(field, QEvent::MouseButtonPress, at);
        sendMouse(field, QEvent::MouseMove, to);
        sendMouse(field, QEvent::MouseButtonRelease, to);
    }

    QTemporaryDir dir;
    QString folder;
    QString imageFile;
    std::unique_ptr<SettingsFile> settings;
};
