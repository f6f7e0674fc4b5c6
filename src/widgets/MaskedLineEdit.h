#pragma once

#include "widgets/EditMask.h"

#include <QLineEdit>

// A line edit with an optional edit mask (see EditMask). With a mask the
// text always has the mask's length: typing fills the next free position and
// steps over separators, typing a separator jumps to the next section (the
// digits typed so far align as the mask says), Backspace and Delete blank a
// position, and a selection typed over is blanked first; a character that
// has no place in the mask beeps (Ui::beep). Without a mask it is a plain
// line edit.
//
// userEdited() is sent for changes the user makes, never for setText() or
// setMaskedValue() from code. Before a user change, beginUserEdit() is asked;
// a subclass refuses the change by returning false.
class MaskedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MaskedLineEdit(QWidget* parent = nullptr);

    // An empty text removes the mask.
    void setEditMask(const QString& spec);
    const EditMask& editMask() const { return mask_; }
    bool hasEditMask() const { return !mask_.isNull(); }

    // Shows a text from code: with a mask, the characters are put into the
    // free positions (a stored value such as " 1/ 3/2026" or "12/03/2026").
    void setMaskedValue(const QString& text);
    // Whether nothing is typed into the mask (a plain edit: empty text).
    bool isBlank() const;

signals:
    void userEdited();

protected:
    virtual bool beginUserEdit() { return true; }

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void typeText(const QString& typed);
    bool typeChar(QString& text, int& cursor, QChar c) const;
    void erase(bool backwards);
    // Blanks the selected positions of `text` (literals stay) and puts the
    // cursor at the selection's start; false when nothing is selected.
    bool blankSelection(QString& text, int& cursor) const;
    void applyEdit(const QString& text, int cursor);
    void alignSectionBefore(QString& text, int literalPos) const;
    void onTextEdited();

    EditMask mask_;
};
