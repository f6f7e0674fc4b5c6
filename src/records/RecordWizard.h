#pragma once

#include "db/ActionName.h"
#include "db/DatasetName.h"
#include "records/RecordWizardHost.h"
#include "widgets/FormBuilder.h"
#include "widgets/WizardDialog.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

class DBEdit;
class DBGrid;
class DBLookupComboBox;
class Dataset;
class QPushButton;
class TVOXA_DM;
struct EmptyListPrompt;

// A field of a record wizard's page, as the wizard tables give it: its label,
// its column and how it is edited.
struct WizardField
{
    const char* label;
    const char* column;
    FormRow::Kind kind = FormRow::Kind::Edit;
    bool enabled = true;
    // Look-ups: the list, its key and the column shown.
    std::optional<SourceName> list{};
    const char* key = nullptr;
    const char* shown = nullptr;
    const char* hint = nullptr;
    // A memo that shows another record's text.
    bool readOnly = false;
};

namespace WizardFields {
inline WizardField id(const char* label, const char* column) { return {label, column, FormRow::Kind::Edit, false}; }
inline WizardField edit(const char* label, const char* column) { return {label, column}; }
inline WizardField disabled(const char* label, const char* column) { return id(label, column); }
inline WizardField shownOnly(const char* label, const char* column) { return {label, column, FormRow::Kind::ReadOnly}; }
inline WizardField date(const char* label, const char* column) { return {label, column, FormRow::Kind::Date}; }
inline WizardField timeOfDay(const char* label, const char* column) { return {label, column, FormRow::Kind::Time}; }
inline WizardField memo(const char* label, const char* column) { return {label, column, FormRow::Kind::Memo}; }
inline WizardField shownMemo(const char* label, const char* column)
{
    return {.label = label, .column = column, .kind = FormRow::Kind::Memo, .readOnly = true};
}
inline WizardField check(const char* label, const char* column) { return {label, column, FormRow::Kind::CheckBox}; }
inline WizardField lookup(const char* label, const char* column, SourceName list, const char* key, const char* shown,
                          const char* hint = nullptr)
{
    return {label, column, FormRow::Kind::Lookup, true, list, key, shown, hint};
}
} // namespace WizardFields

// The sheet of the main window that shows a wizard's record while it is open.
struct SheetPath
{
    const char* mainTab;
    const char* pageControl;
    const char* innerTab;
};

// The two buttons beside the disabled fields and grid of a detail page.
struct DetailButtons
{
    const char* addName;         // object names
    const char* deleteName;
    const char* addHint;
    const char* deleteHint;
    ActionName addAction;        // opens the detail's own wizard
    QString addQuestion{};       // asked first (Yes/No) when not empty
    QString deleteQuestion{};    // always asked (Yes/No); Yes deletes the current row
};

// A wizard that enters office records: a welcome page, pages of fields bound
// to the data module's datasets, and the closing page. It holds no record
// data of its own: its fields edit the current row of the datasets, which the
// action that opens it has put into insert state (see run()).
//
// A subclass builds its pages from tables of fields and states its rules:
// which row a page posts when the user goes on to the next page, what
// "Bitir" posts and whether a failed post keeps the window open, what
// "İptal" discards and says, which fields forward their exit to the main
// window's handlers, and which look-ups prompt while their list is empty.
class RecordWizard : public WizardDialog
{
    Q_OBJECT

public:
    enum class FinishRule {
        CloseOnly,            // posts nothing
        PostIfModified,       // posts what is modified; closes also when that fails (the error is reported)
        PostIfModifiedOrStay, // posts what is modified; a failed post keeps the wizard open
        PostOrStay,           // posts the row being entered, modified or not; a failed post keeps it open
    };

    RecordWizard(RecordWizardHost& host, const QString& caption, const QString& welcomeTitle,
                 const QString& welcomeSubtitle);

    // A control of any page by its column (null when there is none).
    QWidget* control(const QString& column) const { return controls_.value(column); }
    DBEdit* editOf(const QString& column) const;
    DBLookupComboBox* lookupOf(const QString& column) const;
    // The grid and buttons of a detail page.
    DBGrid* grid(const WizardPage* page) const { return details_.value(page).grid; }
    QPushButton* addButton(const WizardPage* page) const { return details_.value(page).add; }
    QPushButton* deleteButton(const WizardPage* page) const { return details_.value(page).remove; }

    // The opening of a record wizard from its action: shows the record's
    // sheet on the main window (main tab, inner tab, then the tab-change
    // handling, so the navigator follows), starts a new row of `dataset` when
    // it holds rows already (an empty dataset starts one when the first value
    // is typed) or always, then runs the wizard modally.
    enum class StartRow { WhenRowsExist, Always };
    void run(const SheetPath& sheet, DatasetName dataset, StartRow start = StartRow::WhenRowsExist);

    // The steps of run(), for openings with a rule of their own.
    void showSheet(const SheetPath& sheet);
    void startRow(DatasetName dataset, StartRow start);
    void execModal();

protected:
    TVOXA_DM& dm() const;
    Dataset& dataset(DatasetName name) const;
    RecordWizardHost& host() const { return host_; }

    // An interior page of fields bound to `source`.
    WizardPage* addFieldsPage(const QString& title, const QString& subtitle, SourceName source,
                              const std::vector<WizardField>& fields);
    // An interior page of a detail: its fields and grid disabled, showing the
    // details of the record being entered, with an add and a delete button.
    WizardPage* addDetailPage(const QString& title, const QString& subtitle, SourceName source,
                              const std::vector<WizardField>& fields, const DetailButtons& buttons);

    // Going on from `page` to a later page posts `row` when it is modified; a
    // failed post is reported and the wizard stays on the page.
    void postWhenGoingOn(WizardPage* page, DatasetName row);
    // "Bitir": the rule and the rows it posts, in order.
    void setFinishRule(FinishRule rule, std::vector<DatasetName> rows = {});
    // "İptal": the rows whose pending insert or edit is discarded, in order,
    // then the messages shown one after the other (caption "Dikkat", OK).
    void setCancelRule(std::vector<DatasetName> rows, QStringList messages = {});

    // Leaving the field runs the main window's handler of the same field.
    void forwardExit(const QString& column, FieldExit handler);
    // Clicking the look-up runs the prompt while its list is empty.
    void promptWhenEmpty(const QString& column, const EmptyListPrompt& prompt);
    // A button below the field of `column` that runs one of the main window's actions.
    QPushButton* addActionButton(const QString& column, const QString& name, const QString& caption, ActionName action);

private:
    struct DetailControls
    {
        DBGrid* grid = nullptr;
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
    };

    FormControls buildForm(QWidget* target, SourceName source, const std::vector<WizardField>& fields,
                           bool allDisabled);
    void finishRows(WizardFinish& decision);
    void cancelRows();

    RecordWizardHost& host_;
    QHash<QString, QWidget*> controls_;
    QHash<const WizardPage*, DetailControls> details_;
    FinishRule finishRule_ = FinishRule::CloseOnly;
    std::vector<DatasetName> finishRows_;
    std::vector<DatasetName> cancelRows_;
    QStringList cancelMessages_;
};
