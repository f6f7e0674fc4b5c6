#pragma once

#include <QValidator>

// Refuses text with a character that has no Turkish code page (CP1254) form:
// passwords and user names are digested and sent to the server in that code
// page, so an edit must never hold anything else.
class Cp1254Validator : public QValidator
{
    Q_OBJECT

public:
    explicit Cp1254Validator(QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
};
