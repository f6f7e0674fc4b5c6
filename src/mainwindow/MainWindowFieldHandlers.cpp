// The record sheets' fields that do more than store their value, joined to
// the handlers of their record families: the birth, founding and bid dates
// and the order translator's delivery date offer calendar entries, the page
// count and unit price compute the order's total, the order's contract
// brings its client.

#include "mainwindow/TfrmMain.h"

#include "records/clients/ClientFieldHandlers.h"
#include "records/orders/OrderFieldHandlers.h"
#include "records/orders/OrderFileBrowse.h"
#include "records/search/RecordSearch.h"
#include "records/translators/TranslatorFieldHandlers.h"
#include "shell/CalendarEditors.h"
#include "shell/ShellContext.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/WidgetErrors.h"

#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// The calendar's part until the calendar brings its editors: the marks are
// kept, the alarm component (not there yet) needs no switching, and no
// editor opens.
class PendingCalendarEditors final : public CalendarEditors
{
public:
    void suspendAlarms() override {}
    void resumeAlarms() override {}
    void clearAnniversaryMarks() override { mark_.reset(); }
    void setAnniversaryMark(Anniversary kind) override { mark_ = kind; }
    void openAnniversaryEditor() override {}
    void openStaffAppointmentEditor() override {}
    void openTranslatorAppointmentEditor() override {}

private:
    std::optional<Anniversary> mark_;
};

// What the handlers hold: it passes everything on to the calendar editors of
// the moment, so the calendar can give its own later.
class CalendarSwitch final : public CalendarEditors
{
public:
    CalendarEditors* current = nullptr;

    void suspendAlarms() override { current->suspendAlarms(); }
    void resumeAlarms() override { current->resumeAlarms(); }
    void clearAnniversaryMarks() override { current->clearAnniversaryMarks(); }
    void setAnniversaryMark(Anniversary kind) override { current->setAnniversaryMark(kind); }
    void openAnniversaryEditor() override { current->openAnniversaryEditor(); }
    void openStaffAppointmentEditor() override { current->openStaffAppointmentEditor(); }
    void openTranslatorAppointmentEditor() override { current->openTranslatorAppointmentEditor(); }
};

// A date field's exit: a refused exit puts the focus back into the field.
void onExit(DBEdit* edit, std::function<bool()> handler)
{
    QObject::connect(edit, &DBEdit::exited, edit, [edit, handler = std::move(handler)] {
        bool leave = true;
        WidgetErrors::guarded([&] { leave = handler(); });
        if (!leave)
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
    });
}

// A control of a sheet by its name, as the form builder named it.
template <class Control>
Control* fieldOn(QWidget* sheet, const QString& name)
{
    auto* control = sheet->findChild<Control*>(name);
    if (!control)
        throw std::logic_error("no field " + name.toStdString() + " on " + sheet->objectName().toStdString());
    return control;
}

} // namespace

struct TfrmMain::RecordHandlers
{
    RecordHandlers(TfrmMain& window, TVOXA_DM& dm)
        : clients(dm, calendar, &window)
        , translators(dm, calendar, &window)
        , orders(dm, calendar, &window)
        , files(dm, &window)
        , search(dm, window)
    {
        calendar.current = &pending;
    }

    PendingCalendarEditors pending;
    CalendarSwitch calendar;
    ClientFieldHandlers clients;
    TranslatorFieldHandlers translators;
    OrderFieldHandlers orders;
    OrderFileBrowse files;
    RecordSearch search;
};

void TfrmMain::RecordHandlersDeleter::operator()(RecordHandlers* handlers) const { delete handlers; }

ClientFieldHandlers& TfrmMain::clientFieldHandlers() const { return records_->clients; }
TranslatorFieldHandlers& TfrmMain::translatorFieldHandlers() const { return records_->translators; }
OrderFieldHandlers& TfrmMain::orderFieldHandlers() const { return records_->orders; }
OrderFileBrowse& TfrmMain::orderFileBrowse() const { return records_->files; }
RecordSearch& TfrmMain::recordSearch() const { return records_->search; }
CalendarEditors& TfrmMain::calendarEditors() const { return records_->calendar; }

void TfrmMain::setCalendarEditors(CalendarEditors* editors)
{
    records_->calendar.current = editors ? editors : &records_->pending;
}

void TfrmMain::connectFieldHandlers()
{
    records_.reset(new RecordHandlers(*this, shell_.dm()));

    auto edit = [this](const char* sheetName, const char* column) {
        return fieldOn<DBEdit>(sheet(QLatin1String(sheetName)), QLatin1String("DBEdit") + QLatin1String(column));
    };

    ClientFieldHandlers& clients = records_->clients;
    onExit(edit("TabSheetClientsClients", "CLI_DOB_OR_ESTB"), [&clients] { return clients.DBEditCLI_DOB_OR_ESTBExit(); });
    onExit(edit("TabSheetClientsPersons", "CLI_CNT_PRSN_DOB"), [&clients] { return clients.DBEditCLI_CNT_PRSN_DOBExit(); });
    onExit(edit("TabSheetContractsContracts", "CONT_BID_DATE"),
           [&clients] { return clients.DBEditContractBiddingDateExit(); });

    TranslatorFieldHandlers& translators = records_->translators;
    onExit(edit("TabSheetTranslatorTranslator", "TRNSLTR_DOB"), [&translators] { return translators.DBEditTRNSLTR_DOBExit(); });

    OrderFieldHandlers& orders = records_->orders;
    onExit(edit("TabSheetOrdersTranslators", "ORD_ASSG_TR_TAR_DEL_DATE"),
           [&orders] { return orders.DBEditORD_ASSG_TR_TAR_DEL_DATEExit(); });
    for (const char* column : {"ORD_TOT_NUM_OF_PG", "ORD_PRICE"})
        onExit(edit("TabSheetOrdersOrders", column), [&orders] {
            orders.DBEditORD_TOT_NUM_OF_PGExit();
            return true;
        });
    // A contract chosen from the list (a list opened and closed without a choice changes nothing).
    auto* contract = fieldOn<DBLookupComboBox>(sheet(QStringLiteral("TabSheetOrdersOrders")),
                                               QStringLiteral("DBLkpCmbBxORD_CONTR_ID_FR"));
    connect(contract, &DBLookupComboBox::userChanged, this,
            [&orders] { WidgetErrors::guarded([&] { orders.DBLkpCmbBxORDER_CONTRACT_ID_FORECloseUp(); }); });
}
