#include "DesignerFixture.h"

#include "common/ConstantsUnt.h"
#include "invoicing/TfrmInvoiceSettingQuestionDialog.h"
#include "invoicing/designer/InvoiceDesignActions.h"
#include "invoicing/designer/InvoiceLayout.h"
#include "invoicing/designer/TfrmInvoicePrintOutSettingWizard.h"
#include "support/RecordingShell.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

class DesignAction : public DesignerFixture
{
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        shell = std::make_unique<RecordingShell>(folder);
        shell->settingsFile.write(Setting::InvoiceImage, imageFile);
    }
    std::unique_ptr<RecordingShell> shell;
};

TEST_F(DesignAction, TheQuestionDecidesWhetherTheWizardOpens)
{
    struct Case
    {
        const char* what;
        std::optional<QString> dontShow;
        enum { Dialog, Ask, Nothing } step;
        bool yes;
        bool tick;
        const char* stored; // DontShowInvoiceDialog afterwards
        bool wizard;
    };
    const Case cases[] = {
        {"never answered, Evet", std::nullopt, Case::Dialog, true, false, "0", true},
        {"never answered, Hayır, ticked", std::nullopt, Case::Dialog, false, true, "1", false},
        {"0, Evet, ticked", QStringLiteral("0"), Case::Dialog, true, true, "1", true},
        {"1, Yes", QStringLiteral("1"), Case::Ask, true, false, "1", true},
        {"1, No", QStringLiteral("1"), Case::Ask, false, false, "1", false},
        {"another value", QStringLiteral("evet"), Case::Nothing, false, false, "evet", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dontShow)
            shell->settingsFile.write(Setting::DontShowInvoiceDialog, *c.dontShow);
        else
            shell->settingsFile.remove(Setting::DontShowInvoiceDialog);
        ScriptedUser user;
        if (c.step == Case::Dialog)
            user.expectDialog<TfrmInvoiceSettingQuestionDialog>([&c](TfrmInvoiceSettingQuestionDialog& d) {
                d.CheckBox1->setChecked(c.tick);
                return int(c.yes ? QDialog::Accepted : QDialog::Rejected);
            });
        if (c.step == Case::Ask)
            user.expectMessage(K::DesignInvoiceNow, c.yes ? Answer::Yes : Answer::No, {.caption = K::Caption});
        if (c.wizard)
            user.expectDialog<TfrmInvoicePrintOutSettingWizard>([](TfrmInvoicePrintOutSettingWizard& w) {
                EXPECT_EQ(TfrmInvoicePrintOutSettingWizard::openWizard(), &w);
                return int(QDialog::Rejected);
            });
        AC_DesignInvoiceExecute(*shell);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(shell->settingsFile.read(Setting::DontShowInvoiceDialog), QLatin1String(c.stored));
        EXPECT_EQ(TfrmInvoicePrintOutSettingWizard::openWizard(), nullptr);
    }
}

TEST_F(DesignAction, TheWizardStoresTheImageAndSizeAndLeadsToTheDesigner)
{
    shell->settingsFile.write(Setting::DontShowInvoiceDialog, QStringLiteral("1"));
    QImage other(40, 40, QImage::Format_RGB32);
    other.fill(Qt::gray);
    const QString otherFile = folder + QStringLiteral("other.bmp");
    ASSERT_TRUE(other.save(otherFile));

    ScriptedUser user;
    user.expectMessage(K::DesignInvoiceNow, Answer::Yes);
    user.expectDialog<TfrmInvoicePrintOutSettingWizard>([&](TfrmInvoicePrintOutSettingWizard& w) {
        w.nextPage();
        w.BtnLoadImage->click();
        w.JvSpinEditEn->setValue(200);
        w.JvSpinEditBoy->setValue(287);
        w.nextPage(); // leaving the interior page: stored, then the layout question
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageSonInvoicePrintOutSetting);
        w.priorPage();
        w.JvSpinEditEn->setValue(150);
        w.priorPage(); // left backwards: the question again, nothing stored
        EXPECT_EQ(w.currentPage(), w.JvWizardWelcomePageInvoicePrintOutSetting);
        w.finish();
        return w.result();
    });
    user.expectOpenFileName(otherFile);
    user.expectMessage(K::DesignInvoiceLayoutQuestion, Answer::Yes, {.caption = K::Caption});
    user.expectDialog<TfrmInvoicePrintOut>([&](TfrmInvoicePrintOut& d) {
        EXPECT_EQ(d.JvSpinEditEn->value(), 200);
        EXPECT_EQ(d.imagePath(), otherFile);
        DesignerFixture::drag(d.field(QStringLiteral("lblMusteriVNo")), {2, 2}, {2, 12});
        d.done(QDialog::Accepted);
        return d.result();
    });
    user.expectMessage(K::SaveInvoiceDesignQuestion, Answer::Yes);
    user.expectMessage(K::DesignInvoiceLayoutQuestion, Answer::No);

    AC_DesignInvoiceExecute(*shell);
    EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(shell->settingsFile.read(Setting::InvoiceImage), otherFile);
    EXPECT_EQ(shell->settingsFile.read(Setting::InvoiceWidthMM), QStringLiteral("200"));
    EXPECT_EQ(shell->settingsFile.read(Setting::InvoiceHeightMM), QStringLiteral("287"));
    EXPECT_EQ(InvoiceLayout::read(layoutFile())[QStringLiteral("lblMusteriVNo")].top(), 498);
    EXPECT_EQ(InvoiceLayout::usableKeyCount(layoutFile()), 56);
}

// A file that is no picture is named in a Turkish message (never a box whose
// "Evet" ends the program) and the former image stays.
TEST_F(DesignAction, TheImageActionWithoutAWizardStoresALoadableImage)
{
    const QString other = folder + QStringLiteral("other.png");
    ASSERT_TRUE(sampleInvoiceForm().save(other));
    ScriptedUser user;
    const QString nothing = folder + QStringLiteral("nothing.png");
    user.expectOpenFileName(nothing);
    user.expectMessage(QStringLiteral("Fatura görüntüsü yüklenemedi:\r\n%1\r\n%2").arg(nothing, QStringLiteral("Dosya bulunamadı.")),
                       Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
    AC_Load_Invoice_ImageExecute(*shell);
    EXPECT_EQ(shell->settingsFile.read(Setting::InvoiceImage), imageFile);
    user.expectOpenFileName(other);
    AC_Load_Invoice_ImageExecute(*shell);
    EXPECT_EQ(shell->settingsFile.read(Setting::InvoiceImage), other);
    EXPECT_TRUE(user.done());
}

} // namespace
