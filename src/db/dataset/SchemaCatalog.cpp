/*
 * Holds the office database's table definitions as one constant in-memory list and answers lookups
 * on it: by table name, by table and column, by column name alone, and for a column's display
 * label. The list is built once, on first use, inside catalogue(), and every public function reads
 * it from there. The two name indexes are built lazily from that list and store pointers into its
 * elements, so the list must never be copied, grown or edited after construction. Unknown names
 * give a null pointer, except in label(), which falls back to the column name itself.
 */
#include "db/dataset/SchemaCatalog.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the single list every lookup here reads. As a function-local static it is constructed on
// the first call and, under C++11 rules, only once even if threads race to that first call. Every
// later call returns the same object, so the addresses of its TableInfo and ColumnInfo elements
// stay fixed until the program ends, which the indexes in table() and findColumn() depend on.
const std::vector<TableInfo>& catalogue()
{
    // Each entry lists TableInfo's fields in order: table name, key column, the generator that
    // fills the key, then the columns, each as ColumnInfo's name, type, width, required flag and
    // label. Width is a character count only for VarChar and 0 for every other type, e.g.
    // CLI_NOTES allows 1000 characters while CLIENT_ID has 0. In each table the first column is
    // the key, a required BigInt. Generator names are given per table rather than derived: most
    // read GEN_ plus the table name plus _ID, but TBL_LOGS gives GEN_USER_LOGS_ID, so the
    // generator must be read from this field.
    static const std::vector<TableInfo> all = {
    {u"TBL_CLIENTS"_s, u"CLIENT_ID"_s, u"GEN_TBL_CLIENTS_ID"_s, {
        {u"CLIENT_ID"_s, FieldType::BigInt, 0, true, u"Müşteri Sıra No"_s},
        {u"CLI_SH_NM"_s, FieldType::VarChar, 20, true, u"Müşterinin Kısa Adı"_s},
        {u"CLI_NAME"_s, FieldType::VarChar, 60, true, u"Müşterinin Adı"_s},
        {u"CLI_ADDR"_s, FieldType::VarChar, 200, true, u"Müşterinin Adresi"_s},
        {u"CLI_TAX_OFF"_s, FieldType::VarChar, 20, true, u"Müşterinin Vergi Dairesi"_s},
        {u"CLI_TAX_ID"_s, FieldType::VarChar, 20, true, u"Müşterinin Vergi Numarası"_s},
        {u"CLI_PHONE_1"_s, FieldType::VarChar, 20, true, u"Müşterinin Telefon Numarası 1"_s},
        {u"CLI_PHONE_2"_s, FieldType::VarChar, 20, false, u"Müşterinin Telefon Numarası 2"_s},
        {u"CLI_GSM"_s, FieldType::VarChar, 20, false, u"Müşterinin Cep Telefonu Numarası"_s},
        {u"CLI_FAX"_s, FieldType::VarChar, 20, false, u"Müşterinin Faks Numarası"_s},
        {u"CLI_EMAIL"_s, FieldType::VarChar, 40, false, u"Müşterinin Email Adresi"_s},
        {u"CLI_WEB"_s, FieldType::VarChar, 40, false, u"Müşterinin İnternet Adresi"_s},
        {u"CLI_DOB_OR_ESTB"_s, FieldType::Date, 0, false, u"Müşterinin Doğum/Kuruluş Tarihi"_s},
        {u"CLI_NOTES"_s, FieldType::VarChar, 1000, false, u"Müşterinin Notları"_s},
        {u"CLI_AGREE_ID_FR"_s, FieldType::BigInt, 0, false, u"Müşteri İçin Seçilen Sözleşmenin Sıra Numarası"_s},
    }},
    {u"TBL_CLIENT_CONTACTS"_s, u"CLIENT_CONTACT_ID"_s, u"GEN_TBL_CLIENT_CONTACTS_ID"_s, {
        {u"CLIENT_CONTACT_ID"_s, FieldType::BigInt, 0, true, u"Temas Kişisi Sıra No"_s},
        {u"CLI_CNT_CLI_FR_ID"_s, FieldType::BigInt, 0, true, u"Müşteri Sıra No"_s},
        {u"CLI_CNT_PRSN_NM"_s, FieldType::VarChar, 20, true, u"Müşteri Temas Kişisinin Adı"_s},
        {u"CLI_CNT_PRSN_PHN_1"_s, FieldType::VarChar, 20, false, u"Müşteri Temas Kişisinin Telefonu 1"_s},
        {u"CLI_CNT_PRSN_PHN_2"_s, FieldType::VarChar, 20, false, u"Müşteri Temas Kişisinin Telefonu 2"_s},
        {u"CLI_CNT_PRSN_FAX"_s, FieldType::VarChar, 20, false, u"Müşteri Temas Kişisinin Faksı"_s},
        {u"CLI_CNT_PRSN_GSM"_s, FieldType::VarChar, 20, false, u"Müşteri Temas Kişisinin Cep Telefonu"_s},
        {u"CLI_CNT_PRSN_EMAIL"_s, FieldType::VarChar, 20, false, u"Müşteri Temas Kişisinin Emaili"_s},
        {u"CLI_CNT_PRSN_DOB"_s, FieldType::Date, 0, false, u"Müşteri Temas Kişisinin Doğum Tarihi"_s},
        {u"CLI_CNT_PRSN_NOTES"_s, FieldType::VarChar, 200, false, u"Müşteri Temas Kişisinin Notları"_s},
    }},
    {u"TBL_AGREEMENT"_s, u"AGREEMENT_ID"_s, u"GEN_TBL_AGREEMENT_ID"_s, {
        {u"AGREEMENT_ID"_s, FieldType::BigInt, 0, true, u"Sıra No"_s},
        {u"AGREEMENT_SH_NM"_s, FieldType::VarChar, 20, true, u"Sözleşmenin Kısa Adı"_s},
        {u"AGREEMENT_FOR_TRANSLATOR"_s, FieldType::SmallInt, 0, false, u"Tercüman Sözleşmesi Mi?"_s},
        {u"AGREEMENT_TEXT"_s, FieldType::VarChar, 1000, false, u"Sözleşmenin Metni"_s},
        {u"AGREEMENT_NOTES"_s, FieldType::VarChar, 400, false, u"Sözleşmenin Notları"_s},
    }},
    {u"TBL_CONTRACTS"_s, u"CONTRACT_ID"_s, u"GEN_TBL_CONTRACTS_ID"_s, {
        {u"CONTRACT_ID"_s, FieldType::BigInt, 0, true, u"Sıra No"_s},
        {u"CONT_CLI_ID_FR"_s, FieldType::BigInt, 0, true, u"İhalenin Müşteri Numarası"_s},
        {u"CONT_SH_NAME"_s, FieldType::VarChar, 20, true, u"İhalenin Kısa Adı"_s},
        {u"CONT_BID_DATE"_s, FieldType::Date, 0, true, u"İhaleye Teklif Verilen Tarih"_s},
        {u"CONT_BID_TIME"_s, FieldType::Time, 0, false, u"İhaleye Teklif Verilen Saat"_s},
        {u"CONT_PRICE_QUO"_s, FieldType::Double, 0, true, u"Teklif Edilen Fiyat"_s},
        {u"CONT_AWARDED"_s, FieldType::SmallInt, 0, false, u"İhale Kazanıldı mı?"_s},
        {u"CONT_START_DATE"_s, FieldType::Date, 0, false, u"İhalenin Başlangıç Tarihi"_s},
        {u"CONT_END_DATE"_s, FieldType::Date, 0, false, u"İhalenin Bitiş Tarihi"_s},
        {u"CONT_NOTES"_s, FieldType::VarChar, 1000, false, u"İhalenin Notları"_s},
    }},
    {u"TBL_TRANSLATORS"_s, u"TRANSLATOR_ID"_s, u"GEN_TBL_TRANSLATORS_ID"_s, {
        {u"TRANSLATOR_ID"_s, FieldType::BigInt, 0, true, u"Tercüman Sıra Nosu"_s},
        {u"TRNSLTR_NM"_s, FieldType::VarChar, 40, true, u"Tercümanın Adı"_s},
        {u"TRNSLTR_DOB"_s, FieldType::Date, 0, false, u"Tercümanın Doğum Tarihi"_s},
        {u"TRNSLTR_ADDR"_s, FieldType::VarChar, 400, false, u"Tercümanın Adresi"_s},
        {u"TRNSLTR_PHONE_1"_s, FieldType::VarChar, 20, false, u"Tercümanın Telefon Numarası 1"_s},
        {u"TRNSLTR_PHONE_2"_s, FieldType::VarChar, 20, false, u"Tercümanın Telefon Numarası 2"_s},
        {u"TRNSLTR_GSM"_s, FieldType::VarChar, 20, false, u"Tercümanın Cep Telefonu Numarası"_s},
        {u"TRNSLTR_EMAIL_1"_s, FieldType::VarChar, 40, false, u"Tercümanın Emaili 1"_s},
        {u"TRNSLTR_EMAIL_2"_s, FieldType::VarChar, 40, false, u"Tercümanın Emaili 2"_s},
        {u"TRNSLTR_CHAT_1"_s, FieldType::VarChar, 40, false, u"Tercümanın Sohbet Adresi 1"_s},
        {u"TRNSLTR_CHAT_2"_s, FieldType::VarChar, 40, false, u"Tercümanın Sohbet Adresi 2"_s},
        {u"TRNSLTR_CERTIFIED"_s, FieldType::SmallInt, 0, false, u"Tercüman Yeminli Mi?"_s},
        {u"TRNSLTR_NOTARY_FR_ID"_s, FieldType::BigInt, 0, false, u"Tercümanın Yeminli Olduğu Noterin Sıra Nosu"_s},
        {u"TRNSLTR_AGREE_FR_ID"_s, FieldType::BigInt, 0, false, u"Tercümanın Kabul Ettiği Sözleşme Sıra Nosu"_s},
        {u"TRNSLTR_NOTES"_s, FieldType::VarChar, 1000, false, u"Tercümanla İlgili Notlar"_s},
    }},
    {u"TBL_TRA_NOT"_s, u"TRA_NOT_ID"_s, u"GEN_TBL_TRA_NOT_ID"_s, {
        {u"TRA_NOT_ID"_s, FieldType::BigInt, 0, true, u"Sıra No"_s},
        {u"TRA_NOT_TRA_ID_FR"_s, FieldType::BigInt, 0, true, u"Tercüman Sıra No"_s},
        {u"TRA_NOT_NOT_ID_FR"_s, FieldType::Integer, 0, false, u"Noter Sıra No"_s},
        {u"TRA_NOT_NOTES"_s, FieldType::VarChar, 1000, false, u"Tercümanın Noteri İle İlgili Notlar"_s},
    }},
    {u"TBL_TRA_LAN_PAIRS"_s, u"TRA_LAN_PAIRS_ID"_s, u"GEN_TBL_TRA_LAN_PAIRS_ID"_s, {
        {u"TRA_LAN_PAIRS_ID"_s, FieldType::BigInt, 0, true, u"Sıra No"_s},
        {u"TRA_LAN_P_TRA_ID_FR"_s, FieldType::BigInt, 0, true, u"Tercüman Sıra No"_s},
        {u"TRA_LAN_P_PG_ST_ID_FR"_s, FieldType::BigInt, 0, true, u"Tercüman Sayfa Standardı Sıra No"_s},
        {u"TRA_LAN_P_LAN_PAIR_ID_FR"_s, FieldType::BigInt, 0, true, u"Tercüman Dil Çifti Sıra No"_s},
        {u"TRA_LAN_P_UN_PRICE"_s, FieldType::Double, 0, true, u"Tercüman Dil Çifti Birim Fiyatı"_s},
        {u"TRA_LAN_P_NOTES"_s, FieldType::VarChar, 200, false, u"Tercüman Dil Çifti Notları"_s},
    }},
    {u"TBL_NOTARIES"_s, u"NOTARY_ID"_s, u"GEN_TBL_NOTARIES_ID"_s, {
        {u"NOTARY_ID"_s, FieldType::BigInt, 0, true, u"Noter Sıra No"_s},
        {u"NTRY_NM"_s, FieldType::VarChar, 40, true, u"Noterin Adı"_s},
        {u"NTRY_ADDR"_s, FieldType::VarChar, 100, true, u"Noterin Adresi"_s},
        {u"NTRY_PHONE_1"_s, FieldType::VarChar, 20, true, u"Noterin Telefon Numarası 1"_s},
        {u"NTRY_PHONE_2"_s, FieldType::VarChar, 20, true, u"Noterin Telefon Numarası 2"_s},
        {u"NTRY_FAX"_s, FieldType::VarChar, 20, true, u"Noterin Faks Numarası"_s},
        {u"NTRY_NOTES"_s, FieldType::VarChar, 400, false, u"Notere İlişkin Notlar"_s},
    }},
    {u"TBL_LANGUAGE_PAIRS"_s, u"LANGUAGE_PAIR_ID"_s, u"GEN_TBL_LANGUAGE_PAIRS_ID"_s, {
        {u"LANGUAGE_PAIR_ID"_s, FieldType::BigInt, 0, true, u"Dil Çifti Sıra No"_s},
        {u"LNG_PR_NAME"_s, FieldType::VarChar, 20, true, u"Dil Çifti Adı"_s},
        {u"LNG_PR_NOTES"_s, FieldType::VarChar, 60, false, u"Dil Çifti Notları"_s},
    }},
    {u"TBL_PG_STD"_s, u"PG_STD_ID"_s, u"GEN_TBL_PG_STD_ID"_s, {
        {u"PG_STD_ID"_s, FieldType::BigInt, 0, true, u"Sıra No"_s},
        {u"PG_STD_NAME"_s, FieldType::VarChar, 20, true, u"Sayfa Standardı"_s},
        {u"PG_STD_NOTES"_s, FieldType::VarChar, 100, false, u"Sayfa Standardı Notları"_s},
    }},
    {u"TBL_ORDERS"_s, u"ORDER_ID"_s, u"GEN_TBL_ORDERS_ID"_s, {
        {u"ORDER_ID"_s, FieldType::BigInt, 0, true, u"Sıra No"_s},
        {u"ORD_CLI_ID_FR"_s, FieldType::BigInt, 0, true, u"Siparişin İlgili Olduğu Müşterinin Nosu"_s},
        {u"ORD_CONTR_ID_FR"_s, FieldType::BigInt, 0, false, u"Siparişin İlgili Olduğu İhalenin Nosu"_s},
        {u"ORD_CLI_CONT_ID_FR"_s, FieldType::BigInt, 0, false, u"Siparişin İlgili Olduğu Müşterinin Temas Kişisinin Nosu"_s},
        {u"ORD_PRICE"_s, FieldType::Double, 0, true, u"Sipariş Fiyatı"_s},
        {u"ORD_DATE"_s, FieldType::Date, 0, true, u"Sipariş Tarihi"_s},
        {u"ORD_START_DATE"_s, FieldType::Date, 0, false, u"Siparişe Başlanılan Tarih"_s},
        {u"ORD_END_DATE"_s, FieldType::Date, 0, false, u"Siparişin Bittiği Tarih"_s},
        {u"ORD_LANG_PAIR_ID_FR"_s, FieldType::BigInt, 0, true, u"Siparişin Dil Çiftleri Nosu"_s},
        {u"ORD_PG_STD_ID_FR"_s, FieldType::BigInt, 0, true, u"Siparişin Sayfa Standardı Sıra Nosu"_s},
        {u"ORD_TOT_NUM_OF_PG"_s, FieldType::Double, 0, false, u"Sayfa Sayısı"_s},
        {u"ORD_TOTAL_PRICE"_s, FieldType::Double, 0, false, u"Toplam Fiyat"_s},
        {u"ORD_NOTES"_s, FieldType::VarChar, 400, false, u"Siparişin Notları"_s},
    }},
    {u"TBL_ORD_FILES"_s, u"ORD_FILES_ID"_s, u"GEN_TBL_ORD_FILES_ID"_s, {
        {u"ORD_FILES_ID"_s, FieldType::BigInt, 0, true, u"Dosya Sıra No"_s},
        {u"ORD_FILE_ORD_ID_FR"_s, FieldType::BigInt, 0, true, u"Sipariş Sıra No"_s},
        {u"ORD_FILE_ASSG_TR_ID_FR"_s, FieldType::BigInt, 0, false, u"Sipariş Dosyasının Verildiği Tercümanın Sıra Nosu"_s},
        {u"ORD_FILE_NAME"_s, FieldType::VarChar, 100, false, u"Sipariş Dosyasının Adı"_s},
        {u"ORD_FILE_SHA1_HASH"_s, FieldType::VarChar, 40, false, u"Sipariş Dosyasının SHA1 İmzası"_s},
        {u"ORD_FILE_PATH"_s, FieldType::VarChar, 100, false, u"Sipariş Dosyasının Diskteki Konumu"_s},
        {u"ORD_FILE_NMBR_OF_PGS"_s, FieldType::Double, 0, false, u"Sipariş Dosyasının Sayfa Sayısı"_s},
        {u"ORD_FILE_FROM_PG"_s, FieldType::Double, 0, false, u"Sipariş Dosyasının Başlangıç Sayfası"_s},
        {u"ORD_FILE_TO_PG"_s, FieldType::Double, 0, false, u"Sipariş Dosyasının Bitiş Sayfası"_s},
        {u"ORD_FILE_NOTES"_s, FieldType::VarChar, 200, false, u"Sipariş Dosyasının Notları"_s},
    }},
    {u"TBL_ORD_ASSIGNED_TRANS"_s, u"ORD_ASSIGNED_TRANS_ID"_s, u"GEN_TBL_ORD_ASSIGNED_TRANS_ID"_s, {
        {u"ORD_ASSIGNED_TRANS_ID"_s, FieldType::BigInt, 0, true, u"Tercüman Sıra No"_s},
        {u"ORD_ASSG_TR_ORD_ID_FR"_s, FieldType::BigInt, 0, true, u"Sipariş Sıra Nosu"_s},
        {u"ORD_ASSG_TR_ASSG_TR_ID_FR"_s, FieldType::BigInt, 0, true, u"Siparişte Görevlendirilen Tercümanın Nosu"_s},
        {u"ORD_ASSG_TR_LANG_PAIR_ID_FR"_s, FieldType::BigInt, 0, true, u"Siparişte Görevlendirilen Tercümanın Dil Çifti Nosu"_s},
        {u"ORD_ASSG_TR_DATE_GIVEN"_s, FieldType::Date, 0, true, u"Tercümana Verildiği Tarih"_s},
        {u"ORD_ASSG_TR_TAR_DEL_DATE"_s, FieldType::Date, 0, false, u"Hedef Teslim Tarihi"_s},
        {u"ORD_ASSG_TR_END_DATE"_s, FieldType::Date, 0, false, u"Tercümanın Bitirdiği Tarih"_s},
        {u"ORD_ASSG_TR_FILE_ID_FR"_s, FieldType::BigInt, 0, false, u"Siparişte Tercümana Verilen Dosya Nosu"_s},
        {u"ORD_ASSG_TR_FROM_PAGE"_s, FieldType::Double, 0, false, u"Verilen Dosyanın Başlangıç Sayfası"_s},
        {u"ORD_ASSG_TR_TO_PAGE"_s, FieldType::Double, 0, false, u"Verilen Dosyanın Bitiş Sayfası"_s},
        {u"ORD_ASSG_TR_NMBR_OF_PGS"_s, FieldType::Double, 0, false, u"Çıkan Sayfa Sayısı"_s},
        {u"ORD_ASSG_TR_AMOUNT"_s, FieldType::Double, 0, false, u"Tahakkuk Eden Tutar"_s},
        {u"ORD_ASSG_TR_NOTES"_s, FieldType::VarChar, 1000, false, u"Siparişte Görevlendirilen Tercüman Notları"_s},
    }},
    {u"TBL_ORD_NOTARIES"_s, u"ORD_NOTARIES_ID"_s, u"GEN_TBL_ORD_NOTARIES_ID"_s, {
        {u"ORD_NOTARIES_ID"_s, FieldType::BigInt, 0, true, u"Noter Sıra No"_s},
        {u"ORD_NOT_ORD_ID_FR"_s, FieldType::BigInt, 0, true, u"Sipariş Nosu"_s},
        {u"ORD_NOT_NOT_ID_FR"_s, FieldType::BigInt, 0, true, u"Siparişte Görevli Noterin Sıra Nosu"_s},
        {u"ORD_NOT_NOTES"_s, FieldType::VarChar, 200, false, u"Siparişte Görevli Noterin Notları"_s},
    }},
    {u"TBL_ORD_EXTRAS"_s, u"ORD_EXTRA_ID"_s, u"GEN_TBL_ORD_EXTRAS_ID"_s, {
        {u"ORD_EXTRA_ID"_s, FieldType::BigInt, 0, true, u"Ekstra Sıra No"_s},
        {u"ORD_EXT_ORD_ID_FR"_s, FieldType::BigInt, 0, true, u"Sipariş Sıra No"_s},
        {u"ORD_EXT_DATE_SPENT"_s, FieldType::Date, 0, true, u"Harcanma Tarihi"_s},
        {u"ORD_EXT_AMOUNT"_s, FieldType::Double, 0, true, u"Harcanan Tutar"_s},
        {u"ORD_EXT_NOTES"_s, FieldType::VarChar, 200, false, u"Harcamayla İlgili Notlar"_s},
    }},
    {u"TBL_INVOICE"_s, u"INVOICE_ID"_s, u"GEN_TBL_INVOICE_ID"_s, {
        {u"INVOICE_ID"_s, FieldType::BigInt, 0, true, u"Fatura Sıra No"_s},
        {u"INV_CLI_ID_FR"_s, FieldType::BigInt, 0, true, u"Müşteri Sıra No"_s},
        {u"INV_CLI_ADDR"_s, FieldType::VarChar, 200, true, u"Müşterinin Adresi"_s},
        {u"INV_CLI_TAX_OFF"_s, FieldType::VarChar, 20, false, u"Müşterinin Vergi Dairesi"_s},
        {u"INV_CLI_TAX_ID"_s, FieldType::VarChar, 20, false, u"Müşterinin Vergi Numarası"_s},
        {u"INV_DATE"_s, FieldType::Date, 0, true, u"Fatura Tarihi"_s},
        {u"INV_TIME"_s, FieldType::Time, 0, false, u"Fatura Saati"_s},
        {u"INV_SHIP_DATE"_s, FieldType::Date, 0, false, u"Sevkıyat Tarihi"_s},
        {u"INV_DLVRY_DATE"_s, FieldType::Date, 0, false, u"Teslimat Tarihi"_s},
        {u"INV_CUR_ID_FR"_s, FieldType::BigInt, 0, false, u"Para Birimi Sıra No"_s},
        {u"INV_TOTAL"_s, FieldType::Double, 0, false, u"Toplam"_s},
        {u"INV_TAX"_s, FieldType::Double, 0, false, u"Vergi"_s},
        {u"INV_GRAND_TOTAL"_s, FieldType::Double, 0, true, u"Genel Toplam"_s},
        {u"INV_GRAND_TOT_IN_WRITING"_s, FieldType::VarChar, 200, true, u"Yazıyla Genel Toplam"_s},
        {u"INV_BANK_ID_FR"_s, FieldType::BigInt, 0, false, u"Banka Bilgileri Sıra Numarası"_s},
        {u"INV_NOTES"_s, FieldType::VarChar, 400, false, u"Fatura Notları"_s},
    }},
    {u"TBL_INV_ITEMS"_s, u"INV_ITEMS_ID"_s, u"GEN_TBL_INV_ITEMS_ID"_s, {
        {u"INV_ITEMS_ID"_s, FieldType::BigInt, 0, true, u"Fatura Kalemi Sıra No"_s},
        {u"INV_ITEMS_INV_ID_FR"_s, FieldType::BigInt, 0, true, u"Fatura Sıra No"_s},
        {u"INV_ITEMS_ORD_ID_FR"_s, FieldType::BigInt, 0, true, u"Sipariş Sıra No"_s},
        {u"INV_ITEMS_ORD_EXT_ID_FR"_s, FieldType::BigInt, 0, false, u"Sipariş Ekstrası Sıra No"_s},
        {u"INV_ITEMS_CODE_NO"_s, FieldType::VarChar, 20, false, u"(Varsa) Kod Numarası"_s},
        {u"INV_ITEMS_QTY"_s, FieldType::Double, 0, false, u"Miktar"_s},
        {u"INV_ITEMS_DESCR"_s, FieldType::VarChar, 200, true, u"Malın Cinsi (Tercümenin Açıklaması)"_s},
        {u"INV_ITEMS_UNIT_PRICE"_s, FieldType::Double, 0, true, u"Birim Fiyat"_s},
        {u"INV_ITEMS_GRSS_TOT"_s, FieldType::Double, 0, true, u"Brüt Toplam"_s},
        {u"INV_ITEMS_TAX_INCLUDED"_s, FieldType::SmallInt, 0, false, u"Vergi Dahil"_s},
        {u"INV_ITEMS_TAX_RATE"_s, FieldType::SmallInt, 0, true, u"Vergi Oranı"_s},
        {u"INV_ITEMS_TAX_TOTAL"_s, FieldType::Double, 0, true, u"Vergi Toplamı"_s},
        {u"INV_ITEMS_GRAND_TOTAL"_s, FieldType::Double, 0, true, u"Genel Toplam"_s},
    }},
    {u"TBL_INV_TAX_SETTINGS"_s, u"INV_TAX_SETTINGS_ID"_s, u"GEN_TBL_INV_TAX_SETTINGS_ID"_s, {
        {u"INV_TAX_SETTINGS_ID"_s, FieldType::BigInt, 0, true, u"Vergi Sıra No"_s},
        {u"INV_TAX_RATE"_s, FieldType::SmallInt, 0, true, u"Vergi Oranı"_s},
        {u"INV_TAX_NAME"_s, FieldType::VarChar, 10, true, u"Vergi Adı"_s},
        {u"INV_TAX_NOTES"_s, FieldType::VarChar, 50, false, u"Vergi Notları"_s},
    }},
    {u"TBL_INV_CURRENCIES"_s, u"INV_CURRENCIES_ID"_s, u"GEN_TBL_INV_CURRENCIES_ID"_s, {
        {u"INV_CURRENCIES_ID"_s, FieldType::BigInt, 0, true, u"Sıra No"_s},
        {u"INV_CUR_NM"_s, FieldType::VarChar, 20, true, u"Para Birimi Adı"_s},
        {u"INV_CUR_SYMBOL"_s, FieldType::VarChar, 3, true, u"Para Birimi Sembolü"_s},
        {u"INV_CUR_SMALL_SYMBOL"_s, FieldType::VarChar, 3, true, u"Alt Para Birimi Sembolü"_s},
        {u"INV_CUR_NOTES"_s, FieldType::VarChar, 120, false, u"Para Birimi Notları"_s},
    }},
    {u"TBL_BANKS"_s, u"BANKS_ID"_s, u"GEN_TBL_BANKS_ID"_s, {
        {u"BANKS_ID"_s, FieldType::BigInt, 0, true, u"Sıra No"_s},
        {u"BNK_NM_SHRT"_s, FieldType::VarChar, 10, true, u"Banka Kısa Adı"_s},
        {u"BNK_INFO_FULL"_s, FieldType::VarChar, 120, true, u"Tam Bilgiler"_s},
        {u"BNK_NOTES"_s, FieldType::VarChar, 100, false, u"Notlar"_s},
    }},
    {u"TBL_SCHEDULE_ORG"_s, u"SCHDL_ORG_ID"_s, u"GEN_TBL_SCHEDULE_ORG_ID"_s, {
        {u"SCHDL_ORG_ID"_s, FieldType::BigInt, 0, true, u"Tercüman Randevusu Sıra No"_s},
        {u"SCHDL_ORG_USR_ID_FR"_s, FieldType::BigInt, 0, true, u"Ekleyen Kullanıcının Kimlik Nosu"_s},
        {u"SCHDL_ORG_TRA_ID_FR"_s, FieldType::BigInt, 0, true, u"İlgili Tercümanın Sıra Nosu"_s},
        {u"SCHDL_ORG_REL_ORDER_ID"_s, FieldType::BigInt, 0, false, u"İlgili Siparişin Numarası"_s},
        {u"SCHDL_ORG_APPT_ID"_s, FieldType::VarChar, 30, true, u"Tercüman Randevu Kimlik Nosu"_s},
        {u"SCHDL_ORG_FROM_TIME"_s, FieldType::Time, 0, true, u"Tercüman Randevusunun Başlangıç Saati"_s},
        {u"SCHDL_ORG_FROM_DATE"_s, FieldType::Date, 0, true, u"Tercüman Randevusunun Başlangıç Tarihi"_s},
        {u"SCHDL_ORG_TO_TIME"_s, FieldType::Time, 0, true, u"Tercüman Randevusunun Bitiş Saati"_s},
        {u"SCHDL_ORG_TO_DATE"_s, FieldType::Date, 0, true, u"Tercüman Randevusunun Bitiş Tarihi"_s},
        {u"SCHDL_ORG_ALARM"_s, FieldType::SmallInt, 0, false, u"Alarm Seçili Mi?"_s},
        {u"SCHDL_ORG_ALARM_SEEN"_s, FieldType::SmallInt, 0, true, u"Alarm Görüldü Mü?"_s},
        {u"SCHDL_ORG_ALARM_ADVANCE"_s, FieldType::Integer, 0, false, u"Alarm Ne Kadar Önceden Çalacak?"_s},
        {u"SCHDL_ORG_NOTE"_s, FieldType::VarChar, 100, true, u"Tercüman Randevusunun Notları"_s},
    }},
    {u"TBL_SCHEDULE_APPT"_s, u"SCHDL_APPT_ID"_s, u"GEN_TBL_SCHEDULE_APPT_ID"_s, {
        {u"SCHDL_APPT_ID"_s, FieldType::BigInt, 0, true, u"Personel Randevusu Sıra No"_s},
        {u"SCHDL_APPT_USER_ID_FR"_s, FieldType::BigInt, 0, true, u"Kullanıcı Kimlik Nosu"_s},
        {u"SCHDL_APPT_APPT_ID"_s, FieldType::VarChar, 30, true, u"Personel Randevu Kimlik Nosu"_s},
        {u"SCHDL_APPT_FROM_TIME"_s, FieldType::Time, 0, true, u"Personel Randevusunun Başlangıç Saati"_s},
        {u"SCHDL_APPT_FROM_DATE"_s, FieldType::Date, 0, true, u"Personel Randevusunun Başlangıç Tarihi"_s},
        {u"SCHDL_APPT_TO_TIME"_s, FieldType::Time, 0, true, u"Personel Randevusunun Bitiş Saati"_s},
        {u"SCHDL_APPT_TO_DATE"_s, FieldType::Date, 0, true, u"Personel Randevusunun Bitiş Tarihi"_s},
        {u"SCHDL_APPT_ALARM"_s, FieldType::SmallInt, 0, false, u"Alarm Seçili Mi?"_s},
        {u"SCHDL_APPT_ALARM_SEEN"_s, FieldType::SmallInt, 0, false, u"Alarm Görüldü Mü?"_s},
        {u"SCHDL_APPT_ALARM_ADVANCE"_s, FieldType::Integer, 0, false, u"Alarm Ne Kadar Önceden Çalacak?"_s},
        {u"SCHDL_APPT_NOTE"_s, FieldType::VarChar, 100, true, u"Personel Randevusunun Notları"_s},
    }},
    {u"TBL_SCHEDULE_ANNV"_s, u"SCHDL_ANNV_ID"_s, u"GEN_TBL_SCHEDULE_ANNV_ID"_s, {
        {u"SCHDL_ANNV_ID"_s, FieldType::BigInt, 0, true, u"Yıldonümü Sıra No"_s},
        {u"SCHDL_ANNV_CLIENT_ID_FR"_s, FieldType::BigInt, 0, false, u"İlgili Müşteri Kimlik Nosu"_s},
        {u"SCHDL_ANNV_CLI_CONT_ID_FR"_s, FieldType::BigInt, 0, false, u"İlgili Müşteri Temas Kişisi Kimlik Nosu (Varsa)"_s},
        {u"SCHDL_ANNV_TRANSL_ID"_s, FieldType::BigInt, 0, false, u"İlgili Tercüman Kimlik Nosu (Varsa)"_s},
        {u"SCHDL_ANNV_APPT_ID"_s, FieldType::VarChar, 30, true, u"Yıldönümünün Kimlik Nosu"_s},
        {u"SCHDL_ANNV_FROM_TIME"_s, FieldType::Time, 0, true, u"Yıldönümünün Başlangıç Saati"_s},
        {u"SCHDL_ANNV_FROM_DATE"_s, FieldType::Date, 0, true, u"Yıldönümünün Başlangıç Tarihi"_s},
        {u"SCHDL_ANNV_TO_TIME"_s, FieldType::Time, 0, true, u"Yıldönümünün Bitiş Saati"_s},
        {u"SCHDL_ANNV_TO_DATE"_s, FieldType::Date, 0, true, u"Yıldönümünün Bitiş Tarihi"_s},
        {u"SCHDL_ANNV_APPT_ALARM"_s, FieldType::SmallInt, 0, false, u"Alarm Seçili Mi?"_s},
        {u"SCHDL_ANNV_ALARM_SEEN"_s, FieldType::SmallInt, 0, false, u"Alarm Görüldü Mü?"_s},
        {u"SCHDL_ANNV_ALARM_ADVANCE"_s, FieldType::BigInt, 0, false, u"Alarm Ne Kadar Önceden Çalacak?"_s},
        {u"SCHDL_ANNV_NOTE"_s, FieldType::VarChar, 100, true, u"Yıldönümünün Notları"_s},
    }},
    {u"TBL_USR"_s, u"USER_ID"_s, u"GEN_TBL_USR_ID"_s, {
        {u"USER_ID"_s, FieldType::BigInt, 0, true, u"Kullanıcı No"_s},
        {u"USR_NM"_s, FieldType::VarChar, 20, true, u"Kullanıcı Adı"_s},
        {u"USR_PW"_s, FieldType::VarChar, 100, true, u"Kullanıcı Şifresi"_s},
        {u"USR_ADMIN"_s, FieldType::SmallInt, 0, false, u"Yönetici Mi?"_s},
    }},
    {u"TBL_LOGS"_s, u"LOG_ID"_s, u"GEN_USER_LOGS_ID"_s, {
        {u"LOG_ID"_s, FieldType::BigInt, 0, true, u"Kayıt Sıra No"_s},
        {u"OP_TIMESTAMP"_s, FieldType::Timestamp, 0, false, u"Kayıt Tarihi ve Saati"_s},
        {u"LOG_TABLE"_s, FieldType::VarChar, 50, false, u"Tablo Adı"_s},
        {u"LOG_TABLE_ID_FR"_s, FieldType::BigInt, 0, false, u"İşlem Yapılan Tablodaki Sıra Numarası"_s},
        {u"LOG_OP_TYPE"_s, FieldType::SmallInt, 0, true, u"İşlem Tipi"_s},
        {u"LOG_USR_NM"_s, FieldType::VarChar, 20, false, u"Kullanıcı Adı"_s},
        {u"LOG_ROLE_NM"_s, FieldType::VarChar, 20, false, u"Kullanıcı Rolü"_s},
    }},
    };
    // Returned by reference, never by value: callers and both indexes keep pointers into this
    // vector, so a copy would leave those pointers referring to elements of a different object.
    // The u""_s literals build QStrings straight from UTF-16 literals, so the non-ASCII letters in
    // the labels need no encoding step at run time.
    return all;
}

} // namespace

// Linear scan in declaration order that returns the first column whose name equals the argument
// exactly, since QString comparison with == is case-sensitive, or null when none does. A scan is
// cheap at these sizes: the widest table here, TBL_INVOICE, has sixteen columns. The pointer
// refers into this TableInfo's own vector, so for catalogue entries it stays valid for the
// program's lifetime.
const ColumnInfo* TableInfo::column(const QString& columnName) const
{
    // Iterating by const reference makes &c the address of the stored element itself; iterating by
    // value would return the address of a loop copy that is destroyed at the end of each pass.
    for (const ColumnInfo& c : columns)
        if (c.name == columnName)
            return &c;
    // Reached when nothing matches, which also covers an empty name and a table with no columns.
    return nullptr;
}

namespace SchemaCatalog {

// Exposes the whole list in catalogue order for callers that walk every table; the returned
// reference stays valid for the program's lifetime, because it is the same static object each
// time.
const std::vector<TableInfo>& tables() { return catalogue(); }

// Looks a table up by exact name through a hash built once from the catalogue. Example:
// table(u"TBL_ORDERS"_s) returns the orders entry, while "tbl_orders", or "TBL_ORDERS" with a
// trailing space, returns null, because hash keys compare exactly and nothing here trims or
// changes case.
const TableInfo* table(const QString& name)
{
    // Built on the first call by an immediately invoked lambda; being a function-local static, it
    // is initialised once, thread-safely, and never rebuilt. It maps each table name to the
    // address of that table's entry inside the catalogue, and those addresses stay valid because
    // catalogue() always hands out the same unchanged vector.
    static const QHash<QString, const TableInfo*> byName = [] {
        QHash<QString, const TableInfo*> h;
        // Table names in the catalogue are distinct, so no insert here replaces an earlier one; if
        // two entries ever shared a name, QHash::insert would keep the later one, the opposite of
        // the rule in findColumn().
        for (const TableInfo& t : catalogue())
            h.insert(t.name, &t);
        return h;
    }();
    // QHash::value returns a default-constructed value for an absent key, here a null pointer,
    // which produces the documented null for unknown tables without a separate contains() check.
    return byName.value(name);
}

// Two-step lookup: the table by exact name, then the column by a scan of that table only, so a
// column name that belongs to another table gives null. Example: column("TBL_BANKS", "BNK_NOTES")
// finds the entry, while column("TBL_BANKS", "NTRY_NOTES") returns null even though TBL_NOTARIES
// has that column.
const ColumnInfo* column(const QString& tableName, const QString& columnName)
{
    const TableInfo* t = table(tableName);
    // An unknown table returns null at once, before any column scan is attempted.
    return t ? t->column(columnName) : nullptr;
}

// Finds a column by name alone, across all tables, for query results whose source table is not
// known; e.g. findColumn("ORD_PRICE") returns the Double column of TBL_ORDERS without naming that
// table. Unknown names return null through QHash::value, as in table().
const ColumnInfo* findColumn(const QString& columnName)
{
    // Built once on the first call and kept for the rest of the run, like the table index. It maps
    // each column name to the address of its ColumnInfo inside the catalogue, so it relies on
    // catalogue() never changing after construction.
    static const QHash<QString, const ColumnInfo*> byName = [] {
        QHash<QString, const ColumnInfo*> h;
        // Tables are walked in catalogue order, and the contains() check skips names already
        // present, so when a column name occurs in more than one table the definition from the
        // earliest table is kept. A plain insert would keep the last one instead, because
        // QHash::insert replaces the value stored under an existing key.
        for (const TableInfo& t : catalogue())
            for (const ColumnInfo& c : t.columns)
                if (!h.contains(c.name))
                    h.insert(c.name, &c);
        return h;
    }();
    return byName.value(columnName);
}

// Returns the text to show for a column: its catalogue label when both the table and the column
// are known, otherwise the column name unchanged. Example: label("TBL_BANKS", "BNK_NOTES") returns
// that column's label, while label("TBL_BANKS", "CALC_SUM") returns "CALC_SUM", so a computed or
// unlisted column still gets a title.
QString label(const QString& tableName, const QString& columnName)
{
    // Uses the exact table-and-column path, so an unknown table and an unknown column lead to the
    // same fallback.
    const ColumnInfo* c = column(tableName, columnName);
    // Lookup goes through column(), not findColumn(), so a column asked for under the wrong table
    // falls back to its raw name instead of taking another table's label.
    return c ? c->label : columnName;
}

} // namespace SchemaCatalog
