// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A program folder of its own for a test window: tarpen.ini holding the key
// that writeResult scrambles with, and an empty Data folder.

#include "ResultFixture.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

class AppFolder
{
public:
    static inline const QByteArray kKey = "\xDE"; // Ю

    AppFolder()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("Data"));
        writeFile(QStringLiteral("tarpen.ini"), "[General]\nResultKey=\xD0\xAE\n");
    }

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes) const { TestFiles::write(file(name), bytes); }

    // A scrambled result in Data; returns its full name.
    QString writeResult(const QString& name, const QList<QByteArray>& lines) const
    {
        const QString fileName = QStringLiteral("Data/") + name;
        writeFile(fileName, ResultFixture::scrambled(ResultFixture::join(lines), kKey));
        return file(fileName);
    }

private:
    QTemporaryDir m_dir;
};
