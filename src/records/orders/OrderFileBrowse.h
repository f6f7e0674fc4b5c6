#pragma once

#include "widgets/DigestProgressDialog.h"

#include <QString>

#include <optional>

class QWidget;
class TVOXA_DM;

// The browse button of the order files: the user picks a file on disk; its
// SHA-1 digest is computed (a large file shows its progress and can be
// stopped; a file that changes meanwhile can be read again) and looked up
// among the digests of every stored order file; a new file row (or the row
// just started and still empty) takes the file's name, folder and digest,
// all three or none. A file that an order already holds is only taken when
// the user says so; a name the database cannot store is refused first.
class OrderFileBrowse
{
public:
    // progress: how a digest shows its progress (a progress window unless told otherwise).
    OrderFileBrowse(TVOXA_DM& dm, QWidget* owner, DigestProgressFactory progress = DigestProgressDialog::make);

    void AC_File_BrowseExecute();

    // Splits a chosen file into its name and its folder with the trailing separator.
    static QString fileNameOf(const QString& path);
    static QString folderOf(const QString& path);

private:
    // The file's digest, or nothing when it cannot be read or the user stopped it.
    std::optional<QString> digestOf(const QString& path) const;
    // Whether the name and folder fit their columns; says so when they do not.
    bool fits(const QString& name, const QString& folder) const;

    TVOXA_DM& dm_;
    QWidget* owner_;
    DigestProgressFactory progress_;
};
