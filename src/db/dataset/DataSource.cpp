#include "db/dataset/DataSource.h"

#include "db/dataset/Dataset.h"
#include "db/dataset/DatasetPrivate.h"

DataSource::DataSource(Dataset* dataset, QObject* parent) : QObject(parent) { setDataset(dataset); }

DataSource::~DataSource()
{
    if (dataset_)
        std::erase_if(dataset_->d_->sources, [this](const QPointer<DataSource>& s) { return !s || s == this; });
    for (const auto& detail : details_)
        if (detail && detail->d_->master == this)
            detail->d_->master = nullptr;
}

void DataSource::setDataset(Dataset* dataset)
{
    if (dataset_ == dataset)
        return;
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    if (dataset_)
        std::erase_if(dataset_->d_->sources, [this](const QPointer<DataSource>& s) { return !s || s == this; });
    dataset_ = dataset;
    if (dataset_) {
        dataset_->d_->sources.push_back(this);
        connectDataset();
    }
    emit datasetChanged(dataset);
    emit stateChanged(state());
    emit dataChanged(nullptr);
    for (const auto& detail : details_)
        if (detail)
            detail->masterChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    emit stateChanged(state());
    emit rowsAboutToReset();
    emit rowsReset();
    emit dataChanged(nullptr);
    if (enabled)
        for (const auto& detail : details_)
            if (detail)
                detail->masterChanged();
}

DatasetState DataSource::state() const
{
    return dataset_ && enabled_ ? dataset_->state() : DatasetState::Inactive;
}

void DataSource::connectDataset()
{
    Dataset* ds = dataset_;
    auto relay = [this, ds](auto signal, auto forward) {
        connections_ << connect(ds, signal, this, [this, forward](auto... args) {
            if (enabled_)
                (this->*forward)(args...);
        });
    };
    relay(&Dataset::stateChanged, &DataSource::stateChanged);
    relay(&Dataset::fieldChanged, &DataSource::dataChanged);
    relay(&Dataset::currentRowChanged, &DataSource::rowMoved);
    relay(&Dataset::updateRecord, &DataSource::updateRecord);
    relay(&Dataset::rowsAboutToReset, &DataSource::rowsAboutToReset);
    relay(&Dataset::rowsReset, &DataSource::rowsReset);
    relay(&Dataset::rowAboutToBeInserted, &DataSource::rowAboutToBeInserted);
    relay(&Dataset::rowInserted, &DataSource::rowInserted);
    relay(&Dataset::rowsAboutToBeFetched, &DataSource::rowsAboutToBeFetched);
    relay(&Dataset::rowsFetched, &DataSource::rowsFetched);
    relay(&Dataset::rowAboutToBeRemoved, &DataSource::rowAboutToBeRemoved);
    relay(&Dataset::rowRemoved, &DataSource::rowRemoved);
    relay(&Dataset::rowChanged, &DataSource::rowChanged);
    relay(&Dataset::columnChanged, &DataSource::columnChanged);
}
