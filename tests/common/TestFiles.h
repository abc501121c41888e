// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whole files for tests: bytes in, bytes out.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace TestFiles {

// The file's bytes; empty when it cannot be read.
inline QByteArray read(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void write(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace TestFiles
