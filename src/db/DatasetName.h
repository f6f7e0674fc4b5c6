/*
 * Names every dataset, query and data source of the data module as compile-time constants.
 * Datasets and Sources are the only types allowed to build a DeclaredName of their own tag, so any
 * other name is a compile error instead of a failed look-up at run time. Each constant's string is
 * the same as its identifier. The two structs hold the same number of entries in matching order,
 * so the k-th source belongs to the k-th dataset. DatasetDef rows pair them through these
 * constants instead of by string.
 */
#pragma once

#include "db/DeclaredName.h"

// The names of the data module's datasets and queries and of their data
// sources. Only the declarations of struct Datasets and struct Sources make
// one, so a misspelt name does not compile.
struct Datasets;
// Both tags are declared before the aliases so that DeclaredName<Datasets> and
// DeclaredName<Sources> can name them as friends. The static members inside each struct can then
// use the aliases before the struct is complete.
struct Sources;
using DatasetName = DeclaredName<Datasets>;
using SourceName = DeclaredName<Sources>;

// Every dataset and query, in the order the data module declares them.
struct Datasets
{
    // The order below is the data module's declaration order, and datasetDefinitions() lists its
    // rows in that same order. When inserting a dataset, put its source at the matching position
    // in Sources.
    static constexpr DatasetName IBDataSetClients{"IBDataSetClients"};
    // Its source, DSClient_PersonsSlave, spells the middle part "Persons", so a source name cannot
    // be made by swapping the dataset's prefix for "DS".
    static constexpr DatasetName IBDataSetClient_PersonSlave{"IBDataSetClient_PersonSlave"};
    static constexpr DatasetName IBDataSetAgreements{"IBDataSetAgreements"};
    static constexpr DatasetName IBDataSetContracts{"IBDataSetContracts"};
    // Each string is read back through name() and toString(). toString() converts it with
    // QLatin1String, so a name must stay within Latin-1; all of these are ASCII.
    static constexpr DatasetName IBDataSetOrders{"IBDataSetOrders"};
    static constexpr DatasetName IBDataSetOrdersFilesSlave{"IBDataSetOrdersFilesSlave"};
    static constexpr DatasetName IBDataSetOrdersTranslatorsSlave{"IBDataSetOrdersTranslatorsSlave"};
    static constexpr DatasetName IBDataSetOrdersNotarizationIntermediate{"IBDataSetOrdersNotarizationIntermediate"};
    static constexpr DatasetName IBDataSetOrdersExtraSlave{"IBDataSetOrdersExtraSlave"};
    // Equality compares the characters of the names, not their pointers. Two constants with the
    // same text therefore compare equal wherever they are defined.
    static constexpr DatasetName IBDataSetTranslators{"IBDataSetTranslators"};
    static constexpr DatasetName IBDataSetTranslatorsNotariesIntermediate{"IBDataSetTranslatorsNotariesIntermediate"};
    static constexpr DatasetName IBDataSetTranslatorsLanguagePairsIntermediate{"IBDataSetTranslatorsLanguagePairsIntermediate"};
    static constexpr DatasetName IBDataSetTranslatorsOrderDetail{"IBDataSetTranslatorsOrderDetail"};
    static constexpr DatasetName IBDataSetNotaries{"IBDataSetNotaries"};
    static constexpr DatasetName IBDataSetTranslatorsLanguagePairsIntermediateforNotaries{"IBDataSetTranslatorsLanguagePairsIntermediateforNotaries"};
    static constexpr DatasetName IBDataSetLanguagePairs{"IBDataSetLanguagePairs"};
    static constexpr DatasetName IBDataSetPageStandards{"IBDataSetPageStandards"};
    // A constant is constexpr, so it can be used in constant expressions and static tables without
    // order-of-initialisation concerns across translation units.
    static constexpr DatasetName IBDataSetInvoice{"IBDataSetInvoice"};
    static constexpr DatasetName IBDataSetInvoiceItemsSlave{"IBDataSetInvoiceItemsSlave"};
    static constexpr DatasetName IBDataSetInvoiceTaxSettings{"IBDataSetInvoiceTaxSettings"};
    static constexpr DatasetName IBDataSetInvoiceCurrencies{"IBDataSetInvoiceCurrencies"};
    static constexpr DatasetName IBDataSetInvoiceBanks{"IBDataSetInvoiceBanks"};
    static constexpr DatasetName IBDataSetScheduleForTranslators{"IBDataSetScheduleForTranslators"};
    static constexpr DatasetName IBDataSetScheduleForPersonnel{"IBDataSetScheduleForPersonnel"};
    static constexpr DatasetName IBDataSetScheduleForAnniversaries{"IBDataSetScheduleForAnniversaries"};
    // These two entries sit at positions 26 and 27, just like DSUsers and DSUSERLOGS in Sources;
    // the positions must stay paired.
    static constexpr DatasetName IBDataSetUsers{"IBDataSetUsers"};
    static constexpr DatasetName IBDataSetUSERLOGS{"IBDataSetUSERLOGS"};
    // From here on come the queries, all with the IBQuery prefix. They follow all the IBDataSet
    // entries, and their sources follow in the same order.
    static constexpr DatasetName IBQueryContracts_OrdersDetails{"IBQueryContracts_OrdersDetails"};
    static constexpr DatasetName IBQueryClientOrderDetails{"IBQueryClientOrderDetails"};
    static constexpr DatasetName IBQueryORDERS_BY_TRANSLATOR_ID{"IBQueryORDERS_BY_TRANSLATOR_ID"};
    static constexpr DatasetName IBQueryNotariesTranslatorsbyNotariesDetail{"IBQueryNotariesTranslatorsbyNotariesDetail"};
    static constexpr DatasetName IBQueryTranslatorByLanguageDetail{"IBQueryTranslatorByLanguageDetail"};
    static constexpr DatasetName IBQueryAgreementsforTranslators{"IBQueryAgreementsforTranslators"};
    static constexpr DatasetName IBQueryAgreementsforClients{"IBQueryAgreementsforClients"};
    static constexpr DatasetName IBQueryOrdersForLU{"IBQueryOrdersForLU"};
    static constexpr DatasetName IBQueryOrdersWithExtras{"IBQueryOrdersWithExtras"};
    static constexpr DatasetName IBQueryOrdersExtraForLU{"IBQueryOrdersExtraForLU"};
    static constexpr DatasetName IBQueryInvoiceItemsSlaveforLU{"IBQueryInvoiceItemsSlaveforLU"};
    // The three totals queries stay together, and so do their three sources, DSInvoiceGrossTotal,
    // DSInvoiceTaxTotal and DSInvoiceTaxIncludedTotal.
    static constexpr DatasetName IBQueryInvoiceGrossTotal{"IBQueryInvoiceGrossTotal"};
    static constexpr DatasetName IBQueryInvoiceTaxTotal{"IBQueryInvoiceTaxTotal"};
    static constexpr DatasetName IBQueryInvoiceTaxIncludedTotal{"IBQueryInvoiceTaxIncludedTotal"};
    static constexpr DatasetName IBQueryLoadBatchForTranslators{"IBQueryLoadBatchForTranslators"};
    static constexpr DatasetName IBQueryLoadBatchForPersonnel{"IBQueryLoadBatchForPersonnel"};
    // Its source is DSIBQueryLoadBatchForAnniversaries, which keeps the IBQuery part. Code must
    // use the constant rather than derive the source name from the dataset name.
    static constexpr DatasetName IBQueryLoadBatchForAnniversaries{"IBQueryLoadBatchForAnniversaries"};
    static constexpr DatasetName IBQueryFindSha1Hash{"IBQueryFindSha1Hash"};
    static constexpr DatasetName IBQueryFindClientFromContactPerson{"IBQueryFindClientFromContactPerson"};
    // This is the last of 47 dataset entries; Sources below holds 47 as well.
    static constexpr DatasetName IBQueryClientPersonsLU{"IBQueryClientPersonsLU"};
};

// The data source of each, in the same order.
struct Sources
{
    // Only Sources can construct a SourceName, just as only Datasets can construct a DatasetName.
    // The distinct tags make the two name types incompatible, so a dataset name cannot be passed
    // where a source is expected.
    static constexpr SourceName DSClients{"DSClients"};
    static constexpr SourceName DSClient_PersonsSlave{"DSClient_PersonsSlave"};
    static constexpr SourceName DSAgreements{"DSAgreements"};
    static constexpr SourceName DSContracts{"DSContracts"};
    static constexpr SourceName DSOrders{"DSOrders"};
    static constexpr SourceName DSOrdersFilesSlave{"DSOrdersFilesSlave"};
    static constexpr SourceName DSOrdersTranslatorsSlave{"DSOrdersTranslatorsSlave"};
    static constexpr SourceName DSOrdersNotarizationIntermediate{"DSOrdersNotarizationIntermediate"};
    static constexpr SourceName DSOrdersExtraSlave{"DSOrdersExtraSlave"};
    static constexpr SourceName DSTranslators{"DSTranslators"};
    static constexpr SourceName DSTranslatorsNotariesIntermediate{"DSTranslatorsNotariesIntermediate"};
    static constexpr SourceName DSTranslatorsLanguagePairsIntermediate{"DSTranslatorsLanguagePairsIntermediate"};
    static constexpr SourceName DSTranslatorsOrderDetail{"DSTranslatorsOrderDetail"};
    static constexpr SourceName DSNotaries{"DSNotaries"};
    static constexpr SourceName DSTranslatorsLanguagePairsIntermediateforNotaries{"DSTranslatorsLanguagePairsIntermediateforNotaries"};
    static constexpr SourceName DSLanguagePairs{"DSLanguagePairs"};
    static constexpr SourceName DSPageStandards{"DSPageStandards"};
    static constexpr SourceName DSInvoice{"DSInvoice"};
    static constexpr SourceName DSInvoiceItemsSlave{"DSInvoiceItemsSlave"};
    static constexpr SourceName DSInvoiceTaxSettings{"DSInvoiceTaxSettings"};
    static constexpr SourceName DSInvoiceCurrencies{"DSInvoiceCurrencies"};
    static constexpr SourceName DSInvoiceBanks{"DSInvoiceBanks"};
    static constexpr SourceName DSScheduleForTranslators{"DSScheduleForTranslators"};
    static constexpr SourceName DSScheduleForPersonnel{"DSScheduleForPersonnel"};
    static constexpr SourceName DSScheduleForAnniversaries{"DSScheduleForAnniversaries"};
    static constexpr SourceName DSUsers{"DSUsers"};
    static constexpr SourceName DSUSERLOGS{"DSUSERLOGS"};
    // The query sources begin here, matching IBQueryContracts_OrdersDetails, the first query
    // above.
    static constexpr SourceName DSContracts_OrdersDetails{"DSContracts_OrdersDetails"};
    static constexpr SourceName DSClientOrderDetails{"DSClientOrderDetails"};
    static constexpr SourceName DSORDERS_BY_TRANSLATOR_ID{"DSORDERS_BY_TRANSLATOR_ID"};
    static constexpr SourceName DSNotariesTranslatorsbyNotariesDetail{"DSNotariesTranslatorsbyNotariesDetail"};
    static constexpr SourceName DSTranslatorByLanguageDetail{"DSTranslatorByLanguageDetail"};
    static constexpr SourceName DSAgreementsforTranslators{"DSAgreementsforTranslators"};
    static constexpr SourceName DSAgreementsforClients{"DSAgreementsforClients"};
    static constexpr SourceName DSOrdersForLU{"DSOrdersForLU"};
    static constexpr SourceName DSOrdersWithExtras{"DSOrdersWithExtras"};
    static constexpr SourceName DSOrdersExtraForLU{"DSOrdersExtraForLU"};
    static constexpr SourceName DSInvoiceItemsSlaveforLU{"DSInvoiceItemsSlaveforLU"};
    static constexpr SourceName DSInvoiceGrossTotal{"DSInvoiceGrossTotal"};
    static constexpr SourceName DSInvoiceTaxTotal{"DSInvoiceTaxTotal"};
    static constexpr SourceName DSInvoiceTaxIncludedTotal{"DSInvoiceTaxIncludedTotal"};
    static constexpr SourceName DSLoadBatchForTranslators{"DSLoadBatchForTranslators"};
    static constexpr SourceName DSLoadBatchForPersonnel{"DSLoadBatchForPersonnel"};
    // Keeps the IBQuery part in its name, unlike its neighbours; the pairing with
    // IBQueryLoadBatchForAnniversaries rests only on position and on DatasetDef rows naming it.
    static constexpr SourceName DSIBQueryLoadBatchForAnniversaries{"DSIBQueryLoadBatchForAnniversaries"};
    static constexpr SourceName DSFindSha1Hash{"DSFindSha1Hash"};
    static constexpr SourceName DSFindClientFromContactPerson{"DSFindClientFromContactPerson"};
    // This is the last of 47 source entries, paired with IBQueryClientPersonsLU.
    static constexpr SourceName DSClientPersonsLU{"DSClientPersonsLU"};
};
