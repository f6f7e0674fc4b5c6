#!/usr/bin/env python3
"""Writes the office's report templates (reports/TUR/*.fr3).

Each template is described below by its title, paper, the dataset of its main
band with the columns it prints, and the detail bands under each row. Run it
from the source folder after changing a description:

    python3 tools/report-templates/make_templates.py

The templates are ordinary .fr3 files: an office may open and change them in
the common report designer; this script is only where ours come from.
"""
from pathlib import Path
from xml.sax.saxutils import escape

OUT = Path(__file__).resolve().parents[2] / "reports" / "TUR"

# A column: (field, caption, width in pixels, kind) with kind one of
# "text", "num" (right-aligned integer), "money" (#,##0.00), "date", "time".
def col(field, caption, width, kind="text"):
    return (field, caption, width, kind)

PORTRAIT = (210, 297)
LANDSCAPE = (297, 210)


def esc(text):
    return escape(text, {'"': "&#34;"})


class Writer:
    """One template: bands from top to bottom, as a designer would lay them out."""

    def __init__(self, name, title, paper, dated):
        self.name, self.title, self.paper, self.dated = name, title, paper, dated
        self.width = (paper[0] - 20) * 96 / 25.4  # 10 mm margins
        self.top = 0.0
        self.bands = []
        self.datasets = []
        self.memos = 0

    def memo(self, left, top, width, height, text, style=0, halign="haLeft", kind="text", frame=None,
             font_height=-11, color=None):
        self.memos += 1
        attrs = [f'Name="Memo{self.memos}"', f'Left="{left:.2f}"', f'Top="{top}"', f'Width="{width:.2f}"',
                 f'Height="{height}"', f'Font.Height="{font_height}"', 'Font.Name="Arial"',
                 f'HAlign="{halign}"', 'VAlign="vaCenter"']
        if style:
            attrs.append(f'Font.Style="{style}"')
        if color is not None:
            attrs.append(f'Color="{color}"')
        if frame:
            attrs.append(f'Frame.Typ="{frame}"')
        fmt = {"money": ("#,##0.00", "fkNumeric"), "date": ("dd.mm.yyyy", "fkDateTime"),
               "time": ("hh:nn", "fkDateTime")}.get(kind)
        if fmt:
            attrs += [f'DisplayFormat.FormatStr="{esc(fmt[0])}"', f'DisplayFormat.Kind="{fmt[1]}"',
                      'DisplayFormat.DecimalSeparator=","', 'DisplayFormat.ThousandSeparator="."']
        attrs.append('WordWrap="True" StretchMode="smMaxHeight"' if kind == "text" else 'WordWrap="False"')
        return f'      <TfrxMemoView {" ".join(attrs)} Text="{esc(text)}"/>'

    def band(self, kind, name, height, children, extra=""):
        self.top += 4
        self.bands.append(f'    <{kind} Name="{name}" Height="{height}" Left="0" Top="{self.top:.2f}" '
                          f'Width="{self.width:.2f}"{extra}>\n' + "\n".join(children) + f"\n    </{kind}>")
        self.top += height

    def fit(self, columns, room):
        factor = room / sum(c[2] for c in columns)
        return [(f, cap, w * factor, kind) for f, cap, w, kind in columns]

    def captions(self, columns, left, top, color):
        cells, x = [], left
        for field, caption, width, kind in columns:
            align = "haRight" if kind in ("num", "money") else "haLeft"
            cells.append(self.memo(x, top, width, 18, caption, style=1, halign=align, frame=15, color=color,
                                   kind="caption"))
            x += width
        return cells

    def values(self, dataset, columns, left):
        cells, x = [], left
        for field, caption, width, kind in columns:
            align = "haRight" if kind in ("num", "money") else "haLeft"
            cells.append(self.memo(x, 0, width, 18, f'[{dataset}."{field}"]', halign=align, frame=15, kind=kind))
            x += width
        return cells

    def use(self, dataset):
        if dataset not in self.datasets:
            self.datasets.append(dataset)

    def write(self, master, columns, details=(), totals=()):
        w = self.width
        # The title on every page, with the date range and the day of printing under it.
        self.band("TfrxPageHeader", "PageHeader1", 46, [
            self.memo(0, 0, w, 26, self.title, style=1, halign="haCenter", font_height=-19, kind="caption"),
            self.memo(0, 28, w / 2, 16, "[TarihAraligi]" if self.dated else "", font_height=-10, kind="caption"),
            self.memo(w / 2, 28, w / 2, 16, "Yazdırma tarihi: [Date]", halign="haRight", font_height=-10,
                      kind="caption")])
        self.use(master)
        main = self.fit(columns, w)
        self.band("TfrxHeader", "Header1", 18, self.captions(main, 0, 0, "15790320"),
                  ' ReprintOnNewPage="True"')
        # A row without details prints too (an order with no files yet).
        self.band("TfrxMasterData", "MasterData1", 18, self.values(master, main, 0),
                  f' DataSet="{master}" DataSetName="{master}" RowCount="0" Stretched="True"'
                  + (' PrintIfDetailEmpty="True"' if details else ''))
        indent = 24.0
        for i, (title, dataset, dcols) in enumerate(details, start=1):
            self.use(dataset)
            sub = self.fit(dcols, w - indent)
            self.band("TfrxHeader", f"DetailHeader{i}", 34,
                      [self.memo(indent, 0, w - indent, 16, title, style=3, font_height=-10, kind="caption")]
                      + self.captions(sub, indent, 16, "16316664"))
            self.band("TfrxDetailData", f"DetailData{i}", 18, self.values(dataset, sub, indent),
                      f' DataSet="{dataset}" DataSetName="{dataset}" RowCount="0" Stretched="True"')
        if totals:
            self.band("TfrxReportSummary", "ReportSummary1", 20 * len(totals),
                      [self.memo(0, 20 * i, w, 18, text, style=1, halign="haRight", kind=kind)
                       for i, (text, kind) in enumerate(totals)])
        self.band("TfrxPageFooter", "PageFooter1", 16,
                  [self.memo(0, 0, w, 16, "Sayfa [Page#] / [TotalPages#]", halign="haRight", font_height=-10,
                             kind="caption")])

        datasets = "\n".join(f'    <item DataSet="{d}" DataSetName="{d}"/>' for d in self.datasets)
        orientation = ' Orientation="poLandscape"' if self.paper[0] > self.paper[1] else ""
        text = (
            '<?xml version="1.0" encoding="utf-8" standalone="no"?>\n'
            '<TfrxReport Version="6.9.3" DotMatrixReport="False" PreviewOptions.Buttons="4095" '
            'PreviewOptions.Zoom="1" PrintOptions.Printer="Default" ScriptLanguage="PascalScript" '
            'ScriptText.Text="begin&#13;&#10;end.">\n'
            f'  <Datasets>\n{datasets}\n  </Datasets>\n'
            '  <Variables/>\n'
            f'  <TfrxReportPage Name="Page1" PaperWidth="{self.paper[0]}" PaperHeight="{self.paper[1]}" '
            f'PaperSize="9"{orientation} LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" '
            'Font.Name="Arial" Font.Height="-11">\n'
            + "\n".join(self.bands) + "\n"
            '  </TfrxReportPage>\n'
            '</TfrxReport>\n')
        (OUT / self.name).write_text(text, encoding="utf-8")


ORDER_COLUMNS = [col("ORDER_ID", "No", 30, "num"), col("ORD_DATE", "Tarih", 55, "date"),
                 col("ORD_CLIENT_NAME_LU", "Müşteri", 90), col("ORD_LANG_PAIR_NM_LU", "Dil Çifti", 80),
                 col("ORD_TOT_NUM_OF_PG", "Sayfa", 35, "num"), col("ORD_PRICE", "Birim Fiyat", 55, "money"),
                 col("ORD_TOTAL_PRICE", "Toplam", 60, "money"), col("ORD_END_DATE", "Bitiş", 55, "date")]


def orders_of(dataset, client_lookup, lang_lookup):
    return [col("ORDER_ID", "No", 30, "num"), col("ORD_DATE", "Tarih", 55, "date"),
            col(client_lookup, "Müşteri", 90), col(lang_lookup, "Dil Çifti", 80),
            col("ORD_TOT_NUM_OF_PG", "Sayfa", 35, "num"), col("ORD_TOTAL_PRICE", "Toplam", 60, "money")]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    W = Writer

    W("Contracts.fr3", "İhaleler Raporu", LANDSCAPE, True).write(
        "frxDBDatasetContract",
        [col("CONTRACT_ID", "No", 30, "num"), col("CONT_SH_NAME", "İhale", 120),
         col("CONT_BID_DATE", "Teklif Tarihi", 60, "date"), col("CONT_BID_TIME", "Saat", 40, "time"),
         col("CONT_PRICE_QUO", "Teklif Edilen Fiyat", 80, "money"),
         col("CONT_START_DATE", "Başlangıç", 60, "date"), col("CONT_END_DATE", "Bitiş", 60, "date")],
        totals=[('Toplam teklif: [SUM(<frxDBDatasetContract."CONT_PRICE_QUO">,MasterData1)]', "money")])

    W("ContractsOrderDetails.fr3", "İhalede Alınan Siparişlerin Ayrıntıları Raporu", LANDSCAPE, True).write(
        "frxDBDatasetContract",
        [col("CONTRACT_ID", "No", 30, "num"), col("CONT_SH_NAME", "İhale", 150),
         col("CONT_BID_DATE", "Teklif Tarihi", 60, "date"), col("CONT_PRICE_QUO", "Teklif Edilen Fiyat", 80, "money")],
        details=[("İhalede alınan siparişler", "frxDBDatasetContractDetails",
                  orders_of("frxDBDatasetContractDetails", "ORD_CLIENT_NAME_LU", "ORD_LANG_PAIR_NM_LU"))])

    client_cols = [col("CLIENT_ID", "No", 30, "num"), col("CLI_SH_NM", "Kısa Ad", 60), col("CLI_NAME", "Müşteri", 120),
                   col("CLI_PHONE_1", "Telefon", 70), col("CLI_EMAIL", "E-posta", 90),
                   col("CLI_TAX_OFF", "Vergi Dairesi", 60), col("CLI_TAX_ID", "Vergi No", 60)]
    W("Clients.fr3", "Müşteriler Raporu", LANDSCAPE, False).write("frxDBDatasetClients", client_cols)

    W("ClientContactDetails.fr3", "Müşteri Temas Kişileri Raporu", PORTRAIT, False).write(
        "frxDBDatasetClients",
        [col("CLIENT_ID", "No", 30, "num"), col("CLI_NAME", "Müşteri", 150), col("CLI_PHONE_1", "Telefon", 70)],
        details=[("Temas kişileri", "frxDBDatasetClientContacts",
                  [col("CLI_CNT_PRSN_NM", "Temas Kişisi", 110), col("CLI_CNT_PRSN_PHN_1", "Telefon", 70),
                   col("CLI_CNT_PRSN_GSM", "Cep", 70), col("CLI_CNT_PRSN_EMAIL", "E-posta", 100)])])

    W("ClientOrderDetails.fr3", "Müşteri Siparişleri Raporu", LANDSCAPE, True).write(
        "frxDBDatasetClients",
        [col("CLIENT_ID", "No", 30, "num"), col("CLI_NAME", "Müşteri", 150), col("CLI_PHONE_1", "Telefon", 70)],
        details=[("Siparişler", "frxDBDatasetClientOrderDetails",
                  orders_of("frxDBDatasetClientOrderDetails", "ORD_CLIENT_NAME_LU", "ORD_LANG_PAIR_NAME_LU"))])

    W("Orders.fr3", "Siparişler Raporu", LANDSCAPE, True).write(
        "frxDBDatasetOrders", ORDER_COLUMNS,
        totals=[('Genel toplam: [SUM(<frxDBDatasetOrders."ORD_TOTAL_PRICE">,MasterData1)]', "money")])

    W("OrderDetails.fr3", "Sipariş Ayrıntıları Raporu", LANDSCAPE, True).write(
        "frxDBDatasetOrders", ORDER_COLUMNS,
        details=[
            ("Dosyalar", "frxDBDatasetOrdersFiles",
             [col("ORD_FILE_NAME", "Dosya", 110), col("ORD_FILE_NMBR_OF_PGS", "Sayfa", 35, "num"),
              col("ORD_FILE_PATH", "Konum", 140), col("ORD_FILE_SHA1_HASH", "SHA-1", 150)]),
            ("Tercümanlar", "frxDBDatasetOrdersTranslators",
             [col("ORD_ASSG_TR_ASSG_TR_NM_LU", "Tercüman", 110), col("ORD_ASSG_TR_LANG_PAIR_NM_LU", "Dil Çifti", 90),
              col("ORD_ASSG_TR_DATE_GIVEN", "Verildiği", 55, "date"),
              col("ORD_ASSG_TR_TAR_DEL_DATE", "Teslim", 55, "date"),
              col("ORD_ASSG_TR_NMBR_OF_PGS", "Sayfa", 35, "num"), col("ORD_ASSG_TR_AMOUNT", "Tutar", 60, "money")]),
            ("Noterler", "frxDBDatasetOrdersNotaries",
             [col("ORD_NOT_NOT_NM_LU", "Noter", 150), col("ORD_NOT_NOTES", "Notlar", 250)]),
            ("Ekstra masraflar", "frxDBDatasetOrdersExtras",
             [col("ORD_EXT_DATE_SPENT", "Tarih", 55, "date"), col("ORD_EXT_AMOUNT", "Tutar", 60, "money"),
              col("ORD_EXT_NOTES", "Notlar", 250)]),
        ])

    tr_cols = [col("TRANSLATOR_ID", "No", 30, "num"), col("TRNSLTR_NM", "Tercüman", 120),
               col("TRNSLTR_PHONE_1", "Telefon", 70), col("TRNSLTR_GSM", "Cep", 70),
               col("TRNSLTR_EMAIL_1", "E-posta", 100), col("TRNSLTR_NOTARY_NM_LU", "Yeminli Olduğu Noter", 110)]
    W("Translators.fr3", "Tercümanlar Raporu", LANDSCAPE, False).write("frxDBDatasetTranslators", tr_cols)

    W("TranslatorsDetails.fr3", "Tercüman Ayrıntıları Raporu", LANDSCAPE, False).write(
        "frxDBDatasetTranslators", tr_cols,
        details=[("Noterler", "frxDBDatasetTranslatorsNotaries",
                  [col("TRA_NOT_NOT_NM_LU", "Noter", 150), col("TRA_NOT_NOTES", "Notlar", 250)]),
                 ("Dil çiftleri", "frxDBDatasetTranslatorsLanguagePairs",
                  [col("TRA_LAN_P_LAN_PAIR_NM_LU", "Dil Çifti", 150),
                   col("TRA_LAN_P_UN_PRICE", "Birim Fiyat", 70, "money"), col("TRA_LAN_P_NOTES", "Notlar", 180)])])

    W("TranslatorsOrderDetails.fr3", "Tercümanın Yaptığı Siparişler Raporu", LANDSCAPE, True).write(
        "frxDBDatasetTranslators",
        [col("TRANSLATOR_ID", "No", 30, "num"), col("TRNSLTR_NM", "Tercüman", 150), col("TRNSLTR_PHONE_1", "Telefon", 70)],
        details=[("Siparişler", "frxDBDatasetTranslatorsOrderDetails",
                  orders_of("frxDBDatasetTranslatorsOrderDetails", "ORD_CLI_NAME_LU", "ORD_LANG_PAIR_NM_LU"))])

    W("Notaries.fr3", "Noterler Raporu", PORTRAIT, False).write(
        "frxDBDatasetNotaries",
        [col("NOTARY_ID", "No", 30, "num"), col("NTRY_NM", "Noter", 120), col("NTRY_ADDR", "Adres", 150),
         col("NTRY_PHONE_1", "Telefon", 70), col("NTRY_FAX", "Faks", 70)],
        details=[("Bu noterde yeminli tercümanlar", "frxDBDatasetNotariesTranslatorsByNotaries",
                  [col("TRNSLTR_NM", "Tercüman", 150), col("TRNSLTR_PHONE_1", "Telefon", 80),
                   col("TRNSLTR_EMAIL_1", "E-posta", 120)])])

    W("LanguagePairs.fr3", "Dil Çiftleri Raporu", PORTRAIT, False).write(
        "frxDBDatasetLanguagePairs",
        [col("LANGUAGE_PAIR_ID", "No", 30, "num"), col("LNG_PR_NAME", "Dil Çifti", 150),
         col("LNG_PR_NOTES", "Notlar", 250)])

    W("InvoicesandInvoiceItems.fr3", "Faturalar Raporu", LANDSCAPE, True).write(
        "frxDBDatasetInvoices",
        [col("INVOICE_ID", "No", 30, "num"), col("INV_DATE", "Tarih", 55, "date"),
         col("INV_CLI_NA_LOKUP", "Müşteri", 150), col("INV_TOTAL", "Toplam", 65, "money"),
         col("INV_TAX", "KDV", 60, "money"), col("INV_GRAND_TOTAL", "Genel Toplam", 70, "money")],
        details=[("Fatura kalemleri", "frxDBDatasetInvoiceItems",
                  [col("INV_ITEMS_CODE_NO", "Kod", 40), col("INV_ITEMS_DESCR", "Açıklama", 170),
                   col("INV_ITEMS_QTY", "Miktar", 40, "num"), col("INV_ITEMS_UNIT_PRICE", "Birim Fiyat", 60, "money"),
                   col("INV_ITEMS_TAX_RATE", "KDV %", 40, "num"), col("INV_ITEMS_GRAND_TOTAL", "Tutar", 65, "money")])],
        totals=[('Genel toplam: [SUM(<frxDBDatasetInvoices."INV_GRAND_TOTAL">,MasterData1)]', "money")])

    W("AppointmentsPersonnel.fr3", "Personel Randevuları Raporu", PORTRAIT, True).write(
        "frxDBDatasetAppointmentsPersonnel",
        [col("SCHDL_APPT_FROM_DATE", "Tarih", 55, "date"), col("SCHDL_APPT_FROM_TIME", "Başlangıç", 45, "time"),
         col("SCHDL_APPT_TO_TIME", "Bitiş", 45, "time"), col("SCHDL_APPT_NOTE", "Açıklama", 250)])

    W("AppointmentsTranslator.fr3", "Tercüman Randevuları Raporu", PORTRAIT, True).write(
        "frxDBDatasetAppointmentsTranslators",
        [col("SCHDL_ORG_FROM_DATE", "Tarih", 55, "date"), col("SCHDL_ORG_FROM_TIME", "Başlangıç", 45, "time"),
         col("SCHDL_ORG_TO_TIME", "Bitiş", 45, "time"), col("SCHDL_ORG_REL_ORDER_ID", "Sipariş", 40, "num"),
         col("SCHDL_ORG_NOTE", "Açıklama", 220)])

    W("AppointmentsAnnivesaries.fr3", "Yıldönümü - Doğum Günü Hatırlatıcıları Raporu", PORTRAIT, True).write(
        "frxDBDatasetAppointmentsAnniversaries",
        [col("SCHDL_ANNV_FROM_DATE", "Tarih", 55, "date"), col("SCHDL_ANNV_FROM_TIME", "Saat", 45, "time"),
         col("SCHDL_ANNV_NOTE", "Açıklama", 280)])

    W("UserLogs.fr3", "Kullanıcı Logları Raporu", LANDSCAPE, True).write(
        "frxDBDatasetUserLogs",
        [col("LOG_ID", "No", 40, "num"), col("OP_TIMESTAMP", "Kayıt Tarihi ve Saati", 90),
         col("LOG_USR_NM", "Kullanıcı", 80), col("LOG_ROLE_NM", "Rol", 70), col("LOG_OP_TYPE", "İşlem", 60),
         col("LOG_TABLE", "Tablo", 120), col("LOG_TABLE_ID_FR", "Kayıt No", 60, "num")])


if __name__ == "__main__":
    main()
