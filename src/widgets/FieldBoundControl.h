#pragma once

#include "widgets/FieldDataLink.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class DataSource;
class Field;
class QFocusEvent;

// What every data-aware control shares, whatever widget it is: the binding
// to one column of a data source (through its FieldDataLink), the control's
// own read-only switch, and the guard that tells values shown from code from
// changes the user makes.
//
// A control derives from its Qt widget first and from this second:
//
//   class DBMemo : public QPlainTextEdit, public FieldBoundControl
//
// and keeps only its display and edit code: load() shows the field,
// controlValue() gives what is to be written into it, refreshState() follows
// the field's availability. Changes the program makes (showing a row,
// setting a value) go through showFromCode(), so the widget's own change
// signals they cause are told apart from the user's and reach no user
// handler.
class FieldBoundControl
{
public:
    // A widget with this property set (a wizard's "< Önceki" and "İptal")
    // takes the focus without the left field being checked.
    static constexpr const char* kNeedsNoCheck = "voxaNeedsNoFieldCheck";
    FieldBoundControl();
    virtual ~FieldBoundControl();
    FieldBoundControl(const FieldBoundControl&) = delete;
    FieldBoundControl& operator=(const FieldBoundControl&) = delete;

    void setDataSource(DataSource* source) { link_->setDataSource(source); }
    DataSource* dataSource() const { return link_->dataSource(); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    QString dataField() const { return link_->fieldName(); }
    Field* field() const { return link_->field(); }
    FieldDataLink* dataLink() const { return link_.get(); }

    // A read-only control shows the field but takes no changes (a read-only
    // field refuses them too).
    void setReadOnly(bool readOnly);
    bool readOnlyControl() const { return readOnly_; }

    // Writes what the control holds into the field now when it is not there
    // yet. Throws what the field throws (DBEditError, ConvertError,
    // DatabaseError) when it cannot be stored.
    void updateRecord() { link_->updateRecord(); }

protected:
    // Binds the control to a column (the constructors that take both).
    void bind(DataSource* source, const QString& fieldName);

    // Shows the field's value (or nothing without an open dataset).
    virtual void load() = 0;
    // The value the control holds, as it is to be written into the field.
    // Called only while the control is bound to a field; may throw to
    // refuse it.
    virtual QVariant controlValue() const = 0;
    // The field's availability changed (read-only, another column, inactive).
    virtual void refreshState() {}

    // The field when its dataset is open; null otherwise.
    Field* shownField() const;

    // Whether the user may change the value now: the control is not read-only
    // and the dataset is in Insert or Edit or has just been put there.
    bool beginChange();

    // The user changed the text shown: starts the edit and writes the text at
    // once when it is a value already; otherwise it stays pending until the
    // user leaves the control or the dataset posts. False when no edit could
    // start: the field's value is then shown again.
    bool takeTypedChange();

    // The user made a choice the control already shows (a tick, a row): it
    // is written into the field at once, then `after` runs. When either
    // fails the error is reported, the field's value is shown again and
    // false returned.
    bool storeChoice(const std::function<void()>& after = {});

    // Runs `show` as the program's change, not the user's: while it runs
    // showingFromCode() is true and the control's handlers of its widget's
    // change signals leave the change alone.
    void showFromCode(const std::function<void()>& show);
    bool showingFromCode() const { return showing_; }

    // Whether losing the focus this way means the user left the control:
    // switching to another window or opening a popup is no leaving.
    static bool leaves(const QFocusEvent* event);

private:
    void commit();

    std::unique_ptr<FieldDataLink> link_;
    bool readOnly_ = false;
    bool showing_ = false;
};
