#pragma once

#include "widgets/FieldBoundControl.h"
#include "widgets/MaskedLineEdit.h"

class DataSource;

// A one-line edit bound to a column of a data source's current row.
//
// It shows the field's edit text while it has the focus and its display text
// (money in the currency format) otherwise. The first change the user makes
// puts the dataset into Edit (Insert when it is empty); what is typed is
// written into the row as soon as it is a value of the column, and at the
// latest when the user leaves the control or the dataset posts. Text is read
// by the program's locale (TypedValue, MaskedValue). A value that cannot be
// stored (a masked date typed half-way or impossible, a pasted "abc" in a
// number) is refused then with a Turkish message naming the field
// (DBEditError, see FieldDataLink::updateRecord): leaving keeps the focus
// here, posting is abandoned. An empty mask is an empty value. Esc gives back
// the field's value.
//
// A number column takes only keys that can belong to a number: digits, a
// sign, the locale's group separator and, for a DOUBLE, its decimal separator
// (the keypad's decimal key gives that one). Any other key beeps and is not
// typed; pasted text is read when it is stored.
//
// The mask is the control's own (setEditMask) or else the field's edit mask.
// userChanged() is sent for the user's changes only, never for values shown
// because the row changed or code wrote the field.
class DBEdit : public MaskedLineEdit, public FieldBoundControl
{
    Q_OBJECT

public:
    explicit DBEdit(QWidget* parent = nullptr);
    DBEdit(DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    // The control's read-only switch, not QLineEdit's: a read-only control
    // shows the field but takes no typing (a read-only field makes it
    // read-only too).
    using FieldBoundControl::setReadOnly;

    // A mask of the control's own; empty: the field's edit mask.
    void setControlMask(const QString& spec);
    QString controlMask() const { return ownMask_; }

    // Pastes the clipboard's text unless it would not fit the column: then
    // the user is told the field and its limit, and the text stays as it was
    // (Ctrl+V and the context menu's "Yapıştır" both come here).
    void pasteChecked();

signals:
    void userChanged();
    void entered();
    // The user left the control and its value is in the field.
    void exited();
    void clicked();


protected:
    bool beginUserEdit() override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void load() override;
    QVariant controlValue() const override;
    void refreshState() override;
    void onUserEdited();
    // Whether typed text holds a key a number column cannot take.
    bool refusesTyping(const QString& typed) const;

    QString ownMask_;
};
