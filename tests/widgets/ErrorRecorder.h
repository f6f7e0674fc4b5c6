#pragma once

#include "db/fb/DbError.h"
#include "widgets/WidgetErrors.h"

#include <QString>
#include <QStringList>

// Stands in for the application's error handler while a test runs: every
// error a widget reports is kept as "ClassName: message".
class ErrorRecorder
{
public:
    ErrorRecorder()
    {
        WidgetErrors::setHandler([this](const std::exception& e) {
            if (const auto* db = dynamic_cast<const DbError*>(&e))
                errors << db->className() + QStringLiteral(": ") + db->message();
            else
                errors << QStringLiteral("std::exception: ") + QString::fromUtf8(e.what());
        });
    }
    ~ErrorRecorder() { WidgetErrors::setHandler(nullptr); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    QStringList errors;
};
