#pragma once

#include <QLocale>

class QTranslator;

// Qt's own texts (the file dialog's "Open", "Cancel", "Look in", the print
// dialog, the context menus of the fields) in the language of the program's
// locale, from the translations Qt installs. Returns the installed
// translator (owned by the application), or null when Qt has none for that
// language (English needs none).
QTranslator* installQtTranslations(const QLocale& locale);
