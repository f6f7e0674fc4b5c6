#include "app/VoxaApplication.h"

#include "common/TerminateProcess.h"

VoxaApplication::VoxaApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool VoxaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (!handler_)
            throw;
        handler_(e);
    }
    return false;
}
