#pragma once

#include "db/DatasetName.h"
#include "widgets/DigestProgressDialog.h"

#include <QString>

#include <optional>

class MainWindowLink;
class QWidget;
class TVOXA_DM;

// The searches of the "Ara ve Bul" menu. They list nothing: they move the
// main window to the first matching record, on the sheet where that kind of
// record is shown. The four name searches share one search window; the file
// search finds the order that holds a file with the same SHA-1 digest.
// Nothing found shows nothing and leaves the rows where they were.
class RecordSearch
{
public:
    // progress: how the file search's digest shows its progress.
    RecordSearch(TVOXA_DM& dm, MainWindowLink& window, DigestProgressFactory progress = DigestProgressDialog::make);

    void AC_SearchForClientExecute();
    void AC_SearchForContactPersonExecute();
    void AC_SearchForContractExecute();
    void AC_SearchForTranslatorExecute();
    void AC_SearchForFileInTheOrdersExecute();

    // "Ara" of the search window: the search of the current target.
    void search(const QString& text);
    // The dataset the name search window searches (none before the first name search).
    std::optional<DatasetName> target() const { return target_; }

private:
    void openNameSearch(DatasetName target, const char* mainTab, const char* pageControl, const char* innerTab);
    void findContactPerson(const QString& text);

    TVOXA_DM& dm_;
    MainWindowLink& window_;
    DigestProgressFactory progress_;
    std::optional<DatasetName> target_;
};
