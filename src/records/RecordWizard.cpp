#include "records/RecordWizard.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/MainWindowLink.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "records/EmptyListPrompt.h"
#include "shell/ShellContext.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/WidgetErrors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

QString S(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// A scrolling area in the page's body that holds the form.
QWidget* scrollingForm(QWidget* body, QVBoxLayout* column)
{
    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    scroll->setWidget(form);
    column->addWidget(scroll, 1);
    return form;
}

} // namespace

RecordWizard::RecordWizard(RecordWizardHost& host, const QString& caption, const QString& welcomeTitle,
                           const QString& welcomeSubtitle)
    : WizardDialog(host.recordWindow().owner())
    , host_(host)
{
    setWindowTitle(caption);
    addWelcomePage(welcomeTitle, welcomeSubtitle);
    setOnFinish([this](WizardFinish& decision) { finishRows(decision); });
    setOnCancel([this] { cancelRows(); });
    resize(680, 600);
}

TVOXA_DM& RecordWizard::dm() const
{
    return host_.recordShell().dm();
}

Dataset& RecordWizard::dataset(DatasetName name) const
{
    return dm().dataset(name);
}

DBEdit* RecordWizard::editOf(const QString& column) const
{
    return qobject_cast<DBEdit*>(control(column));
}

DBLookupComboBox* RecordWizard::lookupOf(const QString& column) const
{
    return qobject_cast<DBLookupComboBox*>(control(column));
}

FormControls RecordWizard::buildForm(QWidget* target, SourceName source, const std::vector<WizardField>& fields,
                                     bool allDisabled)
{
    QList<FormRow> rows;
    for (const WizardField& f : fields) {
        FormRow row{.label = S(f.label), .column = S(f.column), .kind = f.kind};
        if (f.list) {
            row.listSource = &dm().dataSource(*f.list);
            row.keyField = S(f.key);
            // Several shown columns are given as "A;B".
            row.shownFields = S(f.shown).split(QLatin1Char(';'));
        }
        row.enabled = f.enabled && !allDisabled;
        row.hint = S(f.hint);
        rows.append(row);
    }
    FormControls controls = FormBuilder::build(target, &dm().dataSource(source), rows);
    controls.layout->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (const WizardField& f : fields) {
        const QString column = S(f.column);
        if (DBMemo* m = controls.memo(column)) {
            m->setMaximumHeight(72);
            m->setReadOnly(f.readOnly);
        }
        controls_.insert(column, controls.widget(column));
    }
    return controls;
}

WizardPage* RecordWizard::addFieldsPage(const QString& title, const QString& subtitle, SourceName source,
                                        const std::vector<WizardField>& fields)
{
    WizardPage* page = addInteriorPage(title, subtitle);
    auto* column = new QVBoxLayout(page->body());
    column->setContentsMargins(0, 0, 0, 0);
    buildForm(scrollingForm(page->body(), column), source, fields, false);
    return page;
}

WizardPage* RecordWizard::addDetailPage(const QString& title, const QString& subtitle, SourceName source,
                                        const std::vector<WizardField>& fields, const DetailButtons& buttons)
{
    WizardPage* page = addInteriorPage(title, subtitle);
    auto* column = new QVBoxLayout(page->body());
    column->setContentsMargins(0, 0, 0, 0);
    buildForm(scrollingForm(page->body(), column), source, fields, true);

    DetailControls detail;
    auto* bar = new QHBoxLayout;
    detail.add = new QPushButton(QStringLiteral("Ekle"), page->body());
    detail.add->setObjectName(S(buttons.addName));
    detail.add->setToolTip(S(buttons.addHint));
    detail.add->setAutoDefault(false);
    detail.remove = new QPushButton(QStringLiteral("Sil"), page->body());
    detail.remove->setObjectName(S(buttons.deleteName));
    detail.remove->setToolTip(S(buttons.deleteHint));
    detail.remove->setAutoDefault(false);
    bar->addWidget(detail.add);
    bar->addWidget(detail.remove);
    bar->addStretch(1);
    column->addLayout(bar);

    // The grid only shows the details of the record being entered.
    detail.grid = new DBGrid(&dm().dataSource(source), page->body());
    detail.grid->setObjectName(QStringLiteral("DBGrid") + source.toString().mid(2));
    detail.grid->setEnabled(false);
    column->addWidget(detail.grid, 1);
    details_.insert(page, detail);

    const ActionName addAction = buttons.addAction;
    const QString addQuestion = buttons.addQuestion;
    connect(detail.add, &QPushButton::clicked, this, [this, addAction, addQuestion] {
        WidgetErrors::guarded([&] {
            if (!addQuestion.isEmpty() && !Ui::ask(this, addQuestion))
                return;
            host_.recordWindow().runAction(addAction);
        });
    });
    const QString deleteQuestion = buttons.deleteQuestion;
    Dataset* rows = dm().dataSource(source).dataset();
    connect(detail.remove, &QPushButton::clicked, this, [this, deleteQuestion, rows] {
        WidgetErrors::guarded([&] {
            if (Ui::ask(this, deleteQuestion))
                rows->remove();
        });
    });
    return page;
}

void RecordWizard::postWhenGoingOn(WizardPage* page, DatasetName row)
{
    page->setOnExitPage([this, row](WizardPageChange& change) {
        if (!change.forward)
            return;
        Dataset& ds = dataset(row);
        if (ds.isEditing() && ds.modified())
            ds.post();
    });
}

void RecordWizard::setFinishRule(FinishRule rule, std::vector<DatasetName> rows)
{
    finishRule_ = rule;
    finishRows_ = std::move(rows);
}

void RecordWizard::setCancelRule(std::vector<DatasetName> rows, QStringList messages)
{
    cancelRows_ = std::move(rows);
    cancelMessages_ = std::move(messages);
}

void RecordWizard::finishRows(WizardFinish&)
{
    auto postModified = [this] {
        for (DatasetName name : finishRows_) {
            Dataset& ds = dataset(name);
            if (ds.isEditing() && ds.modified())
                ds.post();
        }
    };
    switch (finishRule_) {
    case FinishRule::CloseOnly:
        return;
    case FinishRule::PostIfModified:
        // Closing is the protected final step: a failed post is reported and
        // the row stays unposted in its state.
        WidgetErrors::guarded(postModified);
        return;
    case FinishRule::PostIfModifiedOrStay:
        postModified(); // an error keeps the wizard open (WizardDialog reports it)
        return;
    case FinishRule::PostOrStay:
        for (DatasetName name : finishRows_) {
            Dataset& ds = dataset(name);
            if (ds.isEditing())
                ds.post();
        }
        return;
    }
}

void RecordWizard::cancelRows()
{
    for (DatasetName name : cancelRows_)
        dataset(name).cancel();
    for (const QString& message : cancelMessages_)
        Ui::message(this, K::Caption, message, Ui::Icon::Information);
}

void RecordWizard::showSheet(const SheetPath& sheet)
{
    MainWindowLink& window = host_.recordWindow();
    window.showSheets(S(sheet.mainTab), S(sheet.pageControl), S(sheet.innerTab));
    window.mainTabChanged();
}

void RecordWizard::startRow(DatasetName name, StartRow start)
{
    Dataset& ds = dataset(name);
    // On an empty dataset the first value typed starts the row.
    if (start == StartRow::Always || !ds.isEmpty())
        ds.insert();
}

void RecordWizard::execModal()
{
    setCurrentPage(page(0));
    Ui::exec(*this);
}

void RecordWizard::run(const SheetPath& sheet, DatasetName name, StartRow start)
{
    showSheet(sheet);
    startRow(name, start);
    execModal();
}

void RecordWizard::forwardExit(const QString& column, FieldExit handler)
{
    DBEdit* field = editOf(column);
    if (!field)
        throw std::logic_error("no edit for the column " + column.toStdString());
    connect(field, &DBEdit::exited, this, [this, field, handler] {
        if (!host_.fieldExit(handler))
            field->setFocus(Qt::OtherFocusReason);
    });
}

void RecordWizard::promptWhenEmpty(const QString& column, const EmptyListPrompt& prompt)
{
    DBLookupComboBox* field = lookupOf(column);
    if (!field)
        throw std::logic_error("no look-up for the column " + column.toStdString());
    promptOnClick(field, prompt, host_);
}

QPushButton* RecordWizard::addActionButton(const QString& column, const QString& name, const QString& caption,
                                           ActionName action)
{
    QWidget* field = control(column);
    if (!field)
        throw std::logic_error("no field for the column " + column.toStdString());
    auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    form->getWidgetPosition(field, &row, &role);
    auto* button = new QPushButton(caption, field->parentWidget());
    button->setObjectName(name);
    button->setAutoDefault(false);
    form->insertRow(row + 1, QString(), button);
    connect(button, &QPushButton::clicked, this,
            [this, action] { WidgetErrors::guarded([&] { host_.recordWindow().runAction(action); }); });
    return button;
}
