#include "app/VoxaApplication.h"

#include "app/QtTranslations.h"

#include "common/RegionalFormats.h"
#include "common/TerminateProcess.h"

VoxaApplication::VoxaApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Before any window exists: every widget takes the default locale it finds.
    RegionalFormats::useProgramLocale();
    installQtTranslations(QLocale());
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
