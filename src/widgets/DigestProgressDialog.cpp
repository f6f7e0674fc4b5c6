#include "widgets/DigestProgressDialog.h"

#include "common/ConstantsUnt.h"

#include <QProgressDialog>

namespace {

constexpr int kSteps = 1000;

} // namespace

DigestProgressDialog::DigestProgressDialog(QWidget* owner, const QString& path)
    : dialog_(std::make_unique<QProgressDialog>(K::DigestInProgress.arg(path), K::DigestCancelButton, 0, kSteps, owner))
{
    dialog_->setWindowTitle(K::Caption);
    dialog_->setWindowModality(Qt::WindowModal); // the window's events run while it shows: "İptal" is heard
    dialog_->setMinimumDuration(500);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

DigestProgressDialog::~DigestProgressDialog() = default;

std::unique_ptr<DigestProgress> DigestProgressDialog::make(QWidget* owner, const QString& path)
{
    return std::make_unique<DigestProgressDialog>(owner, path);
}

bool DigestProgressDialog::step(qint64 done, qint64 total)
{
    const int value = total > 0 ? int(std::min<qint64>(kSteps, done * kSteps / total)) : kSteps;
    if (value != dialog_->value())
        dialog_->setValue(value);
    return !dialog_->wasCanceled();
}
