#include "invoicing/designer/InvoiceLayout.h"

#include "invoicing/InvoiceLayoutKeys.h"
#include "settings/SettingsFile.h"

#include <QFile>
#include <QSettings>

#include <stdexcept>

namespace InvoiceLayout {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;

// The properties in the order of their keys, and how each reads from and into a rectangle.
enum class Prop { Height, Left, Top, Width };
constexpr Prop kProps[] = {Prop::Height, Prop::Left, Prop::Top, Prop::Width};

QString keyOf(const QString& field, Prop p)
{
    switch (p) {
    case Prop::Height:
        return field + QLatin1String("_Height");
    case Prop::Left:
        return field + QLatin1String("_Left");
    case Prop::Top:
        return field + QLatin1String("_Top");
    case Prop::Width:
        return field + QLatin1String("_Width");
    }
    return field;
}

int valueOf(const QRect& r, Prop p)
{
    switch (p) {
    case Prop::Height:
        return r.height();
    case Prop::Left:
        return r.left();
    case Prop::Top:
        return r.top();
    case Prop::Width:
        return r.width();
    }
    return 0;
}

void setValueOf(QRect& r, Prop p, int v)
{
    switch (p) {
    case Prop::Height:
        r.setHeight(v);
        break;
    case Prop::Left:
        r.moveLeft(v);
        break;
    case Prop::Top:
        r.moveTop(v);
        break;
    case Prop::Width:
        r.setWidth(v);
        break;
    }
}

// A stored value the fields can take: a whole number; sizes not negative;
// nothing far beyond any screen.
bool usable(const QVariant& stored, Prop p, int& out)
{
    if (stored.typeId() != QMetaType::QString)
        return false; // absent, or a list made of a value with commas
    bool ok = false;
    const int v = stored.toString().trimmed().toInt(&ok);
    if (!ok)
        return false;
    constexpr int kFar = 100000;
    const bool size = p == Prop::Height || p == Prop::Width;
    if (size ? (v < 0 || v > kFar) : (v < -kFar || v > kFar))
        return false;
    out = v;
    return true;
}

} // namespace

const std::vector<Field>& fields()
{
    using G = Group;
    using F = FontKind;
    static const std::vector<Field> table = {
        {QStringLiteral("lblMusteriAdi"), G::Header, {96, 384, 288, 33}, F::Typewriter, kLeft, true},
        {QStringLiteral("lblMusteriAdresi"), G::Header, {96, 408, 288, 49}, F::Typewriter, kLeft, true},
        {QStringLiteral("lblMusteriVD"), G::Header, {255, 453, 169, 13}, F::SmallSans, kLeft, true},
        {QStringLiteral("lblMusteriVNo"), G::Header, {96, 488, 169, 13}, F::SmallSans, kLeft, true},
        {QStringLiteral("lblFaturaTa"), G::Header, {641, 384, 113, 13}, F::SmallSans, kLeft, true},
        {QStringLiteral("lbLAciklama"), G::ItemRow, {84, 568, 317, 17}, F::Typewriter, kLeft, true},
        {QStringLiteral("lblAdet"), G::ItemRow, {415, 568, 57, 13}, F::Typewriter, kLeft, false},
        {QStringLiteral("lblBirimFiyati"), G::ItemRow, {503, 568, 105, 13}, F::Typewriter, kRight, true},
        {QStringLiteral("lblTutari"), G::ItemRow, {641, 568, 125, 13}, F::Typewriter, kRight, false},
        {QStringLiteral("lblNOT"), G::Other, {84, 914, 317, 23}, F::WindowFont, kLeft, true},
        {QStringLiteral("lblYaziyla"), G::Footer, {167, 954, 305, 47}, F::Typewriter, kLeft, true},
        {QStringLiteral("lblAltToplam"), G::Footer, {629, 962, 137, 13}, F::Typewriter, kRight, true},
        {QStringLiteral("LblKDV"), G::Footer, {629, 994, 137, 13}, F::Typewriter, kRight, true},
        {QStringLiteral("lblGenelToplam"), G::Footer, {629, 1034, 137, 13}, F::Typewriter, kRight, true},
    };
    return table;
}

const Field* find(const QString& name)
{
    for (const Field& f : fields())
        if (f.name == name)
            return &f;
    return nullptr;
}

Geometry defaults()
{
    Geometry g;
    for (const Field& f : fields())
        g.insert(f.name, f.geometry);
    return g;
}

bool isHeader(const QString& name)
{
    const Field* f = find(name);
    return f && f->group == Group::Header;
}

bool isFooter(const QString& name)
{
    const Field* f = find(name);
    return f && f->group == Group::Footer;
}

void applyRowRule(QList<Box>& boxes, const QString& selected, int oldTop)
{
    if (isHeader(selected))
        return;
    int newTop = oldTop;
    for (const Box& b : boxes)
        if (b.name == selected)
            newTop = b.bounds.top();
    if (newTop == oldTop)
        return;
    for (Box& b : boxes) {
        if (b.name == selected || isFooter(b.name) || b.name == QLatin1String("lblNOT"))
            continue;
        if (b.bounds.top() == oldTop)
            b.bounds.moveTop(newTop);
    }
}

void applySizeRule(QList<Box>& boxes, const QString& resized)
{
    const Box* s = nullptr;
    for (const Box& b : boxes)
        if (b.name == resized)
            s = &b;
    if (!s)
        return;
    const int top = s->bounds.top();
    const int height = s->bounds.height();
    const bool pushes = !isHeader(resized);
    for (Box& b : boxes) {
        if (b.name == resized)
            continue;
        if (b.bounds.top() == top)
            b.bounds.setHeight(height);
        else if (pushes && b.bounds.top() > top && !isFooter(b.name))
            b.bounds.moveTop(b.bounds.top() + b.bounds.height());
    }
}

Geometry read(const QString& fileName, Geometry start)
{
    if (!QFile::exists(fileName))
        return start;
    QSettings ini(fileName, QSettings::IniFormat);
    ini.beginGroup(InvoiceLayoutKeys::Section);
    for (const Field& f : fields()) {
        QRect r = start.value(f.name, f.geometry);
        for (Prop p : kProps) {
            int v = 0;
            if (usable(ini.value(keyOf(f.name, p)), p, v))
                setValueOf(r, p, v);
        }
        start.insert(f.name, r);
    }
    return start;
}

int usableKeyCount(const QString& fileName)
{
    if (!QFile::exists(fileName))
        return 0;
    QSettings ini(fileName, QSettings::IniFormat);
    ini.beginGroup(InvoiceLayoutKeys::Section);
    int n = 0;
    for (const Field& f : fields())
        for (Prop p : kProps) {
            int v = 0;
            n += usable(ini.value(keyOf(f.name, p)), p, v) ? 1 : 0;
        }
    return n;
}

void write(const QString& fileName, const Geometry& geometry)
{
    QSettings ini(fileName, QSettings::IniFormat);
    ini.beginGroup(InvoiceLayoutKeys::Section);
    for (const QString& name : InvoiceLayoutKeys::fields()) {
        const QRect r = geometry.value(name, find(name)->geometry);
        for (Prop p : kProps)
            ini.setValue(keyOf(name, p), QString::number(valueOf(r, p)));
    }
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error(
            QStringLiteral("Fatura yerleşimi \"%1\" dosyasına yazılamadı.").arg(fileName).toStdString());
}

void erase(const QString& fileName)
{
    if (!QFile::exists(fileName))
        return;
    QSettings ini(fileName, QSettings::IniFormat);
    ini.remove(InvoiceLayoutKeys::Section);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error(
            QStringLiteral("Fatura yerleşimi \"%1\" dosyasından silinemedi.").arg(fileName).toStdString());
}

void writeSection(SettingsFile& settings, const QString& section, const Geometry& geometry)
{
    for (const QString& name : InvoiceLayoutKeys::fields()) {
        const QRect r = geometry.value(name, find(name)->geometry);
        for (Prop p : kProps)
            settings.write(keyOf(name, p), QString::number(valueOf(r, p)), section);
    }
}

} // namespace InvoiceLayout
