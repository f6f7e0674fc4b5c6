#pragma once

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress window of a report that takes longer than a moment to
// prepare. It appears after the delay, shows the rows and pages done so far
// and lets the user cancel.
class PrepareProgress
{
public:
    explicit PrepareProgress(QWidget* parent, int delayMs = 700);
    ~PrepareProgress();

    // For ReportBuilder::Progress: false once the user has cancelled.
    bool update(int pages, int rowsDone, int rowsTotal);
    // Before the pages: the rows read so far from the database; false once
    // the user has cancelled.
    bool reading(int rowsRead);
    bool wasShown() const { return shown_; }

private:
    // Shows the window once the delay is over; whether the window should be
    // brought up to date now (not more often than every 50 ms).
    bool due();

    QWidget* parent_;
    int delayMs_;
    QElapsedTimer started_;
    QElapsedTimer lastEvents_;
    std::unique_ptr<QProgressDialog> dialog_;
    bool shown_ = false;
};
