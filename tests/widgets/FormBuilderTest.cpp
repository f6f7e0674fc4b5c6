/*
 * Checks FormBuilder::build against the contracts dataset from OfficeFixture: a list of FormRow
 * entries becomes one bound control per column in a QFormLayout on the given parent, reachable
 * through FormControls by column name and kind. Tests cover the kinds, labels and object names
 * produced, editing through the built controls with EnterKeyNavigator installed, and the same rows
 * placed on a wizard's interior page. The fixture's recorder collects errors the widgets report,
 * so an empty list means no control failed while editing.
 */
#include "OfficeFixture.h"

#include "db/dataset/Field.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/EnterKeyNavigator.h"
#include "widgets/WizardDialog.h"

#include <QDir>
#include <QFormLayout>
#include <QImage>
#include <QLabel>

namespace {

using Kind = FormRow::Kind;

class FormBuilderTest : public OfficeFixture
{
protected:
    // Rows without a label take the field's label, and rows without a kind, like the price, become
    // plain edits with no mask. The lookup row names its list dataset, the key matched against
    // CONT_CLI_ID_FR and the field whose text is shown.
    QList<FormRow> contractRows() const
    {
        return {
            {.label = QStringLiteral("Sıra No"), .column = QStringLiteral("CONTRACT_ID"), .kind = Kind::ReadOnly,
             .enabled = false},
            {.column = QStringLiteral("CONT_SH_NAME")},
            {.label = QStringLiteral("Müşteri"), .column = QStringLiteral("CONT_CLI_ID_FR"), .kind = Kind::Lookup,
             .listSource = dsClients.get(), .keyField = QStringLiteral("CLIENT_ID"),
             .shownFields = {QStringLiteral("CLI_SH_NM")}},
            {.column = QStringLiteral("CONT_BID_DATE"), .kind = Kind::Date},
            {.column = QStringLiteral("CONT_BID_TIME"), .kind = Kind::Time},
            {.column = QStringLiteral("CONT_PRICE_QUO")},
            {.label = QStringLiteral("İhaleyi Kazandın mı?"), .column = QStringLiteral("CONT_AWARDED"),
             .kind = Kind::CheckBox},
            {.column = QStringLiteral("CONT_NOTES"), .kind = Kind::Memo},
        };
    }
};

TEST_F(FormBuilderTest, MakesBoundControlsByColumnInTheGivenOrder)
{
    const FormControls form = FormBuilder::build(window.get(), dsContracts.get(), contractRows());

    // The columns follow the row order given, not the dataset's field order.
    EXPECT_EQ(form.columns(),
              (QStringList{QStringLiteral("CONTRACT_ID"), QStringLiteral("CONT_SH_NAME"),
                           QStringLiteral("CONT_CLI_ID_FR"), QStringLiteral("CONT_BID_DATE"),
                           QStringLiteral("CONT_BID_TIME"), QStringLiteral("CONT_PRICE_QUO"),
                           QStringLiteral("CONT_AWARDED"), QStringLiteral("CONT_NOTES")}));
    EXPECT_EQ(form.layout->rowCount(), 8);
    // build installs its form layout on the parent widget, not only returns it.
    EXPECT_EQ(window->layout(), form.layout);

    DBEdit* id = form.edit(QStringLiteral("CONTRACT_ID"));
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(id->readOnlyControl());
    EXPECT_FALSE(id->isEnabled());
    // The read-only edit shows the current row's value, so the fixture's dataset must already be
    // open on the first contract.
    EXPECT_EQ(id->text(), QStringLiteral("1"));
    // Object names are a per-kind prefix followed by the column name, as the lookup and check box
    // below also show.
    EXPECT_EQ(id->objectName(), QStringLiteral("DBEditCONTRACT_ID"));

    ASSERT_NE(form.lookup(QStringLiteral("CONT_CLI_ID_FR")), nullptr);
    EXPECT_EQ(form.lookup(QStringLiteral("CONT_CLI_ID_FR"))->currentText(), QStringLiteral("ACME"));
    EXPECT_EQ(form.widget(QStringLiteral("CONT_CLI_ID_FR"))->objectName(),
              QStringLiteral("DBLkpCmbBxCONT_CLI_ID_FR"));
    EXPECT_EQ(form.edit(QStringLiteral("CONT_BID_DATE"))->editMask().spec(), FormBuilder::DateMask);
    EXPECT_EQ(form.edit(QStringLiteral("CONT_BID_TIME"))->editMask().spec(), FormBuilder::TimeMask);
    EXPECT_FALSE(form.edit(QStringLiteral("CONT_PRICE_QUO"))->hasEditMask());
    ASSERT_NE(form.checkBox(QStringLiteral("CONT_AWARDED")), nullptr);
    EXPECT_EQ(form.checkBox(QStringLiteral("CONT_AWARDED"))->text(), QStringLiteral("İhaleyi Kazandın mı?"));
    EXPECT_EQ(form.checkBox(QStringLiteral("CONT_AWARDED"))->objectName(), QStringLiteral("DBChckBxCONT_AWARDED"));
    ASSERT_NE(form.memo(QStringLiteral("CONT_NOTES")), nullptr);
    // The memo is found through memo() only; edit() returns null for its column.
    EXPECT_EQ(form.edit(QStringLiteral("CONT_NOTES")), nullptr) << "a memo is no edit";

    // Labels: the row's own, else the field's label.
    auto labelOf = [&](const char* column) {
        // The label is whatever the layout pairs with the column's widget, or an empty string if
        // there is none.
        auto* label = qobject_cast<QLabel*>(form.layout->labelForField(form.widget(QString::fromLatin1(column))));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(labelOf("CONT_CLI_ID_FR"), QStringLiteral("Müşteri"));
    EXPECT_EQ(labelOf("CONT_SH_NAME"), contracts->fieldByName(QStringLiteral("CONT_SH_NAME"))->label());
}

TEST_F(FormBuilderTest, BuiltControlsEditTheRowAndTakeHandlers)
{
    const FormControls form = FormBuilder::build(window.get(), dsContracts.get(), contractRows());
    int exits = 0;
    QObject::connect(form.edit(QStringLiteral("CONT_PRICE_QUO")), &DBEdit::exited, [&] { ++exits; });
    EnterKeyNavigator::install(window.get());
    // The navigator is installed before showing so Enter is handled from the first key.
    showWindow();

    DBEdit* date = form.edit(QStringLiteral("CONT_BID_DATE"));
    date->setFocus();
    // Selecting all first blanks the mask, so the eight digits fill it from the start.
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("12032026"));
    QTest::keyClick(date, Qt::Key_Return); // on to the time
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // on to the price
    EXPECT_EQ(QApplication::focusWidget(), form.widget(QStringLiteral("CONT_PRICE_QUO")));
    // Enter on the price moves focus on and emits exited once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(exits, 1);
    // The date is in the record after focus left the edit, before any post.
    EXPECT_EQ(contractValue("CONT_BID_DATE"), QVariant(QDate(2026, 3, 12)));

    form.checkBox(QStringLiteral("CONT_AWARDED"))->click();
    // The check box click is posted so the stored value can be read as 1.
    contracts->post();
    EXPECT_EQ(contractValue("CONT_AWARDED").toInt(), 1);
    EXPECT_TRUE(recorder.errors.isEmpty());
}

// A contract wizard's interior page built from rows, as a person sees it.
// Set VOXA_SCREENSHOT_DIR to keep the picture.
TEST_F(FormBuilderTest, WizardPageScreenshot)
{
    WizardDialog wizard;
    wizard.setWindowTitle(QStringLiteral("İhale Ekleme Sihirbazı"));
    wizard.addWelcomePage(QStringLiteral("Hoş Geldiniz!"), QStringLiteral("Lütfen bu kısımda ihale ekleyiniz!.."));
    WizardPage* page = wizard.addInteriorPage(QStringLiteral("İhale ekle!"),
                                              QStringLiteral("Lütfen ihale bilgilerini giriniz!..."));
    wizard.addClosingPage();
    // The rows are built into the page's body widget, so the form layout belongs to that page.
    FormBuilder::build(page->body(), dsContracts.get(), contractRows());
    wizard.resize(620, 520);
    wizard.show();
    // The welcome page is grabbed before moving on, so comparing it with the next shot proves the
    // page really changed.
    const QImage welcome = wizard.grab().toImage();
    wizard.nextPage();
    ASSERT_EQ(wizard.currentPage(), page);

    const QImage shot = wizard.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 620);
    EXPECT_NE(shot, welcome);
    const QString dir = qEnvironmentVariable("VOXA_SCREENSHOT_DIR");
    // Pictures are written only when the variable is set, so an ordinary run leaves no files.
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/wizard.png")));
        EXPECT_TRUE(welcome.save(dir + QStringLiteral("/wizard-welcome.png")));
    }
}

} // namespace
