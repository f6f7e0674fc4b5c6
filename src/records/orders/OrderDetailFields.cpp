/*
 * Lists the fields a page shows for each of the four order details: files, translators, notaries
 * and extra costs. Each list starts with the detail's own id and the order id it refers to. The
 * single detail wizards and the order wizard's detail pages both build their pages from these
 * functions, so a column changed here changes both.
 */
#include "records/orders/OrderDetailFields.h"

using namespace WizardFields;

// ORD_FILE_NAME is only shown and ORD_FILE_SHA1_HASH is disabled. The browse action sets both
// together with ORD_FILE_PATH from the chosen file.
std::vector<WizardField> orderFileFields()
{
    return {
        id("Dosya Sıra No", "ORD_FILES_ID"),
        id("Sipariş No", "ORD_FILE_ORD_ID_FR"),
        shownOnly("Dosyanın Adı", "ORD_FILE_NAME"),
        edit("Dosyanın Diskteki Konumu", "ORD_FILE_PATH"),
        edit("Sayfa Adeti", "ORD_FILE_NMBR_OF_PGS"),
        memo("Sipariş Dosyasının Notları", "ORD_FILE_NOTES"),
        disabled("Dosyanın SHA1 İmzası", "ORD_FILE_SHA1_HASH"),
    };
}

std::vector<WizardField> orderTranslatorFields()
{
    // One hint text shared by all three lookups below.
    const char* const hint = "Lütfen seçiniz!...";
    // The file lookup lists rows of DSOrdersFilesSlave by ORD_FILE_NAME. A translator can be given
    // only a file that already has a row there.
    return {
        id("Sipariş Tercüman Sıra No", "ORD_ASSIGNED_TRANS_ID"),
        id("Sipariş No", "ORD_ASSG_TR_ORD_ID_FR"),
        lookup("Tercümanın Adı", "ORD_ASSG_TR_ASSG_TR_ID_FR", Sources::DSTranslators, "TRANSLATOR_ID", "TRNSLTR_NM",
               hint),
        lookup("Dil Çifti", "ORD_ASSG_TR_LANG_PAIR_ID_FR", Sources::DSLanguagePairs, "LANGUAGE_PAIR_ID", "LNG_PR_NAME",
               hint),
        date("Tercümana Gönderildiği Tarih", "ORD_ASSG_TR_DATE_GIVEN"),
        date("Hedef Teslim Tarihi", "ORD_ASSG_TR_TAR_DEL_DATE"),
        date("Tercümandan Alındığı Tarih", "ORD_ASSG_TR_END_DATE"),
        lookup("Tercümana Verilen Dosya", "ORD_ASSG_TR_FILE_ID_FR", Sources::DSOrdersFilesSlave, "ORD_FILES_ID",
               "ORD_FILE_NAME", hint),
        edit("Dosya Başlangıç Sayfası (Dahil)", "ORD_ASSG_TR_FROM_PAGE"),
        edit("Dosya Bitiş Sayfası (Dahil)", "ORD_ASSG_TR_TO_PAGE"),
        edit("Çıkan Sayfa Sayısı", "ORD_ASSG_TR_NMBR_OF_PGS"),
        edit("Toplam Tutar", "ORD_ASSG_TR_AMOUNT"),
        memo("Sipariş Tercümanının Notları", "ORD_ASSG_TR_NOTES"),
    };
}

// The notary lookup gets no hint text, unlike the translator lookups.
std::vector<WizardField> orderNotaryFields()
{
    return {
        id("Noter Sıra No", "ORD_NOTARIES_ID"),
        id("Sipariş No", "ORD_NOT_ORD_ID_FR"),
        lookup("Noterin Adı", "ORD_NOT_NOT_ID_FR", Sources::DSNotaries, "NOTARY_ID", "NTRY_NM"),
        memo("Noter İşlem Notları", "ORD_NOT_NOTES"),
    };
}

// The amount is a plain edit. No handler is attached to it here.
std::vector<WizardField> orderExtraCostFields()
{
    return {
        id("Ekstra Masraf Sıra No", "ORD_EXTRA_ID"),
        id("Sipariş No", "ORD_EXT_ORD_ID_FR"),
        date("Ekstra Masrafın Tarihi", "ORD_EXT_DATE_SPENT"),
        edit("Ekstra Masrafın Tutarı", "ORD_EXT_AMOUNT"),
        memo("Ekstra Masraf Notları", "ORD_EXT_NOTES"),
    };
}
