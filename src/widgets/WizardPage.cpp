/*
 * Builds the visual frame of one wizard page and holds its header text, enabled state and button
 * set. Each setter emits changed(), and setPageEnabled does so only when the value really changes.
 * The constructor picks one of two layouts from the page kind. Interior pages stack a white
 * header, a sunken rule and a padded body. Welcome and closing pages put a fixed-width coloured
 * band beside a column of title, subtitle and body. Both layouts create title_, subtitle_ and
 * body_, so the accessors never check the kind.
 */
#include "widgets/WizardPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Makes a word-wrapped label whose font is the inherited one grown by pointDelta points; a 9-point
// default with delta 6 gives 15. The parent owns the label through Qt's object tree.
QLabel* headerLabel(const QString& text, int pointDelta, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + pointDelta);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

WizardPage::WizardPage(Kind kind, const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
    , kind_(kind)
    , buttons_(defaultButtons(kind))
{
    // body_ is created before the branch because both layouts place it, each with stretch 1, so it
    // takes the space left over.
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("body"));

    if (kind == Kind::Interior) {
        // Header band across the top, the body below it.
        auto* header = new QFrame(this);
        header->setObjectName(QStringLiteral("header"));
        header->setAutoFillBackground(true);
        QPalette pal = header->palette();
        pal.setColor(QPalette::Window, Qt::white);
        header->setPalette(pal);
        title_ = headerLabel(title, 2, true, header);
        subtitle_ = headerLabel(subtitle, 0, false, header);
        subtitle_->setIndent(16);
        auto* headerLayout = new QVBoxLayout(header);
        headerLayout->setContentsMargins(12, 8, 12, 8);
        headerLayout->addWidget(title_);
        headerLayout->addWidget(subtitle_);

        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(header);
        layout->addWidget(rule);
        // The nested layout pads only the body, while the header and rule run edge to edge under
        // the zero-margin outer layout.
        auto* bodyFrame = new QVBoxLayout;
        bodyFrame->setContentsMargins(16, 12, 16, 12);
        bodyFrame->addWidget(body_, 1);
        layout->addLayout(bodyFrame, 1);
    } else {
        // Welcome and closing pages: a coloured band at the side, the header
        // over the full width of the rest.
        auto* band = new QFrame(this);
        band->setObjectName(QStringLiteral("band"));
        band->setFixedWidth(120);
        band->setAutoFillBackground(true);
        QPalette pal = band->palette();
        pal.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x8c));
        band->setPalette(pal);

        // Here the labels belong to the page itself rather than a header frame. They use larger
        // fonts, +6 and +1 points against +2 and 0 on interior pages.
        title_ = headerLabel(title, 6, true, this);
        subtitle_ = headerLabel(subtitle, 1, false, this);
        auto* column = new QVBoxLayout;
        column->setContentsMargins(16, 16, 16, 12);
        column->addWidget(title_);
        column->addSpacing(8);
        column->addWidget(subtitle_);
        column->addSpacing(8);
        column->addWidget(body_, 1);

        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(band);
        layout->addLayout(column, 1);
    }
    title_->setObjectName(QStringLiteral("title"));
    subtitle_->setObjectName(QStringLiteral("subtitle"));
    // An empty subtitle hides its label so it leaves no gap; setSubtitle repeats this rule.
    subtitle_->setVisible(!subtitle.isEmpty());
}

QString WizardPage::title() const
{
    return title_->text();
}

// Emits changed() on every call, even with identical text.
void WizardPage::setTitle(const QString& title)
{
    title_->setText(title);
    emit changed();
}

QString WizardPage::subtitle() const
{
    return subtitle_->text();
}

void WizardPage::setSubtitle(const QString& subtitle)
{
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
    emit changed();
}

void WizardPage::setPageEnabled(bool enabled)
{
    if (pageEnabled_ == enabled)
        return;
    pageEnabled_ = enabled;
    emit changed();
}

void WizardPage::setVisibleButtons(WizardButtons buttons)
{
    buttons_ = buttons;
    emit changed();
}

// Only closing pages swap Next for Finish.
WizardButtons WizardPage::defaultButtons(Kind kind)
{
    if (kind == Kind::Closing)
        return WizardButton::Back | WizardButton::Finish | WizardButton::Cancel;
    return WizardButton::Back | WizardButton::Next | WizardButton::Cancel;
}
