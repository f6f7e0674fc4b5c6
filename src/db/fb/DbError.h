#pragma once

#include <QString>

#include <exception>
#include <string>

// Common base of the errors of the database layer. The application's error
// handler classifies an error by the exact name className() returns and by
// fragments of message(); what() gives the same text in UTF-8.
class DbError : public std::exception
{
public:
    explicit DbError(QString message);
    ~DbError() override;

    // The name the error handler classifies by ("EIBInterBaseError", ...).
    virtual QString className() const = 0;
    // The message text, unchanged.
    QString message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};
