// The appointment editors as the user plays them: the opening modes with
// their defaults, the checks of the edit page, the closing rules (finish,
// cancel, delete with its confirmation) and the anniversary-type prompt.

#include "EditorFixture.h"

#include "schedule/office/AppointmentChecks.h"
#include "schedule/office/TfrmPromptForAddingAnniversary.h"

#include <QRadioButton>

#include <functional>

namespace {

const QDate kToday(2026, 3, 14);

} // namespace

TEST_F(EditorFixture, QuarterHourFromTheDoubleClickedCellIsProposedAndStored)
{
    ScriptedUser user;
    user.expectDialog<AppointmentWizard>([](AppointmentWizard& w) {
        EXPECT_EQ(w.windowTitle(), AppointmentWizard::AddingCaption);
        EXPECT_EQ(w.start(), QDateTime(kToday, QTime(14, 0)));
        EXPECT_EQ(w.end(), QDateTime(kToday, QTime(14, 15)));
        EXPECT_TRUE(w.CheckBoxAlarm->isChecked());
        EXPECT_EQ(w.EditAdvance->text(), QStringLiteral("15"));
        EXPECT_FALSE(w.CheckBoxSeen->isChecked());
        EXPECT_EQ(w.LabelPerson->text(), QStringLiteral("Personelin adı:"));
        w.EditDescription->setText(QStringLiteral("Müşteri ziyareti"));
        w.choosePerson(7);
        return finish(w);
    });
    selectCell(*personnel, QTime(14, 0));
    calendar->dayViewDoubleClicked(OfficeCalendar::Editor::Personnel);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(count("TBL_SCHEDULE_APPT"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_FROM_TIME FROM TBL_SCHEDULE_APPT")).toTime(), QTime(14, 0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_TO_TIME FROM TBL_SCHEDULE_APPT")).toTime(), QTime(14, 15));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_USER_ID_FR FROM TBL_SCHEDULE_APPT")).toLongLong(), 7);
    const auto shown = manager->schedule(K::SchedulePersonnel, kToday);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown.first()->persistent());
    EXPECT_TRUE(calendar->alarm().isEnabled());
}

TEST_F(EditorFixture, TenderWithoutBidDateProposesTodayAtNineAndAsksAboutThePast)
{
    // The bid date's edit is empty (the tender is being changed).
    Dataset& tenders = dm().dataset(Datasets::IBDataSetContracts);
    tenders.edit();
    tenders.setValue(QStringLiteral("CONT_BID_DATE"), QVariant());

    ScriptedUser user;
    user.expectDialog<AppointmentWizard>([&](AppointmentWizard& w) {
        EXPECT_FALSE(calendar->alarm().isEnabled()) << "no alarm while an editor is open";
        EXPECT_EQ(w.start(), QDateTime(kToday, QTime(9, 0)));
        EXPECT_EQ(w.end(), QDateTime(kToday, QTime(9, 15)));
        EXPECT_EQ(w.personKey(), 7) << "the logged-in user";
        w.EditDescription->setText(QStringLiteral("İhale teklifi"));
        QSignalSpy closed(&w, &QDialog::finished);
        finish(w); // answered No: the user stays
        EXPECT_TRUE(closed.isEmpty());
        w.finish();
        return w.result();
    });
    user.expectMessage(OfficeCalendar::PastDateQuestion, Answer::No, {.caption = K::Caption});
    user.expectMessage(OfficeCalendar::PastDateQuestion, Answer::Yes);
    calendar->openStaffAppointmentEditor();
    tenders.cancel();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_FROM_DATE FROM TBL_SCHEDULE_APPT")).toDate(), kToday);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_NOTE FROM TBL_SCHEDULE_APPT")), QStringLiteral("İhale teklifi"));
    EXPECT_TRUE(calendar->alarm().isEnabled());
}

TEST_F(EditorFixture, EditPageKeepsTheUserUntilItsFieldsAreRight)
{
    struct Case
    {
        const char* what;
        QString description;
        qint64 person;
        QTime end;
        QString message;
    };
    const Case cases[] = {
        {"no description", QStringLiteral("  "), 7, QTime(14, 15), AppointmentWizard::FillThisField},
        {"no person", QStringLiteral("Toplantı"), 0, QTime(14, 15), QStringLiteral("Lütfen personeli seçiniz!...")},
        {"end before start", QStringLiteral("Toplantı"), 7, QTime(13, 0), AppointmentChecks::EndBeforeStart},
        {"long description", QString(101, QLatin1Char('x')), 7, QTime(14, 15), AppointmentChecks::DescriptionTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        user.expectDialog<AppointmentWizard>([&](AppointmentWizard& w) {
            w.nextPage();
            w.EditDescription->setText(c.description);
            w.choosePerson(c.person);
            w.DTPEndTime->setTime(c.end);
            w.nextPage();
            EXPECT_EQ(w.currentPage(), w.JvWizardInteriorPageAddEditDeleteAppt);
            EXPECT_EQ(w.EditDescription->text(), c.description) << "nothing typed is lost";
            w.cancel();
            return w.result();
        });
        user.expectMessage(c.message, Answer::Ok);
        selectCell(*personnel, QTime(14, 0));
        calendar->dayViewDoubleClicked(OfficeCalendar::Editor::Personnel);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(count("TBL_SCHEDULE_APPT"), 0);
        EXPECT_EQ(manager->count(), 0) << "a cancelled new entry is dropped";
    }
}

TEST_F(EditorFixture, DeleteBoxAsksAndRemovesOnlyTheEditedEntry)
{
    storeStaffRow("S-1", "2026-03-14", "10:00:00", "10:30:00", 0, 0, "Birinci");
    storeStaffRow("S-2", "2026-03-14", "11:00:00", "11:30:00", 0, 0, "İkinci");
    calendar->store().refreshCalendar();
    ASSERT_EQ(manager->schedule(K::SchedulePersonnel, kToday).size(), 2);

    for (Answer answer : {Answer::No, Answer::Yes}) {
        ScriptedUser user;
        user.expectDialog<AppointmentWizard>([](AppointmentWizard& w) {
            EXPECT_EQ(w.windowTitle(), AppointmentWizard::EditingCaption);
            EXPECT_EQ(w.EditDescription->text(), QStringLiteral("Birinci"));
            w.CheckBoxDelete->setChecked(true);
            w.EditDescription->setText(QStringLiteral("değişmemeli"));
            return finish(w);
        });
        user.expectMessage(OfficeCalendar::ConfirmDelete, answer, {.buttons = Ui::Buttons::YesNo});
        personnel->setSelectedAppointment(manager->appointment(QStringLiteral("S-1")));
        calendar->dayViewDoubleClicked(OfficeCalendar::Editor::Personnel);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBL_SCHEDULE_APPT WHERE SCHDL_APPT_NOTE = 'değişmemeli'"))
                      .toInt(),
                  0);
    }
    EXPECT_EQ(count("TBL_SCHEDULE_APPT"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_APPT_ID FROM TBL_SCHEDULE_APPT")), QStringLiteral("S-2"));
    EXPECT_FALSE(manager->appointment(QStringLiteral("S-1")));
    ASSERT_TRUE(manager->appointment(QStringLiteral("S-2")));
    EXPECT_EQ(manager->appointment(QStringLiteral("S-2"))->description(), QStringLiteral("İkinci"));
}

// An acknowledged reminder edited for its text stays acknowledged: it does
// not start ringing again; one not yet seen stays unseen.
TEST_F(EditorFixture, EditingAReminderKeepsWhetherItWasSeen)
{
    storeStaffRow("S-1", "2026-03-14", "16:00:00", "16:30:00", 1, 1, "Görüldü");
    storeStaffRow("S-2", "2026-03-14", "17:00:00", "17:30:00", 1, 0, "Görülmedi");
    calendar->store().refreshCalendar();
    for (const auto& [id, seen] : {std::pair{"S-1", 1}, std::pair{"S-2", 0}}) {
        SCOPED_TRACE(id);
        ScriptedUser user;
        user.expectDialog<AppointmentWizard>([seen](AppointmentWizard& w) {
            EXPECT_EQ(w.CheckBoxSeen->isChecked(), seen == 1);
            w.EditDescription->setText(w.EditDescription->text() + QStringLiteral(" (düzeltildi)"));
            return finish(w);
        });
        personnel->setSelectedAppointment(manager->appointment(QLatin1String(id)));
        calendar->dayViewDoubleClicked(OfficeCalendar::Editor::Personnel);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(manager->appointment(QLatin1String(id))->alarmSeen(), seen);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_APPT_ALARM_SEEN FROM TBL_SCHEDULE_APPT WHERE SCHDL_APPT_APPT_ID = '%1'")
                             .arg(QLatin1String(id)))
                      .toInt(),
                  seen);
    }
}

TEST_F(EditorFixture, EditedBirthdayShowsItsRealDateAndCancelLeavesItOnThisYear)
{
    exec(QStringLiteral("INSERT INTO TBL_SCHEDULE_ANNV (SCHDL_ANNV_ID, SCHDL_ANNV_TRANSL_ID, SCHDL_ANNV_APPT_ID, "
                        "SCHDL_ANNV_FROM_TIME, SCHDL_ANNV_FROM_DATE, SCHDL_ANNV_TO_TIME, SCHDL_ANNV_TO_DATE, "
                        "SCHDL_ANNV_APPT_ALARM, SCHDL_ANNV_ALARM_SEEN, SCHDL_ANNV_ALARM_ADVANCE, SCHDL_ANNV_NOTE) "
                        "VALUES (1, 901, 'A-1', '09:00', '1970-05-05', '09:15', '1970-05-05', 1, 0, 15, 'Doğum günü')"));
    dm().IB_TRVOXA.commitRetaining();
    anniversaries->gotoDate(QDate(2026, 5, 5));
    calendar->store().refreshCalendar();
    AppointmentPtr a = manager->appointment(QStringLiteral("A-1"));
    ASSERT_TRUE(a);

    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Bitir" : "İptal");
        ScriptedUser user;
        user.expectDialog<AppointmentWizard>([ok](AppointmentWizard& w) {
            EXPECT_EQ(w.DTPStartDate->date(), QDate(1970, 5, 5));
            EXPECT_EQ(w.LabelPerson->text(), QStringLiteral("Yıldönümü kişisinin adı:"));
            EXPECT_EQ(w.personKey(), 901) << "the translator of the row";
            w.EditDescription->setText(QStringLiteral("Ayşe'nin doğum günü"));
            if (ok)
                return finish(w);
            w.cancel();
            return w.result();
        });
        anniversaries->setSelectedAppointment(a);
        calendar->dayViewDoubleClicked(OfficeCalendar::Editor::Anniversaries);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(a->startDate(), QDate(2026, 5, 5));
        EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ANNV_FROM_DATE FROM TBL_SCHEDULE_ANNV")).toDate(), QDate(1970, 5, 5));
        EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ANNV_NOTE FROM TBL_SCHEDULE_ANNV")),
                  ok ? QStringLiteral("Ayşe'nin doğum günü") : QStringLiteral("Doğum günü"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ANNV_TRANSL_ID FROM TBL_SCHEDULE_ANNV")).toLongLong(), 901);
    }
}

TEST_F(EditorFixture, AnniversaryPromptChoosesWhoseAnniversaryItIs)
{
    // İptal: nothing opens, nothing is stored.
    {
        ScriptedUser user;
        user.expectDialog<TfrmPromptForAddingAnniversary>([](TfrmPromptForAddingAnniversary& p) {
            EXPECT_TRUE(p.RadioClient->isChecked());
            p.reject();
            return int(QDialog::Rejected);
        });
        selectCell(*anniversaries, QTime(10, 0));
        calendar->dayViewDoubleClicked(OfficeCalendar::Editor::Anniversaries);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(manager->count(), 0);
    }
    // A contact's birthday: every contact is offered.
    ScriptedUser user;
    user.expectDialog<TfrmPromptForAddingAnniversary>([](TfrmPromptForAddingAnniversary& p) {
        p.RadioContactPerson->setChecked(true);
        return int(QDialog::Accepted);
    });
    user.expectDialog<AppointmentWizard>([](AppointmentWizard& w) {
        EXPECT_EQ(w.ComboPerson->count(), 1);
        EXPECT_EQ(w.ComboPerson->itemText(0), QStringLiteral("Deniz"));
        w.choosePerson(901);
        w.EditDescription->setText(QStringLiteral("Deniz'in doğum günü"));
        return finish(w);
    });
    selectCell(*anniversaries, QTime(10, 0));
    calendar->dayViewDoubleClicked(OfficeCalendar::Editor::Anniversaries);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ANNV_CLI_CONT_ID_FR FROM TBL_SCHEDULE_ANNV")).toLongLong(), 901);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SCHDL_ANNV_CLIENT_ID_FR FROM TBL_SCHEDULE_ANNV")).isNull());
}

TEST_F(EditorFixture, RecordModeTakesDateAndPersonFromTheRecord)
{
    exec(QStringLiteral("UPDATE TBL_CLIENTS SET CLI_DOB_OR_ESTB = '1990-06-01'"));
    exec(QStringLiteral("UPDATE TBL_ORD_ASSIGNED_TRANS SET ORD_ASSG_TR_TAR_DEL_DATE = '2026-03-20'"));
    dm().IB_TRVOXA.commitRetaining();
    dm().reopen(Datasets::IBDataSetClients);
    dm().reopen(Datasets::IBDataSetOrders);

    struct Case
    {
        const char* what;
        std::function<void()> open;
        QDate proposed;
        const char* table;
        const char* stored; // the stored from-date's column
        QDate storedDate;
    };
    const Case cases[] = {
        {"client's foundation date",
         [&] {
             calendar->clearAnniversaryMarks();
             calendar->setAnniversaryMark(CalendarEditors::Anniversary::Client);
             calendar->openAnniversaryEditor();
         },
         QDate(1990, 6, 1), "TBL_SCHEDULE_ANNV", "SCHDL_ANNV_FROM_DATE", QDate(1990, 6, 1)},
        {"order translator's delivery date", [&] { calendar->openTranslatorAppointmentEditor(); }, QDate(2026, 3, 20),
         "TBL_SCHEDULE_ORG", "SCHDL_ORG_FROM_DATE", QDate(2026, 3, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        user.expectDialog<AppointmentWizard>([&](AppointmentWizard& w) {
            EXPECT_EQ(w.start(), QDateTime(c.proposed, QTime(9, 0)));
            EXPECT_EQ(w.end(), QDateTime(c.proposed, QTime(9, 15)));
            EXPECT_EQ(w.personKey(), 901);
            EXPECT_TRUE(w.CheckBoxAlarm->isChecked());
            w.EditDescription->setText(QStringLiteral("Kayıttan"));
            return finish(w);
        });
        c.open();
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.stored), QLatin1String(c.table))).toDate(),
                  c.storedDate);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHDL_ANNV_CLIENT_ID_FR FROM TBL_SCHEDULE_ANNV")).toLongLong(), 901);
    EXPECT_EQ(manager->schedule(K::ScheduleAnniversaries, QDate(2026, 6, 1)).size(), 1);
}
