#include "widgets/DigestProgressDialog.h"

#include "common/ConstantsUnt.h"

#include <QCoreApplication>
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
    if (total <= 0) {
        // No size to measure by: a busy bar, its steps counted by the blocks.
        if (dialog_->maximum() != 0)
            dialog_->setRange(0, 0);
        dialog_->setValue(int(std::min<qint64>(done / (256 * 1024), 1000000)));
    } else {
        const int value = int(std::min<qint64>(kSteps, done * kSteps / total));
        if (value != dialog_->value())
            dialog_->setValue(value); // runs the window's events while it shows
    }
    // A bar that did not move runs no events: "İptal" must still be heard.
    // Until the window shows, the user's input waits (nothing else of the
    // program is to be clicked meanwhile); its timers run, so it shows.
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= 50) {
        QCoreApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
        sinceEvents_.restart();
    }
    return !dialog_->wasCanceled();
}
