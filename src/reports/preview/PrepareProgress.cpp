#include "reports/preview/PrepareProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

PrepareProgress::PrepareProgress(QWidget* parent, int delayMs)
    : parent_(parent)
    , delayMs_(delayMs)
{
    started_.start();
}

PrepareProgress::~PrepareProgress() = default;

bool PrepareProgress::due()
{
    if (!dialog_) {
        if (started_.elapsed() < delayMs_)
            return false;
        dialog_ = std::make_unique<QProgressDialog>(parent_);
        dialog_->setWindowTitle(QStringLiteral("Rapor Hazırlanıyor"));
        dialog_->setCancelButtonText(QStringLiteral("İptal"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->show();
        shown_ = true;
        lastEvents_.start();
    } else if (lastEvents_.elapsed() < 50) {
        return false;
    }
    lastEvents_.restart();
    return true;
}

bool PrepareProgress::update(int pages, int rowsDone, int rowsTotal)
{
    if (!due())
        return !dialog_ || !dialog_->wasCanceled();
    dialog_->setRange(0, qMax(rowsTotal, 0));
    dialog_->setValue(qMin(rowsDone, qMax(rowsTotal, 0)));
    dialog_->setLabelText(QStringLiteral("Rapor hazırlanıyor...\nSayfa: %1").arg(pages));
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

bool PrepareProgress::reading(int rowsRead)
{
    if (!due())
        return !dialog_ || !dialog_->wasCanceled();
    dialog_->setRange(0, 0);   // how many rows are coming is not known: a busy bar
    dialog_->setLabelText(QStringLiteral("Rapor hazırlanıyor...\nOkunan kayıt: %1").arg(rowsRead));
    QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}
