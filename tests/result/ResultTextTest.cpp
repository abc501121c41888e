#include "result/ResultText.h"
#include "result/Scrambling.h"

#include <QTest>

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

QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

void ResultTextTest::lines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("lines");

    using Lines = QList<QByteArray>;
    QTest::newRow("empty text has no lines") << QByteArray() << Lines{};
    QTest::newRow("no line break") << QByteArray("A") << Lines{"A"};
    QTest::newRow("trailing CR LF drops one empty line") << QByteArray("A\r\nB\r\n") << Lines{"A", "B"};
    QTest::newRow("two trailing CR LF keep one") << QByteArray("A\r\n\r\n") << Lines{"A", ""};
    QTest::newRow("only CR LF") << QByteArray("\r\n") << Lines{""};
    QTest::newRow("lone CR and LF stay in the line")
        << QByteArray("a\rb\nc\n\rd\r\ne") << Lines{"a\rb\nc\n\rd", "e"};
    QTest::newRow("LF-only file is one line") << QByteArray("x\ny\nz\n") << Lines{"x\ny\nz\n"};
    QTest::newRow("zero byte is a character") << QByteArray("a\0b\r\n", 5) << Lines{QByteArray("a\0b", 3)};
}

void ResultTextTest::lines()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, lines);

    ResultText result;
    result.SetText(text.toStdString());
    QCOMPARE(result.LineCount(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(Bytes(result.Line(i)), lines[i]);
    QCOMPARE(Bytes(result.Line(static_cast<int>(lines.size()))), QByteArray());
    QCOMPARE(Bytes(result.Line(-1)), QByteArray());
}

void ResultTextTest::longLineIsCut()
{
    const std::string longLine(5000, 'x');
    ResultText result;
    result.SetText("first\r\n" + longLine + "\r\nlast");
    QCOMPARE(result.LineCount(), 3);
    QCOMPARE(result.Line(1).size(), ResultText::kMaxLineLength);
    QCOMPARE(Bytes(result.Line(2)), QByteArray("last"));
}

void ResultTextTest::unscramblingRestoresEveryByte_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("one-character key") << QByteArray("\xDE");
    QTest::newRow("key that scrambles to zero, CR and LF") << QByteArray("\r\n\x01");
}

void ResultTextTest::unscramblingRestoresEveryByte()
{
    QFETCH(QByteArray, key);
    std::string plain;
    for (int byte = 0; byte < 256; ++byte)
        plain += static_cast<char>(byte);
    plain += "\r\n\r\n\0\r\n";

    std::string scrambled = plain;
    Scramble(scrambled, key.toStdString());
    QCOMPARE(static_cast<unsigned char>(scrambled[0]), static_cast<unsigned char>(key[0]));
    if (key.size() > 1)
        QCOMPARE(static_cast<unsigned char>(scrambled[key.size()]), static_cast<unsigned char>(key.size() ^ key[0]));
    Scramble(scrambled, key.toStdString());
    QCOMPARE(scrambled, plain);
}

QTEST_APPLESS_MAIN(ResultTextTest)
#include "ResultTextTest.moc"
