// SPDX-License-Identifier: GPL-3.0-or-later

#include "result/Windows1251.h"

#include <QTest>

// Tests the Windows-1251 conversion from two sides. A pass over all 256 bytes shows that no two
// share a character and that each converts back to itself, which any one-to-one mapping would
// satisfy. The table of chosen bytes then ties the mapping to exact characters, for single
// characters and for UTF-8 text alike.
class Windows1251Test : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void characters_data();
    void characters();
};

void Windows1251Test::everyByteRoundTrips()
{
    QSet<char32_t> seen;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = Windows1251::byteToChar(static_cast<unsigned char>(byte));
        QVERIFY2(!seen.contains(c), qPrintable(QStringLiteral("byte %1 shares its character").arg(byte)));
        seen.insert(c);
        QCOMPARE(Windows1251::charToByte(c), std::optional<unsigned char>(byte));
    }
}

void Windows1251Test::characters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("character");

    QTest::newRow("А") << 0xC0 << QStringLiteral("А");
    QTest::newRow("я") << 0xFF << QStringLiteral("я");
    QTest::newRow("Ё") << 0xA8 << QStringLiteral("Ё");
    QTest::newRow("№") << 0xB9 << QStringLiteral("№");
    QTest::newRow("euro") << 0x88 << QStringLiteral("€");
    QTest::newRow("no-break space") << 0xA0 << QStringLiteral("\u00A0");
    QTest::newRow("undefined 0x98") << 0x98 << QStringLiteral("\u0098");
    QTest::newRow("tab") << 0x09 << QStringLiteral("\t");
    // A lone line break is expected as its control picture, U+2400 plus the byte, so 0x0A gives
    // U+240A; tab stays itself, and DEL has its own picture, U+2421.
    QTest::newRow("lone LF is visible") << 0x0A << QStringLiteral("\u240A");
    QTest::newRow("lone CR is visible") << 0x0D << QStringLiteral("\u240D");
    QTest::newRow("NUL is visible") << 0x00 << QStringLiteral("\u2400");
    QTest::newRow("DEL is visible") << 0x7F << QStringLiteral("\u2421");
}

void Windows1251Test::characters()
{
    QFETCH(int, byte);
    QFETCH(QString, character);
    // One UTF-16 unit is enough here, as no character in the table needs a surrogate pair.
    QCOMPARE(Windows1251::byteToChar(static_cast<unsigned char>(byte)), character.at(0).unicode());
    QCOMPARE(Windows1251::toUtf8(std::string(1, static_cast<char>(byte))), character.toStdString());
}

QTEST_APPLESS_MAIN(Windows1251Test)
#include "Windows1251Test.moc"
