#pragma once

#include <QStringList>

// A small office with one row in every record table: a page standard, a
// language pair, an agreement for clients and one for translators, a client
// with a contact and a contract, a translator sworn at a notary who knows the
// pair, and an order with a file, a translator, a notary and an extra cost.
// Their keys lie far above what the generators hand out to new rows.
inline QStringList officeRows()
{
    return {
        QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (901, 'Standart')"),
        QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (901, 'İngilizce-Türkçe')"),
        QStringLiteral("INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR, "
                       "AGREEMENT_TEXT) VALUES (901, 'Müşteri', 0, 'Müşteri sözleşmesi')"),
        QStringLiteral("INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_FOR_TRANSLATOR, "
                       "AGREEMENT_TEXT) VALUES (902, 'Tercüman', 1, 'Tercüman sözleşmesi')"),
        QStringLiteral("INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                       "CLI_PHONE_1) VALUES (901, 'ACME', 'ACME Çeviri A.Ş.', 'Kadıköy', 'Kadıköy', '123', '0216 1')"),
        QStringLiteral("INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                       "VALUES (901, 901, 'Deniz')"),
        QStringLiteral("INSERT INTO TBL_CONTRACTS (CONTRACT_ID, CONT_CLI_ID_FR, CONT_SH_NAME, CONT_BID_DATE, "
                       "CONT_PRICE_QUO, CONT_AWARDED) VALUES (901, 901, 'Belediye', '2026-01-10', 1000, 0)"),
        QStringLiteral("INSERT INTO TBL_NOTARIES (NOTARY_ID, NTRY_NM, NTRY_ADDR, NTRY_PHONE_1, NTRY_PHONE_2, NTRY_FAX) "
                       "VALUES (901, 'Beyoğlu 12. Noterliği', 'İstiklal Cad. 1', '0212 1', '0212 2', '0212 3')"),
        QStringLiteral("INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM, TRNSLTR_CERTIFIED) "
                       "VALUES (901, 'Ayşe Yılmaz', 1)"),
        QStringLiteral("INSERT INTO TBL_TRA_NOT (TRA_NOT_ID, TRA_NOT_TRA_ID_FR, TRA_NOT_NOT_ID_FR) VALUES (901, 901, 901)"),
        QStringLiteral("INSERT INTO TBL_TRA_LAN_PAIRS (TRA_LAN_PAIRS_ID, TRA_LAN_P_TRA_ID_FR, TRA_LAN_P_PG_ST_ID_FR, "
                       "TRA_LAN_P_LAN_PAIR_ID_FR, TRA_LAN_P_UN_PRICE) VALUES (901, 901, 901, 901, 10)"),
        QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_LANG_PAIR_ID_FR, "
                       "ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE) "
                       "VALUES (901, 901, 250, '2026-03-10', 901, 901, 12, 3000)"),
        QStringLiteral("INSERT INTO TBL_ORD_FILES (ORD_FILES_ID, ORD_FILE_ORD_ID_FR, ORD_FILE_NAME, ORD_FILE_PATH) "
                       "VALUES (901, 901, 'sozlesme.docx', '/belgeler/')"),
        QStringLiteral("INSERT INTO TBL_ORD_ASSIGNED_TRANS (ORD_ASSIGNED_TRANS_ID, ORD_ASSG_TR_ORD_ID_FR, "
                       "ORD_ASSG_TR_ASSG_TR_ID_FR, ORD_ASSG_TR_LANG_PAIR_ID_FR, ORD_ASSG_TR_DATE_GIVEN) "
                       "VALUES (901, 901, 901, 901, '2026-03-11')"),
        QStringLiteral("INSERT INTO TBL_ORD_NOTARIES (ORD_NOTARIES_ID, ORD_NOT_ORD_ID_FR, ORD_NOT_NOT_ID_FR) "
                       "VALUES (901, 901, 901)"),
        QStringLiteral("INSERT INTO TBL_ORD_EXTRAS (ORD_EXTRA_ID, ORD_EXT_ORD_ID_FR, ORD_EXT_DATE_SPENT, ORD_EXT_AMOUNT) "
                       "VALUES (901, 901, '2026-03-12', 75)"),
    };
}
