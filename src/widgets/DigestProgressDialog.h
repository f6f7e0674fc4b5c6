#pragma once

#include "common/ReusedCodes.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// How far the digest of a file has come, in a progress window with "İptal"
// that blocks the window it belongs to. The window appears only when the
// digest takes longer than half a second; "İptal" stops the digest, at every
// moment: also while the bar does not move (a file whose size the system
// gives as 0 shows a busy bar).
class DigestProgressDialog final : public DigestProgress
{
public:
    DigestProgressDialog(QWidget* owner, const QString& path);
    // The progress of the digest of `path`, owned by `owner`: what the screens
    // that digest files use unless they are given another.
    static std::unique_ptr<DigestProgress> make(QWidget* owner, const QString& path);
    ~DigestProgressDialog() override;

    bool step(qint64 done, qint64 total) override;

    // The progress dialog itself (tests press its button).
    QProgressDialog* dialog() const { return dialog_.get(); }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer sinceEvents_;
};

// Makes the progress of one file's digest.
using DigestProgressFactory = std::function<std::unique_ptr<DigestProgress>(QWidget* owner, const QString& path)>;
