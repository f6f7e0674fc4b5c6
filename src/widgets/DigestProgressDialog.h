#pragma once

#include "common/ReusedCodes.h"

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// How far the digest of a file has come, in a progress window with "İptal"
// that blocks the window it belongs to. The window appears only when the
// digest takes longer than half a second; "İptal" stops the digest.
class DigestProgressDialog final : public DigestProgress
{
public:
    DigestProgressDialog(QWidget* owner, const QString& path);
    // The progress of the digest of `path`, owned by `owner`: what the screens
    // that digest files use unless they are given another.
    static std::unique_ptr<DigestProgress> make(QWidget* owner, const QString& path);
    ~DigestProgressDialog() override;

    bool step(qint64 done, qint64 total) override;

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

// Makes the progress of one file's digest.
using DigestProgressFactory = std::function<std::unique_ptr<DigestProgress>(QWidget* owner, const QString& path)>;
