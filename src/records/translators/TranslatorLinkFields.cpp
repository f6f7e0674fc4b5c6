/*
 * Gives the field lists of the translator's two link rows, for use both in the link wizards and in
 * the new-translator wizard's detail pages.
 */
#include "records/translators/TranslatorLinkFields.h"

using namespace WizardFields;

std::vector<WizardField> translatorNotaryFields()
{
    // The first id is the link's own key and the second is the owning translator's key; only the
    // notary is chosen, through the lookup.
    return {
        id("Noter Sıra No", "TRA_NOT_ID"),
        id("Tercüman Sıra No", "TRA_NOT_TRA_ID_FR"),
        lookup("Noterler", "TRA_NOT_NOT_ID_FR", Sources::DSNotaries, "NOTARY_ID", "NTRY_NM", "Noteri seçiniz!..."),
        memo("Noter Notları", "TRA_NOT_NOTES"),
    };
}

std::vector<WizardField> translatorLanguagePairFields()
{
    // Besides choosing the language pair, the link holds a unit price and a page-standard lookup
    // that writes PG_STD_ID.
    return {
        id("Dil Sıra No", "TRA_LAN_PAIRS_ID"),
        id("Tercüman Sıra No", "TRA_LAN_P_TRA_ID_FR"),
        lookup("Dil Çiftleri", "TRA_LAN_P_LAN_PAIR_ID_FR", Sources::DSLanguagePairs, "LANGUAGE_PAIR_ID", "LNG_PR_NAME",
               "Dil çiftlerini seçiniz!..."),
        edit("Birim Fiyat", "TRA_LAN_P_UN_PRICE"),
        lookup("Sayfa Standardı", "TRA_LAN_P_PG_ST_ID_FR", Sources::DSPageStandards, "PG_STD_ID", "PG_STD_NAME",
               "Sayfa standardını seçiniz!..."),
        memo("Dil Çifti Notları", "TRA_LAN_P_NOTES"),
    };
}
