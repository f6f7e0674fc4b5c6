#pragma once

#include <QLocale>

// Makes a locale Qt's default (QLocale()) for the guard's lifetime and puts
// back the one before. The program decides its locale once at start-up
// (RegionalFormats::useProgramLocale); a test states the one it runs under:
//
//   DefaultLocale turkish{RegionalFormats::programLocale(QLocale::c())}; // a C machine
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale& locale)
        : previous_(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~DefaultLocale() { QLocale::setDefault(previous_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale previous_;
};
