// SPDX-License-Identifier: GPL-3.0-or-later

#include "result/ResultKey.h"

#include <QTest>

// Checks the two steps that lead from the text of a settings file to the bytes of the key.
// findIniValue takes the value of a named key in a named section out of the raw bytes, and
// parseResultKey turns such a value from UTF-8 into Windows-1251 bytes, with #N standing for the
// byte of decimal value N. Both return an optional, so an empty value and no value are different
// outcomes.
class ResultKeyTest : public QObject
{
    Q_OBJECT

private slots:
    void resultKey_data();
    void resultKey();
    void iniValue_data();
    void iniValue();
};

void ResultKeyTest::resultKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("Cyrillic letter") << QStringLiteral("Ю") << true << QByteArray("\xDE");
    QTest::newRow("Latin letters") << QStringLiteral("Key") << true << QByteArray("Key");
    QTest::newRow("code") << QStringLiteral("#7") << true << QByteArray("\x07");
    // The number ends at the first character that is not a digit: #255 gives FF, #1 gives 01, and
    // b stays a letter. The expected literal is split because \x01b would be read as one escape.
    QTest::newRow("codes and letters") << QStringLiteral("a#255#1b") << true
                                       << QByteArray("a\xFF\x01"
                                                     "b");
    // 35 is the ASCII code of #. This is the way to write that character, since a # without digits
    // is refused.
    QTest::newRow("literal hash") << QStringLiteral("#35") << true << QByteArray("#");
    QTest::newRow("empty") << QString() << true << QByteArray();
    QTest::newRow("code zero") << QStringLiteral("#0") << false << QByteArray();
    QTest::newRow("code too large") << QStringLiteral("#256") << false << QByteArray();
    QTest::newRow("hash without digits") << QStringLiteral("a#b") << false << QByteArray();
    QTest::newRow("outside Windows-1251") << QStringLiteral("日") << false << QByteArray();
    // The pictures that show control bytes are no key characters: ␀ would
    // be byte 0, the others are written #N.
    QTest::newRow("picture of NUL") << QStringLiteral("\u2400") << false << QByteArray();
    QTest::newRow("picture of US after a letter") << QStringLiteral("a\u241F") << false << QByteArray();
    QTest::newRow("picture of DEL") << QStringLiteral("\u2421") << false << QByteArray();
}

void ResultKeyTest::resultKey()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QByteArray, key);
    const auto parsed = parseResultKey(text.toStdString());
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(QByteArray::fromStdString(*parsed), key);
}

void ResultKeyTest::iniValue_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << QByteArray("[General]\nResultKey=Ю\n") << true << QStringLiteral("Ю");
    // The section and key names differ in case from the ones asked for, a byte order mark stands
    // before the comment, and the blanks around the value must go.
    QTest::newRow("CR LF, blanks, BOM, case")
        << QByteArray("\xEF\xBB\xBF; comment\r\n[general]\r\n  resultkey = #7 \r\n") << true << QStringLiteral("#7");
    QTest::newRow("other section") << QByteArray("[Other]\nResultKey=x\n") << false << QString();
    QTest::newRow("first section wins") << QByteArray("[General]\nResultKey=a\n[Other]\nResultKey=b\n") << true
                                        << QStringLiteral("a");
    // The key is there without a value: found, with an empty string.
    QTest::newRow("empty value") << QByteArray("[General]\nResultKey=\n") << true << QString();
    QTest::newRow("no file content") << QByteArray() << false << QString();
}

void ResultKeyTest::iniValue()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, found);
    QFETCH(QString, value);
    const auto result = findIniValue(ini.toStdString(), "General", "ResultKey");
    QCOMPARE(result.has_value(), found);
    if (found)
        QCOMPARE(QString::fromStdString(*result), value);
}

QTEST_APPLESS_MAIN(ResultKeyTest)
#include "ResultKeyTest.moc"
