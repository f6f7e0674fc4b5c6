// The amount in words of the utility routines (declared in ReusedCodes.h).
#include "common/ReusedCodes.h"

#include "common/ConstantsUnt.h"
#include "common/Money.h"
#include "common/Ui.h"

#include <array>
#include <cmath>

namespace {

const std::array<QString, 10> kDigits = {
    QString(),           QStringLiteral("bir"),   QStringLiteral("iki"),  QStringLiteral("üç"),
    QStringLiteral("dört"), QStringLiteral("beş"),   QStringLiteral("altı"), QStringLiteral("yedi"),
    QStringLiteral("sekiz"), QStringLiteral("dokuz"),
};

const std::array<QString, 10> kTens = {
    QString(),             QStringLiteral("on"),     QStringLiteral("yirmi"), QStringLiteral("otuz"),
    QStringLiteral("kırk"),   QStringLiteral("elli"),   QStringLiteral("altmış"), QStringLiteral("yetmiş"),
    QStringLiteral("seksen"), QStringLiteral("doksan"),
};

const QString kHundred = QStringLiteral("yüz");
const QString kThousand = QStringLiteral("bin");
const QString kMillion = QStringLiteral("milyon");
const QString kBillion = QStringLiteral("milyar");
const QString kTrillion = QStringLiteral("trilyon");

// Amounts of 10^14 and more have no words.
constexpr std::int64_t kLimitInHundredths = 100'000'000'000'000LL * 100;

bool inRange(int digit) { return digit >= 0 && digit <= 9; }

// The digit at position k of `whole`, counted from the right (units = 1); 0 beyond its length.
int digitAt(const QString& whole, int k)
{
    const int n = whole.size();
    return k <= n ? whole[n - k].digitValue() : 0;
}

// Whether the three-digit group whose lowest position is k holds only zeros.
bool groupIsZero(const QString& whole, int k)
{
    return digitAt(whole, k) == 0 && digitAt(whole, k + 1) == 0 && digitAt(whole, k + 2) == 0;
}

// The words of the whole part, most significant digit first.
QString wholeWords(const QString& whole)
{
    QString out;
    const int n = whole.size();
    for (int i = 0; i < n; ++i) {
        const int d = whole[i].digitValue();
        const int k = n - i;
        switch (k) {
        case 14: case 11: case 8: case 5: case 2:
            out += ReusedCodes::TensWord(d);
            break;
        case 12: case 9: case 6: case 3:
            out += ReusedCodes::HundredsWord(d);
            break;
        case 13:
            out += ReusedCodes::DigitWord(d) + kTrillion;
            break;
        case 10:
            out += ReusedCodes::DigitWord(d);
            if (!groupIsZero(whole, 10))
                out += kBillion;
            break;
        case 7:
            out += ReusedCodes::DigitWord(d);
            if (!groupIsZero(whole, 7))
                out += kMillion;
            break;
        case 4:
            if (groupIsZero(whole, 4))
                break;
            // Exactly one thousand in its group is "bin", never "birbin".
            if (d == 1 && digitAt(whole, 5) == 0 && digitAt(whole, 6) == 0)
                out += kThousand;
            else
                out += ReusedCodes::DigitWord(d) + kThousand;
            break;
        case 1:
            out += ReusedCodes::DigitWord(d);
            break;
        }
    }
    return out;
}

} // namespace

QString ReusedCodes::DigitWord(int digit) { return inRange(digit) ? kDigits[digit] : QString(); }

QString ReusedCodes::TensWord(int digit) { return inRange(digit) ? kTens[digit] : QString(); }

QString ReusedCodes::HundredsWord(int digit)
{
    if (!inRange(digit) || digit == 0)
        return {};
    return digit == 1 ? kHundred : kDigits[digit] + kHundred;
}

QString ReusedCodes::AmountInWords(QWidget* owner, double amount)
{
    if (amount == 0 || std::isnan(amount))
        return K::AmountZero;
    ApplyInvoiceCurrencyFormat();
    return AmountInWords(owner, amount, InvoiceCurrencyFormat::current());
}

QString ReusedCodes::AmountInWords(QWidget* owner, double amount, const InvoiceCurrencyFormat& format)
{
    if (amount == 0 || std::isnan(amount))
        return K::AmountZero;

    // The kuruş the screens and the print-out show; beyond the 64-bit range of
    // hundredths it is too large anyway.
    const auto hundredths = Decimal::fromMoney(std::fabs(amount), 2);
    if (!hundredths || *hundredths >= kLimitInHundredths) {
        Ui::message(owner, K::Caption, K::AmountTooLarge, Ui::Icon::Warning, Ui::Buttons::Ok);
        return K::AmountTooLargeResult;
    }

    const QString whole = QString::number(*hundredths / 100);
    const int fraction = static_cast<int>(*hundredths % 100);
    const bool wholeZero = whole == u"0";
    if (wholeZero && fraction == 0)
        return {}; // an amount that rounds to zero, such as 0.004

    QString text = K::AmountMarker;
    if (amount < 0)
        text += K::AmountMinus;
    text += wholeWords(whole);
    if (!wholeZero)
        text += format.majorSymbol;
    text += TensWord(fraction / 10) + DigitWord(fraction % 10);
    if (fraction != 0)
        text += format.minorSymbol;
    return text + K::AmountMarker;
}
