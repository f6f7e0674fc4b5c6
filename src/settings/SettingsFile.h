#pragma once

#include "settings/SettingsKeys.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

// The settings file of the installation ("VOXA2021.ini" in the program's
// folder). Every key lies in a section (the main window's, "frmMain", unless
// said otherwise). An absent key and a key present with an empty value stay
// distinguishable. Every write goes back to the disk at once, and the file is
// readable and writable by its owner only, because it holds the server
// administrator's password.
class SettingsFile
{
public:
    static constexpr const char* kFileName = "VOXA2021.ini"; // in the program's folder
    static constexpr const char* kMainSection = Setting::MainSection;

    explicit SettingsFile(const QString& fileName = {});
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Points the storage at a file (read at once; a missing or unreadable file reads as empty).
    void setFileName(const QString& fileName);
    QString fileName() const { return fileName_; }
    bool hasFileName() const { return !fileName_.isEmpty(); }

    bool contains(const QString& key, const QString& section = QLatin1String(kMainSection)) const;
    // The stored text; `fallback` when the key is absent, "" when present but empty.
    QString read(const QString& key, const QString& fallback = {},
                 const QString& section = QLatin1String(kMainSection)) const;
    void write(const QString& key, const QString& value, const QString& section = QLatin1String(kMainSection));
    void remove(const QString& key, const QString& section = QLatin1String(kMainSection));
    // The same for a declared key (SettingsKeys.h): its section, and its
    // table fallback unless one is given.
    bool contains(const SettingsKey& key) const;
    QString read(const SettingsKey& key) const;
    QString read(const SettingsKey& key, const QString& fallback) const;
    void write(const SettingsKey& key, const QString& value);
    void remove(const SettingsKey& key);
    QByteArray readBytes(const SettingsKey& key) const;
    void writeBytes(const SettingsKey& key, const QByteArray& value);

    // Raw bytes (window placement).
    QByteArray readBytes(const QString& key, const QString& section = QLatin1String(kMainSection)) const;
    void writeBytes(const QString& key, const QByteArray& value, const QString& section = QLatin1String(kMainSection));

    // Writes pending changes to the disk now (writes already do).
    void writeBack();
    // Copies the whole file to `target`, overwriting it; throws std::runtime_error
    // with the system's message when the copy fails.
    void copyTo(const QString& target);

private:
    QString fileName_;
    std::unique_ptr<QSettings> ini_;
};
