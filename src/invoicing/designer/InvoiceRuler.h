#pragma once

#include <QWidget>

// A millimetre ruler along the top or the left of the design area: a tick
// each millimetre, a longer one each five and a number each ten. The scale
// starts at `origin` pixels and runs for `length` pixels.
class InvoiceRuler : public QWidget
{
    Q_OBJECT
public:
    InvoiceRuler(Qt::Orientation orientation, QWidget* parent = nullptr);

    int length() const { return length_; }
    void setLength(int pixels);
    void setOrigin(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
    int origin_ = 0;
    int length_ = 0;
};
