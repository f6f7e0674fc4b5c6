// Pictures of the staff editor on its edit page and of the alarm window as
// a ring opens it. They go to $VOXA_SCREENSHOT_DIR when it is set (the
// documentation's docs/screenshots), else to a temporary folder.

#include "EditorFixture.h"

#include "schedule/component/ScheduleAlarm.h"
#include "schedule/office/TfrmAlarmWindow.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QString saveShot(QWidget& w, const QString& folder, const char* name)
{
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString path = folder + QStringLiteral("/calendar-") + QLatin1String(name) + QStringLiteral(".png");
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    w.hide();
    return path;
}

} // namespace

TEST_F(EditorFixture, EditorAndAlarmWindowScreenshots)
{
    QTemporaryDir temp;
    const QString folder = TestEnv::screenshotFolder(temp.path());
    storeStaffRow("S-1", "2026-03-14", "10:00:00", "10:30:00", 1, 0, "Belediye ihalesi teklif sunumu");
    calendar->store().refreshCalendar();

    ScriptedUser user;
    user.expectDialog<AppointmentWizard>([&](AppointmentWizard& w) {
        w.nextPage();
        w.EditDescription->setText(QStringLiteral("Müşteri ziyareti"));
        w.choosePerson(7);
        saveShot(w, folder, "staff-editor");
        w.cancel();
        return w.result();
    });
    user.expectDialog<TfrmAlarmWindow>([&](TfrmAlarmWindow& w) {
        saveShot(w, folder, "alarm-window");
        w.reject();
        return w.result();
    });
    selectCell(*personnel, QTime(14, 0));
    calendar->dayViewDoubleClicked(OfficeCalendar::Editor::Personnel);
    clock = QDateTime(clock.date(), QTime(9, 50));
    calendar->alarm().check();
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
}
