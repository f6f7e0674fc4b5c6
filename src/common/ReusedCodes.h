#pragma once

#include "common/InvoiceCurrencyFormat.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

class QIODevice;
class QWidget;

// Raised when a file to digest cannot be opened or read to its end.
class FileReadError : public std::runtime_error
{
public:
    FileReadError(const QString& path, const QString& reason);
    QString path;
    QString reason;
};

// Raised when a file changed its size while it was digested: the digest
// would belong to no version of it. Reading it again may succeed.
class FileChangedError : public FileReadError
{
public:
    FileChangedError(const QString& path, qint64 size, qint64 read);
};

// Told how far the digest of a file has come; a long digest can be stopped.
class DigestProgress
{
public:
    virtual ~DigestProgress() = default;
    // `done` of `total` bytes are digested; false stops the digest.
    virtual bool step(qint64 done, qint64 total) = 0;
};

// The shared routines of the program.
namespace ReusedCodes {

// ---------------------------------------------------------------- digests
// SHA-1 digests written as 40 upper-case hexadecimal digits.

// The digest of a file's whole content, read in large blocks (any size, constant
// memory). Only a regular file is read (a FIFO or device is refused before it
// is opened for reading). Throws FileReadError when the file cannot be opened
// or read, FileChangedError when it grew or shrank while it was read.
QString HashFileToHex(const QString& path);
// The same, telling `progress` after every block read; nothing when the
// progress stopped it.
std::optional<QString> HashFileToHex(const QString& path, DigestProgress& progress);
// The digest of a text's Turkish code page (CP1254) bytes, the form of the stored
// password digests. Throws Cp1254Error for a text with no CP1254 form.
QString HashTextToHex(const QString& text);
// The digest of raw bytes.
QString HashBytesToHex(QByteArrayView bytes);
// The whole content of a random-access device, from its start, written as two
// upper-case hexadecimal digits per byte; the device's position is restored.
// Throws std::invalid_argument for a closed or sequential device.
QString StreamToHex(QIODevice& stream);

// ---------------------------------------------------------------- amount in words
// Turkish number words for one decimal digit 0..9 ("" for 0 and out-of-range digits).
QString DigitWord(int digit);    // bir, iki, … dokuz
QString TensWord(int digit);     // on, yirmi, … doksan
QString HundredsWord(int digit); // yüz, ikiyüz, … dokuzyüz

// The amount in Turkish words between "//" markers, with the symbols of the
// current invoice's currency: 125.50 → "//yüzyirmibeşTLelliKR//". Runs
// ApplyInvoiceCurrencyFormat() first. Zero gives "BİR DEĞER GİRİNİZ"; an amount
// of 10^14 or more shows the too-large warning (owned by `owner`) and gives
// "RAKAM 99 TRİLYONDAN BÜYÜK!..."; a negative amount is written with "eksi"
// before its words.
QString AmountInWords(QWidget* owner, double amount);
// The same with the given symbols; applies no format first.
QString AmountInWords(QWidget* owner, double amount, const InvoiceCurrencyFormat& format);

// ---------------------------------------------------------------- currency format
// Brings InvoiceCurrencyFormat::current() in step with the current invoice. The
// data module, which knows the invoice and its currency, installs the step that
// does it; until then this does nothing.
void ApplyInvoiceCurrencyFormat();
void SetApplyInvoiceCurrencyFormat(std::function<void()> step);

// ---------------------------------------------------------------- screen geometry
// Whole millimetres for a pixel distance and back, rounded to the nearest
// integer with halves to even; 0 for a distance ≤ 0. Throws
// std::invalid_argument for pixelsPerInch ≤ 0.
int PixelsToMM(int pixels, int pixelsPerInch = 96);
int MMToPixels(int millimetres, int pixelsPerInch = 96);

} // namespace ReusedCodes

using ReusedCodes::AmountInWords;
using ReusedCodes::ApplyInvoiceCurrencyFormat;
using ReusedCodes::DigitWord;
using ReusedCodes::HashBytesToHex;
using ReusedCodes::HashFileToHex;
using ReusedCodes::HashTextToHex;
using ReusedCodes::HundredsWord;
using ReusedCodes::MMToPixels;
using ReusedCodes::PixelsToMM;
using ReusedCodes::StreamToHex;
using ReusedCodes::TensWord;
