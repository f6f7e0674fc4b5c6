#include "settings/SettingsFile.h"

#include <QFile>
#include <QSettings>

#include <stdexcept>

namespace {

QString fullKey(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

void ownerOnly(const QString& fileName)
{
    if (QFile::exists(fileName))
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

SettingsFile::SettingsFile(const QString& fileName)
{
    if (!fileName.isEmpty())
        setFileName(fileName);
}

SettingsFile::~SettingsFile() = default;

void SettingsFile::setFileName(const QString& fileName)
{
    if (ini_)
        ini_->sync();
    fileName_ = fileName;
    ini_ = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

bool SettingsFile::contains(const QString& key, const QString& section) const
{
    return ini_ && ini_->contains(fullKey(section, key));
}

QString SettingsFile::read(const QString& key, const QString& fallback, const QString& section) const
{
    if (!contains(key, section))
        return fallback;
    const QVariant v = ini_->value(fullKey(section, key));
    // A value with commas reads back as a list; the stored text is what counts.
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void SettingsFile::write(const QString& key, const QString& value, const QString& section)
{
    if (!ini_)
        throw std::logic_error("settings file has no file name");
    ini_->setValue(fullKey(section, key), value);
    writeBack();
}

void SettingsFile::remove(const QString& key, const QString& section)
{
    if (!ini_)
        return;
    ini_->remove(fullKey(section, key));
    writeBack();
}

QByteArray SettingsFile::readBytes(const QString& key, const QString& section) const
{
    return contains(key, section) ? ini_->value(fullKey(section, key)).toByteArray() : QByteArray();
}

void SettingsFile::writeBytes(const QString& key, const QByteArray& value, const QString& section)
{
    if (!ini_)
        throw std::logic_error("settings file has no file name");
    ini_->setValue(fullKey(section, key), value);
    writeBack();
}

namespace {
QString nameOf(const SettingsKey& key) { return QLatin1String(key.name); }
QString sectionOf(const SettingsKey& key) { return QLatin1String(key.section); }
} // namespace

bool SettingsFile::contains(const SettingsKey& key) const { return contains(nameOf(key), sectionOf(key)); }

QString SettingsFile::read(const SettingsKey& key) const
{
    return read(nameOf(key), QString::fromUtf8(key.fallback), sectionOf(key));
}

QString SettingsFile::read(const SettingsKey& key, const QString& fallback) const
{
    return read(nameOf(key), fallback, sectionOf(key));
}

void SettingsFile::write(const SettingsKey& key, const QString& value) { write(nameOf(key), value, sectionOf(key)); }

void SettingsFile::remove(const SettingsKey& key) { remove(nameOf(key), sectionOf(key)); }

QByteArray SettingsFile::readBytes(const SettingsKey& key) const { return readBytes(nameOf(key), sectionOf(key)); }

void SettingsFile::writeBytes(const SettingsKey& key, const QByteArray& value)
{
    writeBytes(nameOf(key), value, sectionOf(key));
}

void SettingsFile::writeBack()
{
    if (!ini_)
        return;
    ini_->sync();
    ownerOnly(fileName_);
}

void SettingsFile::copyTo(const QString& target)
{
    writeBack();
    QFile::remove(target);
    QFile source(fileName_);
    if (!source.copy(target))
        throw std::runtime_error(source.errorString().toStdString());
    ownerOnly(target);
}
