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

// ---------------------------------------------------------------- several workstations
// %1: the record (its key's label and value).
inline const QString RowChangedByOther = QStringLiteral(
    "Bu kayıt (%1) siz düzenlerken başka bir kullanıcı tarafından değiştirildi!...\r\n\r\n"
    "Girdiğiniz değerler formda duruyor.\r\n"
    "Evet: Kaydın son hali okunur ve girdiğiniz değerler onun üzerine yeniden uygulanır; kontrol edip tekrar kaydedebilirsiniz.\r\n"
    "Hayır: Girdiğiniz değerler bırakılır, kaydın son hali gösterilir.\r\n\r\n"
    "Değerlerinizi kaydın son haline yeniden uygulamak ister misiniz?");
inline const QString AppointmentChangedByOther = QStringLiteral(
    "Bu randevu siz düzenlerken başka bir kullanıcı tarafından değiştirildi!...\r\n\r\n"
    "Evet: Sizin girdiğiniz değerler kaydedilir.\r\n"
    "Hayır: Randevunun başka kullanıcının kaydettiği hali gösterilir, sizin değişiklikleriniz kaydedilmez.\r\n\r\n"
    "Girdiğiniz değerleri kaydetmek ister misiniz?");
inline const QString RowLockedByOther = QStringLiteral(
    "Bu kayıt (%1) şu anda başka bir kullanıcı tarafından değiştiriliyor!...\r\n\r\n"
    "Girdiğiniz değerler formda duruyor.\r\n"
    "Evet: Kaydın son hali okunur ve girdiğiniz değerler onun üzerine yeniden uygulanır; biraz sonra tekrar kaydedebilirsiniz.\r\n"
    "Hayır: Girdiğiniz değerler bırakılır, kaydın son hali gösterilir.\r\n\r\n"
    "Değerlerinizi kaydın son haline yeniden uygulamak ister misiniz?");
inline const QString RowDeletedByOther = QStringLiteral(
    "Bu kayıt (%1) siz düzenlerken başka bir kullanıcı tarafından silindi!...\r\n\r\n"
    "Girdiğiniz değerler formda duruyor ancak bu kayda kaydedilemez. "
    "İşlemi iptal ettiğinizde kayıt listeden kalkar.");
inline const QString RowBusy = QStringLiteral(
    "Bu kayıt başka bir kullanıcının o anda yaptığı bir değişiklikle çakıştı!...\r\n\r\n"
    "Girdiğiniz değerler formda duruyor; lütfen biraz sonra tekrar kaydediniz.");
inline const QString RowDeletedBeforeDelete = QStringLiteral(
    "Bu kayıt (%1) başka bir kullanıcı tarafından zaten silinmiş!...");
inline const QString RowChangedBeforeDelete = QStringLiteral(
    "Bu kayıt (%1) başka bir kullanıcı tarafından değiştirildiği için silinmedi!...\r\n\r\n"
    "Kaydın son hali gösteriliyor; silmek istiyorsanız tekrar deneyiniz.");
// A delete refused while other records refer to the row: %1 "Bu müşteriye",
// %2 how many, %3 what they are ("ilgili kişi").
inline const QString RecordHasDependents = QStringLiteral(
    "%1 bağlı %2 %3 kaydı var; bu kayıt silinmedi.\r\n"
    "Silmek için önce bağlı kayıtları silin ya da başka bir kayda bağlayın.");
inline const QString RecordHasDependentsGeneral = QStringLiteral(
    "Bu kayda bağlı başka kayıtlar var; bu kayıt silinmedi.\r\n"
    "Silmek için önce bağlı kayıtları silin ya da başka bir kayda bağlayın.");
inline const QString ParentRecordDeleted = QStringLiteral(
    "Bu kaydın bağlı olduğu ana kayıt başka bir kullanıcı tarafından silinmiş!...\r\n\r\n"
    "Girdiğiniz değerler formda duruyor ancak kaydedilemez. "
    "Lütfen işlemi iptal edip ana kaydı yeniden seçiniz.");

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
// The program could not start itself again after the restart question.
inline const QString RestartFailed = QStringLiteral(
    "Yazılım kendiliğinden yeniden başlatılamadı!...\r\nLütfen yazılımı yeniden başlatınız!...");
// An error before a successful login that no dialog could mend: the program ends.
inline const QString StartUpFailed = QStringLiteral(
    "Kullanıcı girişi yapılamadan bir hata meydana geldi!...\r\n"
    "Yazılım kapanacak; sorunu giderdikten sonra lütfen yazılımı yeniden başlatınız!...");

// ---------------------------------------------------------------- files and digests
// %1: the file's path, %2: the reason the platform gives.
inline const QString FileCannotBeRead = QStringLiteral("\"%1\" dosyası okunamadı!...\r\n%2");
// Why a file could not be opened.
inline const QString FileMissing = QStringLiteral("Dosya bulunamadı; silinmiş ya da taşınmış olabilir.");
inline const QString FileNoPermission = QStringLiteral("Bu dosyayı okuma izniniz yok.");
// Why a FIFO, a device or a folder is not digested.
inline const QString FileNotRegular =
    QStringLiteral("Bu bir dosya değil (bir klasör, aygıt ya da boru). Lütfen diskteki bir dosyayı seçiniz.");
// %1: the size when the reading began, %2: the bytes read.
inline const QString FileChangedWhileRead =
    QStringLiteral("Dosya okunurken değişti: okuma başladığında %1 bayttı, %2 bayt okundu.");
// A file that changed while it was digested: %1 its path, %2 the sizes.
inline const QString FileChangedAskAgain = QStringLiteral(
    "\"%1\" dosyası SHA1 imzası hesaplanırken değişti!...\r\n%2\r\n\r\n"
    "Dosyaya yazan programın işi bittiyse dosya tekrar okunsun mu?");
// A file's name or folder has a character the database's code page lacks: %1 the character, %2 the path.
inline const QString FileNameNotStorable = QStringLiteral(
    "Seçilen dosyanın adında ya da klasöründe veritabanına yazılamayan bir karakter var ('%1'):\r\n%2\r\n\r\n"
    "Lütfen dosyayı bu karakteri içermeyen bir adla kaydedip tekrar seçiniz!...");
// Shown while a large file is digested; %1: the file's path.
inline const QString DigestInProgress = QStringLiteral("\"%1\" dosyasının SHA1 imzası hesaplanıyor...");
inline const QString DigestCancelButton = QStringLiteral("İptal");

// ---------------------------------------------------------------- order files
// %d: the order that already holds a file with the same digest.
inline const QString DuplicateFileQuestion = QStringLiteral(
    "Aynı hash imzalı bir dosya %d nolu siparişte kullanılmış.\r\n\r\nDevam etmek istiyor musunuz?");
// A file's name or folder longer than its column: %1 the column's width, %2
// the length of the name (folder) chosen, %3 the name (folder).
inline const QString FileNameTooLong = QStringLiteral(
    "Dosyanın adı en fazla %1 karakter olabilir; seçilen dosyanın adı %2 karakter:\r\n%3\r\n\r\n"
    "Lütfen dosyayı daha kısa bir adla kaydedip tekrar seçiniz!...");
inline const QString FileFolderTooLong = QStringLiteral(
    "Dosyanın konumu (klasörü) en fazla %1 karakter olabilir; seçilen dosyanın klasörü %2 karakter:\r\n%3\r\n\r\n"
    "Lütfen dosyayı daha kısa bir klasöre kopyalayıp tekrar seçiniz!...");

// ---------------------------------------------------------------- date fields of the records
// An empty date is refused when its field is left.
inline const QString EnterValidDate = QStringLiteral("Lütfen geçerli bir tarih giriniz!");
inline const QString ClientAnniversaryQuestion =
    QStringLiteral("Kuruluş/Doğum günü girdiğiniz müşteri için yıldönümü eklemek ister misiniz?");
inline const QString ContactAnniversaryQuestion =
    QStringLiteral("Doğum günü girdiğiniz temas kişisi için yıldönümü eklemek ister misiniz?");
inline const QString TranslatorAnniversaryQuestion =
    QStringLiteral("Doğum günü girdiğiniz tercüman için yıldönümü eklemek ister misiniz?");
inline const QString BidReminderQuestion = QStringLiteral("İhale teklif tarihi için hatırlatıcı eklemek ister misiniz?");
inline const QString OrderTranslatorReminderQuestion =
    QStringLiteral("Siparişe eklediğiniz tercüman için randevu/hatırlatıcı eklemek ister misiniz?");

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
// The lira's major-unit symbol where its sign ₺ cannot be stored (the Turkish code page).
inline const QString LiraSymbol = QStringLiteral("TL");

// ---------------------------------------------------------------- invoice editing
inline const QString NoTaxRateEntered = QStringLiteral("KDV oranını girmediniz!");
inline const QString NoTaxRateAskAdd = QStringLiteral(
    "Henüz KDV oranı yok.\r\nGerekiyorsa ve istiyorsanız KDV oranı girmek ister misiniz?");
inline const QString NoBankAccountAskAdd = QStringLiteral(
    "Hiç banka hesabı yok.\r\nGerekiyorsa ve istiyorsanız banka hesabı bilgileri girmek ister misiniz?");
inline const QString DeleteInvoiceItemQuestion = QStringLiteral(
    "Aşağıdaki tabloda seçili olan fatura kalemini bu siparişten silmek istiyor musunuz?\r\nBu işlem geri alınamaz!");
inline const QString InvoiceAlreadyIssued = QStringLiteral(
    "Bu fatura önceden kesilmiş bir fatura gibi görünüyor\r\n\r\nÖnceden kesilmiş bir faturayı değiştirmek "
    "üzere olabilirsiniz!...\r\nDevam etmek istiyor musunuz?");
inline const QString OrderOnAnotherInvoice = QStringLiteral(
    "Aynı sipariş başka bir faturaya dahil edilmiş gibi görünüyor.\r\nBu siparişi eklemek istediğinizden emin misiniz?");
// %1: the field's label, %2: its limit, %3: the length of the text copied into it.
inline const QString CopiedTextCut = QStringLiteral(
    "\"%1\" alanı en fazla %2 karakter alabilir.\r\n"
    "Aktarılan %3 karakterlik metnin ilk %2 karakteri alındı; gerekiyorsa düzeltiniz.");
inline const QString PendingInvoiceItemNotStored = QStringLiteral(
    "Düzenlenmekte olan fatura kalemi kaydedilemedi!...\r\n"
    "Yeni kalem, o kalemdeki değişiklikler iptal edilerek başlatılsın mı?");
inline const QString OrderTotalZero = QStringLiteral(
    "Siparişin toplam tutarı sıfır!....\r\nBu siparişi girmek istediğinizden emin misiniz?");
inline const QString ExtraOnAnotherInvoice = QStringLiteral(
    "Aynı sipariş ekstrası başka bir faturaya dahil edilmiş gibi görünüyor.\r\nBu sipariş ekstrasını eklemek "
    "istediğinizden emin misiniz?");
inline const QString AddChosenExtrasQuestion = QStringLiteral("Seçili sipariş ekstralarını faturaya eklemek istiyor musunuz?");
// %1: the currency's name.
inline const QString CurrencyNameTaken =
    QStringLiteral("\"%1\" adında bir para birimi zaten var!...\r\nLütfen başka bir ad giriniz!...");
inline const QString CurrencyNameMissing = QStringLiteral("Para biriminin adını girmediniz!...");

// ---------------------------------------------------------------- money arithmetic
// %1: the text that was given as an amount.
inline const QString InvalidAmount = QStringLiteral("\"%1\" geçerli bir tutar değil!...");
inline const QString AmountOutOfRange = QStringLiteral("Tutar hesaplanamayacak kadar büyük!...");
inline const QString AmountDivisionByZero = QStringLiteral("Tutar sıfıra bölünemez!...");

// ---------------------------------------------------------------- record events
// Asked when a new order is started: fills its start date on Yes.
inline const QString StartWorkNow = QStringLiteral("İşe hemen başlıyor musunuz?");

// ---------------------------------------------------------------- typed values
// A value typed or pasted into a field that cannot be stored. %1: the field's
// label, %2: what the field holds, %3: the form expected ("1.234,56",
// "gg.aa.yyyy", "ss:dd" on a Turkish machine).
inline const QString TypedValueIncomplete = QStringLiteral(
    "'%1' alanına girilen \"%2\" eksik!...\r\nLütfen değeri tam giriniz ya da tamamen siliniz!...");
inline const QString TypedValueNotANumber = QStringLiteral(
    "'%1' alanına girilen \"%2\" bir sayı değil!...\r\nLütfen sayıyı %3 biçiminde giriniz!...");
inline const QString TypedValueNotAWholeNumber = QStringLiteral(
    "'%1' alanına girilen \"%2\" bir tam sayı değil!...\r\nLütfen sayıyı %3 biçiminde giriniz!...");
inline const QString TypedValueOutOfRange = QStringLiteral(
    "'%1' alanına girilen \"%2\" bu alan için çok büyük!...\r\nLütfen %3 ile %4 arasında bir sayı giriniz!...");
inline const QString TypedValueNotADate = QStringLiteral(
    "'%1' alanına girilen \"%2\" geçerli bir tarih değil!...\r\nLütfen tarihi %3 biçiminde giriniz!...");
inline const QString TypedValueNotATime = QStringLiteral(
    "'%1' alanına girilen \"%2\" geçerli bir saat değil!...\r\nLütfen saati %3 biçiminde giriniz!...");
// The forms named in those messages: day (gün), month (ay), year (yıl); hour
// (saat), minute (dakika).
inline const QString DayLetters = QStringLiteral("gg");
inline const QString MonthLetters = QStringLiteral("aa");
inline const QString YearLetters = QStringLiteral("yyyy");
inline const QString HourLetters = QStringLiteral("ss");
inline const QString MinuteLetters = QStringLiteral("dd");

// ---------------------------------------------------------------- error reporting
// The assembled text: class name, these two texts around the message.
inline const QString ErrorInClass = QStringLiteral(" sınıfında ");
inline const QString ErrorHappened = QStringLiteral(" Hatası meydana geldi!...");
inline const QString ServerUnreachable = QStringLiteral(
    "Ya firebird veritabanı sunucusunun olduğu bilgisayar kapalı\r\nYa da ağınızda/ayarlarınızda bir sorun var.\r\n"
    "Lütfen sunucunun olduğu bilgisayarın açık olduğundan,\r\nağınızda bir sorun olmadığından veya\r\n"
    "ayarlarınızın doğru yapılmış olduğundan emin olunuz!...");
inline const QString DatabaseFileWrong = QStringLiteral(
    "Ya dosyanın ayarlarda girilen yolu/adı yanlış\r\nya da veritabanı dosyası başka bir yazılım tarafından açılmış "
    "durumda.\r\n\r\nLütfen yolu düzeltiniz ya da başka program açmışsa, o programı kapatınız");
inline const QString NotADatabase = QStringLiteral(
    "Veritabanı dosyası olarak girdiğiniz dosya geçerli bir veritabanı değil.\r\n\r\nLütfen dosya ayarlarınızı "
    "kontrol ediniz");
inline const QString LoginRefused = QStringLiteral(
    "(Admin ya da normal) kullanıcı adınız ya da şifreniz yanlış!..\r\n\r\nLütfen düzeltmek için Yönetici olduktan "
    "sonra \"Kullanıcı Sihirbazına\" gidiniz!...");
inline const QString OnlyWithAdminPassword = QStringLiteral("Bu işlemi ancak yönetici şifresiyle yapabilirsiniz!...");
// The main connection had ended inside the program (after a change of users,
// for example): it was made again in the user's own role and the lists were
// read anew; the operation that found it ended is not done.
// The main connection lost while the program runs.
inline const QString ConnectionLost = QStringLiteral(
    "Veritabanı sunucusuyla bağlantı koptu!...\r\n"
    "Girdiğiniz değerler formda duruyor; hiçbiri kaybolmadı.\r\n\r\n"
    "Şimdi yeniden bağlanmayı denemek ister misiniz?\r\n"
    "(Hayır: Program, sunucu yanıt verene kadar birkaç saniyede bir kendisi dener.)");
inline const QString ConnectionStillLost = QStringLiteral(
    "Sunucu hâlâ yanıt vermiyor.\r\n"
    "Program birkaç saniyede bir yeniden bağlanmayı deneyecek; bağlantı kurulunca haber verilecek.");
inline const QString ConnectionBack = QStringLiteral(
    "Veritabanı bağlantısı yeniden kuruldu.\r\n"
    "Kaydedilmemiş değerleriniz formda duruyor; kaydetmeyi tekrar deneyebilirsiniz.");
inline const QString ConnectionRenewed = QStringLiteral(
    "Veritabanı bağlantısı kapanmış durumdaydı; bağlantı yeniden kuruldu.\r\n"
    "Son işleminiz yapılamadı, lütfen tekrar deneyiniz!...");
// A text refused for its field: %1 the field's label, %2 its width, %3 the text's length.
inline const QString TextTooLong = QStringLiteral(
    "\"%1\" alanı en fazla %2 karakter alabilir; yazılan metin %3 karakter.\r\n"
    "Lütfen metni kısaltıp tekrar deneyiniz; yazdıklarınız formda duruyor.");
// %1: the field's label, %2: the character the database's code page lacks.
inline const QString CharacterNotStorable = QStringLiteral(
    "\"%1\" alanına yazılan metinde veritabanına kaydedilemeyen bir karakter var: %2\r\n"
    "Lütfen bu karakteri çıkarıp tekrar deneyiniz.");
// A paste that would not fit its field: %1 the field's label, %2 its width, %3 the length it would give.
inline const QString PasteTooLong = QStringLiteral(
    "Yapıştırılan metin \"%1\" alanına sığmıyor: alan en fazla %2 karakter alabilir, "
    "yapıştırılınca %3 karakter olurdu.\r\nMetin yapıştırılmadı; yazdıklarınız duruyor.");
// Follows the label of a required field left empty.
inline const QString FieldNotFilled = QStringLiteral("ı doldurulmamış durumda\r\nLütfen bu alanı doldurunuz!...");

// ---------------------------------------------------------------- database connection
inline const QString FactorySysdbaPasswordWarning = QStringLiteral(
    "SYSDBA Şifresi \"pondlever\" ya da boş olarak kalmış. Bu bir güvenlik sorunu yaratabilir.\r\n\r\n"
    "Lütfen \"Yönetim -> Yönetici Ol\" menüsünü kullanarak yönetici olduktan sonra, "
    "\"Yönetim -> Kullanıcıları Görüntüle\" menüsünden SYSDBA, şifresini değiştiriniz.\r\n"
    "Varsayılan şifre \"pondlever\"dir.");
inline const QString CheckerMissing = QStringLiteral("ChkDBUtil.exe bulunamadı!...\r\nProgram kapanacak!...");
inline const QString MustBeAdmin = QStringLiteral(
    "Bu işlemi yapmak için yönetici olmalısınız!...\r\nLütfen yönetici şifresini giriniz!...");
inline const QString RetryConnectionTest = QStringLiteral("Tekrar denemek ister misiniz?");
inline const QString GoingToUserWizard = QStringLiteral("Kullanıcı tanımlamak için doğrudan\r\nsihirbaza gidecektir!...");
inline const QString AppPasswordNotGiven = QStringLiteral(
    "(Yöneticinin daha önce uygulama için tanımlamış olduğu\r\nuygulama şifresini doğru girmediniz!...\r\n\r\n"
    "Lütfen uygulama şifresini doğru giriniz!...");
inline const QString ConnectionNotMade = QStringLiteral("Bağlantı kurulamadı!...");

// ---------------------------------------------------------------- connection wizard and server password
inline const QString ServerAlreadySelected = QStringLiteral(
    "Sunucu bilgisayar seçili!.. Eğer sunucu \r\nbilgisayarı değiştirmek istemiyorsanız,\r\n"
    "\"Bilgisayar seç\" düğmesine tıklamayınız!...");
inline const QString SelectServerComputer = QStringLiteral("Lütfen sunucu bilgisayarı seçiniz!...");
inline const QString EnterDatabaseFile = QStringLiteral("Lütfen dosya yolunu ve adını giriniz!...");
// %1: the new password (shown masked).
inline const QString ConfirmNewSysdbaPassword = QStringLiteral(
    "Yeni SYSDBA (Ana kullanıcı) şifresi: \r\n%1\r\nBu değişikliği onaylıyor musunuz?");
// The file dialog's filter for the database file.
inline const QString DatabaseFileFilter = QStringLiteral("Veritabanı dosyaları (*.FDB)");

// ---------------------------------------------------------------- administrator mode, login and users
inline const QString AppPasswordCreated = QStringLiteral(
    "Uygulama şifresini oluşturdunuz.\r\nLütfen uygulama şifresini unutmayınız!...");
// Creating the administrator password: an empty entry, and a confirmation that differs.
inline const QString AppPasswordEmpty = QStringLiteral(
    "Uygulama şifresi boş olamaz!...\r\nLütfen bir uygulama şifresi giriniz!...");
inline const QString AppPasswordsDiffer = QStringLiteral(
    "Girdiğiniz iki şifre birbirinin aynı değil!...\r\nLütfen uygulama şifresini iki kez aynı olarak giriniz!...");
inline const QString BackupSettingsQuestion = QStringLiteral("İni dosyasını yedeklemek ister misiniz?...");
inline const QString NoLongerAdmin = QStringLiteral("Artık yönetici değilsiniz!...");

inline const QString NoUsersDefined = QStringLiteral(
    "Hiç bir kullanıcı tanımlı değil!..\r\nKullanıcı tanımlamak için yönetici şifresini girmelisiniz!...");
inline const QString NobodyLoggedIn = QStringLiteral("Hiç bir kullanıcı giriş yapmadı!..");
inline const QString WrongLoginPassword = QStringLiteral("Girdiğiniz şifre yanlıştır!...");

inline const QString SelectUserToChange = QStringLiteral("Soldaki listeden değiştireceğiniz kullanıcıyı seçiniz!...");
inline const QString SelectUserToDelete = QStringLiteral("Soldaki listeden sileceğiniz kullanıcıyı seçiniz!...");
inline const QString CannotDeleteSysdba = QStringLiteral("SYSDBA Kullanıcısını Silemezsiniz!...");
inline const QString CannotChangeSysdba = QStringLiteral("SYSDBA Kullanıcısını Buradan Değiştiremezsiniz!...");
inline const QString UserAlreadyExists = QStringLiteral(
    "Aynı isimli bir kullanıcı halihazırda var\r\nBaşka bir kullanıcı ismi seçiniz");
inline const QString UserDoesNotExist = QStringLiteral(
    "Bu isimde bir kullanıcı yoktur\r\nLütfen başka bir kullanıcı ismi seçiniz");
inline const QString EnterPassword = QStringLiteral("Şifre giriniz!...");
inline const QString EnterUserName = QStringLiteral("Kullanıcı adı giriniz!...");
inline const QString UserNameRefused = QStringLiteral(
    "Bu kullanıcı adı kullanılamaz!...\r\nLütfen başka bir kullanıcı ismi seçiniz");

// The start-up reconciliation: %1 the count, %2 the names (each followed by a
// line break). Server accounts copied into the table keep their own passwords;
// accounts made for rows get one-time passwords.
inline const QString UsersMissingFromTable = QStringLiteral(
    "Veritabanınıza aşağıdaki %1 adet kullanıcının eklenmesi gerekiyor:\r\n%2"
    "Bu kullanıcıları veri tabanına eklemek ister misiniz?\r\n"
    "(Sonra yönetici olup hem veri tabanından hem de firebird sunucusundan bunları silebilirsiniz!)\r\n\r\n"
    "(Bu kullanıcılar sunucudaki kendi şifreleriyle giriş yapar.)");
inline const QString UsersMissingFromServer = QStringLiteral(
    "Firebird sunucusuna aşağıdaki %1 adet kullanıcının eklenmesi gerekiyor:\r\n%2"
    "Bu kullanıcıları veri tabanına eklemek ister misiniz?\r\n"
    "(Sonra yönetici olup hem veri tabanından hem de firebird sunucusundan bunları silebilirsiniz!)\r\n\r\n"
    "(Her kullanıcıya tek kullanımlık bir şifre verilir ve size yalnızca bir kez gösterilir.)");
// Asked per row marked as administrator, in administrator mode only; %1 the name.
inline const QString GrantAdminRoleQuestion = QStringLiteral(
    "%1 kullanıcısı kullanıcı tablosunda yönetici olarak işaretli.\r\n"
    "Bu kullanıcıya yönetici (YONETICI) yetkisi verilsin mi?\r\n"
    "(Hayır derseniz sıradan kullanıcı (KULLANICI) olarak eklenir.)");
// The login of a user whose password was handed on by the administrator.
inline const QString MustChangePassword = QStringLiteral(
    "Şifreniz yönetici tarafından verilmiş tek kullanımlık bir şifredir.\r\n"
    "Devam etmek için lütfen yeni bir şifre belirleyiniz!...");
inline const QString NewPasswordsDiffer = QStringLiteral(
    "Girdiğiniz iki şifre birbirinin aynı değil!...\r\nLütfen yeni şifrenizi iki kez aynı olarak giriniz!...");
inline const QString NewPasswordSameAsHandedOn = QStringLiteral(
    "Yeni şifreniz size verilen tek kullanımlık şifreden farklı olmalıdır!...");
inline const QString PasswordNotChanged = QStringLiteral(
    "Şifrenizi değiştirmeden giriş yapamazsınız!...");
// The one showing of the one-time passwords; %1 one "NAME: password" line per account.
inline const QString OneTimePasswordsMade = QStringLiteral(
    "Aşağıdaki kullanıcılar için tek kullanımlık şifreler oluşturuldu:\r\n\r\n%1\r\n"
    "Bu şifreler yalnızca şimdi gösterilir; lütfen not alıp kullanıcılara iletiniz.\r\n"
    "Her kullanıcı ilk girişinde şifresini değiştirmek zorundadır.");

// The start-up reconciliation leaves out names the other side cannot hold:
// %1 the count, %2 the names (each followed by a line break), %3 the longest
// name the user table holds.
inline const QString UserNamesSkipped = QStringLiteral(
    "Aşağıdaki %1 adet kullanıcı adı kullanılamadığı için eşleştirilmedi:\r\n%2"
    "(Kullanıcı adları en çok %3 karakter olabilir; çift tırnak ve denetim karakterleri içeremez.)\r\n"
    "Lütfen yönetici olup bu kullanıcıları \"Kullanıcı Sihirbazı\"ndan uygun bir adla yeniden tanımlayınız!...");

inline const QString UsersOnlyInWizard = QStringLiteral(
    "Kullanıcıları buradan değiştiremezsiniz!...\r\n\r\n"
    "Kullanıcıları yönetmek için \"Kullanıcı Sihirbazına\" gidiniz!...");

// ---------------------------------------------------------------- owner data
inline const QString InvalidEmail =
    QStringLiteral("GEÇERLİ BİR EPOSTA ADRESİ DEĞİL!...\r\nLütfen geçerli bir eposta adresi giriniz!...");

// ---------------------------------------------------------------- main window
// The status bar's clock panel: this text, then the date and the time.
inline const QString ClockPrefix = QStringLiteral("Tarih ve Saat: ");
// The administrator-mode action's caption, outside and inside administrator mode.
inline const QString BecomeAdminCaption = QStringLiteral("Yönetici Ol");
inline const QString LeaveAdminCaption = QStringLiteral("Yönetici Olmayı Bırak");
// The appointment launchers of the menu lead the user to the day view with this.
inline const QString PickAppointmentDate = QStringLiteral(
    "Lütfen randevu/hatırlatıcı/yıldönümü eklemek istediğiniz tarihi seçiniz ve ilgili saate çift tıklayınız!...");
// The calendar's three schedule names.
inline const QString ScheduleTranslators = QStringLiteral("TRANSLATORS");
inline const QString SchedulePersonnel = QStringLiteral("PERSONNEL");
inline const QString ScheduleAnniversaries = QStringLiteral("ANNIVERSARIES");

// ---------------------------------------------------------------- record wizards
// Look-up fields whose list is still empty.
inline const QString NoClientMustAdd = QStringLiteral("Hiç müşteri yok!...\r\nYeni müşteri girmelisiniz!");
inline const QString NoContactAskAdd = QStringLiteral("Hiç temas kişisi yok!...\r\nTemas kişisi girmek ister misiniz?");
inline const QString AddContactForNewClient = QStringLiteral(
    "Eklenen müşteri için temas kişisi ekleyeyim mi?\r\n(Şu anda yapmak zorunlu değildir.\r\n"
    "Daha sonra Temas Kişisi Ekleme Sihirbazını seçerek temas kişisi\r\nekleyebilirsiniz.)");
inline const QString NoContractAskAdd = QStringLiteral(
    "Hiç ihale yok.\r\nGerekiyorsa ve istiyorsanız ihale bilgileri girmek ister misiniz?");
inline const QString NoOrderFileAskAdd = QStringLiteral(
    "Henüz sipariş dosyası yok.\r\nGerekiyorsa ve istiyorsanız sipariş dosyası girmek ister misiniz?");
inline const QString NoNotaryAskAdd = QStringLiteral(
    "Henüz noter yok.\r\nGerekiyorsa ve istiyorsanız noter girmek ister misiniz?");

// What "İptal" says.
inline const QString ClientCancelled = QStringLiteral("Yeni müşteri ekleme iptal edildi!");
inline const QString ContactCancelled = QStringLiteral("Temas kişisi ekleme iptal edildi!");
inline const QString AgreementCancelled = QStringLiteral("Yeni sözleşme ekleme iptal edildi!");
inline const QString ContractCancelled = QStringLiteral("Yeni ihale ekleme iptal edildi!");
inline const QString TranslatorCancelled = QStringLiteral("Tercüman ekleme iptal edildi!");
inline const QString TranslatorNotaryCancelled = QStringLiteral("Tercümana noter ekleme iptal edildi!");
inline const QString TranslatorLanguagePairCancelled = QStringLiteral("Tercümana dil çifti ekleme iptal edildi!");
inline const QString NotaryCancelled = QStringLiteral("Yeni noter ekleme iptal edildi!");
inline const QString LanguagePairCancelled = QStringLiteral("Yeni dil çifti ekleme iptal edildi!");
inline const QString PageStandardCancelled = QStringLiteral("Yeni sayfa standardı ekleme iptal edildi!");
inline const QString OrderTranslatorCancelled = QStringLiteral("Siparişe tercüman ekleme iptal edildi!");

// The delete buttons of the detail pages.
inline const QString DeleteContactQuestion = QStringLiteral(
    "Aşağıdaki tabloda seçili olan temas kişisini silmek istiyor musunuz?\r\n\r\nBu işlem geri alınamaz!");
inline const QString DeleteOrderFileQuestion = QStringLiteral(
    "Aşağıdaki tabloda seçili olan dosyayı bu siparişten silmek istiyor musunuz?\r\nBu işlem geri alınamaz!");
inline const QString DeleteOrderTranslatorQuestion = QStringLiteral(
    "Aşağıdaki tabloda seçili olan tercümanı bu siparişten silmek istiyor musunuz?\r\n"
    "Bu işlem asıl tercümanı veritabanından silmez, sadece siparişten çıkarır!");
inline const QString DeleteOrderNotaryQuestion = QStringLiteral(
    "Aşağıdaki tabloda seçili olan noteri bu siparişten silmek istiyor musunuz?\r\n"
    "Bu işlem asıl noteri veritabanından silmez, sadece siparişten çıkarır!");
inline const QString DeleteOrderExtraQuestion = QStringLiteral(
    "Aşağıdaki tabloda seçili olan eksta masrafı bu siparişten silmek istiyor musunuz?\r\nBu işlem geri alınamaz!");
inline const QString DeleteTranslatorNotaryQuestion = QStringLiteral(
    "Aşağıdaki tabloda seçili olan noteri bu tercümandan silmek istiyor musunuz?\r\n"
    "Bu işlem asıl noteri veritabanından silmez, sadece tercümandan çıkarır!");
inline const QString DeleteTranslatorLanguagePairQuestion = QStringLiteral(
    "Aşağıdaki tabloda seçili olan dil çiftini bu tercümandan silmek istiyor musunuz?\r\n"
    "Bu işlem asıl dil çiftini veritabanından silmez, sadece tercümandan çıkarır!");

// ---------------------------------------------------------------- invoice layout
inline const QString InvoiceFirstRunQuestion = QStringLiteral(
    "Bu uygulamayı ilk defa çalıştırıyorsunuz!...\r\n\r\nDolayısıyla:\r\nFirebird sunucusunu ilgili makineye "
    "kurduğunuzdan;\r\nEğer bu uygulama ile fatura kesecekseniz taranan fatura görüntüsünün hazır olduğundan;\r\n"
    "Emin misiniz?\r\n\r\nDaha sonra menülerden \"Yönetim -> Fatura tasarımla\" seçeneğini seçerek tekrar bu "
    "diyaloğa ulaşabilirsiniz!...");
inline const QString DesignInvoiceNow = QStringLiteral("Fatura tasarımını yapmak ister misiniz?");
inline const QString DesignInvoiceLayoutQuestion =
    QStringLiteral("Fatura çıktısı yerleşim düzenini ayarlamak istiyor musunuz?");
inline const QString InvoiceImageNotLoaded = QStringLiteral("Fatura görüntüsü yüklenmemiş!..");
// The scanned image could not be shown: %1 says why (and names the file).
inline const QString InvoiceImageUnavailable = QStringLiteral(
    "%1\r\n\r\nPencere fatura görüntüsü olmadan açılıyor; fatura, tasarımına göre yine yazdırılabilir.\r\n"
    "Görüntüyü Yönetim menüsündeki \"Taranmış Fatura Görüntüsünü Yükle\" ile yeniden seçebilirsiniz.");
inline const QString DeleteInvoiceDesignQuestion = QStringLiteral("Fatura tasarımını silmek istiyor musunuz?");
inline const QString InvoiceDesignDeleted =
    QStringLiteral("Silme işleminin geçerli olabilmesi için programınızı kapatıp açmanız gerekmektedir");
inline const QString SaveInvoiceDesignQuestion =
    QStringLiteral("Fatura tasarımını değiştirdiniz.\r\nDeğişiklikleri kaydetmek istiyor musunuz?");
inline const QString InvoiceItemEmpty = QStringLiteral("Malın Cinsi ya da Birim Fiyatı Boş");
// A printer that refuses to start a job.
inline const QString InvoicePrinterNotStarted = QStringLiteral(
    "Yazıcı başlatılamadı; fatura yazdırılmadı.\r\nLütfen yazıcıyı ve yazdırma ayarlarını denetleyiniz.");

} // namespace K
