// Dataset: moving the current row and finding rows.

#include "db/dataset/Dataset.h"

#include "db/dataset/DatasetPrivate.h"

#include "db/fb/DatabaseError.h"

#include <QLocale>

using namespace DatasetDetail;

void Dataset::moveTo(int row)
{
    requireActive();
    checkBrowseMode();
    Impl& d = *d_;
    while (row >= int(d.view.size()) && d.reader)
        fetchMore(std::max(fetchBatch, row + 1 - int(d.view.size())));
    if (d.view.empty())
        return;
    row = std::clamp(row, 0, int(d.view.size()) - 1);
    d.bof = false;
    d.eof = false;
    if (row == d.cursor)
        return;
    d.cursor = row;
    scrolled();
}

void Dataset::first()
{
    moveTo(0);
    d_->bof = true;
    d_->eof = d_->view.empty();
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    fetchAll();
    moveTo(int(d_->view.size()) - 1);
    d_->eof = true;
    d_->bof = d_->view.empty();
}

void Dataset::next()
{
    requireActive();
    checkBrowseMode();
    Impl& d = *d_;
    while (d.cursor + 1 >= int(d.view.size()) && d.reader)
        fetchMore(fetchBatch);
    if (d.cursor + 1 >= int(d.view.size())) {
        d.eof = true;
        return;
    }
    moveTo(d.cursor + 1);
}

void Dataset::prior()
{
    requireActive();
    checkBrowseMode();
    Impl& d = *d_;
    if (d.cursor <= 0) {
        d.bof = true;
        return;
    }
    moveTo(d.cursor - 1);
}

namespace {

// The form texts are compared in when case does not matter: upper case by
// Turkish rules (i -> İ, ı -> I), then the dot of İ dropped, so that what a
// user types finds the row whichever i he meant: "işık" finds "IŞIK", "ilgaz"
// finds "Ilgaz" and "istanbul" finds "İstanbul".
QString caseFolded(const QString& text)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QString upper = turkish.toUpper(text);
    upper.replace(QChar(0x0130), QLatin1Char('I'));
    return upper;
}

} // namespace

bool Dataset::locate(const QString& field, const QVariant& value, LocateOptions options)
{
    return locate(QStringList{field}, QVariantList{value}, options);
}

bool Dataset::locate(const QStringList& fieldNames, const QVariantList& values, LocateOptions options)
{
    requireActive();
    if (fieldNames.size() != values.size())
        throw DatabaseError(QStringLiteral("Locate needs one value per field"));
    checkBrowseMode();
    fetchAll();
    Impl& d = *d_;

    // What each row is compared with: text as typed (upper-cased when case does
    // not matter), everything else converted to the field's type.
    struct Criterion
    {
        int field;
        bool text;
        QString needle;
        QVariant value;
    };
    std::vector<Criterion> criteria;
    for (qsizetype i = 0; i < fieldNames.size(); ++i) {
        const Field* f = fieldByName(fieldNames[i]);
        Criterion c{f->index(), f->isText() || f->isLookup(), {}, {}};
        if (values[i].isNull()) {
            c.value = QVariant();
            c.text = false;
        } else if (c.text) {
            c.needle = values[i].toString();
            if (options & CaseInsensitive)
                c.needle = caseFolded(c.needle);
        } else {
            try {
                c.value = f->convert(values[i]);
            } catch (const std::exception&) {
                return false; // a value of another kind matches no row
            }
        }
        criteria.push_back(std::move(c));
    }

    auto matches = [&](int storeIndex) {
        for (const Criterion& c : criteria) {
            const QVariant v = valueAt(storeIndex, c.field);
            if (!c.text) {
                if (!sameValue(v, c.value))
                    return false;
                continue;
            }
            if (v.isNull())
                return false;
            QString hay = v.toString();
            if (options & CaseInsensitive)
                hay = caseFolded(hay);
            if ((options & PartialKey) ? !hay.startsWith(c.needle) : hay != c.needle)
                return false;
        }
        return true;
    };

    for (int row = 0; row < int(d.view.size()); ++row)
        if (matches(d.view[size_t(row)])) {
            moveTo(row);
            return true;
        }
    return false;
}
