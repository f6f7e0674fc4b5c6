#include "DesignerFixture.h"

#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
#include "invoicing/InvoiceLayoutKeys.h"
#include "invoicing/designer/InvoiceLayout.h"
#include "invoicing/designer/InvoiceRuler.h"
#include "invoicing/designer/InvoiceWallpaper.h"
#include "invoicing/designer/TControlSizer.h"

#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QSpinBox>

namespace {

using Designer = DesignerFixture;

QLabel* fieldOf(TfrmInvoicePrintOut& w, const char* name) { return w.field(QLatin1String(name)); }

// The scanned image only helps to place the fields: none configured, the
// window opens bare; one moved away is named and left out.
TEST_F(Designer, OpensWithoutTheImageAndNamesAnImageThatCannotBeLoaded)
{
    const QString gone = folder + QStringLiteral("gone.png");
    for (const QString& image : {QString(), gone}) {
        SCOPED_TRACE(image.toStdString());
        settings->write(Setting::InvoiceImage, image);
        TfrmInvoicePrintOut w(*settings, folder);
        ScriptedUser user;
        if (!image.isEmpty())
            user.expectMessage(K::InvoiceImageUnavailable.arg(QStringLiteral("Fatura görüntüsü yüklenemedi:\r\n%1\r\n%2")
                                                                  .arg(gone, QStringLiteral("Dosya bulunamadı."))),
                               Answer::Ok, {.caption = K::Caption});
        user.expectDialog<TfrmInvoicePrintOut>([](TfrmInvoicePrintOut& d) {
            d.done(QDialog::Accepted);
            return d.result();
        });
        EXPECT_EQ(w.run(), QDialog::Accepted);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(Designer, OpensWithTheDefaultFieldsOverTheTiledImage)
{
    // A small scan is repeated over the whole image area.
    QImage tile(100, 80, QImage::Format_RGB32);
    tile.fill(Qt::white);
    tile.setPixelColor(0, 0, Qt::red);
    ASSERT_TRUE(tile.save(imageFile));
    auto w = openDesigner();

    EXPECT_EQ(w->JvFormWallpaper1->geometry(), QRect(24, 131, 789, 1031));
    const QImage shown = w->JvFormWallpaper1->grab().toImage();
    for (QPoint p : {QPoint(0, 0), QPoint(100, 0), QPoint(200, 80), QPoint(700, 960)})
        EXPECT_EQ(shown.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    EXPECT_EQ(shown.pixelColor(QPoint(50, 40)), QColor(Qt::white));

    ASSERT_EQ(w->layoutFields().size(), 14);
    for (const InvoiceLayout::Field& f : InvoiceLayout::fields()) {
        SCOPED_TRACE(f.name.toStdString());
        const QLabel* l = w->field(f.name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->geometry(), f.geometry);
        EXPECT_EQ(l->text(), f.name);
        EXPECT_EQ(l->alignment(), f.alignment);
        EXPECT_EQ(l->wordWrap(), f.wordWrap);
        const QString family = QFontInfo(l->font()).family();
        if (f.font == InvoiceLayout::FontKind::Typewriter)
            EXPECT_TRUE(QFontInfo(l->font()).fixedPitch()) << family.toStdString();
        else
            EXPECT_FALSE(QFontInfo(l->font()).fixedPitch()) << family.toStdString();
    }
    EXPECT_EQ(w->JvSpinEditEn->value(), 205);
    EXPECT_EQ(w->JvSpinEditBoy->value(), 280);
    EXPECT_EQ(w->JvRulerYatay->length(), MMToPixels(205));
    EXPECT_EQ(w->JvRulerDikey->width(), 18);
    EXPECT_EQ(w->design->size(), QSize(820, 1175));
    EXPECT_FALSE(w->modified());
}

TEST_F(Designer, TheBackupHoldsTheOpeningGeometryAndTheSavedLayoutIsApplied)
{
    InvoiceLayout::Geometry saved = InvoiceLayout::defaults();
    saved[QStringLiteral("lblAdet")] = QRect(420, 570, 60, 14);
    InvoiceLayout::write(layoutFile(), saved);
    auto w = openDesigner();

    EXPECT_EQ(fieldOf(*w, "lblAdet")->geometry(), QRect(420, 570, 60, 14));
    EXPECT_EQ(settings->read(QStringLiteral("lblAdet_Left"), {}, InvoiceLayout::BackupSection), QStringLiteral("415"));
    EXPECT_EQ(settings->read(QStringLiteral("lblAdet_Width"), {}, InvoiceLayout::BackupSection), QStringLiteral("57"));
    int stored = 0;
    for (const QString& key : InvoiceLayoutKeys::keys())
        stored += settings->contains(key, InvoiceLayout::BackupSection) ? 1 : 0;
    EXPECT_EQ(stored, 56);
    EXPECT_FALSE(w->modified());
}

TEST_F(Designer, AGarbledLayoutFileOpensWithDefaultsAndIsLeftAsItWas)
{
    QFile garbled(layoutFile());
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
    garbled.write("[frmInvoicePrintOut]\nlblAdet_Left=x\nlblAdet_Width=-57\nlblTutari_Height=1e9\n\xff\xfe=\n");
    garbled.close();
    const QByteArray before = [&] {
        QFile f(layoutFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    auto w = openDesigner();
    EXPECT_EQ(fieldOf(*w, "lblAdet")->geometry(), QRect(415, 568, 57, 13));
    EXPECT_EQ(fieldOf(*w, "lblTutari")->geometry(), QRect(641, 568, 125, 13));
    ScriptedUser user; // closing without a change asks nothing and writes nothing
    w->done(QDialog::Rejected);
    QFile after(layoutFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(Designer, PressDragReleaseMovesAFieldWithItsRowAndShowsMillimetres)
{
    auto w = openDesigner();
    QLabel* adet = fieldOf(*w, "lblAdet"); // 415, 568
    drag(adet, {5, 5}, {25, 45});

    EXPECT_EQ(adet->pos(), QPoint(435, 608));
    EXPECT_EQ(fieldOf(*w, "lbLAciklama")->y(), 608);
    EXPECT_EQ(fieldOf(*w, "lblTutari")->y(), 608);
    EXPECT_EQ(fieldOf(*w, "lblMusteriAdi")->y(), 384);
    EXPECT_EQ(w->selected(), adet);
    EXPECT_EQ(w->ControlSizer1->Control(), adet);
    EXPECT_EQ(w->lblSol->text(), QString::number(PixelsToMM(435 - InvoiceLayout::PaperLeft)));
    EXPECT_EQ(w->lblUst->text(), QString::number(PixelsToMM(608 - InvoiceLayout::PaperTop)));
    EXPECT_EQ(w->lblGenislik->text(), QString::number(PixelsToMM(57)));
    EXPECT_EQ(w->lblYukseklik->text(), QString::number(PixelsToMM(13)));
    EXPECT_TRUE(w->modified());
    // the handles sit on the moved field
    const TGrabHandle* h = w->ControlSizer1->handle(TGrabHandlePosition::ghTopLeft);
    EXPECT_EQ(h->pos(), QPoint(433, 606));
}

TEST_F(Designer, AClickWithoutMovingChangesNothing)
{
    auto w = openDesigner();
    QLabel* name = fieldOf(*w, "lblMusteriAdi");
    drag(name, {10, 10}, {10, 10});
    EXPECT_EQ(name->pos(), QPoint(96, 384));
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(w->lblSol->text(), QStringLiteral("19")) << "72 pixels from the paper's edge";
    EXPECT_EQ(w->lblGenislik->text(), QStringLiteral("76"));
}

TEST_F(Designer, TheCursorReadoutCountsFromThePapersEdge)
{
    auto w = openDesigner();
    struct Case
    {
        QPoint at;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {{24, 131}, "X: 0 mm", "Y: 0 mm"},
        {{5, 60}, "X: 0 mm", "Y: 0 mm"},
        {{120, 227}, "X: 25 mm", "Y: 25 mm"},
        {{96, 384}, "X: 19 mm", "Y: 67 mm"},
    };
    for (const Case& c : cases) {
        sendMouse(w->design, QEvent::MouseMove, c.at);
        EXPECT_EQ(w->lblImlecX->text(), QLatin1String(c.x));
        EXPECT_EQ(w->lblImlecY->text(), QLatin1String(c.y));
    }
    // over a field, the point is taken in the window
    sendMouse(fieldOf(*w, "lblAdet"), QEvent::MouseMove, {1, 1});
    EXPECT_EQ(w->lblImlecX->text(), QStringLiteral("X: %1 mm").arg(PixelsToMM(416 - 24)));
}

TEST_F(Designer, ResizingThroughTheHandlesAppliesTheSizeRule)
{
    auto w = openDesigner();
    QLabel* descr = fieldOf(*w, "lbLAciklama"); // 84, 568, 317 × 17
    drag(descr, {3, 3}, {3, 3});
    TGrabHandle* bottom = w->ControlSizer1->handle(TGrabHandlePosition::ghBottomMiddle);
    ASSERT_TRUE(bottom->isVisible());
    sendMouse(bottom, QEvent::MouseButtonPress, {2, 2});
    sendMouse(bottom, QEvent::MouseMove, bottom->mapFrom(w->design, QPoint(200, 598)));
    sendMouse(bottom, QEvent::MouseButtonRelease, bottom->mapFrom(w->design, QPoint(200, 598)));

    EXPECT_EQ(descr->geometry(), QRect(84, 568, 317, 30));
    EXPECT_EQ(fieldOf(*w, "lblTutari")->height(), 30);
    EXPECT_EQ(fieldOf(*w, "lblNOT")->y(), 914 + 23);
    EXPECT_EQ(fieldOf(*w, "lblGenelToplam")->y(), 1034);
    EXPECT_EQ(w->lblYukseklik->text(), QString::number(PixelsToMM(30)));
    EXPECT_TRUE(w->modified());
}

// A handle pressed and let go where it was changes nothing: no field below
// moves. A field dragged down to nothing keeps a size it can be taken by.
TEST_F(Designer, AHandleClickedWithoutAChangeMovesNothingAndNoFieldShrinksToNothing)
{
    auto w = openDesigner();
    QLabel* descr = fieldOf(*w, "lbLAciklama");
    drag(descr, {3, 3}, {3, 3});
    const InvoiceLayout::Geometry before = w->geometry();
    TGrabHandle* bottom = w->ControlSizer1->handle(TGrabHandlePosition::ghBottomMiddle);
    sendMouse(bottom, QEvent::MouseButtonPress, {2, 2});
    sendMouse(bottom, QEvent::MouseButtonRelease, {2, 2});
    EXPECT_EQ(w->geometry(), before);
    EXPECT_FALSE(w->modified());

    // Up to the field's top and beyond: it stays large enough to be taken.
    sendMouse(bottom, QEvent::MouseButtonPress, {2, 2});
    sendMouse(bottom, QEvent::MouseMove, bottom->mapFrom(w->design, QPoint(200, 500)));
    sendMouse(bottom, QEvent::MouseButtonRelease, bottom->mapFrom(w->design, QPoint(200, 500)));
    EXPECT_GE(descr->height(), InvoiceLayout::MinFieldSize);
    EXPECT_GE(descr->width(), InvoiceLayout::MinFieldSize);

    // A layout file that stored a size of zero opens takeable too.
    InvoiceLayout::Geometry zero = InvoiceLayout::defaults();
    zero[QStringLiteral("lblNOT")] = QRect(84, 914, 0, 0);
    InvoiceLayout::write(layoutFile(), zero);
    auto again = openDesigner();
    EXPECT_EQ(fieldOf(*again, "lblNOT")->size(), QSize(InvoiceLayout::MinFieldSize, InvoiceLayout::MinFieldSize));
}

TEST_F(Designer, PaperSizeAndImageControls)
{
    auto w = openDesigner();
    w->JvSpinEditBoy->setValue(297);
    EXPECT_EQ(w->JvRulerDikey->length(), MMToPixels(297));
    EXPECT_TRUE(w->modified());
    // Saved with the design, the paper's size is what the print-out takes.
    ScriptedUser user;
    user.expectMessage(K::SaveInvoiceDesignQuestion, Answer::Yes);
    w->done(QDialog::Accepted);
    EXPECT_TRUE(user.done());
    EXPECT_EQ(settings->read(Setting::InvoiceHeightMM), QStringLiteral("297"));
    w = openDesigner();

    w->CheckBox1->setChecked(false);
    EXPECT_FALSE(w->JvFormWallpaper1->isVisible());
    w->CheckBox1->setChecked(true);
    EXPECT_TRUE(w->JvFormWallpaper1->isVisible());
}

// What happens between opening and closing, and what closing then does.
struct CloseCase
{
    const char* what;
    bool move;
    bool deleteFirst; // delete the design, then move
    bool deleteAfter; // move, then delete the design
    bool asked;
    bool answerYes;
    bool layoutHasMove;
};

TEST_F(Designer, ClosingOffersToSaveOnlyAChangedDesignThatWasNotDeleted)
{
    const CloseCase cases[] = {
        {"no change", false, false, false, false, false, false},
        {"moved, saved", true, false, false, true, true, true},
        {"moved, not saved", true, false, false, true, false, false},
        {"moved, then deleted", true, false, true, false, false, false},
        {"deleted, then moved: a new design, saved", true, true, false, true, true, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceLayout::write(layoutFile(), InvoiceLayout::defaults());
        auto w = openDesigner();
        ScriptedUser user;
        if (c.deleteFirst) {
            user.expectMessage(K::DeleteInvoiceDesignQuestion, Answer::Yes, {.caption = K::Caption});
            user.expectMessage(K::InvoiceDesignDeleted, Answer::Ok, {.caption = K::Caption});
            w->AcFaturaTasarimiSilExecute();
        }
        if (c.move)
            drag(fieldOf(*w, "lblFaturaTa"), {2, 2}, {12, 2});
        if (c.deleteAfter) {
            user.expectMessage(K::DeleteInvoiceDesignQuestion, Answer::Yes);
            user.expectMessage(K::InvoiceDesignDeleted, Answer::Ok);
            w->AcFaturaTasarimiSilExecute();
        }
        if (c.asked)
            user.expectMessage(K::SaveInvoiceDesignQuestion, c.answerYes ? Answer::Yes : Answer::No,
                               {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
        w->done(QDialog::Accepted);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('|')).toStdString();

        const bool deleted = c.deleteAfter || (c.deleteFirst && !c.layoutHasMove);
        EXPECT_EQ(InvoiceLayout::usableKeyCount(layoutFile()), deleted ? 0 : 56);
        EXPECT_EQ(InvoiceLayout::read(layoutFile())[QStringLiteral("lblFaturaTa")].left(), c.layoutHasMove ? 651 : 641);
    }
}

TEST_F(Designer, DeletingKeepsTheFieldsWhereTheyAreInTheOpenWindow)
{
    InvoiceLayout::Geometry saved = InvoiceLayout::defaults();
    saved[QStringLiteral("lblNOT")] = QRect(90, 920, 300, 20);
    InvoiceLayout::write(layoutFile(), saved);
    auto w = openDesigner();
    ScriptedUser user;
    user.expectMessage(K::DeleteInvoiceDesignQuestion, Answer::No);
    w->AcFaturaTasarimiSilExecute();
    EXPECT_EQ(InvoiceLayout::usableKeyCount(layoutFile()), 56) << "a No deletes nothing";

    user.expectMessage(K::DeleteInvoiceDesignQuestion, Answer::Yes);
    user.expectMessage(K::InvoiceDesignDeleted, Answer::Ok);
    w->AcFaturaTasarimiSilExecute();
    EXPECT_TRUE(w->deleted());
    EXPECT_FALSE(w->layoutStorageOn());
    EXPECT_EQ(fieldOf(*w, "lblNOT")->geometry(), QRect(90, 920, 300, 20));
    w->KayitlariYukle();
    EXPECT_EQ(fieldOf(*w, "lblNOT")->geometry(), QRect(90, 920, 300, 20)) << "the storage is off";
    EXPECT_TRUE(user.done());

    auto later = openDesigner();
    EXPECT_EQ(fieldOf(*later, "lblNOT")->geometry(), InvoiceLayout::find(QStringLiteral("lblNOT"))->geometry);
}

} // namespace
