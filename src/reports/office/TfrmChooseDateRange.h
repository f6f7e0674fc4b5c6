#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateTimeEdit;

// The date range of a report: two date pickers, "Tamamını Raporla" and
// "Tamam". Only the days count; the time of day is dropped.
class TfrmChooseDateRange : public QDialog
{
public:
    explicit TfrmChooseDateRange(QWidget* parent = nullptr);

    // Start at `now`, end 30 days later.
    void setDefaults(const QDateTime& now);
    QDate startDay() const;
    QDate endDay() const;
    bool reportAll() const;

    QDateTimeEdit* startPicker() const { return start_; }
    QDateTimeEdit* endPicker() const { return end_; }
    QCheckBox* reportAllBox() const { return all_; }

private:
    QDateTimeEdit* start_;
    QDateTimeEdit* end_;
    QCheckBox* all_;
};
