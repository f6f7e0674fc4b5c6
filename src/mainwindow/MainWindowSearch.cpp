// The searches of the "Ara ve Bul" menu and the order files' browse button:
// the main window's actions run the record families' own handlers.

#include "mainwindow/TfrmMain.h"

#include "records/orders/OrderFileBrowse.h"
#include "records/search/RecordSearch.h"

void TfrmMain::AC_SearchForContractExecute() { recordSearch().AC_SearchForContractExecute(); }
void TfrmMain::AC_SearchForClientExecute() { recordSearch().AC_SearchForClientExecute(); }
void TfrmMain::AC_SearchForContactPersonExecute() { recordSearch().AC_SearchForContactPersonExecute(); }
void TfrmMain::AC_SearchForFileInTheOrdersExecute() { recordSearch().AC_SearchForFileInTheOrdersExecute(); }
void TfrmMain::AC_SearchForTranslatorExecute() { recordSearch().AC_SearchForTranslatorExecute(); }

void TfrmMain::AC_File_BrowseExecute() { orderFileBrowse().AC_File_BrowseExecute(); }
