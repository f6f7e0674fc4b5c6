#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// An edit mask of the form "!99/99/0000;1;_": the template (9 = optional
// digit, 0 = required digit, L/l letters, A/a letters or digits, C/c any
// character, '/' the locale's date separator, ':' its time separator,
// anything else a literal; a backslash makes the next character a literal
// as it is), whether literals are stored with the value ("1") and the blank
// character shown in free positions. On a Turkish machine "!99/99/0000"
// shows "__.__.____". A leading "!" aligns what is typed
// into a section (a run of positions between literals) to its right end, so
// "1" typed into the day of "!99/99/0000" is the day 1.
//
// The text shown in the control always has the template's length: free
// positions show the blank character.
class EditMask
{
public:
    EditMask() = default;
    // The separators of the program's locale (QLocale()).
    explicit EditMask(const QString& spec);
    EditMask(const QString& spec, const QLocale& locale);

    bool isNull() const { return slots_.isEmpty(); }
    QString spec() const { return spec_; }
    int length() const { return static_cast<int>(slots_.size()); }
    QChar blank() const { return blank_; }
    bool savesLiterals() const { return saveLiterals_; }

    bool isLiteral(int pos) const;
    QChar literalAt(int pos) const;
    bool isRequired(int pos) const;
    // Whether c may stand in the editable position pos.
    bool accepts(int pos, QChar c) const;

    // The text of a control with nothing typed ("__/__/____").
    QString blankText() const;
    // Editable positions as a list of [first, last] sections between literals.
    QList<QPair<int, int>> sections() const;

    // The section (index into sections()) holding position pos; -1 for a literal.
    int sectionOf(int pos) const;
    // The display text with one section's characters aligned as the mask says.
    QString alignedSection(const QString& display, int section) const;

    // Whether no editable position holds a character.
    bool isEmpty(const QString& display) const;
    // The display text with every section's characters aligned as the mask
    // says (right for "!"): the form in which completeness is judged.
    QString normalized(const QString& display) const;
    // Whether every required position is filled once aligned.
    bool isComplete(const QString& display) const;
    // The characters typed into each section, in order, without blanks.
    QStringList sectionTexts(const QString& display) const;
    // The value as stored: aligned, blanks as spaces, literals kept when the
    // mask says so.
    QString storedText(const QString& display) const;
    // The display text for a stored or plain text: characters are taken in
    // order into the editable positions (literals of the text are skipped
    // where the mask has a literal).
    QString displayFor(const QString& text) const;

private:
    struct Slot
    {
        QChar code;    // mask character, or the literal itself
        bool literal = false;
    };

    bool isBlankAt(const QString& display, int pos) const;

    QString spec_;
    QList<Slot> slots_;
    bool saveLiterals_ = true;
    bool alignRight_ = false;
    QChar blank_ = QLatin1Char('_');
};
