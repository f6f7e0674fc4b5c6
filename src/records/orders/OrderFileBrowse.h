#pragma once

#include "widgets/DigestProgressDialog.h"

#include <QString>

class QWidget;
class TVOXA_DM;

// The browse button of the order files: the user picks a file on disk; its
// SHA-1 digest is computed (a large file shows its progress and can be
// stopped) and looked up among the digests of every stored order file; the
// current file row takes the file's name, folder and digest. A file that an
// order already holds is only taken when the user says so.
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
    // Whether the name and folder fit their columns; says so when they do not.
    bool fits(const QString& name, const QString& folder) const;

    TVOXA_DM& dm_;
    QWidget* owner_;
    DigestProgressFactory progress_;
};
