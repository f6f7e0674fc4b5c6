#pragma once

#include <QLabel>

// The bold caption above a grid of a sheet.
inline QLabel* gridCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}
