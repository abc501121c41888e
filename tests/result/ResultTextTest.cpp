// SPDX-License-Identifier: GPL-3.0-or-later

#include "result/ResultText.h"
#include "result/Scrambling.h"

#include <QTest>

// Checks how ResultText splits a text into lines and that scramble undoes itself. Only the pair CR
// LF ends a line, one empty line at the end is dropped, and a line number out of range gives an
// empty line instead of an error. The table feeds texts through setText and compares lineCount,
// line and linesFrom with the expected list. The scrambling test applies the same key twice and
// expects the bytes it started with.
class ResultTextTest : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void longLineIsCut();
    void unscramblingRestoresEveryByte_data();
    void unscramblingRestoresEveryByte();
};

namespace {

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void ResultTextTest::lines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("lines");

    using lines = QList<QByteArray>;
    QTest::newRow("empty text has no lines") << QByteArray() << lines{};
    QTest::newRow("no line break") << QByteArray("A") << lines{"A"};
    QTest::newRow("trailing CR LF drops one empty line") << QByteArray("A\r\nB\r\n") << lines{"A", "B"};
    QTest::newRow("two trailing CR LF keep one") << QByteArray("A\r\n\r\n") << lines{"A", ""};
    QTest::newRow("only CR LF") << QByteArray("\r\n") << lines{""};
    // LF followed by CR is no break; only the later CR LF splits this text.
    QTest::newRow("lone CR and LF stay in the line") << QByteArray("a\rb\nc\n\rd\r\ne") << lines{"a\rb\nc\n\rd", "e"};
    QTest::newRow("LF-only file is one line") << QByteArray("x\ny\nz\n") << lines{"x\ny\nz\n"};
    // The length is given because a C string would end at the zero byte.
    QTest::newRow("zero byte is a character") << QByteArray("a\0b\r\n", 5) << lines{QByteArray("a\0b", 3)};

    // Past the indexed lines 0 to 18 the lines are counted, not indexed.
    const auto numbered = [](int count, const QByteArray& suffix) {
        lines result;
        for (int i = 0; i < count; ++i)
            result += "l" + QByteArray::number(i) + suffix;
        return result;
    };
    // 19 lines fill the index exactly; 20 and 21 are the first counts past it, where an error of
    // one would show.
    for (const int count : {19, 20, 21, 40}) {
        const lines many = numbered(count, "");
        QTest::newRow(qPrintable(QStringLiteral("%1 lines").arg(count))) << many.join("\r\n") + "\r\n" << many;
        QTest::newRow(qPrintable(QStringLiteral("%1 lines, no final CR LF").arg(count))) << many.join("\r\n") << many;
        QTest::newRow(qPrintable(QStringLiteral("%1 lines and an empty one").arg(count)))
            << many.join("\r\n") + "\r\n\r\n"
            << many + lines{""};
    }
    // The text holds CR CR LF after each number. The first CR belongs to the line and the second
    // starts the break, so a search must not step over it.
    const lines endingInCr = numbered(30, "\r");
    QTest::newRow("lines ending in a lone CR") << endingInCr.join("\r\n") + "\r\n" << endingInCr;
    QTest::newRow("LF lines after the indexed ones")
        << numbered(19, "").join("\r\n") + "\r\n\n\r\n\nx" << numbered(19, "") + lines{"\n", "\nx"};
}

void ResultTextTest::lines()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, lines);

    ResultText result;
    result.setText(text.toStdString());
    QCOMPARE(result.lineCount(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(bytes(result.line(i)), lines[i]);
    QCOMPARE(bytes(result.line(static_cast<int>(lines.size()))), QByteArray());
    QCOMPARE(bytes(result.line(-1)), QByteArray());
    for (const int from : {0, 11, ResultText::kIndexedLines, static_cast<int>(lines.size()) - 1}) {
        if (from >= 0 && from < lines.size())
            QCOMPARE(bytes(result.linesFrom(from)), lines.mid(from).join("\r\n"));
    }
    QCOMPARE(bytes(result.linesFrom(static_cast<int>(lines.size()))), QByteArray());
}

void ResultTextTest::longLineIsCut()
{
    const std::string longLine(5000, 'x');
    ResultText result;
    result.setText("first\r\n" + longLine + "\r\nlast");
    QCOMPARE(result.lineCount(), 3);
    // The cut shortens what line() returns and leaves the count and the next line as they are.
    QCOMPARE(result.line(1).size(), ResultText::kMaxLineLength);
    QCOMPARE(bytes(result.line(2)), QByteArray("last"));
}

void ResultTextTest::unscramblingRestoresEveryByte_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("one-character key") << QByteArray("\xDE");
    // Byte 10 meets the key byte 0A and becomes 0, byte 0 meets 0D and becomes CR, and byte 11
    // meets 01 and becomes LF.
    QTest::newRow("key that scrambles to zero, CR and LF") << QByteArray("\r\n\x01");
}

void ResultTextTest::unscramblingRestoresEveryByte()
{
    QFETCH(QByteArray, key);
    std::string plain;
    // Byte i has the value i, so an expected scrambled byte can be worked out from its index.
    for (int byte = 0; byte < 256; ++byte)
        plain += static_cast<char>(byte);
    plain += "\r\n\r\n\0\r\n";

    std::string scrambled = plain;
    scramble(scrambled, key.toStdString());
    // The first plain byte is 0, and XOR with 0 leaves the key byte itself.
    QCOMPARE(static_cast<unsigned char>(scrambled[0]), static_cast<unsigned char>(key[0]));
    // The key starts again after its last byte. For the key 0D 0A 01 the plain byte at index 3 is
    // 3, and 3 ^ 0x0D = 0x0E.
    if (key.size() > 1)
        QCOMPARE(static_cast<unsigned char>(scrambled[key.size()]), static_cast<unsigned char>(key.size() ^ key[0]));
    scramble(scrambled, key.toStdString());
    QCOMPARE(scrambled, plain);
}

QTEST_APPLESS_MAIN(ResultTextTest)
#include "ResultTextTest.moc"
