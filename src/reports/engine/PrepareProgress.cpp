/*
 * Shows a modal progress dialog only once preparing has taken longer than the delay, and then
 * gives the event loop a turn at most every 50 ms; update returns false once the user cancels.
 */
#include "reports/engine/PrepareProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

PrepareProgress::PrepareProgress(QWidget* parent, int delayMs)
    : m_parent(parent)
    , m_delayMs(delayMs)
{
    m_started.start();
}

PrepareProgress::~PrepareProgress() = default;

bool PrepareProgress::update(int pages, int rowsDone, int rowsTotal)
{
    if (!m_dialog) {
        if (m_started.elapsed() < m_delayMs)
            return true;
        m_dialog = std::make_unique<QProgressDialog>(m_parent);
        m_dialog->setWindowTitle(QStringLiteral("Rapor Hazırlanıyor"));
        m_dialog->setCancelButtonText(QStringLiteral("İptal"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
        m_shown = true;
        m_lastEvents.start();
    } else if (m_lastEvents.elapsed() < 50) {
        return !m_dialog->wasCanceled();
    }
    m_lastEvents.restart();
    // A negative total counts as 0, and the value never passes the total.
    m_dialog->setRange(0, qMax(rowsTotal, 0));
    m_dialog->setValue(qMin(rowsDone, qMax(rowsTotal, 0)));
    m_dialog->setLabelText(QStringLiteral("Rapor hazırlanıyor...\nSayfa: %1").arg(pages));
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}
