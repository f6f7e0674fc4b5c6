#pragma once

#include <QApplication>

#include <functional>
#include <exception>

// The application object: every error that leaves an event handler reaches
// the one error handler instead of ending the program.
class VoxaApplication : public QApplication
{
public:
    using ErrorHandler = std::function<void(const std::exception&)>;

    VoxaApplication(int& argc, char** argv);
    void setErrorHandler(ErrorHandler handler) { handler_ = std::move(handler); }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorHandler handler_;
};
