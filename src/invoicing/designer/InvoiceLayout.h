#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

#include <vector>

class SettingsFile;

// The fourteen text fields of an invoice print-out and the file that keeps
// where they lie ("InvoiceLayout.ini", one section with four keys per field:
// height, left, top, width). Geometry is in pixels of the designer window's
// design area with its scroll position at zero; the design origin
// (millimetre 0, 0 and the page's top-left corner) is at DesignOrigin.
namespace InvoiceLayout {

// Vertical ruler width and tool panel plus horizontal ruler height.
inline constexpr int OriginX = 18;
inline constexpr int OriginY = 125;
// The scanned image's place and size.
inline constexpr int ImageLeft = 24;
inline constexpr int ImageTop = 131;
inline constexpr int ImageWidth = 789;
inline constexpr int ImageHeight = 1031;
// The paper's top-left corner in the design area: the corner of the scanned
// blank invoice, which stands for the paper. The rulers, the millimetres the
// designer shows and the print-out all count from here, so a field designed
// x mm from the paper's edge prints x mm from the paper's edge.
inline constexpr int PaperLeft = ImageLeft;
inline constexpr int PaperTop = ImageTop;
// A field never becomes smaller than this (it could no longer be taken).
inline constexpr int MinFieldSize = 6;

enum class Group { Header, ItemRow, Other, Footer };
enum class FontKind {
    Typewriter,  // Courier New, 15 pixels high, Turkish character set
    SmallSans,   // MS Sans Serif, 13 pixels high
    WindowFont,  // the window's own font, MS Sans Serif 11 pixels high
};

struct Field
{
    QString name;
    Group group;
    QRect geometry; // default left, top, width, height
    FontKind font;
    Qt::Alignment alignment;
    bool wordWrap;
};

// The fields in the order they are created (and printed).
const std::vector<Field>& fields();
// nullptr for a name that is not one of the fourteen.
const Field* find(const QString& name);

using Geometry = QHash<QString, QRect>;
Geometry defaults();

// A field and where it lies, as the rules below see it. Fields added for
// further item lines take part under their own names.
struct Box
{
    QString name;
    QRect bounds;
};

// The header fields; a move or resize of one of them drags no other field.
bool isHeader(const QString& name);
// The footer fields (amount in words and the three totals): never moved by
// another field's move or resize.
bool isFooter(const QString& name);

// After `selected` moved from the top `oldTop`: every field on the old line
// takes the new top, unless `selected` is a header field; footer fields and
// the notes field stay.
void applyRowRule(QList<Box>& boxes, const QString& selected, int oldTop);
// After `resized` got its new size: the fields on its line take its height;
// those below it move down by their own height, unless `resized` is a header
// field; footer fields stay.
void applySizeRule(QList<Box>& boxes, const QString& resized);

// Reads the layout keys of `fileName` over `start`: a key that is missing, not
// a whole number, a negative size or far beyond any screen leaves that value
// as it was.
Geometry read(const QString& fileName, Geometry start = defaults());
// Which of the 56 keys are stored with a usable value.
int usableKeyCount(const QString& fileName);
// Writes all 56 keys at once (the file is replaced as a whole, so a failed
// write leaves the former layout). Throws std::runtime_error when the file
// cannot be written.
void write(const QString& fileName, const Geometry& geometry);
// Erases the layout section of the file.
void erase(const QString& fileName);
// Writes the 56 keys into `section` of the settings file (the backup of the
// geometry a designer window opened with).
void writeSection(SettingsFile& settings, const QString& section, const Geometry& geometry);

// The section that keeps the backup in the settings file.
inline const QString BackupSection = QStringLiteral("frmInvoicePrintOut_OLD");

} // namespace InvoiceLayout
