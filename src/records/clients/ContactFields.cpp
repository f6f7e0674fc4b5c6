#include "records/clients/ContactFields.h"

using namespace WizardFields;

std::vector<WizardField> contactFields()
{
    return {
        id("Kişi Sıra No", "CLIENT_CONTACT_ID"),
        edit("Temas Kişisinin Adı", "CLI_CNT_PRSN_NM"),
        edit("Temas Kişisi Telefon Numarası 1", "CLI_CNT_PRSN_PHN_1"),
        edit("Temas Kişisi Telefon Numarası 2", "CLI_CNT_PRSN_PHN_2"),
        edit("Temas Kişisi Faks Numarası", "CLI_CNT_PRSN_FAX"),
        edit("Temas Kişisi Cep Numarası", "CLI_CNT_PRSN_GSM"),
        edit("Temas Kişisi Email Adresi", "CLI_CNT_PRSN_EMAIL"),
        date("Temas Kişisi Doğum Tarihi", "CLI_CNT_PRSN_DOB"),
        memo("Temas Kişisi Notları", "CLI_CNT_PRSN_NOTES"),
    };
}
