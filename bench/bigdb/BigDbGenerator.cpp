/*
 * Fills a database with a large generated set of linked rows for benchmarking: agreements,
 * notaries, clients and their contacts, translators, orders with their files, assignments and
 * extras, invoices with items, and calendar entries. fill() writes the tables in dependency order.
 * A TableWriter writes each table through one prepared insert in its own transaction, then
 * restarts that table's generator at the highest key written. Every value comes from one Random
 * seeded with seed_, so a seed and set of counts reproduce the same rows only while every draw
 * happens in the same order. Ids from earlier tables are kept in vectors indexed by id so that
 * later rows point only at rows that exist.
 */
#include "BigDbGenerator.h"

#include "common/InvoiceCurrencyFormat.h"
#include "common/ReusedCodes.h"

#include "db/fb/Connection.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"
#include "db/fb/Value.h"

#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

// ------------------------------------------------------------------ word lists

// A list of words written as UTF-8 literals.
QStringList words(std::initializer_list<const char*> list)
{
    // Reserving the final size avoids regrowing the list while the literals are appended.
    QStringList out;
    out.reserve(int(list.size()));
    for (const char* w : list)
        out << QString::fromUtf8(w);
    return out;
}

// Each fixed list below is read through Random::pick, which indexes a random position, so every
// list must keep at least one entry.
const QStringList kMaleNames = words({
    "Mehmet", "Mustafa", "Ahmet", "Ali", "Hüseyin", "Hasan", "İbrahim", "İsmail", "Osman", "Yusuf",
    "Murat", "Ömer", "Ramazan", "Halil", "Süleyman", "Abdullah", "Mahmut", "Recep", "Salih", "Kemal",
    "Emre", "Burak", "Serkan", "Özgür", "Çağrı", "Tolga", "Barış", "Uğur", "Gökhan", "Levent"});
const QStringList kFemaleNames = words({
    "Ayşe", "Fatma", "Emine", "Hatice", "Zeynep", "Elif", "Meryem", "Şerife", "Zehra", "Sultan",
    "Hanife", "Merve", "Özlem", "Esra", "Büşra", "Gül", "Yasemin", "Derya", "Gülşen", "Sevgi",
    "Ebru", "Aslı", "Çiğdem", "Nurcan", "Dilek", "Tuğba", "Seda", "İlknur", "Pınar", "Şule"});
const QStringList kSurnames = words({
    "Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk", "Aydın", "Özdemir",
    "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt", "Özkan", "Şimşek",
    "Polat", "Özer", "Güneş", "Erdoğan", "Aktaş", "Korkmaz", "Güler", "Bulut", "Keskin", "Ünal",
    "Karaca", "Tekin", "Uçar", "Çakır", "Işık", "Akgül", "Gündoğdu", "Soylu", "Türkmen", "Bayram"});
const QStringList kFirmWords = words({
    "Anadolu", "Boğaziçi", "Ege", "Marmara", "Karadeniz", "Akdeniz", "Toros", "Yıldız", "Güneş", "Kuzey",
    "Başkent", "Doğu", "Lale", "Çınar", "Özgür", "Kardelen", "Umut", "Pusula", "Işıklar", "Göktürk",
    "Meriç", "Fırat", "Dicle", "Kızılırmak", "Ilgaz", "Erciyes", "Uludağ", "Kapadokya", "Sümer", "Hitit"});
const QStringList kSectors = words({
    "Dış Ticaret", "Tekstil", "İnşaat", "Gıda", "Lojistik", "Turizm", "Sağlık Hizmetleri", "Otomotiv",
    "Enerji", "Yazılım", "Mühendislik", "Kimya", "Tarım Ürünleri", "Mobilya", "Danışmanlık", "Eğitim",
    "Medikal", "Makine", "Ambalaj", "Reklamcılık"});
const QStringList kFirmTypes = words({"Ltd. Şti.", "A.Ş.", "Tic. Ltd. Şti.", "San. ve Tic. A.Ş.", "Koll. Şti."});

// An address is drawn from one of these entries, so its district and its phone area code always
// belong to the same entry. The same city name may appear in two entries with different codes.
struct City
{
    const char* name;
    const char* phoneCode;
    // Only districts of this entry are picked, so the "district/city" tail of an address is always
    // consistent.
    QStringList districts;
};
// A vector rather than a QStringList because each entry carries a code and a district list
// alongside the name.
const std::vector<City> kCities = {
    {"İstanbul", "0216", words({"Kadıköy", "Üsküdar", "Ataşehir", "Maltepe"})},
    {"İstanbul", "0212", words({"Beşiktaş", "Şişli", "Bakırköy", "Beyoğlu", "Fatih"})},
    {"Ankara", "0312", words({"Çankaya", "Keçiören", "Yenimahalle", "Etimesgut"})},
    {"İzmir", "0232", words({"Konak", "Karşıyaka", "Bornova", "Buca"})},
    {"Bursa", "0224", words({"Osmangazi", "Nilüfer", "Yıldırım"})},
    {"Antalya", "0242", words({"Muratpaşa", "Konyaaltı", "Kepez"})},
    {"Adana", "0322", words({"Seyhan", "Çukurova"})},
    {"Konya", "0332", words({"Selçuklu", "Meram", "Karatay"})},
    {"Eskişehir", "0222", words({"Tepebaşı", "Odunpazarı"})},
    {"Kocaeli", "0262", words({"İzmit", "Gebze", "Körfez"})},
    {"Gaziantep", "0342", words({"Şahinbey", "Şehitkamil"})},
    {"Trabzon", "0462", words({"Ortahisar", "Akçaabat"})},
    {"Mersin", "0324", words({"Yenişehir", "Mezitli", "Toroslar"})},
};
// Quarter and street are picked independently of the city, so any of them can appear in any city.
const QStringList kQuarters = words({
    "Moda Mah.", "Kızılay Mah.", "Alsancak Mah.", "Bahçelievler Mah.", "Cumhuriyet Mah.", "Yeşilyurt Mah.",
    "Fenerbahçe Mah.", "Göztepe Mah.", "Çamlık Mah.", "Gazi Osman Paşa Mah.", "İnönü Mah.", "Barbaros Mah.",
    "Atakent Mah.", "Güzelyalı Mah.", "Şirinevler Mah.", "Zafer Mah."});
const QStringList kStreets = words({
    "Atatürk Cad.", "İstiklal Cad.", "Cumhuriyet Cad.", "Gazi Mustafa Kemal Bulvarı", "Bağdat Cad.",
    "İnönü Sok.", "Menekşe Sok.", "Fevzi Çakmak Cad.", "Kızılırmak Sok.", "Ihlamur Sok.", "Çiçek Sok.",
    "Şehit Ömer Halisdemir Cad.", "Gül Sok.", "Necatibey Cad.", "Kazım Karabekir Cad.", "Söğütlü Sok."});
// Phrases here and in the note lists below are joined by notes() with ". " separators, so none of
// them end with a full stop.
const QStringList kClientNotes = words({
    "Faturalar aylık kesilecek", "Ödemeler havale ile yapılıyor", "Kurumsal indirim uygulanıyor (%10)",
    "Evraklar kurye ile teslim ediliyor", "Yetkili kişi öğleden sonra aranmalı", "Vade 30 gün",
    "Noter onayı çoğunlukla isteniyor", "Teslimat e-posta ile PDF olarak", "Eski müşteri, öncelikli",
    "Fatura adresi merkez ofis", "Yeminli tercüme şartı var", "Apostil işlemleri de bizden",
    "Sözleşme yıllık yenileniyor", "İhale dosyalarında acil teslim isteniyor", "Çağrı merkezi üzerinden ulaşılıyor"});
const QStringList kOrderNotes = words({
    "Noter onaylı tercüme istendi", "Tapu senedi çevirisi", "Diploma ve transkript", "Şirket ana sözleşmesi",
    "Acil teslim, müşteri yarın öğlen gelecek", "Evraklar e-posta ile gönderildi", "Yeminli tercüman imzası gerekli",
    "Öğrenci belgesi ve pasaport", "Ticaret sicil gazetesi", "Vekâletname, apostil şerhi var",
    "İhale dosyası, teknik şartname", "Sağlık raporu", "Nüfus kayıt örneği", "Evlilik cüzdanı",
    "Fatura İstanbul şubesine kesilecek", "Çağrı Bey'e teslim edilecek", "Mahkeme kararı, iki nüsha",
    "Kullanım kılavuzu, terimler listesi ekte", "Web sitesi metinleri", "Bilanço ve gelir tablosu"});
// Underscores instead of spaces keep the generated file names free of blanks.
const QStringList kDocuments = words({
    "Diploma", "Transkript", "Pasaport", "Tapu", "Vekaletname", "Sozlesme", "Kimlik", "Saglik_Raporu",
    "Sartname", "Bilanco", "Mahkeme_Karari", "Ikametgah", "Sabika_Kaydi", "Katalog", "Kilavuz", "Teklif"});
const QStringList kExtensions = words({"pdf", "docx", "doc", "xlsx", "jpg", "tif", "pptx"});
const QStringList kExtraNotes = words({
    "Noter masrafı", "Kargo ücreti", "Apostil harcı", "Kurye", "Fotokopi ve cilt", "Yeminli tercüman onayı",
    "Konsolosluk onayı", "Acil teslim ek ücreti", "Taksi (noter dönüşü)", "Posta gideri"});
// The position in this list fixes the language pair ids: language k (counting from zero) owns
// pairs 2k+1 and 2k+2, so reordering it changes every stored pair id.
const QStringList kLanguages = words({
    "İngilizce", "Almanca", "Fransızca", "Rusça", "Arapça", "İtalyanca", "İspanyolca", "Farsça", "Bulgarca",
    "Yunanca", "Gürcüce", "Azerice", "Felemenkçe", "Japonca", "Çince"});
const QStringList kAppointmentNotes = words({
    "Teslim görüşmesi", "Noter randevusu", "Dosya teslim alınacak", "Terim listesi toplantısı",
    "Ödeme görüşmesi", "Yeminli tercüme imzası", "Redaksiyon kontrolü", "Müşteri ziyareti",
    "Sözlü tercüme (ardıl)", "Konsolosluk randevusu"});

// ------------------------------------------------------------------ helpers

// Cuts a text to a column's width, at a word boundary when there is one.
QString fit(const QString& text, int width)
{
    // Text that already fits is returned unchanged, including an empty string.
    if (text.size() <= width)
        return text;
    QString cut = text.left(width);
    // Breaks at the last space only when that space lies past half the width, so a long first word
    // is cut mid-word instead of leaving a tiny stub. Example: "Anadolu Dış Ticaret" at width 10
    // becomes "Anadolu Dı", the space at index 7 is past 5, and the result is "Anadolu".
    const int space = cut.lastIndexOf(QLatin1Char(' '));
    if (space > width / 2)
        cut.truncate(space);
    // Trailing commas and spaces left by the cut are dropped, so a result never ends on a
    // separator.
    while (cut.endsWith(QLatin1Char(',')) || cut.endsWith(QLatin1Char(' ')))
        cut.chop(1);
    return cut;
}

// Lower-case ASCII form of a Turkish name, for e-mail addresses.
QString ascii(const QString& text)
{
    // Mapped Turkish letters become their plain form. Other characters outside ASCII, and spaces
    // and punctuation, are dropped. Example: "Dış Ticaret" lowercases to "dış ticaret" and comes
    // out as "disticaret".
    QString out;
    for (QChar c : text.toLower()) {
        switch (c.unicode()) {
        case u'ç': out += u'c'; break;
        case u'ğ': out += u'g'; break;
        case u'ı': out += u'i'; break;
        case u'i': out += u'i'; break;
        case u'ö': out += u'o'; break;
        case u'ş': out += u's'; break;
        case u'ü': out += u'u'; break;
        case u'â': out += u'a'; break;
        case 0x307: break; // the dot of a lower-cased İ
        default:
            // Only ASCII letters and digits survive, which keeps the result usable as the local
            // part or domain of an e-mail address.
            if (c.isLetterOrNumber() && c.unicode() < 128)
                out += c;
        }
    }
    return out;
}

// Wraps one Mersenne Twister engine. Every generated value flows through it, so inserting or
// removing a single draw anywhere in fill() shifts all the values generated after that point for
// the same seed.
class Random
{
public:
    explicit Random(unsigned seed) : rng_(seed) {}
    // Both bounds are inclusive, so between(1, 6) can return 1 and 6. lo must not exceed hi.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Half-open range: lo can be returned, hi cannot.
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    // True with probability p: chance(0.3) holds on about three calls in ten. p of 0 is always
    // false and p of 1 always true.
    bool chance(double p) { return real(0, 1) < p; }
    // The list must not be empty, since an empty list would ask for a position in the range 0..-1.
    const QString& pick(const QStringList& list) { return list.at(between(0, int(list.size()) - 1)); }
    // Skewed towards the low end: a few parents get many children.
    int skewed(int n) { return std::min(n - 1, int(n * std::pow(real(0, 1), 1.8))); }
    // Both ends are reachable, since from.daysTo(to) days can be added. to must not be before
    // from.
    QDate date(QDate from, QDate to) { return from.addDays(between(0, int(from.daysTo(to)))); }
    // Returns exactly n decimal digits, leading zeros included, which is why phone numbers and tax
    // ids are built from this and not from a number.
    QString digits(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + between(0, 9));
        return s;
    }
    // Gives direct access to the same engine, so draws made through it also advance the sequence
    // used by every other method.
    std::mt19937& engine() { return rng_; }

private:
    std::mt19937 rng_;
};

// Child counts per parent summing to total, each at least minimum, the rest
// scattered evenly (an order has one to a few files, never hundreds).
std::vector<int> spread(int total, int parents, int minimum, Random& r)
{
    // Every parent starts at minimum, and the remainder is then handed out one unit at a time to
    // uniformly chosen parents. Example: total 10, parents 4, minimum 1 starts at {1,1,1,1} and
    // scatters the other 6. If total is below parents × minimum the loop does not run and the
    // counts sum to parents × minimum.
    std::vector<int> counts(size_t(parents), minimum);
    for (int left = total - parents * minimum; left > 0; --left)
        ++counts[size_t(r.between(0, parents - 1))];
    return counts;
}

QString personName(Random& r)
{
    // One chance draw picks the gender list, then a first name and a surname, so each call
    // consumes three draws.
    return (r.chance(0.5) ? r.pick(kMaleNames) : r.pick(kFemaleNames)) + QLatin1Char(' ') + r.pick(kSurnames);
}

QString phone(const QString& code, Random& r)
{
    // Formats as "code ddd dd dd", so numbers for one address share that address's area code.
    return QStringLiteral("%1 %2 %3 %4").arg(code, r.digits(3), r.digits(2), r.digits(2));
}

QString gsm(Random& r)
{
    // Built once on first use. The result has the same shape as a landline, with a mobile prefix
    // in place of the area code.
    static const QStringList prefixes = words({"0532", "0533", "0535", "0542", "0544", "0505", "0555", "0554"});
    return phone(r.pick(prefixes), r);
}

// Keeps the district and phone code beside the address text so that callers can name a notary
// after the district, use it as a tax office, and give matching phone numbers.
struct Address
{
    QString text, district, phoneCode;
};

Address address(Random& r)
{
    // The city is chosen first because the district must come from that city's own list.
    const City& city = kCities[size_t(r.between(0, int(kCities.size()) - 1))];
    const QString district = r.pick(city.districts);
    // The door number comes from a separate arg call so that the integer is not formatted by the
    // multi-string overload.
    QString text = QStringLiteral("%1 %2 No: %3").arg(r.pick(kQuarters), r.pick(kStreets)).arg(r.between(1, 240));
    // Six addresses in ten get a flat number after the door number.
    if (r.chance(0.6))
        text += QStringLiteral(" D: %1").arg(r.between(1, 40));
    text += QStringLiteral(" %1/%2").arg(district, QString::fromUtf8(city.name));
    return {text, district, QString::fromUtf8(city.phoneCode)};
}

QString notes(const QStringList& phrases, int maxPhrases, int width, Random& r)
{
    QStringList parts;
    // Picks zero to maxPhrases phrases, repeats allowed. Zero phrases give an empty string, which
    // textOrNull then stores as null.
    for (int i = r.between(0, maxPhrases); i > 0; --i)
        parts << r.pick(phrases);
    return fit(parts.join(QStringLiteral(". ")), width);
}

// Empty text becomes a null column value, so optional text columns hold null and not empty
// strings.
Value textOrNull(const QString& s) { return s.isEmpty() ? Value() : Value(s); }
// Rounds to two decimals. Example: 3.14159 → 314.159 → 314 → 3.14. Amounts are rounded at each
// step so stored totals are sums of stored parts.
double money(double v) { return std::round(v * 100.0) / 100.0; }

// An appointment identifier as the calendar makes it: the moment as a day
// number with fraction (comma as decimal separator) and five letters A..Y.
QString appointmentId(QDate date, QTime time, Random& r, QSet<QString>& used)
{
    for (;;) {
        // The moment is the number of days since a fixed epoch day plus the elapsed fraction of
        // that day. Example: noon adds 0.5, which prints as ",5000000000" after the day count with
        // ten decimals and a comma.
        const double moment = double(QDate(1899, 12, 30).daysTo(date)) + time.msecsSinceStartOfDay() / 86400000.0;
        QString id = QString::number(moment, 'f', 10).replace(QLatin1Char('.'), QLatin1Char(','));
        // u'A' plus 0..24 covers A through Y.
        for (int i = 0; i < 5; ++i)
            id += QChar(u'A' + r.between(0, 24));
        // The set is shared by every calendar table in fill(), so identifiers stay unique across
        // all three tables. A collision only redraws the five letters; the numeric part stays the
        // same.
        if (!used.contains(id)) {
            used.insert(id);
            return id;
        }
    }
}

// One table written through one prepared insert in a transaction of its own.
class TableWriter
{
public:
    // The table, its generator and its columns are ASCII names.
    TableWriter(Connection& db, const char* table, const char* generator, std::initializer_list<const char*> columnNames,
                const BigDbGenerator::Progress& progress)
        : db_(db), table_(QLatin1String(table)), generator_(QLatin1String(generator)), progress_(progress), tr_(db)
    {
        // Column names become both the column list and, prefixed with a colon, the named
        // parameters. Example: {"A", "B"} gives "INSERT INTO T (A, B) VALUES (:A, :B)".
        QStringList columns;
        for (const char* c : columnNames)
            columns << QLatin1String(c);
        // Timing starts before the statement is prepared, so the reported time includes
        // preparation and the final commit.
        timer_.start();
        QStringList params;
        for (const QString& c : columns)
            params << QLatin1Char(':') + c;
        // The transaction must be started before the Statement is built on it.
        tr_.start();
        st_ = std::make_unique<Statement>(
            tr_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table_, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    }

    // The column name must be one of the names given to the constructor, because it selects the
    // matching named parameter.
    void set(const char* column, const Value& value) { st_->setParam(QLatin1String(column), value); }

    void write(qint64 key)
    {
        // Parameters are cleared after each row so a column left unset on the next row does not
        // keep the previous row's value.
        st_->execute();
        st_->clearParams();
        // Tracks the highest key, not the last one, so the generator lands past every written key
        // even if keys arrive out of order.
        maxKey_ = std::max(maxKey_, key);
        ++rows_;
    }

    // Commits the rows and moves the generator past the highest key.
    void finish()
    {
        // The statement is released before the commit, so it no longer holds the transaction when
        // it ends.
        st_.reset();
        tr_.commit();
        // The sequence is changed in a separate transaction after the data commit. The read that
        // follows uses a fresh start of that transaction, so it sees the committed restart.
        Transaction seq(db_);
        seq.start();
        seq.executeImmediate(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(generator_).arg(maxKey_));
        seq.commit();
        seq.start();
        // GEN_ID with step 0 reads the generator's current value without advancing it.
        const qint64 current =
            Statement(seq, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generator_)).scalar().toInt64();
        seq.commit();
        // Throws when the generator does not read back as the highest key, so the application
        // would not get a next id that collides with generated rows. With no rows written, maxKey_
        // is 0.
        if (current != maxKey_)
            throw std::runtime_error(QStringLiteral("generator %1 stands at %2, not %3")
                                         .arg(generator_).arg(current).arg(maxKey_).toStdString());
        // The callback gets the table name, the row count and the elapsed seconds, and is called
        // only when it is set.
        if (progress_)
            progress_(table_, rows_, timer_.elapsed() / 1000.0);
    }

private:
    Connection& db_;
    QString table_, generator_;
    // Held by reference, so the referenced callback must outlive the writer.
    const BigDbGenerator::Progress& progress_;
    Transaction tr_;
    std::unique_ptr<Statement> st_;
    QElapsedTimer timer_;
    qint64 maxKey_ = 0;
    // Rows written by write(). Reported to the progress callback, never written to the database.
    int rows_ = 0;
};

// The in-memory copy of one order that later tables read. Ids are 1-based. contract and contact of
// 0 mean none and are stored as null.
struct Order
{
    int client = 0, contact = 0, contract = 0, languagePair = 0, pageStandard = 0;
    QDate date, start, end;
    double price = 0, pages = 0;
    // firstFile/files and firstExtra/extras are filled only by the file and extra phases, which
    // run after orders, so they must run before assignments and invoices read them. The ids in
    // each range are consecutive.
    int firstFile = 0, files = 0;
    int firstExtra = 0, extras = 0;
};

// One invoice line. extra of 0 means the line bills an order's pages. Otherwise it bills that
// extra cost with quantity 1.
struct Item
{
    int order = 0, extra = 0;
    double qty = 0, unitPrice = 0, gross = 0, tax = 0, grand = 0;
    // Overwritten for every line from the invoice date.
    int taxRate = 20;
    bool taxIncluded = false;
    QString description;
};

// currency is a 1-based position in the currencies table built in fill().
struct Invoice
{
    int client = 0;
    QDate date;
    int currency = 1;
    std::vector<Item> items;
};

} // namespace

void BigDbGenerator::fill()
{
    // A single generator drives the whole run, so the order of the blocks below is part of what a
    // seed reproduces.
    Random r(seed_);
    const Counts& n = counts_;
    // Orders, tenders and calendar entries are spread between these two days.
    const QDate firstDay(2014, 1, 6), lastDay(2025, 12, 30);

    // --- agreements: six for clients, six for translators
    const int agreements = 12;
    {
        // Ids 1–6 are client agreements and 7–12 are translator agreements. Clients later
        // reference 1..6 and translators 7..12, so the split must stay at six.
        TableWriter w(db_, "TBL_AGREEMENT", "GEN_TBL_AGREEMENT_ID",
                      {"AGREEMENT_ID", "AGREEMENT_SH_NM", "AGREEMENT_FOR_TRANSLATOR", "AGREEMENT_TEXT", "AGREEMENT_NOTES"},
                      progress_);
        const QStringList clientKinds = words({"Standart Müşteri", "Kurumsal Müşteri", "Kamu Kurumu", "Hukuk Bürosu",
                                         "Yıllık Anlaşma", "Acil Hizmet"});
        const QStringList translatorKinds = words({"Yeminli Tercüman", "Serbest Tercüman", "Redaktör", "Sözlü Tercüman",
                                             "Kadrolu Tercüman", "Stajyer Tercüman"});
        for (int i = 1; i <= agreements; ++i) {
            const bool forTranslator = i > 6;
            // i - 7 maps ids 7..12 onto positions 0..5 of translatorKinds, and i - 1 maps 1..6
            // onto clientKinds.
            const QString kind = forTranslator ? translatorKinds.at(i - 7) : clientKinds.at(i - 1);
            QString text = forTranslator
                ? QStringLiteral("İşbu sözleşme, büromuz ile %1 arasında, tercüme hizmetlerinin sayfa başı birim "
                                 "fiyat üzerinden, belirlenen teslim tarihlerine uyularak yapılması amacıyla "
                                 "düzenlenmiştir. Tercüman, kendisine verilen belgelerin gizliliğini korumayı, "
                                 "teslim tarihinde gecikme olacaksa en az bir gün önce bildirmeyi kabul eder. "
                                 "Ödemeler, teslimi izleyen ayın 15'inde yapılır.").arg(kind.toLower())
                : QStringLiteral("İşbu sözleşme, büromuz ile %1 statüsündeki müşteri arasında yapılacak yazılı "
                                 "tercüme işlerinin fiyatlandırma, teslim ve ödeme koşullarını belirler. Sayfa "
                                 "standardı 1000 karakterdir; noter ve apostil masrafları ayrıca faturalandırılır. "
                                 "Ödeme, fatura tarihinden itibaren 30 gün içinde yapılır.").arg(kind.toLower());
            w.set("AGREEMENT_ID", i);
            w.set("AGREEMENT_SH_NM", fit(kind, 20));
            w.set("AGREEMENT_FOR_TRANSLATOR", forTranslator ? 1 : 0);
            w.set("AGREEMENT_TEXT", fit(text, 1000));
            // Half of the agreements carry a note with a year, and the rest a null note. The
            // chance draw happens on every row either way.
            w.set("AGREEMENT_NOTES", textOrNull(r.chance(0.5) ? QStringLiteral("%1 yılında güncellendi").arg(r.between(2015, 2024)) : QString()));
            w.write(i);
        }
        w.finish();
    }

    // --- notaries
    const int notaries = 60;
    {
        TableWriter w(db_, "TBL_NOTARIES", "GEN_TBL_NOTARIES_ID",
                      {"NOTARY_ID", "NTRY_NM", "NTRY_ADDR", "NTRY_PHONE_1", "NTRY_PHONE_2", "NTRY_FAX", "NTRY_NOTES"},
                      progress_);
        for (int i = 1; i <= notaries; ++i) {
            // The notary's name and all three of its numbers come from the same address, so they
            // share the district and area code.
            const Address a = address(r);
            w.set("NOTARY_ID", i);
            // Example: district Kadıköy and number 12 give "Kadıköy 12. Noterliği", cut to 40
            // characters.
            w.set("NTRY_NM", fit(QStringLiteral("%1 %2. Noterliği").arg(a.district).arg(r.between(1, 40)), 40));
            w.set("NTRY_ADDR", fit(a.text, 100));
            w.set("NTRY_PHONE_1", phone(a.phoneCode, r));
            w.set("NTRY_PHONE_2", phone(a.phoneCode, r));
            w.set("NTRY_FAX", phone(a.phoneCode, r));
            w.set("NTRY_NOTES", textOrNull(r.chance(0.3) ? QStringLiteral("Cumartesi kapalı") : QString()));
            w.write(i);
        }
        w.finish();
    }

    // --- language pairs: Turkish to and from each language
    const int languagePairs = int(kLanguages.size()) * 2;
    {
        TableWriter w(db_, "TBL_LANGUAGE_PAIRS", "GEN_TBL_LANGUAGE_PAIRS_ID",
                      {"LANGUAGE_PAIR_ID", "LNG_PR_NAME", "LNG_PR_NOTES"}, progress_);
        int id = 0;
        for (const QString& lang : kLanguages) {
            for (int way = 0; way < 2; ++way) {
                // Ids run 1, 2, 3… as the loops go: language k (from zero) gets 2k+1 for the
                // "Türkçe-" direction and 2k+2 for the reverse. Later code relies on this layout.
                ++id;
                w.set("LANGUAGE_PAIR_ID", id);
                w.set("LNG_PR_NAME", fit(way == 0 ? QStringLiteral("Türkçe-") + lang : lang + QStringLiteral("-Türkçe"), 20));
                // Every fifth pair gets the note, decided by id and not by a draw, so this column
                // takes nothing from the random sequence.
                w.set("LNG_PR_NOTES", textOrNull(id % 5 == 0 ? QStringLiteral("Yeminli tercüman sayısı az") : QString()));
                w.write(id);
            }
        }
        w.finish();
    }

    // --- page standards
    const QStringList pageStandardNames = words({"1000 karakter", "180 kelime", "Sayfa başı", "Satır başı (60 kr.)"});
    const int pageStandards = int(pageStandardNames.size());
    {
        TableWriter w(db_, "TBL_PG_STD", "GEN_TBL_PG_STD_ID", {"PG_STD_ID", "PG_STD_NAME", "PG_STD_NOTES"}, progress_);
        for (int i = 1; i <= pageStandards; ++i) {
            w.set("PG_STD_ID", i);
            w.set("PG_STD_NAME", pageStandardNames.at(i - 1));
            w.set("PG_STD_NOTES", i == 1 ? Value(QStringLiteral("Boşluklar dahil 1000 karakter bir sayfadır")) : Value());
            w.write(i);
        }
        w.finish();
    }

    // --- tax rates, currencies, banks
    {
        TableWriter w(db_, "TBL_INV_TAX_SETTINGS", "GEN_TBL_INV_TAX_SETTINGS_ID",
                      {"INV_TAX_SETTINGS_ID", "INV_TAX_RATE", "INV_TAX_NAME", "INV_TAX_NOTES"}, progress_);
        // Rows take these rates in order, ids 1 to 5.
        const int rates[] = {20, 18, 10, 8, 1};
        for (int i = 1; i <= 5; ++i) {
            w.set("INV_TAX_SETTINGS_ID", i);
            w.set("INV_TAX_RATE", rates[i - 1]);
            // QString::arg replaces the "%1" after the literal percent sign, so rate 20 gives "KDV
            // %20".
            w.set("INV_TAX_NAME", QStringLiteral("KDV %%1").arg(rates[i - 1]));
            w.set("INV_TAX_NOTES", i == 2 ? Value(QStringLiteral("10 Temmuz 2023 öncesi genel oran")) : Value());
            w.write(i);
        }
        w.finish();
    }
    // Kept outside the writer's scope because invoices later take the symbols of their currency
    // from here for the amount in words.
    struct Currency { const char *name, *symbol, *small; };
    const Currency currencies[] = {{"Türk Lirası", "TL", "KR"}, {"Amerikan Doları", "$", "¢"},
                                   {"Euro", "€", "c"}, {"İngiliz Sterlini", "£", "p"}};
    {
        TableWriter w(db_, "TBL_INV_CURRENCIES", "GEN_TBL_INV_CURRENCIES_ID",
                      {"INV_CURRENCIES_ID", "INV_CUR_NM", "INV_CUR_SYMBOL", "INV_CUR_SMALL_SYMBOL", "INV_CUR_NOTES"},
                      progress_);
        for (int i = 1; i <= 4; ++i) {
            w.set("INV_CURRENCIES_ID", i);
            w.set("INV_CUR_NM", QString::fromUtf8(currencies[i - 1].name));
            w.set("INV_CUR_SYMBOL", QString::fromUtf8(currencies[i - 1].symbol));
            w.set("INV_CUR_SMALL_SYMBOL", QString::fromUtf8(currencies[i - 1].small));
            // Currency 1 is the home currency and gets no note. Only the others are marked with an
            // exchange-rate rule.
            w.set("INV_CUR_NOTES", i > 1 ? Value(QStringLiteral("Kur fatura tarihindeki TCMB efektif satış kuru")) : Value());
            w.write(i);
        }
        w.finish();
    }
    // Invoices draw their bank from 1..banks, so this count and the two name arrays must agree.
    const int banks = 5;
    {
        TableWriter w(db_, "TBL_BANKS", "GEN_TBL_BANKS_ID", {"BANKS_ID", "BNK_NM_SHRT", "BNK_INFO_FULL", "BNK_NOTES"},
                      progress_);
        const char* names[] = {"Ziraat", "İş Bankası", "Garanti", "Akbank", "Yapı Kredi"};
        const char* full[] = {"T.C. Ziraat Bankası", "Türkiye İş Bankası", "Garanti BBVA", "Akbank T.A.Ş.",
                              "Yapı ve Kredi Bankası"};
        for (int i = 1; i <= banks; ++i) {
            const Address a = address(r);
            w.set("BANKS_ID", i);
            w.set("BNK_NM_SHRT", QString::fromUtf8(names[i - 1]));
            // The account text is made of random digit groups after the bank name and branch
            // district, cut to 120 characters.
            w.set("BNK_INFO_FULL", fit(QStringLiteral("%1 %2 Şubesi IBAN: TR%3 %4 %5 %6 %7 %8 %9")
                                           .arg(QString::fromUtf8(full[i - 1]), a.district, r.digits(2), r.digits(4),
                                                r.digits(4), r.digits(4), r.digits(4), r.digits(4), r.digits(2)),
                                       120));
            w.set("BNK_NOTES", i == 1 ? Value(QStringLiteral("Kamu kurumu ödemeleri bu hesaba")) : Value());
            w.write(i);
        }
        w.finish();
    }

    // --- users of the calendar entries (rows only; no server accounts behind them)
    const int users = 4;
    {
        TableWriter w(db_, "TBL_USR", "GEN_TBL_USR_ID", {"USER_ID", "USR_NM", "USR_PW", "USR_ADMIN"}, progress_);
        const char* names[] = {"AYSE", "MEHMET", "ZEYNEP", "BURAK"};
        for (int i = 1; i <= users; ++i) {
            w.set("USER_ID", i);
            w.set("USR_NM", QString::fromLatin1(names[i - 1]));
            // Only a hex hash is stored, made from a text built from the user's number.
            w.set("USR_PW", ReusedCodes::HashTextToHex(QStringLiteral("Parola.%1").arg(i)));
            // User 1 is the only one marked as admin.
            w.set("USR_ADMIN", i == 1 ? 1 : 0);
            w.write(i);
        }
        w.finish();
    }

    // --- clients
    std::vector<QString> clientAddress(size_t(n.clients) + 1), clientTaxOffice(size_t(n.clients) + 1),
        clientTaxId(size_t(n.clients) + 1);
    {
        TableWriter w(db_, "TBL_CLIENTS", "GEN_TBL_CLIENTS_ID",
                      {"CLIENT_ID", "CLI_SH_NM", "CLI_NAME", "CLI_ADDR", "CLI_TAX_OFF", "CLI_TAX_ID", "CLI_PHONE_1",
                       "CLI_PHONE_2", "CLI_GSM", "CLI_FAX", "CLI_EMAIL", "CLI_WEB", "CLI_DOB_OR_ESTB", "CLI_NOTES",
                       "CLI_AGREE_ID_FR"},
                      progress_);
        for (int i = 1; i <= n.clients; ++i) {
            const Address a = address(r);
            // Seven clients in ten are firms. Firms and persons draw different numbers of values,
            // so this choice shifts the rest of the sequence.
            const bool firm = r.chance(0.7);
            QString shortName, name, mail, web;
            QDate born;
            if (firm) {
                const QString word = r.pick(kFirmWords), sector = r.pick(kSectors);
                shortName = fit(word + QLatin1Char(' ') + sector, 20);
                name = fit(QStringLiteral("%1 %2 %3").arg(word, sector, r.pick(kFirmTypes)), 60);
                // Example: "Ege" and "Tekstil" give "egetekstil.com.tr". The sector part is cut to
                // eight ASCII letters.
                const QString domain = ascii(word) + ascii(sector).left(8) + QStringLiteral(".com.tr");
                mail = fit(QStringLiteral("info@") + domain, 40);
                // Seven firms in ten get a web address on the same domain as their e-mail.
                web = r.chance(0.7) ? fit(QStringLiteral("www.") + domain, 40) : QString();
                born = r.date(QDate(1965, 1, 1), QDate(2022, 12, 31));
            } else {
                name = personName(r);
                shortName = fit(name, 20);
                const QStringList parts = name.split(QLatin1Char(' '));
                mail = r.chance(0.6) ? fit(ascii(parts.first()) + QLatin1Char('.') + ascii(parts.last()) +
                                               r.digits(2) + QStringLiteral("@gmail.com"), 40)
                                     : QString();
                // A person has no birth date two times in ten, so an invalid QDate is passed to
                // the column.
                born = r.chance(0.8) ? r.date(QDate(1945, 1, 1), QDate(2004, 12, 31)) : QDate();
            }
            clientAddress[size_t(i)] = fit(a.text, 200);
            clientTaxOffice[size_t(i)] = fit(a.district, 20);
            // Firms get ten digits, persons eleven starting with 1, so the two kinds never share a
            // tax id length.
            clientTaxId[size_t(i)] = firm ? r.digits(10) : QStringLiteral("1") + r.digits(10);
            w.set("CLIENT_ID", i);
            w.set("CLI_SH_NM", shortName);
            w.set("CLI_NAME", name);
            w.set("CLI_ADDR", clientAddress[size_t(i)]);
            w.set("CLI_TAX_OFF", clientTaxOffice[size_t(i)]);
            w.set("CLI_TAX_ID", clientTaxId[size_t(i)]);
            w.set("CLI_PHONE_1", phone(a.phoneCode, r));
            // The && skips the chance draw for persons, so a person never has a second phone or a
            // fax, and draws one value fewer.
            w.set("CLI_PHONE_2", firm && r.chance(0.5) ? Value(phone(a.phoneCode, r)) : Value());
            w.set("CLI_GSM", r.chance(0.6) ? Value(gsm(r)) : Value());
            w.set("CLI_FAX", firm && r.chance(0.4) ? Value(phone(a.phoneCode, r)) : Value());
            w.set("CLI_EMAIL", textOrNull(mail));
            w.set("CLI_WEB", textOrNull(web));
            w.set("CLI_DOB_OR_ESTB", born);
            w.set("CLI_NOTES", textOrNull(notes(kClientNotes, 3, 1000, r)));
            // Six clients in ten refer to one of the client agreements 1..6.
            w.set("CLI_AGREE_ID_FR", r.chance(0.6) ? Value(r.between(1, 6)) : Value());
            w.write(i);
        }
        w.finish();
    }

    // --- contact persons
    std::vector<std::vector<int>> contactsOf(size_t(n.clients) + 1);
    {
        TableWriter w(db_, "TBL_CLIENT_CONTACTS", "GEN_TBL_CLIENT_CONTACTS_ID",
                      {"CLIENT_CONTACT_ID", "CLI_CNT_CLI_FR_ID", "CLI_CNT_PRSN_NM", "CLI_CNT_PRSN_PHN_1",
                       "CLI_CNT_PRSN_PHN_2", "CLI_CNT_PRSN_FAX", "CLI_CNT_PRSN_GSM", "CLI_CNT_PRSN_EMAIL",
                       "CLI_CNT_PRSN_DOB", "CLI_CNT_PRSN_NOTES"},
                      progress_);
        // With minimum 1 every client has at least one contact, so the later pick from a client's
        // contacts always has a non-empty list.
        const std::vector<int> per = spread(n.contacts, n.clients, 1, r);
        int id = 0;
        // Contact ids are given client by client, so each client's contacts have consecutive keys.
        for (int c = 1; c <= n.clients; ++c) {
            for (int k = 0; k < per[size_t(c - 1)]; ++k) {
                ++id;
                contactsOf[size_t(c)].push_back(id);
                // The name is cut to 20 before it is split, so the last part may be a cut surname,
                // and the e-mail is made from that.
                const QString name = fit(personName(r), 20);
                const QStringList parts = name.split(QLatin1Char(' '));
                w.set("CLIENT_CONTACT_ID", id);
                w.set("CLI_CNT_CLI_FR_ID", c);
                w.set("CLI_CNT_PRSN_NM", name);
                // Contact phones always use the 0212 area code, whatever the client's address.
                w.set("CLI_CNT_PRSN_PHN_1", r.chance(0.8) ? Value(phone(QStringLiteral("0212"), r)) : Value());
                w.set("CLI_CNT_PRSN_PHN_2", r.chance(0.2) ? Value(phone(QStringLiteral("0212"), r)) : Value());
                w.set("CLI_CNT_PRSN_FAX", r.chance(0.15) ? Value(phone(QStringLiteral("0212"), r)) : Value());
                w.set("CLI_CNT_PRSN_GSM", r.chance(0.7) ? Value(gsm(r)) : Value());
                w.set("CLI_CNT_PRSN_EMAIL", r.chance(0.5) ? Value(fit(ascii(parts.first()).left(8) + QLatin1Char('@') +
                                                                          ascii(parts.last()).left(5) + QStringLiteral(".tr"), 20))
                                                          : Value());
                w.set("CLI_CNT_PRSN_DOB", r.chance(0.4) ? Value(r.date(QDate(1955, 1, 1), QDate(2000, 12, 31))) : Value());
                w.set("CLI_CNT_PRSN_NOTES", r.chance(0.3) ? Value(fit(QStringLiteral("%1, dahili %2").arg(
                    r.pick(words({"Muhasebe", "Satın alma", "Hukuk müşaviri", "Genel müdür asistanı", "İnsan kaynakları"})),
                    r.digits(3)), 200)) : Value());
                w.write(id);
            }
        }
        w.finish();
    }

    // --- tenders
    const int contracts = 400;
    // Indexed by contract id, so orders made under a tender take the tender's client.
    std::vector<int> contractClient(size_t(contracts) + 1);
    {
        TableWriter w(db_, "TBL_CONTRACTS", "GEN_TBL_CONTRACTS_ID",
                      {"CONTRACT_ID", "CONT_CLI_ID_FR", "CONT_SH_NAME", "CONT_BID_DATE", "CONT_BID_TIME",
                       "CONT_PRICE_QUO", "CONT_AWARDED", "CONT_START_DATE", "CONT_END_DATE", "CONT_NOTES"},
                      progress_);
        for (int i = 1; i <= contracts; ++i) {
            // Skewed, so low client ids hold most tenders.
            const int client = 1 + r.skewed(n.clients);
            contractClient[size_t(i)] = client;
            // Bids end 60 days before the last day, leaving room for award dates after the bid.
            const QDate bid = r.date(firstDay, lastDay.addDays(-60));
            const bool won = r.chance(0.4);
            w.set("CONTRACT_ID", i);
            w.set("CONT_CLI_ID_FR", client);
            w.set("CONT_SH_NAME", fit(QStringLiteral("İhale %1/%2").arg(bid.year()).arg(r.between(1, 999)), 20));
            w.set("CONT_BID_DATE", bid);
            // Bid times fall between 9:00 and 17:45, on quarter hours.
            w.set("CONT_BID_TIME", QTime(r.between(9, 17), r.between(0, 3) * 15));
            // Example: 120 and 35 give 120000 + 350 = 120350.
            w.set("CONT_PRICE_QUO", money(r.between(5, 400) * 1000.0 + r.between(0, 99) * 10.0));
            w.set("CONT_AWARDED", won ? 1 : 0);
            // Only awarded tenders get start and end dates. Start falls 10–45 days after the bid
            // and end 180–720 days after it.
            w.set("CONT_START_DATE", won ? Value(bid.addDays(r.between(10, 45))) : Value());
            w.set("CONT_END_DATE", won ? Value(bid.addDays(r.between(180, 720))) : Value());
            w.set("CONT_NOTES", textOrNull(r.chance(0.5) ? QStringLiteral("Teknik şartname ve idari şartname tercümesi; "
                                                                          "teminat mektubu %1 TL").arg(r.between(5, 90) * 1000)
                                                         : QString()));
            w.write(i);
        }
        w.finish();
    }

    // --- translators with their notaries and language pairs
    const int translators = 300;
    {
        TableWriter w(db_, "TBL_TRANSLATORS", "GEN_TBL_TRANSLATORS_ID",
                      {"TRANSLATOR_ID", "TRNSLTR_NM", "TRNSLTR_DOB", "TRNSLTR_ADDR", "TRNSLTR_PHONE_1",
                       "TRNSLTR_PHONE_2", "TRNSLTR_GSM", "TRNSLTR_EMAIL_1", "TRNSLTR_EMAIL_2", "TRNSLTR_CHAT_1",
                       "TRNSLTR_CHAT_2", "TRNSLTR_CERTIFIED", "TRNSLTR_NOTARY_FR_ID", "TRNSLTR_AGREE_FR_ID",
                       "TRNSLTR_NOTES"},
                      progress_);
        for (int i = 1; i <= translators; ++i) {
            const Address a = address(r);
            const QString name = personName(r);
            const QStringList parts = name.split(QLatin1Char(' '));
            const QString user = ascii(parts.first()) + QLatin1Char('.') + ascii(parts.last());
            // Six translators in ten are sworn, and only sworn translators get a notary.
            const bool sworn = r.chance(0.6);
            w.set("TRANSLATOR_ID", i);
            w.set("TRNSLTR_NM", fit(name, 40));
            w.set("TRNSLTR_DOB", r.date(QDate(1950, 1, 1), QDate(1998, 12, 31)));
            w.set("TRNSLTR_ADDR", fit(a.text, 400));
            w.set("TRNSLTR_PHONE_1", phone(a.phoneCode, r));
            w.set("TRNSLTR_PHONE_2", r.chance(0.2) ? Value(phone(a.phoneCode, r)) : Value());
            w.set("TRNSLTR_GSM", gsm(r));
            w.set("TRNSLTR_EMAIL_1", fit(user + QStringLiteral("@gmail.com"), 40));
            w.set("TRNSLTR_EMAIL_2", r.chance(0.3) ? Value(fit(user + QStringLiteral("@hotmail.com"), 40)) : Value());
            w.set("TRNSLTR_CHAT_1", r.chance(0.5) ? Value(fit(QStringLiteral("skype: ") + user, 40)) : Value());
            w.set("TRNSLTR_CHAT_2", Value());
            w.set("TRNSLTR_CERTIFIED", sworn ? 1 : 0);
            w.set("TRNSLTR_NOTARY_FR_ID", sworn ? Value(r.between(1, notaries)) : Value());
            // Eight translators in ten refer to one of the translator agreements 7..12.
            w.set("TRNSLTR_AGREE_FR_ID", r.chance(0.8) ? Value(r.between(7, 12)) : Value());
            w.set("TRNSLTR_NOTES", textOrNull(r.chance(0.4) ? QStringLiteral("Hafta sonu çalışmıyor. Hukuki ve tıbbi "
                                                                             "metinlerde deneyimli.") : QString()));
            w.write(i);
        }
        w.finish();
    }
    {
        TableWriter w(db_, "TBL_TRA_NOT", "GEN_TBL_TRA_NOT_ID",
                      {"TRA_NOT_ID", "TRA_NOT_TRA_ID_FR", "TRA_NOT_NOT_ID_FR", "TRA_NOT_NOTES"}, progress_);
        // Translators cycle 1..300 and then 1..60 again, so translators 1–60 have two notary rows.
        // Example: i = 301 maps to translator 1.
        for (int i = 1; i <= 360; ++i) {
            w.set("TRA_NOT_ID", i);
            w.set("TRA_NOT_TRA_ID_FR", 1 + (i - 1) % translators);
            w.set("TRA_NOT_NOT_ID_FR", r.between(1, notaries));
            w.set("TRA_NOT_NOTES", r.chance(0.3) ? Value(QStringLiteral("Yemin zaptı %1 tarihli").arg(r.between(2005, 2024)))
                                                 : Value());
            w.write(i);
        }
        w.finish();
    }
    // Lists the translators able to take each language pair, indexed by pair id.
    std::vector<std::vector<int>> translatorsOfPair(size_t(languagePairs) + 1);
    {
        TableWriter w(db_, "TBL_TRA_LAN_PAIRS", "GEN_TBL_TRA_LAN_PAIRS_ID",
                      {"TRA_LAN_PAIRS_ID", "TRA_LAN_P_TRA_ID_FR", "TRA_LAN_P_PG_ST_ID_FR", "TRA_LAN_P_LAN_PAIR_ID_FR",
                       "TRA_LAN_P_UN_PRICE", "TRA_LAN_P_NOTES"},
                      progress_);
        int id = 0;
        for (int t = 1; t <= translators; ++t) {
            // Each translator works in one language, skewed towards the front of the language
            // list, in both directions. That gives two rows per translator.
            const int language = r.skewed(int(kLanguages.size()));
            for (int way = 0; way < 2; ++way) {
                // Example: language index 3 gives pairs 7 (way 0) and 8 (way 1), matching the id
                // layout of the pairs table.
                const int pair = 1 + language * 2 + way;
                translatorsOfPair[size_t(pair)].push_back(t);
                ++id;
                w.set("TRA_LAN_PAIRS_ID", id);
                w.set("TRA_LAN_P_TRA_ID_FR", t);
                w.set("TRA_LAN_P_PG_ST_ID_FR", r.between(1, pageStandards));
                w.set("TRA_LAN_P_LAN_PAIR_ID_FR", pair);
                // Unit price from 40 to 200 in steps of 5.
                w.set("TRA_LAN_P_UN_PRICE", money(r.between(8, 40) * 5.0));
                w.set("TRA_LAN_P_NOTES", r.chance(0.2) ? Value(QStringLiteral("Acil işlerde %50 fark")) : Value());
                w.write(id);
            }
        }
        w.finish();
        // A pair with no translator gets one random translator in memory only, not in the table,
        // so an assignment can always pick someone for its pair.
        for (int p = 1; p <= languagePairs; ++p) // every pair has someone to give it to
            if (translatorsOfPair[size_t(p)].empty())
                translatorsOfPair[size_t(p)].push_back(r.between(1, translators));
    }

    // --- orders
    std::vector<Order> orders(size_t(n.orders) + 1);
    // Lists each client's order ids so an invoice can bill more orders of the same client.
    std::vector<std::vector<int>> ordersOf(size_t(n.clients) + 1);
    {
        TableWriter w(db_, "TBL_ORDERS", "GEN_TBL_ORDERS_ID",
                      {"ORDER_ID", "ORD_CLI_ID_FR", "ORD_CONTR_ID_FR", "ORD_CLI_CONT_ID_FR", "ORD_PRICE", "ORD_DATE",
                       "ORD_START_DATE", "ORD_END_DATE", "ORD_LANG_PAIR_ID_FR", "ORD_PG_STD_ID_FR", "ORD_TOT_NUM_OF_PG",
                       "ORD_TOTAL_PRICE", "ORD_NOTES"},
                      progress_);
        const int days = int(firstDay.daysTo(lastDay));
        for (int i = 1; i <= n.orders; ++i) {
            Order& o = orders[size_t(i)];
            // Eight orders in a hundred come from a tender and take its client. The rest draw a
            // client skewed towards low ids.
            if (r.chance(0.08)) {
                o.contract = r.between(1, contracts);
                o.client = contractClient[size_t(o.contract)];
            } else {
                o.client = 1 + r.skewed(n.clients);
            }
            const auto& contacts = contactsOf[size_t(o.client)];
            // A client's contact list is never empty, because every client got at least one
            // contact.
            o.contact = r.chance(0.7) ? contacts[size_t(r.between(0, int(contacts.size()) - 1))] : 0;
            // 64-bit arithmetic keeps days × i from overflowing for large order counts. Example:
            // days 4000 and 1000 orders put order 250 on day 1000. The last order lands on the
            // last day, and ids rise with the date.
            o.date = firstDay.addDays(qint64(days) * i / n.orders); // orders come in date order
            o.start = r.chance(0.85) ? o.date.addDays(r.between(0, 2)) : QDate();
            // An end date exists only when there is a start date, and then nine times in ten.
            o.end = o.start.isValid() && r.chance(0.9) ? o.start.addDays(r.between(1, 14)) : QDate();
            o.languagePair = 1 + r.skewed(languagePairs);
            // Standard 1 in eight orders of ten. Otherwise one of the others, never 1.
            o.pageStandard = r.chance(0.8) ? 1 : r.between(2, pageStandards);
            o.price = money(r.between(6, 40) * 5.0);
            // Pages range from 0.25 to 60 in quarter steps.
            o.pages = r.between(1, 240) / 4.0;
            ordersOf[size_t(o.client)].push_back(i);
            w.set("ORDER_ID", i);
            w.set("ORD_CLI_ID_FR", o.client);
            w.set("ORD_CONTR_ID_FR", o.contract ? Value(o.contract) : Value());
            w.set("ORD_CLI_CONT_ID_FR", o.contact ? Value(o.contact) : Value());
            w.set("ORD_PRICE", o.price);
            w.set("ORD_DATE", o.date);
            w.set("ORD_START_DATE", o.start);
            w.set("ORD_END_DATE", o.end);
            w.set("ORD_LANG_PAIR_ID_FR", o.languagePair);
            w.set("ORD_PG_STD_ID_FR", o.pageStandard);
            w.set("ORD_TOT_NUM_OF_PG", o.pages);
            w.set("ORD_TOTAL_PRICE", money(o.price * o.pages));
            w.set("ORD_NOTES", textOrNull(notes(kOrderNotes, 4, 400, r)));
            w.write(i);
        }
        w.finish();
    }

    // --- order files
    {
        TableWriter w(db_, "TBL_ORD_FILES", "GEN_TBL_ORD_FILES_ID",
                      {"ORD_FILES_ID", "ORD_FILE_ORD_ID_FR", "ORD_FILE_ASSG_TR_ID_FR", "ORD_FILE_NAME",
                       "ORD_FILE_SHA1_HASH", "ORD_FILE_PATH", "ORD_FILE_NMBR_OF_PGS", "ORD_FILE_FROM_PG",
                       "ORD_FILE_TO_PG", "ORD_FILE_NOTES"},
                      progress_);
        // Each order gets at least one file, so order.files is never zero when assignments take a
        // file index modulo it.
        const std::vector<int> per = spread(n.files, n.orders, 1, r);
        std::vector<QString> digests;
        int id = 0;
        for (int o = 1; o <= n.orders; ++o) {
            Order& order = orders[size_t(o)];
            // The order remembers its first file id and count, and its files have consecutive ids.
            order.firstFile = id + 1;
            order.files = per[size_t(o - 1)];
            for (int k = 0; k < order.files; ++k) {
                ++id;
                // Pages are split evenly and rounded, at least one per file. Example: 10.5 pages
                // over 3 files gives 3.5, rounded to 4.
                const double pages = std::max(1.0, std::round(order.pages / order.files));
                const QString name = QStringLiteral("%1_%2_%3.%4").arg(r.pick(kDocuments)).arg(order.date.year())
                                         .arg(id).arg(r.pick(kExtensions));
                // A few files come again with another order (the same document twice).
                QString digest;
                // Three files in a hundred reuse a digest seen before, giving duplicate hashes
                // across files. The rest hash their own file name.
                if (!digests.empty() && r.chance(0.03))
                    digest = digests[size_t(r.between(0, int(digests.size()) - 1))];
                else
                    digest = QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1)
                                                     .toHex().toUpper());
                // The pool of reusable digests stops growing after the first 5000, which bounds
                // its memory.
                if (digests.size() < 5000)
                    digests.push_back(digest);
                w.set("ORD_FILES_ID", id);
                w.set("ORD_FILE_ORD_ID_FR", o);
                w.set("ORD_FILE_ASSG_TR_ID_FR", r.chance(0.6) ? Value(r.between(1, translators)) : Value());
                w.set("ORD_FILE_NAME", fit(name, 100));
                w.set("ORD_FILE_SHA1_HASH", digest);
                // The folder holds the order year and the order number padded to six digits.
                // Example: order 42 gives "S000042".
                w.set("ORD_FILE_PATH", fit(QStringLiteral("D:\\Tercüme Bürosu\\Siparişler\\%1\\S%2\\")
                                               .arg(order.date.year()).arg(o, 6, 10, QLatin1Char('0')), 100));
                w.set("ORD_FILE_NMBR_OF_PGS", pages);
                w.set("ORD_FILE_FROM_PG", 1.0);
                w.set("ORD_FILE_TO_PG", pages);
                w.set("ORD_FILE_NOTES", r.chance(0.15) ? Value(QStringLiteral("Taranmış belge, okunaklı değil")) : Value());
                w.write(id);
            }
        }
        w.finish();
    }

    // --- translator assignments
    {
        TableWriter w(db_, "TBL_ORD_ASSIGNED_TRANS", "GEN_TBL_ORD_ASSIGNED_TRANS_ID",
                      {"ORD_ASSIGNED_TRANS_ID", "ORD_ASSG_TR_ORD_ID_FR", "ORD_ASSG_TR_ASSG_TR_ID_FR",
                       "ORD_ASSG_TR_LANG_PAIR_ID_FR", "ORD_ASSG_TR_DATE_GIVEN", "ORD_ASSG_TR_TAR_DEL_DATE",
                       "ORD_ASSG_TR_END_DATE", "ORD_ASSG_TR_FILE_ID_FR", "ORD_ASSG_TR_FROM_PAGE", "ORD_ASSG_TR_TO_PAGE",
                       "ORD_ASSG_TR_NMBR_OF_PGS", "ORD_ASSG_TR_AMOUNT", "ORD_ASSG_TR_NOTES"},
                      progress_);
        // At least one assignment per order. Pages are divided by this count in the same way as
        // for files.
        const std::vector<int> per = spread(n.assignments, n.orders, 1, r);
        int id = 0;
        for (int o = 1; o <= n.orders; ++o) {
            const Order& order = orders[size_t(o)];
            // Never empty, because every pair got a translator after the pair table was written.
            const auto& able = translatorsOfPair[size_t(order.languagePair)];
            for (int k = 0; k < per[size_t(o - 1)]; ++k) {
                ++id;
                // The work is given on the start date, or on the order date when the order has
                // none.
                const QDate given = order.start.isValid() ? order.start : order.date;
                const double pages = std::max(1.0, std::round(order.pages / per[size_t(o - 1)]));
                w.set("ORD_ASSIGNED_TRANS_ID", id);
                w.set("ORD_ASSG_TR_ORD_ID_FR", o);
                w.set("ORD_ASSG_TR_ASSG_TR_ID_FR", able[size_t(r.between(0, int(able.size()) - 1))]);
                w.set("ORD_ASSG_TR_LANG_PAIR_ID_FR", order.languagePair);
                w.set("ORD_ASSG_TR_DATE_GIVEN", given);
                w.set("ORD_ASSG_TR_TAR_DEL_DATE", given.addDays(r.between(1, 10)));
                w.set("ORD_ASSG_TR_END_DATE", order.end);
                // Cycles through the order's own files. Example: three files from id 40 give
                // assignment k = 4 the file 40 + 4 % 3 = 41.
                w.set("ORD_ASSG_TR_FILE_ID_FR", r.chance(0.8) ? Value(order.firstFile + k % order.files) : Value());
                w.set("ORD_ASSG_TR_FROM_PAGE", 1.0);
                w.set("ORD_ASSG_TR_TO_PAGE", pages);
                w.set("ORD_ASSG_TR_NMBR_OF_PGS", pages);
                // The translator earns 55 % of the billed value. Example: 4 pages at 50 give 110.
                w.set("ORD_ASSG_TR_AMOUNT", money(pages * order.price * 0.55));
                w.set("ORD_ASSG_TR_NOTES", r.chance(0.2) ? Value(QStringLiteral("Terim listesine uyulacak, "
                                                                                 "redaksiyon sonrası teslim")) : Value());
                w.write(id);
            }
        }
        w.finish();
    }

    // --- notarisations
    {
        TableWriter w(db_, "TBL_ORD_NOTARIES", "GEN_TBL_ORD_NOTARIES_ID",
                      {"ORD_NOTARIES_ID", "ORD_NOT_ORD_ID_FR", "ORD_NOT_NOT_ID_FR", "ORD_NOT_NOTES"}, progress_);
        for (int i = 1; i <= n.orderNotaries; ++i) {
            w.set("ORD_NOTARIES_ID", i);
            // Order and notary are drawn independently, so an order may get several notarisations
            // or none.
            w.set("ORD_NOT_ORD_ID_FR", r.between(1, n.orders));
            w.set("ORD_NOT_NOT_ID_FR", r.between(1, notaries));
            w.set("ORD_NOT_NOTES", r.chance(0.3) ? Value(QStringLiteral("%1 nüsha onay").arg(r.between(1, 4))) : Value());
            w.write(i);
        }
        w.finish();
    }

    // --- extra costs: on orders in blocks, so an order's extras have consecutive keys
    {
        TableWriter w(db_, "TBL_ORD_EXTRAS", "GEN_TBL_ORD_EXTRAS_ID",
                      {"ORD_EXTRA_ID", "ORD_EXT_ORD_ID_FR", "ORD_EXT_DATE_SPENT", "ORD_EXT_AMOUNT", "ORD_EXT_NOTES"},
                      progress_);
        int id = 0;
        for (int o = 1; o <= n.orders && id < n.orderExtras; ++o) {
            // Each order is chosen with probability orderExtras / orders / 1.5 and then gets 1–2
            // extras (1.5 on average), so about orderExtras rows result. Example: 3000 over 10000
            // orders gives 0.2, about 2000 orders × 1.5. The run can end with fewer rows than
            // asked.
            if (!r.chance(double(n.orderExtras) / n.orders / 1.5))
                continue;
            Order& order = orders[size_t(o)];
            order.firstExtra = id + 1;
            // Capped so the row count never passes orderExtras. The loop condition also stops once
            // it is reached.
            order.extras = std::min(r.between(1, 2), n.orderExtras - id);
            for (int k = 0; k < order.extras; ++k) {
                ++id;
                w.set("ORD_EXTRA_ID", id);
                w.set("ORD_EXT_ORD_ID_FR", o);
                w.set("ORD_EXT_DATE_SPENT", order.date.addDays(r.between(0, 10)));
                w.set("ORD_EXT_AMOUNT", money(r.between(10, 600) * 1.0 + r.between(0, 3) * 0.25));
                w.set("ORD_EXT_NOTES", r.pick(kExtraNotes));
                w.write(id);
            }
        }
        w.finish();
    }

    // --- invoices and their items: each invoice bills orders of one client
    std::vector<Invoice> invoices(size_t(n.invoices) + 1);
    {
        // Invoices are built in memory first, because the header needs the sum of its items and
        // the header rows must exist before the item rows that point at them.
        const std::vector<int> per = spread(n.invoiceItems, n.invoices, 1, r);
        for (int i = 1; i <= n.invoices; ++i) {
            Invoice& inv = invoices[size_t(i)];
            // The first item bills a random order, and that order's client and date decide the
            // invoice's client and date.
            const int first = r.between(1, n.orders);
            inv.client = orders[size_t(first)].client;
            inv.date = orders[size_t(first)].end.isValid() ? orders[size_t(first)].end : orders[size_t(first)].date;
            inv.currency = r.chance(0.85) ? 1 : r.between(2, 4);
            // The pool contains at least the first order, because that order belongs to this
            // client.
            const auto& pool = ordersOf[size_t(inv.client)];
            for (int k = 0; k < per[size_t(i - 1)]; ++k) {
                Item it;
                // Later items pick any order of the same client, so an invoice may bill one order
                // more than once.
                it.order = k == 0 ? first : pool[size_t(r.between(0, int(pool.size()) - 1))];
                const Order& o = orders[size_t(it.order)];
                // An extra is billed only on a later item of an order that has extras, three times
                // in ten. It points at one of that order's consecutive extra ids.
                if (o.extras > 0 && k > 0 && r.chance(0.3)) {
                    it.extra = o.firstExtra + r.between(0, o.extras - 1);
                    it.qty = 1;
                    it.unitPrice = money(r.between(10, 600) * 1.0);
                    it.description = QStringLiteral("%1 (Sipariş %2)").arg(r.pick(kExtraNotes)).arg(it.order);
                } else {
                    it.qty = o.pages;
                    it.unitPrice = o.price;
                    it.description = fit(QStringLiteral("%1 tercümesi, %2 sayfa (Sipariş %3)")
                                             .arg(kLanguages.at((o.languagePair - 1) / 2)).arg(o.pages).arg(it.order), 200);
                }
                // The rate follows the invoice date: 18 before a fixed cut-over day, 20 from then
                // on.
                it.taxRate = inv.date < QDate(2023, 7, 10) ? 18 : 20;
                // Each step is rounded. Example: 12.5 pages × 40 = 500.00, 20 % tax = 100.00,
                // grand 600.00.
                it.gross = money(it.qty * it.unitPrice);
                it.tax = money(it.gross * it.taxRate / 100.0);
                it.grand = money(it.gross + it.tax);
                inv.items.push_back(it);
            }
        }
    }
    {
        TableWriter w(db_, "TBL_INVOICE", "GEN_TBL_INVOICE_ID",
                      {"INVOICE_ID", "INV_CLI_ID_FR", "INV_CLI_ADDR", "INV_CLI_TAX_OFF", "INV_CLI_TAX_ID", "INV_DATE",
                       "INV_TIME", "INV_SHIP_DATE", "INV_DLVRY_DATE", "INV_CUR_ID_FR", "INV_TOTAL", "INV_TAX",
                       "INV_GRAND_TOTAL", "INV_GRAND_TOT_IN_WRITING", "INV_BANK_ID_FR", "INV_NOTES"},
                      progress_);
        InvoiceCurrencyFormat format;
        for (int i = 1; i <= n.invoices; ++i) {
            const Invoice& inv = invoices[size_t(i)];
            // Header totals are sums of the already rounded item values, so they equal what adding
            // the stored items gives.
            double total = 0, tax = 0, grand = 0;
            for (const Item& it : inv.items) {
                total += it.gross;
                tax += it.tax;
                grand += it.grand;
            }
            const Currency& cur = currencies[inv.currency - 1];
            // The format is switched to this invoice's currency symbols before the grand total is
            // spelled out below.
            format.useCurrency(QString::fromUtf8(cur.symbol), QString::fromUtf8(cur.small), QLocale(QLocale::Turkish));
            w.set("INVOICE_ID", i);
            w.set("INV_CLI_ID_FR", inv.client);
            w.set("INV_CLI_ADDR", clientAddress[size_t(inv.client)]);
            w.set("INV_CLI_TAX_OFF", clientTaxOffice[size_t(inv.client)]);
            w.set("INV_CLI_TAX_ID", clientTaxId[size_t(inv.client)]);
            w.set("INV_DATE", inv.date);
            w.set("INV_TIME", QTime(r.between(9, 18), r.between(0, 59), r.between(0, 59)));
            w.set("INV_SHIP_DATE", inv.date);
            w.set("INV_DLVRY_DATE", r.chance(0.5) ? Value(inv.date.addDays(r.between(0, 5))) : Value());
            w.set("INV_CUR_ID_FR", inv.currency);
            w.set("INV_TOTAL", money(total));
            w.set("INV_TAX", money(tax));
            w.set("INV_GRAND_TOTAL", money(grand));
            // The spelled-out grand total comes from AmountInWords with the format set just above,
            // cut to 200 characters.
            w.set("INV_GRAND_TOT_IN_WRITING", fit(AmountInWords(nullptr, money(grand), format), 200));
            w.set("INV_BANK_ID_FR", r.between(1, banks));
            w.set("INV_NOTES", r.chance(0.25) ? Value(QStringLiteral("Ödeme %1 gün vadelidir").arg(r.pick(words({"15", "30", "45"}))))
                                              : Value());
            w.write(i);
        }
        w.finish();
    }
    {
        // Written after the headers, because each item refers to its invoice id.
        TableWriter w(db_, "TBL_INV_ITEMS", "GEN_TBL_INV_ITEMS_ID",
                      {"INV_ITEMS_ID", "INV_ITEMS_INV_ID_FR", "INV_ITEMS_ORD_ID_FR", "INV_ITEMS_ORD_EXT_ID_FR",
                       "INV_ITEMS_CODE_NO", "INV_ITEMS_QTY", "INV_ITEMS_DESCR", "INV_ITEMS_UNIT_PRICE",
                       "INV_ITEMS_GRSS_TOT", "INV_ITEMS_TAX_INCLUDED", "INV_ITEMS_TAX_RATE", "INV_ITEMS_TAX_TOTAL",
                       "INV_ITEMS_GRAND_TOTAL"},
                      progress_);
        int id = 0;
        // Ids run invoice by invoice, so each invoice's items have consecutive keys.
        for (int i = 1; i <= n.invoices; ++i) {
            for (const Item& it : invoices[size_t(i)].items) {
                ++id;
                w.set("INV_ITEMS_ID", id);
                w.set("INV_ITEMS_INV_ID_FR", i);
                w.set("INV_ITEMS_ORD_ID_FR", it.order);
                w.set("INV_ITEMS_ORD_EXT_ID_FR", it.extra ? Value(it.extra) : Value());
                w.set("INV_ITEMS_CODE_NO", r.chance(0.1) ? Value(QStringLiteral("TRC-%1").arg(r.digits(5))) : Value());
                w.set("INV_ITEMS_QTY", it.qty);
                w.set("INV_ITEMS_DESCR", it.description);
                w.set("INV_ITEMS_UNIT_PRICE", it.unitPrice);
                w.set("INV_ITEMS_GRSS_TOT", it.gross);
                w.set("INV_ITEMS_TAX_INCLUDED", 0);
                w.set("INV_ITEMS_TAX_RATE", it.taxRate);
                w.set("INV_ITEMS_TAX_TOTAL", it.tax);
                w.set("INV_ITEMS_GRAND_TOTAL", it.grand);
                w.write(id);
            }
        }
        w.finish();
    }
    // The invoice data is no longer needed, so its memory is released before the calendar tables.
    invoices.clear();

    // --- calendar
    QSet<QString> appointmentIds;
    auto slot = [&r](QTime& from, QTime& to) {
        // Starts fall between 8:00 and 17:45 on quarter hours. The length is 2 to 8 quarter hours,
        // 30 to 120 minutes.
        from = QTime(r.between(8, 17), r.between(0, 3) * 15);
        to = from.addSecs(60 * 15 * r.between(2, 8));
        // QTime wraps past midnight, so an end that came out earlier than the start is set to
        // 23:45 to keep it on the same day.
        if (to < from)
            to = QTime(23, 45);
    };
    {
        TableWriter w(db_, "TBL_SCHEDULE_ORG", "GEN_TBL_SCHEDULE_ORG_ID",
                      {"SCHDL_ORG_ID", "SCHDL_ORG_USR_ID_FR", "SCHDL_ORG_TRA_ID_FR", "SCHDL_ORG_REL_ORDER_ID",
                       "SCHDL_ORG_APPT_ID", "SCHDL_ORG_FROM_TIME", "SCHDL_ORG_FROM_DATE", "SCHDL_ORG_TO_TIME",
                       "SCHDL_ORG_TO_DATE", "SCHDL_ORG_ALARM", "SCHDL_ORG_ALARM_SEEN", "SCHDL_ORG_ALARM_ADVANCE",
                       "SCHDL_ORG_NOTE"},
                      progress_);
        // The translator, user and order in the note are drawn independently of one another.
        for (int i = 1; i <= n.translatorAppointments; ++i) {
            const QDate day = r.date(firstDay, lastDay);
            QTime from, to;
            slot(from, to);
            const bool alarm = r.chance(0.6);
            w.set("SCHDL_ORG_ID", i);
            w.set("SCHDL_ORG_USR_ID_FR", r.between(1, users));
            w.set("SCHDL_ORG_TRA_ID_FR", r.between(1, translators));
            w.set("SCHDL_ORG_REL_ORDER_ID", Value());
            w.set("SCHDL_ORG_APPT_ID", appointmentId(day, from, r, appointmentIds));
            w.set("SCHDL_ORG_FROM_TIME", from);
            w.set("SCHDL_ORG_FROM_DATE", day);
            w.set("SCHDL_ORG_TO_TIME", to);
            w.set("SCHDL_ORG_TO_DATE", day);
            w.set("SCHDL_ORG_ALARM", alarm ? 1 : 0);
            // Alarms before a fixed cut-off day count as seen. Later ones do not.
            w.set("SCHDL_ORG_ALARM_SEEN", day < QDate(2025, 6, 1) ? 1 : 0);
            w.set("SCHDL_ORG_ALARM_ADVANCE", alarm ? Value(15 * r.between(1, 4)) : Value());
            w.set("SCHDL_ORG_NOTE", fit(QStringLiteral("%1 - sipariş %2").arg(r.pick(kAppointmentNotes))
                                            .arg(r.between(1, n.orders)), 100));
            w.write(i);
        }
        w.finish();
    }
    {
        TableWriter w(db_, "TBL_SCHEDULE_APPT", "GEN_TBL_SCHEDULE_APPT_ID",
                      {"SCHDL_APPT_ID", "SCHDL_APPT_USER_ID_FR", "SCHDL_APPT_APPT_ID", "SCHDL_APPT_FROM_TIME",
                       "SCHDL_APPT_FROM_DATE", "SCHDL_APPT_TO_TIME", "SCHDL_APPT_TO_DATE", "SCHDL_APPT_ALARM",
                       "SCHDL_APPT_ALARM_SEEN", "SCHDL_APPT_ALARM_ADVANCE", "SCHDL_APPT_NOTE"},
                      progress_);
        for (int i = 1; i <= n.staffAppointments; ++i) {
            const QDate day = r.date(firstDay, lastDay);
            QTime from, to;
            slot(from, to);
            const bool alarm = r.chance(0.5);
            w.set("SCHDL_APPT_ID", i);
            w.set("SCHDL_APPT_USER_ID_FR", r.between(1, users));
            w.set("SCHDL_APPT_APPT_ID", appointmentId(day, from, r, appointmentIds));
            w.set("SCHDL_APPT_FROM_TIME", from);
            w.set("SCHDL_APPT_FROM_DATE", day);
            w.set("SCHDL_APPT_TO_TIME", to);
            w.set("SCHDL_APPT_TO_DATE", day);
            w.set("SCHDL_APPT_ALARM", alarm ? 1 : 0);
            w.set("SCHDL_APPT_ALARM_SEEN", day < QDate(2025, 6, 1) ? 1 : 0);
            w.set("SCHDL_APPT_ALARM_ADVANCE", alarm ? Value(15 * r.between(1, 4)) : Value());
            w.set("SCHDL_APPT_NOTE", fit(QStringLiteral("%1: %2").arg(r.pick(kAppointmentNotes), personName(r)), 100));
            w.write(i);
        }
        w.finish();
    }
    {
        TableWriter w(db_, "TBL_SCHEDULE_ANNV", "GEN_TBL_SCHEDULE_ANNV_ID",
                      {"SCHDL_ANNV_ID", "SCHDL_ANNV_CLIENT_ID_FR", "SCHDL_ANNV_CLI_CONT_ID_FR", "SCHDL_ANNV_TRANSL_ID",
                       "SCHDL_ANNV_APPT_ID", "SCHDL_ANNV_FROM_TIME", "SCHDL_ANNV_FROM_DATE", "SCHDL_ANNV_TO_TIME",
                       "SCHDL_ANNV_TO_DATE", "SCHDL_ANNV_APPT_ALARM", "SCHDL_ANNV_ALARM_SEEN",
                       "SCHDL_ANNV_ALARM_ADVANCE", "SCHDL_ANNV_NOTE"},
                      progress_);
        for (int i = 1; i <= n.anniversaries; ++i) {
            const QDate day = r.date(firstDay, lastDay);
            // 0, 1 or 2 picks whose anniversary it is. Only that one of the three reference
            // columns gets a value, and the others stay null.
            const int whose = r.between(0, 2);
            w.set("SCHDL_ANNV_ID", i);
            w.set("SCHDL_ANNV_CLIENT_ID_FR", whose == 0 ? Value(r.between(1, n.clients)) : Value());
            w.set("SCHDL_ANNV_CLI_CONT_ID_FR", whose == 1 ? Value(r.between(1, n.contacts)) : Value());
            w.set("SCHDL_ANNV_TRANSL_ID", whose == 2 ? Value(r.between(1, translators)) : Value());
            // Every anniversary is at 9:00, so only the date and the five letters tell the
            // identifiers apart.
            w.set("SCHDL_ANNV_APPT_ID", appointmentId(day, QTime(9, 0), r, appointmentIds));
            w.set("SCHDL_ANNV_FROM_TIME", QTime(9, 0));
            w.set("SCHDL_ANNV_FROM_DATE", day);
            w.set("SCHDL_ANNV_TO_TIME", QTime(9, 30));
            w.set("SCHDL_ANNV_TO_DATE", day);
            w.set("SCHDL_ANNV_APPT_ALARM", 1);
            w.set("SCHDL_ANNV_ALARM_SEEN", day < QDate(2025, 6, 1) ? 1 : 0);
            // The alarm is given 24 × 60 = 1440 minutes ahead, one day before.
            w.set("SCHDL_ANNV_ALARM_ADVANCE", qint64(24 * 60));
            w.set("SCHDL_ANNV_NOTE", fit(whose == 0   ? QStringLiteral("Kuruluş yıldönümü: %1").arg(r.pick(kFirmWords))
                                         : whose == 1 ? QStringLiteral("Doğum günü: %1").arg(personName(r))
                                                      : QStringLiteral("Tercüman doğum günü: %1").arg(personName(r)),
                                         100));
            w.write(i);
        }
        w.finish();
    }
}
