#include "reports/office/OfficeReportCatalog.h"

#include "db/DatasetName.h"

#include <QDir>
#include <QHash>

namespace {

struct Entry
{
    OfficeReport report;
    OfficeReportSpec spec;
};

const std::vector<Entry>& entries()
{
    using D = Datasets;
    static const std::vector<Entry> table = {
        {OfficeReport::Contracts, {QStringLiteral("Contracts.fr3"), D::IBDataSetContracts, QStringLiteral("CONT_BID_DATE")}},
        {OfficeReport::ContractOrderDetails,
         {QStringLiteral("ContractsOrderDetails.fr3"), D::IBQueryContracts_OrdersDetails, QStringLiteral("ORD_DATE")}},
        {OfficeReport::Clients, {QStringLiteral("Clients.fr3"), std::nullopt, {}}},
        {OfficeReport::ClientContacts, {QStringLiteral("ClientContactDetails.fr3"), std::nullopt, {}}},
        {OfficeReport::ClientOrders,
         {QStringLiteral("ClientOrderDetails.fr3"), D::IBQueryClientOrderDetails, QStringLiteral("ORD_DATE")}},
        {OfficeReport::Orders, {QStringLiteral("Orders.fr3"), D::IBDataSetOrders, QStringLiteral("ORD_DATE")}},
        {OfficeReport::OrderDetails, {QStringLiteral("OrderDetails.fr3"), D::IBDataSetOrders, QStringLiteral("ORD_DATE")}},
        {OfficeReport::Translators, {QStringLiteral("Translators.fr3"), std::nullopt, {}}},
        {OfficeReport::TranslatorDetails, {QStringLiteral("TranslatorsDetails.fr3"), std::nullopt, {}}},
        {OfficeReport::TranslatorOrders,
         {QStringLiteral("TranslatorsOrderDetails.fr3"), D::IBQueryORDERS_BY_TRANSLATOR_ID, QStringLiteral("ORD_DATE")}},
        {OfficeReport::Notaries, {QStringLiteral("Notaries.fr3"), std::nullopt, {}}},
        {OfficeReport::LanguagePairs, {QStringLiteral("LanguagePairs.fr3"), std::nullopt, {}}},
        {OfficeReport::Invoices,
         {QStringLiteral("InvoicesandInvoiceItems.fr3"), D::IBDataSetInvoice, QStringLiteral("INV_DATE")}},
        {OfficeReport::PersonnelAppointments,
         {QStringLiteral("AppointmentsPersonnel.fr3"), D::IBDataSetScheduleForPersonnel,
          QStringLiteral("SCHDL_APPT_FROM_DATE")}},
        {OfficeReport::TranslatorAppointments,
         {QStringLiteral("AppointmentsTranslator.fr3"), D::IBDataSetScheduleForTranslators,
          QStringLiteral("SCHDL_ORG_FROM_DATE")}},
        {OfficeReport::Anniversaries,
         {QStringLiteral("AppointmentsAnnivesaries.fr3"), D::IBDataSetScheduleForAnniversaries,
          QStringLiteral("SCHDL_ANNV_FROM_DATE"), false, true}},
        {OfficeReport::UserLogs,
         {QStringLiteral("UserLogs.fr3"), D::IBDataSetUSERLOGS, QStringLiteral("OP_TIMESTAMP"), true}},
    };
    return table;
}

} // namespace

const OfficeReportSpec& officeReportSpec(OfficeReport report)
{
    for (const Entry& e : entries())
        if (e.report == report)
            return e.spec;
    throw std::logic_error("unknown report");
}

std::vector<OfficeReport> allOfficeReports()
{
    std::vector<OfficeReport> all;
    for (const Entry& e : entries())
        all.push_back(e.report);
    return all;
}

const std::vector<OfferedDataset>& offeredDatasets()
{
    using S = Sources;
    static const std::vector<OfferedDataset> offered = {
        {QStringLiteral("frxDBDatasetContract"), S::DSContracts},
        {QStringLiteral("frxDBDatasetContractDetails"), S::DSContracts_OrdersDetails},
        {QStringLiteral("frxDBDatasetClients"), S::DSClients},
        {QStringLiteral("frxDBDatasetClientContacts"), S::DSClient_PersonsSlave},
        {QStringLiteral("frxDBDatasetClientOrderDetails"), S::DSClientOrderDetails},
        {QStringLiteral("frxDBDatasetOrders"), S::DSOrders},
        {QStringLiteral("frxDBDatasetOrdersTranslators"), S::DSOrdersTranslatorsSlave},
        {QStringLiteral("frxDBDatasetOrdersFiles"), S::DSOrdersFilesSlave},
        {QStringLiteral("frxDBDatasetOrdersNotaries"), S::DSOrdersNotarizationIntermediate},
        {QStringLiteral("frxDBDatasetOrdersExtras"), S::DSOrdersExtraSlave},
        {QStringLiteral("frxDBDatasetTranslators"), S::DSTranslators},
        {QStringLiteral("frxDBDatasetTranslatorsNotaries"), S::DSTranslatorsNotariesIntermediate},
        {QStringLiteral("frxDBDatasetTranslatorsLanguagePairs"), S::DSTranslatorsLanguagePairsIntermediate},
        {QStringLiteral("frxDBDatasetTranslatorsOrderDetails"), S::DSORDERS_BY_TRANSLATOR_ID},
        {QStringLiteral("frxDBDatasetNotaries"), S::DSNotaries},
        {QStringLiteral("frxDBDatasetNotariesTranslatorsByNotaries"), S::DSNotariesTranslatorsbyNotariesDetail},
        {QStringLiteral("frxDBDatasetLanguagePairs"), S::DSLanguagePairs},
        {QStringLiteral("frxDBDatasetInvoices"), S::DSInvoice},
        {QStringLiteral("frxDBDatasetInvoiceItems"), S::DSInvoiceItemsSlave},
        {QStringLiteral("frxDBDatasetAppointmentsPersonnel"), S::DSScheduleForPersonnel},
        {QStringLiteral("frxDBDatasetAppointmentsTranslators"), S::DSScheduleForTranslators},
        {QStringLiteral("frxDBDatasetAppointmentsAnniversaries"), S::DSScheduleForAnniversaries},
        {QStringLiteral("frxDBDatasetUserLogs"), S::DSUSERLOGS},
    };
    return offered;
}

QString officeReportPath(const QString& appFolder, OfficeReport report)
{
    return QDir(appFolder).filePath(QStringLiteral("reports/TUR/") + officeReportSpec(report).templateFile);
}
