#include "invoicing/InvoiceLayoutKeys.h"

namespace InvoiceLayoutKeys {

const QStringList& fields()
{
    static const QStringList f = {
        QStringLiteral("lbLAciklama"),   QStringLiteral("lblAdet"),          QStringLiteral("lblAltToplam"),
        QStringLiteral("lblBirimFiyati"), QStringLiteral("lblFaturaTa"),     QStringLiteral("lblGenelToplam"),
        QStringLiteral("LblKDV"),         QStringLiteral("lblMusteriAdi"),   QStringLiteral("lblMusteriAdresi"),
        QStringLiteral("lblMusteriVD"),   QStringLiteral("lblMusteriVNo"),   QStringLiteral("lblNOT"),
        QStringLiteral("lblTutari"),      QStringLiteral("lblYaziyla"),
    };
    return f;
}

const QStringList& keys()
{
    static const QStringList k = [] {
        QStringList out;
        for (const QString& f : fields())
            for (const char* p : {"_Height", "_Left", "_Top", "_Width"})
                out << f + QLatin1String(p);
        return out;
    }();
    return k;
}

} // namespace InvoiceLayoutKeys
