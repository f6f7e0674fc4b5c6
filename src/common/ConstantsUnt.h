#pragma once

#include <QString>

// The one table of the message texts and fixed texts that the program shows.
// Code and tests take every text from here and never retype it, so a text is
// changed in one place only. "\r\n" inside a text is a line break; the message
// box turns it into one when it shows the text.
//
// Add new texts to the group of the area they belong to, one constant per text,
// named after what it says. A text that takes values uses Qt's %1, %2 markers
// (QString::arg), or "%d" where the program formats an integer into it.
namespace K {

// ---------------------------------------------------------------- captions
inline const QString Caption = QStringLiteral("Dikkat");
inline const QString CaptionInfo = QStringLiteral("Bilgi");

// ---------------------------------------------------------------- start-up and shutdown
inline const QString AppTitle = QStringLiteral("VOXA - Ultimate Edition");

inline const QString ClientLibraryMissingCaption = QStringLiteral("gds32.dll Yok!...");
inline const QString ClientLibraryMissing = QStringLiteral(
    "gds32.dll dosyasının system veya\r\nsystem32 klasöründe ya da uygulama\r\n"
    "dosyasının bulunduğu klasörde yok!...");

inline const QString NoAppPassword = QStringLiteral(
    "Uygulama şifreniz yoktur!....\r\n"
    "(Bir kereye mahsus) uygulama şifresini tanımlamak üzere uygulama şifresini giriniz!...");

inline const QString NoOwnerData = QStringLiteral(
    "Şirket kayıt bilgileri yoktur!...\r\nLütfen kayıt bilgilerini giriniz!...");
inline const QString GoingToOwnerDataWizard = QStringLiteral(
    "Ayarları tanımlamak için doğrudan\r\nilgili kayıt bilgileri sihirbazına gidecektir!...");

inline const QString NoDatabaseData = QStringLiteral(
    "Veritabanı bilgileri yoktur!...\r\nLütfen veritabanı bilgilerini giriniz\r\n\r\n"
    "(Eğer önceden değiştirmediyseniz varsayılan veritabanı admin şifresi \"pondlever\"dir.");

inline const QString WelcomeText = QStringLiteral(
    "Bu yazılımla bir tercüme bürosu ya da bir tercümanın işlerini yürütmek üzere gereksinim "
    "duyabileceğiniz bütün işlemleri yapabilirsiniz.");

inline const QString RestartQuestion = QStringLiteral(
    "Yazılımın tekrar başlatılması gerekmekte!...\r\nLütfen tekrar başlatmak ister misiniz?");

// ---------------------------------------------------------------- files and digests
// %1: the file's path, %2: the reason the platform gives.
inline const QString FileCannotBeRead = QStringLiteral("\"%1\" dosyası okunamadı!...\r\n%2");

// ---------------------------------------------------------------- amount in words
inline const QString AmountZero = QStringLiteral("BİR DEĞER GİRİNİZ");
inline const QString AmountTooLarge = QStringLiteral(
    "Rakam 99 trilyondan büyük!..\r\nMalların KDVli bedellerinin toplamı\r\n"
    "99 Trilyondan daha küçük olmalıdır!...");
inline const QString AmountTooLargeResult = QStringLiteral("RAKAM 99 TRİLYONDAN BÜYÜK!...");
inline const QString AmountMarker = QStringLiteral("//");
// Written before the words of a negative amount.
inline const QString AmountMinus = QStringLiteral("eksi");
// The minor-unit symbol before any currency has been read.
inline const QString DefaultMinorSymbol = QStringLiteral("KR");

// ---------------------------------------------------------------- money arithmetic
// %1: the text that was given as an amount.
inline const QString InvalidAmount = QStringLiteral("\"%1\" geçerli bir tutar değil!...");
inline const QString AmountOutOfRange = QStringLiteral("Tutar hesaplanamayacak kadar büyük!...");
inline const QString AmountDivisionByZero = QStringLiteral("Tutar sıfıra bölünemez!...");

// ---------------------------------------------------------------- record events
// Asked when a new order is started: fills its start date on Yes.
inline const QString StartWorkNow = QStringLiteral("İşe hemen başlıyor musunuz?");

} // namespace K
