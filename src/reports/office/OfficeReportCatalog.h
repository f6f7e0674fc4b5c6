#pragma once

#include "db/DatasetName.h"

#include <QString>

#include <optional>
#include <vector>

// The seventeen reports of the menu.
enum class OfficeReport {
    Contracts,
    ContractOrderDetails,
    Clients,
    ClientContacts,
    ClientOrders,
    Orders,
    OrderDetails,
    Translators,
    TranslatorDetails,
    TranslatorOrders,
    Notaries,
    LanguagePairs,
    Invoices,
    PersonnelAppointments,
    TranslatorAppointments,
    Anniversaries,
    UserLogs,
};

// A report's template (below AppFolder + "reports/TUR/"), the dataset a date
// range narrows with its date column (none for the lists of people and
// places), and whether only the administrator may print it.
struct OfficeReportSpec
{
    QString templateFile;
    std::optional<DatasetName> narrowed;
    QString dateColumn;
    bool adminOnly = false;
    // The date column holds a real date (a birth or founding day): a row
    // counts when its anniversary falls within the range, whatever its year.
    bool yearly = false;
};

const OfficeReportSpec& officeReportSpec(OfficeReport report);
std::vector<OfficeReport> allOfficeReports();

// The datasets every template may read, under the names the templates use.
struct OfferedDataset
{
    QString name;
    SourceName source;
};
const std::vector<OfferedDataset>& offeredDatasets();

// Where the templates lie: below the program's folder.
QString officeReportPath(const QString& appFolder, OfficeReport report);
