#include "schedule/office/OfficeCalendar.h"

#include "common/Clock.h"
#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "schedule/component/DayView.h"
#include "schedule/component/ScheduleAlarm.h"
#include "schedule/component/ScheduleManager.h"
#include "schedule/office/AppointmentWizard.h"
#include "schedule/office/TfrmAlarmWindow.h"
#include "schedule/office/TfrmPromptForAddingAnniversary.h"
#include "widgets/WidgetErrors.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

const QString OfficeCalendar::ConfirmDelete = QStringLiteral("Bu randevuyu silmek istediğinizden emin misiniz?");
const QString OfficeCalendar::NothingToDelete = QStringLiteral("Lütfen silecek bir randevu seçiniz!");
const QString OfficeCalendar::PastDateQuestion =
    QStringLiteral("Geçmiş tarihli bir kayıt giriyorsunuz\r\nDevam etmek ister misiniz?");

namespace {

using Anniversary = CalendarEditors::Anniversary;

struct EditorTexts
{
    AppointmentWizardTexts wizard;
    QString schedName;
};

const EditorTexts& textsOf(OfficeCalendar::Editor which)
{
    static const EditorTexts translators{
        {QStringLiteral("Tercüman Randevusu Ekle, Değiştir ya da Sil!..."),
         QStringLiteral("Lütfen bu sihirbazla tercüman için randevu girin, düzenleyin ya da silin!.."),
         QStringLiteral("Tercüman randevusu giriniz, değiştiriniz ya da siliniz!..."), QStringLiteral("Tercümanın adı:")},
        K::ScheduleTranslators};
    static const EditorTexts personnel{
        {QStringLiteral("Personel Randevusu Ekle, Değiştir ya da Sil!..."),
         QStringLiteral("Lütfen bu sihirbazla personel için randevu girin, düzenleyin ya da silin!.."),
         QStringLiteral("Personel randevusu giriniz, değiştiriniz ya da siliniz!..."), QStringLiteral("Personelin adı:")},
        K::SchedulePersonnel};
    static const EditorTexts anniversaries{
        {QStringLiteral("Yıldönümü Ekle, Değiştir ya da Sil!..."),
         QStringLiteral("Lütfen bu sihirbazla yıldönümü girin, düzenleyin ya da silin!.."),
         QStringLiteral("Yıldönümü giriniz, değiştiriniz ya da siliniz!..."), QStringLiteral("Yıldönümü kişisinin adı:")},
        K::ScheduleAnniversaries};
    switch (which) {
    case OfficeCalendar::Editor::Translators:
        return translators;
    case OfficeCalendar::Editor::Personnel:
        return personnel;
    case OfficeCalendar::Editor::Anniversaries:
        break;
    }
    return anniversaries;
}

// Where a record-mode entry takes its date and person from.
struct RecordSource
{
    DatasetName dataset;
    const char* dateColumn;
    DatasetName personDataset;
    const char* personColumn;
};

RecordSource recordSource(OfficeCalendar::Editor which, std::optional<Anniversary> mode)
{
    if (which == OfficeCalendar::Editor::Translators)
        return {Datasets::IBDataSetOrdersTranslatorsSlave, "ORD_ASSG_TR_TAR_DEL_DATE",
                Datasets::IBDataSetOrdersTranslatorsSlave, "ORD_ASSG_TR_ASSG_TR_ID_FR"};
    if (which == OfficeCalendar::Editor::Personnel)
        return {Datasets::IBDataSetContracts, "CONT_BID_DATE", Datasets::IBDataSetUsers, "USER_ID"};
    switch (mode.value_or(Anniversary::Client)) {
    case Anniversary::Client:
        return {Datasets::IBDataSetClients, "CLI_DOB_OR_ESTB", Datasets::IBDataSetClients, "CLIENT_ID"};
    case Anniversary::ContactPerson:
        return {Datasets::IBDataSetClient_PersonSlave, "CLI_CNT_PRSN_DOB", Datasets::IBDataSetClient_PersonSlave,
                "CLIENT_CONTACT_ID"};
    case Anniversary::Translator:
        break;
    }
    return {Datasets::IBDataSetTranslators, "TRNSLTR_DOB", Datasets::IBDataSetTranslators, "TRANSLATOR_ID"};
}

// The value of a column of a dataset's current row; null when it has none.
QVariant currentValue(TVOXA_DM& dm, DatasetName name, const char* column)
{
    Dataset& ds = dm.dataset(name);
    if (!ds.active() || ds.isEmpty())
        return {};
    return ds.value(QLatin1String(column));
}

// The alarm component stays off for as long as this lives.
class AlarmsOff
{
public:
    explicit AlarmsOff(CalendarEditors& calendar)
        : calendar_(calendar)
    {
        calendar_.suspendAlarms();
    }
    ~AlarmsOff() { calendar_.resumeAlarms(); }
    AlarmsOff(const AlarmsOff&) = delete;
    AlarmsOff& operator=(const AlarmsOff&) = delete;

private:
    CalendarEditors& calendar_;
};

constexpr qint64 kQuarter = 15 * 60;

} // namespace

struct OfficeCalendar::Session
{
    Editor which;
    bool fromRecord;
    AppointmentWizard* wizard = nullptr;
    AppointmentPtr appt{};
    bool adding = false;
    bool editingAnniversary = false;
    std::optional<Anniversary> mode{};
};

OfficeCalendar::OfficeCalendar(TVOXA_DM& dm, ScheduleManager& manager, QWidget* owner, QObject* parent)
    : QObject(parent)
    , dm_(dm)
    , manager_(manager)
    , owner_(owner)
    , alarm_(std::make_unique<ScheduleAlarm>(manager))
    , store_(std::make_unique<ScheduleStore>(dm, manager, *alarm_))
{
    alarm_->setDefaultSnoozeMins(1);
    alarm_->onAlarm = [this](Appointment& appt, int&, bool&) { WidgetErrors::guarded([&] { ring(appt); }); };
}

OfficeCalendar::~OfficeCalendar()
{
    alarm_->onAlarm = nullptr;
}

void OfficeCalendar::suspendAlarms() { alarm_->setEnabled(false); }
void OfficeCalendar::resumeAlarms() { alarm_->setEnabled(true); }

DayView* OfficeCalendar::dayView(Editor which) const
{
    switch (which) {
    case Editor::Translators:
        return views_.translators;
    case Editor::Personnel:
        return views_.personnel;
    case Editor::Anniversaries:
        break;
    }
    return views_.anniversaries;
}

DayView* OfficeCalendar::dayViewOf(const QString& schedName) const
{
    if (schedName == K::ScheduleTranslators)
        return views_.translators;
    if (schedName == K::SchedulePersonnel)
        return views_.personnel;
    return views_.anniversaries;
}

void OfficeCalendar::setPersons(Session& s)
{
    AppointmentWizard& w = *s.wizard;
    switch (s.which) {
    case Editor::Translators:
        w.setPersons(dm_.dataset(Datasets::IBDataSetTranslators), QStringLiteral("TRNSLTR_NM"),
                     QStringLiteral("TRANSLATOR_ID"), QStringLiteral("Lütfen tercümanı seçiniz!..."));
        return;
    case Editor::Personnel:
        w.setPersons(dm_.dataset(Datasets::IBDataSetUsers), QStringLiteral("USR_NM"), QStringLiteral("USER_ID"),
                     QStringLiteral("Lütfen personeli seçiniz!..."));
        return;
    case Editor::Anniversaries:
        break;
    }
    switch (s.mode.value_or(Anniversary::Client)) {
    case Anniversary::Client:
        w.setPersons(dm_.dataset(Datasets::IBDataSetClients), QStringLiteral("CLI_NAME"), QStringLiteral("CLIENT_ID"),
                     QStringLiteral("Lütfen müşteriyi seçiniz!..."));
        return;
    case Anniversary::ContactPerson: {
        // The current client's contacts from the record, everyone's from the calendar.
        Dataset* contacts = &dm_.dataset(Datasets::IBDataSetClient_PersonSlave);
        if (!s.fromRecord) {
            dm_.reopen(Datasets::IBQueryClientPersonsLU);
            contacts = &dm_.dataset(Datasets::IBQueryClientPersonsLU);
        }
        w.setPersons(*contacts, QStringLiteral("CLI_CNT_PRSN_NM"), QStringLiteral("CLIENT_CONTACT_ID"),
                     QStringLiteral("Lütfen müşteri temas kişisini seçiniz!..."));
        return;
    }
    case Anniversary::Translator:
        break;
    }
    w.setPersons(dm_.dataset(Datasets::IBDataSetTranslators), QStringLiteral("TRNSLTR_NM"),
                 QStringLiteral("TRANSLATOR_ID"), QStringLiteral("Lütfen tercüman seçiniz!..."));
}

void OfficeCalendar::prepareFromRecord(Session& s)
{
    const RecordSource src = recordSource(s.which, s.mode);
    QDate date = currentValue(dm_, src.dataset, src.dateColumn).toDate();
    if (!date.isValid())
        date = Clock::today();
    const qint64 person = currentValue(dm_, src.personDataset, src.personColumn).toLongLong();

    s.appt = manager_.newAppointment();
    s.appt->setPersistent(true);
    s.adding = true;
    s.appt->beginUpdate();
    s.appt->setAlarmSeen(0);
    s.appt->setAlarmEnabled(true);
    s.appt->setAlarmAdvance(s.wizard->EditAdvance->text().toInt());
    s.appt->setSchedName(textsOf(s.which).schedName);
    s.appt->setStartEnd(date, QTime(9, 0), date, QTime(9, 15));
    s.appt->setPersonID(person);
    s.appt->endUpdate();
}

void OfficeCalendar::prepareNew(Session& s, DayView* day)
{
    QDateTime start;
    QDateTime end;
    if (day && day->hasValidSelection()) {
        start = day->selectionStart();
        end = day->selectionEnd().addSecs(-kQuarter);
    } else {
        const QDateTime now = Clock::now();
        start = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
        end = start.addSecs(60LL * (day ? day->granularity() : 30) - kQuarter);
    }
    s.appt = manager_.newAppointment();
    s.appt->setPersistent(true);
    s.adding = true;
    s.appt->beginUpdate();
    s.appt->setAlarmSeen(0);
    s.appt->setAlarmEnabled(true);
    s.appt->setAlarmAdvance(s.wizard->EditAdvance->text().toInt());
    s.appt->setSchedName(textsOf(s.which).schedName);
    s.appt->setStart(start);
    s.appt->setEnd(end);
    s.appt->endUpdate();
}

bool OfficeCalendar::prepareEdit(Session& s, const AppointmentPtr& selected)
{
    const AppointmentPtr appt = selected;
    appt->setSchedName(textsOf(s.which).schedName);
    if (!store_->locate(*appt) && s.which == Editor::Anniversaries)
        return false;
    s.appt = appt;
    s.appt->setPersistent(true);
    if (s.which == Editor::Anniversaries) {
        // The pickers show the real date (a birth date); the person's kind
        // follows the filled person column.
        Dataset& ds = store_->datasetOf(s.appt->schedName());
        const bool was = s.appt->doNotPostTemporarily();
        s.appt->setDoNotPostTemporarily(true);
        s.appt->setStartEnd(ds.value(QStringLiteral("SCHDL_ANNV_FROM_DATE")).toDate(), s.appt->startTime(),
                            ds.value(QStringLiteral("SCHDL_ANNV_TO_DATE")).toDate(), s.appt->endTime());
        s.appt->setDoNotPostTemporarily(was);
        s.editingAnniversary = true;
        s.mode.reset();
        if (ds.value(QStringLiteral("SCHDL_ANNV_CLIENT_ID_FR")).toLongLong() != 0)
            s.mode = Anniversary::Client;
        else if (ds.value(QStringLiteral("SCHDL_ANNV_CLI_CONT_ID_FR")).toLongLong() != 0)
            s.mode = Anniversary::ContactPerson;
        else if (ds.value(QStringLiteral("SCHDL_ANNV_TRANSL_ID")).toLongLong() != 0)
            s.mode = Anniversary::Translator;
    }
    return true;
}

bool OfficeCalendar::prepare(Session& s)
{
    DayView* day = dayView(s.which);
    if (s.fromRecord) {
        if (s.which == Editor::Anniversaries) {
            if (!mark_)
                return false;
            s.mode = mark_;
        }
        setPersons(s);
        prepareFromRecord(s);
        return true;
    }
    if (!day)
        return false;
    if (AppointmentPtr selected = day->selectedAppointment()) {
        if (!prepareEdit(s, selected))
            return false;
        setPersons(s);
        return true;
    }
    if (!day->hasValidSelection())
        return false;
    if (s.which == Editor::Anniversaries) {
        TfrmPromptForAddingAnniversary prompt(owner_);
        if (Ui::exec(prompt) != QDialog::Accepted)
            return false;
        s.mode = prompt.chosen();
    }
    setPersons(s);
    prepareNew(s, day);
    return true;
}

void OfficeCalendar::openEditor(Editor which, bool fromRecord)
{
    AlarmsOff alarmsOff(*this);
    const EditorTexts& texts = textsOf(which);
    AppointmentWizard wizard(texts.wizard, owner_);
    wizard.setObjectName(which == Editor::Translators  ? QStringLiteral("TfrmAddEditApptForTranslatorWizard")
                         : which == Editor::Personnel ? QStringLiteral("TfrmAddEditApptWizardForPersonnel")
                                                      : QStringLiteral("TfrmAddEditApptWizardForAnniversaries"));
    wizard.setCurrentPage(wizard.welcomePage());
    wizard.CheckBoxDelete->setChecked(false);
    Session s{which, fromRecord, &wizard};
    if (which == Editor::Anniversaries)
        store_->setAnniversaryMode(std::nullopt);
    if (!prepare(s))
        return;

    if (which == Editor::Anniversaries)
        store_->setAnniversaryMode(s.mode);
    // The box shows whether the reminder was seen: an edit leaves that as it was.
    wizard.fillFrom(*s.appt);
    if (s.adding) {
        wizard.setWindowTitle(AppointmentWizard::AddingCaption);
        wizard.CheckBoxAlarm->setChecked(true);
    } else {
        wizard.setWindowTitle(AppointmentWizard::EditingCaption);
    }
    wizard.setOnFinish([&s](WizardFinish& finish) {
        AppointmentWizard& w = *s.wizard;
        if (w.deleteTicked() || s.which == Editor::Anniversaries || !w.CheckBoxAlarm->isChecked())
            return;
        if (w.start() < Clock::now() && !Ui::ask(&w, PastDateQuestion))
            finish.stayOpen();
    });

    wizard_ = &wizard;
    int result = QDialog::Rejected;
    try {
        result = Ui::exec(wizard);
        close(s, result);
    } catch (...) {
        wizard_ = nullptr;
        if (s.appt)
            s.appt->setPersistent(false);
        throw;
    }
    wizard_ = nullptr;
}

void OfficeCalendar::close(Session& s, int result)
{
    AppointmentWizard& w = *s.wizard;
    const QString schedName = textsOf(s.which).schedName;
    const AppointmentPtr appt = s.appt;
    auto putBack = [&] {
        if (s.adding)
            manager_.discardAppointment(appt);
        else if (s.editingAnniversary)
            ScheduleStore::showInCurrentYear(*appt);
    };

    if (w.deleteTicked()) {
        if (!appt) {
            Ui::message(owner_, K::Caption, NothingToDelete, Ui::Icon::Information);
        } else if (Ui::message(owner_, K::Caption, ConfirmDelete, Ui::Icon::Question, Ui::Buttons::YesNo)
                   == Ui::Answer::Yes) {
            appt->setPersistent(false);
            manager_.deleteAppointment(appt);
        } else {
            putBack();
        }
    } else if (result == QDialog::Accepted && appt) {
        appt->beginUpdate();
        w.writeTo(*appt);
        appt->setSchedName(schedName);
        appt->addSchedule(schedName);
        appt->setPersistent(false);
        appt->endUpdate();
    } else if (appt) {
        putBack();
    }
    if (appt)
        appt->setPersistent(false);
}

void OfficeCalendar::ring(Appointment& appt)
{
    const AppointmentPtr keep = manager_.appointment(appt.id());
    const bool wasPersistent = appt.persistent();
    appt.setPersistent(true);
    auto release = [&] {
        if (!wasPersistent)
            appt.setPersistent(false);
    };
    if (alarmWindow_)
        return release();
    if (store_->busy()) {
        // A write-back is running: it reloads the calendar when it ends.
        store_->setBusy(false);
        return release();
    }

    TfrmAlarmWindow window(owner_);
    alarmWindow_ = &window;
    store_->setBusy(true);
    auto finish = [&] {
        alarmWindow_ = nullptr;
        store_->setBusy(false);
        release();
    };
    try {
        if (views_.picker)
            views_.picker->setDate(appt.startDate());
        const QDateTime alarmTime = appt.start().addSecs(-60LL * appt.alarmAdvance());
        if (Clock::now() > alarmTime && appt.alarmEnabled() && appt.alarmSeen() == 0) {
            if (views_.showSchedule)
                views_.showSchedule(appt.schedName());
            if (DayView* day = dayViewOf(appt.schedName())) {
                day->gotoDate(appt.startDate());
                day->scrollToTime(appt.startTime());
            }
            const bool anniversary = appt.schedName() != K::ScheduleTranslators
                                     && appt.schedName() != K::SchedulePersonnel;
            if (anniversary && store_->locate(appt)) {
                // Saved from the window, it keeps its real date.
                Dataset& ds = store_->datasetOf(appt.schedName());
                const bool was = appt.doNotPostTemporarily();
                appt.setDoNotPostTemporarily(true);
                appt.setStartEnd(ds.value(QStringLiteral("SCHDL_ANNV_FROM_DATE")).toDate(), appt.startTime(),
                                 ds.value(QStringLiteral("SCHDL_ANNV_TO_DATE")).toDate(), appt.endTime());
                appt.setDoNotPostTemporarily(was);
            }
            window.showAppointment(appt);
            if (Ui::exec(window) != QDialog::Accepted && anniversary)
                ScheduleStore::showInCurrentYear(appt);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
