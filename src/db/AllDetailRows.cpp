/*
 * Reads each detail list's rows for all masters into one read-only Dataset and indexes their row
 * numbers by master key. The constructor only creates an empty List for each definition that has
 * an all-masters select, keyed by the data module's dataset of that name. ready() builds, opens
 * and reads a list on first use, and both rows() and rowsOf() go through it. Once the reading hook
 * says stop, stopped_ stays set, and every list reached afterwards is marked read without being
 * opened.
 */
#include "db/AllDetailRows.h"

#include "db/DatasetDefinitions.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/fb/DatabaseError.h"

namespace {

// Decides how a key is indexed, and rowsOf applies the same test, so a key is always looked up in
// the form it was stored in. Other types, such as text or ULongLong, are indexed by their text.
bool wholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

AllDetailRows::AllDetailRows(TVOXA_DM& dm)
    : dm_(dm)
{
    for (const DatasetDef& def : datasetDefinitions())
        if (detailRowsOf(def)) {
            auto list = std::make_unique<List>();
            list->def = &def;
            lists_.emplace(&dm_.dataset(def.name), std::move(list));
        }
}

AllDetailRows::~AllDetailRows()
{
    // Look-ups of one list may look into another: close them all before any goes.
    for (auto& [detail, list] : lists_)
        if (list->rows) {
            // A failing close is swallowed, so every other list still gets closed and the
            // destructor does not throw.
            try {
                list->rows->close();
            } catch (...) {
                // nothing more to do for rows that are dropped
            }
        }
}

AllDetailRows::List* AllDetailRows::find(const Dataset& detail) const
{
    const auto it = lists_.find(&detail);
    return it == lists_.end() ? nullptr : it->second.get();
}

bool AllDetailRows::covers(const Dataset& detail) const
{
    return find(detail) != nullptr;
}

QString AllDetailRows::masterColumn(const Dataset& detail) const
{
    const List* list = find(detail);
    return list ? detailRowsOf(*list->def)->masterColumn : QString();
}

Dataset& AllDetailRows::rows(const Dataset& detail)
{
    return *ready(detail).rows;
}

std::span<const int> AllDetailRows::rowsOf(const Dataset& detail, const QVariant& masterKey)
{
    List& list = ready(detail);
    if (masterKey.isNull())
        return {};
    if (wholeNumber(masterKey))
        return list.numbers.rowsOf(masterKey.toLongLong());
    const auto it = list.byText.constFind(masterKey.toString());
    return it == list.byText.constEnd() ? std::span<const int>() : std::span<const int>(*it);
}

AllDetailRows::List& AllDetailRows::ready(const Dataset& detail)
{
    List* list = find(detail);
    if (!list)
        throw DatabaseError(QStringLiteral("Dataset '%1' is no detail list").arg(detail.name()));
    if (list->read)
        return *list;

    const DatasetDef& def = *list->def;
    const DetailRowsDef how = *detailRowsOf(def);
    if (!list->rows) {
        DatasetSpec spec = specOf(def);
        spec.name += QStringLiteral("_AllRows");
        spec.select = how.select;
        spec.writes = DatasetWrites::ReadOnly;
        list->rows = std::make_unique<Dataset>(spec);
        list->rows->setTransaction(detail.transaction());
        for (const LookupDef& l : def.lookups) {
            Dataset& source = dm_.dataset(l.dataset);
            // A detail list on screen holds only its current master's rows.
            const bool detailList = source.masterSource() && covers(source) && &source != &detail;
            list->rows->addLookupField(lookupSpecOf(l, detailList ? rows(source) : source));
        }
    }
    // Once the reading was stopped, no list is read any more.
    if (stopped_) {
        list->read = true;
        return *list;
    }
    Dataset& all = *list->rows;
    all.open();
    while (true) {
        // The hook gets the count of rows fetched so far, before each chunk and once more after
        // the last. On false, this list is closed and its index stays empty.
        if (reading_ && !reading_(all.fetchedCount())) {
            stopped_ = true;
            all.close();
            list->read = true;
            return *list;
        }
        if (!all.canFetchMore())
            break;
        all.fetchMore(ReadChunk);
    }
    Field* group = all.fieldByName(how.groupColumn);
    const int groupIndex = int(all.fields().indexOf(group));
    const int count = all.recordCount();
    for (int row = 0; row < count; ++row) {
        const QVariant key = all.rowValue(row, groupIndex);
        if (key.isNull())
            continue;
        if (wholeNumber(key))
            list->numbers.add(key.toLongLong(), row);
        else
            list->byText[key.toString()].push_back(row);
    }
    list->read = true;
    return *list;
}
