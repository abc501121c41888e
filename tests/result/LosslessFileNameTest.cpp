// SPDX-License-Identifier: GPL-3.0-or-later

// File names in Qt text and back: any bytes come back as they were, and
// UTF-8 names are the text they spell.

#include "result/LosslessFileName.h"

#include <QTest>

// Each row's bytes become a QString name and come back, on Unix also by way of a
// std::filesystem::path, and the utf8 column says whether that name must equal what
// QString::fromUtf8 gives.
class LosslessFileNameTest : public QObject
{
    Q_OBJECT

private slots:
    void bytesComeBack_data();
    void bytesComeBack();
};

void LosslessFileNameTest::bytesComeBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QByteArray("/data/0017.txt") << true;
    QTest::newRow("Cyrillic UTF-8") << QByteArray("/data/\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2.txt") << true;
    QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x98\x80.txt") << true;
    QTest::newRow("Windows-1251") << QByteArray("/data/\xC8\xE2\xE0\xED\xEE\xE2.txt") << false;
    QTest::newRow("cut sequence") << QByteArray("a\xD0") << false;
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
    // These bytes spell U+DCC8, a lone surrogate, which UTF-8 forbids, so they count as invalid.
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xB3\x88") << false;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("mixed") << QByteArray("\xD0\x98\xC8\xF0\x9F\x98\x80\xFF") << false;
}

void LosslessFileNameTest::bytesComeBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    const QString name = fileNameFromBytes(bytes);
    QCOMPARE(bytesFromFileName(name), bytes);
#ifdef Q_OS_UNIX
    const std::filesystem::path path = fileSystemPath(name);
    QCOMPARE(QByteArray::fromStdString(path.native()), bytes);
    QCOMPARE(fileNameOf(path), name);
#endif
    // Checked both ways: an invalid name must differ from the plain decoding, where U+FFFD stands
    // for bad bytes and no longer tells which they were.
    QCOMPARE(name == QString::fromUtf8(bytes), utf8);
}

QTEST_APPLESS_MAIN(LosslessFileNameTest)
#include "LosslessFileNameTest.moc"
