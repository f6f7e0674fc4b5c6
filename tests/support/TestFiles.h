#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Writes a file of the given content into a test's temporary folder and
// returns its path (a name may hold subfolders that exist already).
inline QString writeTestFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
{
    const QString file = folder.filePath(name);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    EXPECT_EQ(f.write(content), content.size());
    return file;
}
