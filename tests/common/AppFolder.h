#pragma once

// A program folder of its own for a test window: tarpen.ini holding the key
// that WriteResult scrambles with, and an empty Data folder.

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
        QDir(Dir.path()).mkdir(QStringLiteral("Data"));
        WriteFile(QStringLiteral("tarpen.ini"), "[General]\nResultKey=\xD0\xAE\n");
    }

    QString Path() const { return Dir.path(); }
    QString File(const QString& name) const { return Dir.filePath(name); }

    void WriteFile(const QString& name, const QByteArray& bytes) const { TestFiles::Write(File(name), bytes); }

    // A scrambled result in Data; returns its full name.
    QString WriteResult(const QString& name, const QList<QByteArray>& lines) const
    {
        const QString fileName = QStringLiteral("Data/") + name;
        WriteFile(fileName, ResultFixture::Scrambled(ResultFixture::Join(lines), kKey));
        return File(fileName);
    }

private:
    QTemporaryDir Dir;
};
