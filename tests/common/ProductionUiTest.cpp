/*
 * Tests the production user interface layer. Its message boxes must show Turkish button labels,
 * report the pressed button as a Ui::Answer, and answer Escape with No or Cancel, and its exec
 * must hand back the dialog's own result. A message box blocks inside its own event loop, so each
 * test arms whenModalShows before the blocking call. The helper's timer then fires inside that
 * loop, finds the modal window and acts on it. If the call came first, no timer would be running
 * and the box would never close.
 */
#include "common/ConstantsUnt.h"
#include "widgets/ProductionUi.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace {

// Runs `act` on the modal window as soon as it is up (the box runs its own loop).
void whenModalShows(std::function<void(QWidget*)> act)
{
    // The timer has no parent and deletes itself once it has acted, so a fresh one is made for
    // each box.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // The timer is the connection's context, so the connection ends when the timer is deleted; act
    // is captured by value and outlives this call.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // Until the box is shown this is null, and the 5 ms interval simply retries.
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopping before act runs keeps a second tick from acting again while act's click or
            // key press is still being handled.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// One box to show: the buttons asked for, the labels they must carry, the label to press, and the
// answer that must come back.
struct BoxCase
{
    Ui::Buttons buttons;
    QStringList texts;
    QString click; // empty: close with Escape
    Ui::Answer answer;
};

TEST(ProductionUi, MessageBoxesSpeakTurkishAndReportTheButtonPressed)
{
    const QString tamam = QStringLiteral("Tamam");
    const QString evet = QStringLiteral("Evet");
    const QString hayir = QStringLiteral("Hayır");
    const QString iptal = QStringLiteral("İptal");
    const BoxCase cases[] = {
        {Ui::Buttons::Ok, {tamam}, tamam, Ui::Answer::Ok},
        {Ui::Buttons::YesNo, {evet, hayir}, evet, Ui::Answer::Yes},
        {Ui::Buttons::YesNo, {evet, hayir}, hayir, Ui::Answer::No},
        {Ui::Buttons::YesNo, {evet, hayir}, QString(), Ui::Answer::No},
        {Ui::Buttons::OkCancel, {tamam, iptal}, iptal, Ui::Answer::Cancel},
        {Ui::Buttons::YesNoCancel, {evet, hayir, iptal}, hayir, Ui::Answer::No},
        {Ui::Buttons::YesNoCancel, {evet, hayir, iptal}, QString(), Ui::Answer::Cancel},
    };
    ProductionUi ui;
    for (const auto& c : cases) {
        // Names the case in failures, e.g. "Evet/Hayır Hayır".
        SCOPED_TRACE(QString(c.texts.join(u'/') + u' ' + c.click).toStdString());
        QStringList shownTexts;
        QString shownCaption, shownText;
        // Captures by reference, which works because the lambda runs inside ui.message below while
        // these locals are alive; a failed ASSERT_NE leaves only the lambda.
        whenModalShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shownCaption = box->windowTitle();
            shownText = box->text();
            QAbstractButton* toClick = nullptr;
            // The button is matched by its text; an empty click matches none and falls through to
            // Escape.
            for (QAbstractButton* b : box->buttons()) {
                shownTexts << b->text();
                if (b->text() == c.click)
                    toClick = b;
            }
            if (toClick)
                toClick->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        const Ui::Answer answer = ui.message(nullptr, K::Caption, K::RestartQuestion, Ui::Icon::Question, c.buttons);
        EXPECT_EQ(answer, c.answer);
        // Both lists are sorted so the platform's button order does not matter.
        shownTexts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(shownTexts, expected);
        EXPECT_EQ(shownCaption, K::Caption);
        EXPECT_EQ(shownText, QStringLiteral("Yazılımın tekrar başlatılması gerekmekte!...\nLütfen tekrar başlatmak ister misiniz?"));
    }
}

TEST(ProductionUi, ExecReturnsTheDialogsResult)
{
    ProductionUi ui;
    QDialog dialog;
    // The same dialog is shown twice; each call arms a new timer because the previous one deleted
    // itself.
    whenModalShows([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    EXPECT_EQ(ui.exec(dialog), QDialog::Accepted);
    whenModalShows([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(ui.exec(dialog), QDialog::Rejected);
}

} // namespace
