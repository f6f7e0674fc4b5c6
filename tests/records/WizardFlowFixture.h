#pragma once

#include "common/Clock.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/fb/Statement.h"
#include "mainwindow/PageControl.h"
#include "mainwindow/TfrmMain.h"
#include "records/RecordWizard.h"
#include "support/RecordingShell.h"
#include "support/ScriptedUser.h"
#include "support/TestOffice.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBNavigator.h"
#include "widgets/WidgetErrors.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The main window over a data module on a fresh office database (connected as
// SYSDBA, every dataset open), with the rows a test suite seeds, at a fixed
// "now" in the Turkish locale. The record wizards are opened through the
// window's actions and played by a scripted user. Errors that reach the
// application's error handler are collected in `errors`; a test that expects
// one takes it out, any other fails the test.
class WizardFlow : public ::testing::Test
{
protected:
    static QDateTime now() { return QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)); }

    // The rows the suite starts with (SQL statements); none by default.
    virtual QStringList seedRows() const { return {}; }

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        Clock::set([] { return now(); });
        WidgetErrors::setHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        ASSERT_TRUE(folder.isValid());
        shell = std::make_unique<RecordingShell>(folder.path() + QLatin1Char('/'));

        TVOXA_DM& dm = shell->dm();
        TestOffice::attach(dm, QStringLiteral("wizards"), seedRows());
        dm.state().CurrentUser = {QStringLiteral("SYSDBA"), 1};
        ASSERT_TRUE(dm.OpenDatasets());

        frm = std::make_unique<TfrmMain>(*shell, *shell, *shell, *shell);
        shell->window = frm.get();
    }

    void TearDown() override
    {
        frm.reset();
        shell.reset();
        Clock::reset();
        WidgetErrors::setHandler(nullptr);
        QLocale::setDefault(QLocale::system());
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    TVOXA_DM& dm() { return shell->dm(); }
    Dataset& ds(DatasetName name) { return dm().dataset(name); }

    void exec(const QString& sql) { TestOffice::exec(dm(), sql); }
    QVariant scalar(const QString& sql) { return TestOffice::scalar(dm(), sql); }
    int count(const char* table) { return TestOffice::count(dm(), table); }

    void trigger(ActionName action) { frm->action(action)->trigger(); }

    // The sheet visible inside the visible main sheet, and the navigator's data source.
    QString visibleSheet() const
    {
        PageControl* inner = frm->innerPageControl(frm->JvPageControlMain->currentWidget());
        return inner && inner->currentWidget() ? inner->currentWidget()->objectName() : QString();
    }
    QString navigatorSource() const
    {
        DataSource* s = frm->DBNavigatorMain->dataSource();
        return s ? s->name() : QString();
    }

public:
    // Typing into a wizard's field, as the user would.
    static void type(RecordWizard& w, const char* column, const QString& text)
    {
        QWidget* field = w.control(QLatin1String(column));
        ASSERT_NE(field, nullptr) << column;
        // What is typed replaces what the field shows (a date's mask, a default).
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        // Key by key, Turkish letters included (QTest::keyClicks takes ASCII only).
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
    static void choose(RecordWizard& w, const char* column, int row)
    {
        DBLookupComboBox* field = w.lookupOf(QLatin1String(column));
        ASSERT_NE(field, nullptr) << column;
        field->chooseRow(row);
    }
    static void click(RecordWizard& w, const char* column)
    {
        DBLookupComboBox* field = w.lookupOf(QLatin1String(column));
        ASSERT_NE(field, nullptr) << column;
        emit field->clicked();
    }
    // Goes on from page to page until `page` shows; false when the wizard stops before.
    static bool goTo(WizardDialog& w, WizardPage* page)
    {
        while (w.currentPage() != page) {
            WizardPage* before = w.currentPage();
            w.nextPage();
            if (w.currentPage() == before)
                return false;
        }
        return true;
    }

protected:
    // The errors reported so far, taken out of the list.
    QStringList takeErrors()
    {
        QStringList taken = errors;
        errors.clear();
        return taken;
    }

    QTemporaryDir folder;
    std::unique_ptr<RecordingShell> shell;
    std::unique_ptr<TfrmMain> frm;
    QStringList errors;
};

// Whether a wizard closed (Bitir or İptal) while the script played it.
class ClosedSpy
{
public:
    explicit ClosedSpy(QDialog& d)
        : spy_(&d, &QDialog::finished)
    {
    }
    bool closed() const { return spy_.count() > 0; }
    int result() const { return spy_.isEmpty() ? -1 : spy_.first().first().toInt(); }

private:
    QSignalSpy spy_;
};
