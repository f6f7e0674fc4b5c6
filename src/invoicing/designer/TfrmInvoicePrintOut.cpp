#include "invoicing/designer/TfrmInvoicePrintOut.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "invoicing/InvoiceLayoutKeys.h"
#include "invoicing/designer/InvoiceFonts.h"
#include "invoicing/designer/InvoiceImage.h"
#include "invoicing/designer/InvoiceRuler.h"
#include "invoicing/designer/InvoiceWallpaper.h"
#include "invoicing/designer/TControlSizer.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int kPanelHeight = 100;
constexpr int kRulerHeight = 25;
constexpr int kRulerWidth = 18;
// The scroll range of the design area.
constexpr int kAreaWidth = 820;
constexpr int kAreaHeight = 1175;

} // namespace

TfrmInvoicePrintOut::TfrmInvoicePrintOut(SettingsFile& settings, const QString& appFolder, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , appFolder_(appFolder)
{
    setObjectName(QStringLiteral("frmInvoicePrintOut"));
    setWindowTitle(QStringLiteral("Fatura Ön İzleme"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    design = new QWidget;
    design->setObjectName(QStringLiteral("design"));
    design->setFixedSize(kAreaWidth, kAreaHeight);
    design->setPalette(white);
    design->setAutoFillBackground(true);
    design->setMouseTracking(true);
    design->installEventFilter(this);
    scroll->setWidget(design);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    buildToolPanel();

    JvRulerYatay = new InvoiceRuler(Qt::Horizontal, design);
    JvRulerYatay->setObjectName(QStringLiteral("JvRulerYatay"));
    JvRulerYatay->setGeometry(0, kPanelHeight, kAreaWidth, kRulerHeight);
    // Both rulers count from the paper's corner.
    JvRulerYatay->setOrigin(InvoiceLayout::PaperLeft);
    JvRulerDikey = new InvoiceRuler(Qt::Vertical, design);
    JvRulerDikey->setObjectName(QStringLiteral("JvRulerDikey"));
    JvRulerDikey->setGeometry(0, kPanelHeight + kRulerHeight, kRulerWidth, kAreaHeight - kPanelHeight - kRulerHeight);
    JvRulerDikey->setOrigin(InvoiceLayout::PaperTop - (kPanelHeight + kRulerHeight));

    JvFormWallpaper1 = new InvoiceWallpaper(design);
    JvFormWallpaper1->setObjectName(QStringLiteral("JvFormWallpaper1"));
    JvFormWallpaper1->setGeometry(InvoiceLayout::ImageLeft, InvoiceLayout::ImageTop, InvoiceLayout::ImageWidth,
                                  InvoiceLayout::ImageHeight);
    JvFormWallpaper1->setMouseTracking(true);
    JvFormWallpaper1->installEventFilter(this);

    buildFields();

    ControlSizer1 = new TControlSizer(this);
    connect(ControlSizer1, &TControlSizer::OnStartSize, this, [this] { ControlSizer1StartSize(); });
    connect(ControlSizer1, &TControlSizer::OnEndSize, this, [this] { ControlSizer1EndSize(); });

    JvSpinEditEn->setValue(210);
    JvSpinEditBoy->setValue(270);
    JvSpinEditEnChange();
    JvSpinEditBoyChange();
    modified_ = false;
}

TfrmInvoicePrintOut::~TfrmInvoicePrintOut()
{
    // The handles live in the design area; the sizer goes first.
    delete ControlSizer1;
}

void TfrmInvoicePrintOut::buildToolPanel()
{
    Panel1 = new QWidget(design);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kAreaWidth, kPanelHeight);
    Panel1->setAutoFillBackground(true);
    QPalette grey = Panel1->palette();
    grey.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
    Panel1->setPalette(grey);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(6, 4, 6, 4);

    auto caption = [](const QString& text) { return new QLabel(text); };
    auto value = [](const QString& name) {
        auto* l = new QLabel;
        l->setObjectName(name);
        l->setMinimumWidth(36);
        return l;
    };

    auto* cursorBox = new QGroupBox(QStringLiteral("Imleç"));
    auto* cursorGrid = new QVBoxLayout(cursorBox);
    lblImlecX = value(QStringLiteral("lblImlecX"));
    lblImlecY = value(QStringLiteral("lblImlecY"));
    lblImlecX->setMinimumWidth(80);
    cursorGrid->addWidget(lblImlecX);
    cursorGrid->addWidget(lblImlecY);
    row->addWidget(cursorBox);

    auto* placeBox = new QGroupBox(QStringLiteral("Konum ve Özellikler"));
    auto* placeGrid = new QGridLayout(placeBox);
    lblSol = value(QStringLiteral("lblSol"));
    lblUst = value(QStringLiteral("lblUst"));
    lblGenislik = value(QStringLiteral("lblGenislik"));
    lblYukseklik = value(QStringLiteral("lblYukseklik"));
    placeGrid->addWidget(caption(QStringLiteral("Sol (mm)")), 0, 0);
    placeGrid->addWidget(lblSol, 0, 1);
    placeGrid->addWidget(caption(QStringLiteral("Üst (mm)")), 1, 0);
    placeGrid->addWidget(lblUst, 1, 1);
    placeGrid->addWidget(caption(QStringLiteral("Genişlik (mm)")), 0, 2);
    placeGrid->addWidget(lblGenislik, 0, 3);
    placeGrid->addWidget(caption(QStringLiteral("Yükseklik (mm)")), 1, 2);
    placeGrid->addWidget(lblYukseklik, 1, 3);
    row->addWidget(placeBox);

    auto* paperBox = new QGroupBox(QStringLiteral("Fatura Ebadı"));
    paperBox->setToolTip(QStringLiteral("Fatura ölçülerini buradan ayarlayınız!..."));
    auto* paperGrid = new QGridLayout(paperBox);
    JvSpinEditEn = new QSpinBox;
    JvSpinEditEn->setObjectName(QStringLiteral("JvSpinEditEn"));
    JvSpinEditEn->setRange(0, 250);
    JvSpinEditBoy = new QSpinBox;
    JvSpinEditBoy->setObjectName(QStringLiteral("JvSpinEditBoy"));
    JvSpinEditBoy->setRange(0, 300);
    paperGrid->addWidget(caption(QStringLiteral("En (mm)")), 0, 0);
    paperGrid->addWidget(JvSpinEditEn, 0, 1);
    paperGrid->addWidget(caption(QStringLiteral("Boy (mm)")), 1, 0);
    paperGrid->addWidget(JvSpinEditBoy, 1, 1);
    row->addWidget(paperBox);
    connect(JvSpinEditEn, &QSpinBox::valueChanged, this, [this] { JvSpinEditEnChange(); });
    connect(JvSpinEditBoy, &QSpinBox::valueChanged, this, [this] { JvSpinEditBoyChange(); });

    auto* right = new QVBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("Fatura Görüntüsü"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    right->addWidget(CheckBox1);

    AcYazdir = new QAction(QStringLiteral("Ya&zdır"), this);
    AcYazdir->setObjectName(QStringLiteral("AcYazdir"));
    AcYazdir->setToolTip(QStringLiteral("Yazdır"));
    AcYazdir->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    AcYazdir->setShortcutContext(Qt::WindowShortcut);
    addAction(AcYazdir);
    connect(AcYazdir, &QAction::triggered, this, [this] { AcYazdirExecute(); });
    AcFaturaTasarimiSil = new QAction(QStringLiteral("Fatura Tasarımını Sil"), this);
    AcFaturaTasarimiSil->setObjectName(QStringLiteral("AcFaturaTasarimiSil"));
    AcFaturaTasarimiSil->setToolTip(QStringLiteral("Fatura Tasarımını Siler!..."));
    connect(AcFaturaTasarimiSil, &QAction::triggered, this, [this] { AcFaturaTasarimiSilExecute(); });

    BtnYazdir = new QPushButton(AcYazdir->text());
    BtnYazdir->setToolTip(AcYazdir->toolTip());
    BtnYazdir->setAutoDefault(false);
    connect(BtnYazdir, &QPushButton::clicked, AcYazdir, &QAction::trigger);
    BtnFaturaTasarimiSil = new QPushButton(AcFaturaTasarimiSil->text());
    BtnFaturaTasarimiSil->setToolTip(AcFaturaTasarimiSil->toolTip());
    BtnFaturaTasarimiSil->setAutoDefault(false);
    connect(BtnFaturaTasarimiSil, &QPushButton::clicked, AcFaturaTasarimiSil, &QAction::trigger);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnYazdir);
    buttons->addWidget(BtnFaturaTasarimiSil);
    right->addLayout(buttons);
    row->addLayout(right);
    row->addStretch(1);
}

QLabel* TfrmInvoicePrintOut::addField(const QString& name, const QRect& geometry, const QFont& font,
                                      Qt::Alignment alignment, bool wordWrap)
{
    auto* l = new QLabel(design);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(font);
    l->setAlignment(alignment);
    l->setWordWrap(wordWrap);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    l->setMouseTracking(true);
    l->show();
    l->raise();
    fields_ << l;
    return l;
}

void TfrmInvoicePrintOut::buildFields()
{
    for (const InvoiceLayout::Field& f : InvoiceLayout::fields()) {
        QLabel* l = addField(f.name, f.geometry, InvoiceFonts::of(f.font), f.alignment, f.wordWrap);
        // In the designer each field shows its own name.
        l->setText(f.name);
    }
}

QLabel* TfrmInvoicePrintOut::field(const QString& name) const
{
    for (QLabel* l : fields_)
        if (l->objectName() == name)
            return l;
    return nullptr;
}

QList<QLabel*> TfrmInvoicePrintOut::layoutFields() const { return fields_; }

InvoiceLayout::Geometry TfrmInvoicePrintOut::geometry() const
{
    InvoiceLayout::Geometry g;
    for (const InvoiceLayout::Field& f : InvoiceLayout::fields())
        g.insert(f.name, field(f.name)->geometry());
    return g;
}

namespace {

// A stored or dragged size of zero would leave a field nobody can take.
QRect takeable(QRect r)
{
    r.setWidth(std::max(r.width(), InvoiceLayout::MinFieldSize));
    r.setHeight(std::max(r.height(), InvoiceLayout::MinFieldSize));
    return r;
}

} // namespace

void TfrmInvoicePrintOut::setGeometryOf(const InvoiceLayout::Geometry& g)
{
    for (auto it = g.begin(); it != g.end(); ++it)
        if (QLabel* l = field(it.key()))
            l->setGeometry(takeable(it.value()));
}

QList<InvoiceLayout::Box> TfrmInvoicePrintOut::boxes() const
{
    QList<InvoiceLayout::Box> out;
    for (QLabel* l : fields_)
        out.append({l->objectName(), l->geometry()});
    return out;
}

void TfrmInvoicePrintOut::applyBoxes(const QList<InvoiceLayout::Box>& list)
{
    for (const InvoiceLayout::Box& b : list)
        if (QLabel* l = field(b.name))
            l->setGeometry(takeable(b.bounds));
}

void TfrmInvoicePrintOut::KayitlariYukle()
{
    if (layoutOn_)
        setGeometryOf(InvoiceLayout::read(layoutFile_, geometry()));
    modified_ = false;
}

void TfrmInvoicePrintOut::KayitlariKaydet()
{
    if (!layoutOn_)
        return;
    InvoiceLayout::write(layoutFile_, geometry());
    // The paper's size belongs to the layout: the print-out uses it.
    settings_.write(Setting::InvoiceWidthMM, QString::number(JvSpinEditEn->value()));
    settings_.write(Setting::InvoiceHeightMM, QString::number(JvSpinEditBoy->value()));
}

void TfrmInvoicePrintOut::OlaylariAyarla()
{
    for (QLabel* l : fields_) {
        l->removeEventFilter(this);
        l->installEventFilter(this);
    }
}

bool TfrmInvoicePrintOut::FormShow()
{
    layoutFile_ = appFolder_ + InvoiceLayoutKeys::FileName;
    layoutOn_ = !deleted_;
    JvSpinEditEn->setValue(settings_.read(Setting::InvoiceWidthMM).toInt());
    JvSpinEditBoy->setValue(settings_.read(Setting::InvoiceHeightMM).toInt());
    imagePath_ = settings_.read(Setting::InvoiceImage);
    InvoiceLayout::writeSection(settings_, InvoiceLayout::BackupSection, geometry());
    modified_ = false;
    deleted_ = false;
    JvRulerDikey->setFixedWidth(kRulerWidth);
    OlaylariAyarla();
    // The scanned image only helps to place the fields: without it (none
    // chosen, or moved away since) the window opens all the same and the
    // invoice prints by its layout.
    if (!imagePath_.isEmpty()) {
        try {
            JvFormWallpaper1->setImage(InvoiceImage::load(imagePath_));
        } catch (const InvoiceImageError& e) {
            Ui::warn(this, K::InvoiceImageUnavailable.arg(e.message));
        }
    }
    KayitlariYukle();
    return true;
}

int TfrmInvoicePrintOut::run()
{
    if (!FormShow())
        return QDialog::Rejected;
    return Ui::exec(*this);
}

void TfrmInvoicePrintOut::done(int result)
{
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TfrmInvoicePrintOut::FormClose()
{
    ControlSizer1->setControl(nullptr);
    for (const QString& name : added_) {
        if (QLabel* l = field(name)) {
            fields_.removeOne(l);
            if (selected_ == l)
                selected_ = nullptr;
            delete l;
        }
    }
    added_.clear();
    scroll->verticalScrollBar()->setValue(0);
    scroll->horizontalScrollBar()->setValue(0);
    if (modified_ && !deleted_ && Ui::ask(this, K::SaveInvoiceDesignQuestion))
        KayitlariKaydet();
}

void TfrmInvoicePrintOut::AcFaturaTasarimiSilExecute()
{
    if (!Ui::ask(this, K::DeleteInvoiceDesignQuestion))
        return;
    InvoiceLayout::erase(appFolder_ + InvoiceLayoutKeys::FileName);
    layoutOn_ = false;
    deleted_ = true;
    Ui::warn(this, K::InvoiceDesignDeleted);
}

void TfrmInvoicePrintOut::setModified()
{
    modified_ = true;
    // A change after the design was deleted starts a new one: saving it writes it.
    if (deleted_)
        layoutOn_ = true;
    deleted_ = false;
}

bool TfrmInvoicePrintOut::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    auto* label = qobject_cast<QLabel*>(w);
    const bool isField = label && fields_.contains(label);
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        mouseOverWindow(w == design ? me->position().toPoint() : w->mapTo(design, me->position().toPoint()));
        return false;
    }
    case QEvent::MouseButtonPress:
        if (isField) {
            auto* me = static_cast<QMouseEvent*>(event);
            mouseOverWindow(w->mapTo(design, me->position().toPoint()));
            lblMusteriAdiMouseDown(label, me->position().toPoint());
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (isField) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton) {
                mouseOverWindow(w->mapTo(design, me->position().toPoint()));
                lblMusteriAdiMouseUp(label, me->position().toPoint());
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}
