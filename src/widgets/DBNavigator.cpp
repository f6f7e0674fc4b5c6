#include "widgets/DBNavigator.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "widgets/WidgetErrors.h"

#include <QHBoxLayout>
#include <QToolButton>

const QString DBNavigator::DeleteQuestion = QStringLiteral("Kayıt silinsin mi?");

namespace {

struct ButtonLook
{
    DBNavigator::Button which;
    const char* objectName;
    QString glyph;
    QString hint;
};

bool deleteConfirmed(QWidget* owner)
{
    return Ui::message(owner, K::Caption, DBNavigator::DeleteQuestion, Ui::Icon::Question,
                       Ui::Buttons::OkCancel)
        == Ui::Answer::Ok;
}

} // namespace

DBNavigator::DBNavigator(QWidget* parent)
    : QWidget(parent)
{
    const ButtonLook looks[] = {
        {Button::First, "firstButton", QStringLiteral("|◀"), QStringLiteral("İlk kayıt")},
        {Button::Prior, "priorButton", QStringLiteral("◀"), QStringLiteral("Önceki kayıt")},
        {Button::Next, "nextButton", QStringLiteral("▶"), QStringLiteral("Sonraki kayıt")},
        {Button::Last, "lastButton", QStringLiteral("▶|"), QStringLiteral("Son kayıt")},
        {Button::Insert, "insertButton", QStringLiteral("+"), QStringLiteral("Kayıt ekle")},
        {Button::Delete, "deleteButton", QStringLiteral("−"), QStringLiteral("Kaydı sil")},
        {Button::Edit, "editButton", QStringLiteral("▲"), QStringLiteral("Kaydı düzenle")},
        {Button::Post, "postButton", QStringLiteral("✓"), QStringLiteral("Kaydet")},
        {Button::Cancel, "cancelButton", QStringLiteral("✗"), QStringLiteral("Değişiklikten vazgeç")},
        {Button::Refresh, "refreshButton", QStringLiteral("↻"), QStringLiteral("Yenile")},
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const ButtonLook& look : looks) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(look.objectName));
        b->setText(look.glyph);
        b->setToolTip(look.hint);
        b->setMinimumSize(32, 28);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, which = look.which] { press(which); });
        buttons_[look.which] = b;
        layout->addWidget(b);
    }
    layout->addStretch(1);
    updateButtons();
}

void DBNavigator::setDataSource(DataSource* source)
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        const auto update = [this] { updateButtons(); };
        connections_ << connect(source, &DataSource::stateChanged, this, update)
                     << connect(source, &DataSource::rowMoved, this, update)
                     << connect(source, &DataSource::rowsReset, this, update)
                     << connect(source, &DataSource::rowInserted, this, update)
                     << connect(source, &DataSource::rowsFetched, this, update)
                     << connect(source, &DataSource::rowRemoved, this, update)
                     << connect(source, &DataSource::datasetChanged, this, update)
                     << connect(source, &DataSource::dataChanged, this, [this](Field* f) {
                            if (!f)
                                updateButtons();
                        });
    }
    updateButtons();
}

void DBNavigator::updateButtons()
{
    Dataset* ds = source_ ? source_->dataset() : nullptr;
    const DatasetState state = source_ ? source_->state() : DatasetState::Inactive;
    const bool active = ds && state != DatasetState::Inactive;
    const bool editing = state == DatasetState::Insert || state == DatasetState::Edit;
    const int rows = active ? ds->fetchedCount() : 0;
    const bool more = active && ds->canFetchMore(); // rows the select has not given yet
    const int row = active ? ds->currentRow() : -1;
    const bool canInsert = active && !ds->insertSql().isEmpty();
    const bool canModify = active && !ds->modifySql().isEmpty();
    const bool canDelete = active && !ds->deleteSql().isEmpty();

    const std::map<Button, bool> enabled = {
        {Button::First, active && row > 0},
        {Button::Prior, active && row > 0},
        {Button::Next, active && row >= 0 && (row < rows - 1 || more)},
        {Button::Last, active && row >= 0 && (row < rows - 1 || more)},
        {Button::Insert, canInsert},
        {Button::Delete, canDelete && rows > 0},
        // Edit on an empty dataset starts an insert, so it needs that too.
        {Button::Edit, !editing && (rows > 0 ? canModify : canInsert)},
        {Button::Post, editing},
        {Button::Cancel, editing},
        {Button::Refresh, active && !editing && rows > 0},
    };
    for (const auto& [which, on] : enabled)
        buttons_[which]->setEnabled(on);
}

void DBNavigator::press(Button which)
{
    if (!source_ || !source_->dataset())
        return;
    if (WidgetErrors::guarded([this, which] { act(which); }))
        WidgetErrors::guarded([this, which] { emit clicked(which); });
    updateButtons();
}

void DBNavigator::act(Button which)
{
    Dataset* ds = source_->dataset();
    switch (which) {
    case Button::First: ds->first(); break;
    case Button::Prior: ds->prior(); break;
    case Button::Next: ds->next(); break;
    case Button::Last: ds->last(); break;
    case Button::Insert: ds->insert(); break;
    case Button::Delete:
        if (!confirmDelete_ || deleteConfirmed(window()))
            ds->remove();
        break;
    case Button::Edit: ds->edit(); break;
    case Button::Post: ds->post(); break;
    case Button::Cancel: ds->cancel(); break;
    case Button::Refresh: ds->refresh(); break;
    }
}
