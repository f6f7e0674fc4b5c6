#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// The small search window of the name searches: a text box, "Ara" and
// "Kapat". It stays open after each search, so the user can search again;
// Enter moves to the next control instead of searching.
class TfrmSearchAndFind : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSearchAndFind(QWidget* parent = nullptr);

    QLineEdit* EditSearchAndFind = nullptr;
    QPushButton* Button1 = nullptr; // "Ara"
    QPushButton* Button2 = nullptr; // "Kapat"

    // What "Ara" does with the text typed.
    std::function<void(const QString& text)> onSearch;

    void Button1Click();
    void Button2Click();
};
