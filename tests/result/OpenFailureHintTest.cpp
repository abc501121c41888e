// SPDX-License-Identifier: GPL-3.0-or-later

#include "result/OpenFailureHint.h"
#include "result/ResultValuesSink.h"
#include "result/Scrambling.h"

#include "ResultFixture.h"
#include "TestFiles.h"

#include <QDir>
#include <QTest>

namespace {

// Loads result texts with right and wrong keys and separators and compares the hint that each
// failure carries. A text is scrambled with one key and unscrambled with the key under test, so a
// wrong key yields the garbled text that a user's mistake would; failureHint then loads it and
// turns the outcome into one string. One test does this for the sample files with every other
// nonzero one-byte key, the other for rows built from the fixture.
constexpr char kSamplesKey = '\xDE';

// The hint that loading text, unscrambled with key, fails with; "-" when
// it loads, empty when it fails without a hint.
QString failureHint(const QByteArray& text, const QByteArray& key, char separator)
{
    ResultText lines;
    lines.setText(text.toStdString());
    ResultValues values;
    ResultValuesSink sink(values);
    try {
        loadResultExplained(lines, key.toStdString(), separator, sink);
        return QStringLiteral("-");
    } catch (const ConversionError& error) {
        // The hint is a second base that the thrown object may or may not have, hence the cast
        // across from ConversionError. Any other exception type leaves this function and fails the
        // test.
        const auto* hint = dynamic_cast<const ErrorHint*>(&error);
        return hint ? QString::fromStdString(hint->hint()) : QString();
    }
}

QByteArray unscrambled(QByteArray bytes, const QByteArray& key)
{
    std::string text = bytes.toStdString();
    // The same call scrambles and unscrambles, so the key that scrambled the bytes gives the text
    // back.
    scramble(text, key.toStdString());
    return QByteArray::fromStdString(text);
}

// The fixture's result with one line replaced; index counts from 0 and must be that of an existing
// line.
QByteArray withLine(int index, const QByteArray& line)
{
    QList<QByteArray> lines = ResultFixture::lines();
    lines[index] = line;
    return ResultFixture::join(lines);
}

} // namespace

class OpenFailureHintTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWrongKeyOfEverySampleGetsTheHint();
    void hints_data();
    void hints();
};

void OpenFailureHintTest::everyWrongKeyOfEverySampleGetsTheHint()
{
    const QStringList samples = QDir(QStringLiteral(TARPEN_SAMPLES)).entryList({"0*"}, QDir::Files);
    // Without this count, a missing or empty samples folder would let the loop below pass with
    // nothing tested.
    QCOMPARE(samples.size(), 4);
    for (const QString& sample : samples) {
        const QByteArray bytes = TestFiles::read(QStringLiteral(TARPEN_SAMPLES "/") + sample);
        // The sample's own separator is a comma only in the _ru one.
        const char separator = sample.contains(QLatin1String("_ru")) ? ',' : '.';
        // The right key must load the sample first, so that the failures below come from the key
        // alone.
        QCOMPARE(failureHint(unscrambled(bytes, QByteArray(1, kSamplesKey)), QByteArray(1, kSamplesKey), separator),
                 QStringLiteral("-"));
        int hinted = 0;
        for (int k = 1; k < 256; ++k) {
            const QByteArray key(1, static_cast<char>(k));
            // Compared as char with char: where char is signed, kSamplesKey is negative and would
            // never equal the int k.
            if (key.front() == kSamplesKey)
                continue;
            const QString hint = failureHint(unscrambled(bytes, key), key, separator);
            QVERIFY2(hint == QString::fromUtf8(kWrongKeyHint.data()), qPrintable(sample + " #" + QString::number(k)));
            ++hinted;
        }
        // Keys 1 to 255 are 255 values, less the right one.
        QCOMPARE(hinted, 254);
    }
}

void OpenFailureHintTest::hints_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("hint");

    const QByteArray good = ResultFixture::join(ResultFixture::lines());
    const QString wrongKey = QString::fromUtf8(kWrongKeyHint.data());
    const QByteArray samplesKey(1, kSamplesKey);
    const QByteArray file = ResultFixture::scrambled(good, samplesKey);

    QTest::newRow("the right key") << good << samplesKey << ',' << "-";
    // One bit off turns letters into other letters, not into control bytes.
    QTest::newRow("a key one bit off") << unscrambled(file, "\xDF") << QByteArray("\xDF") << ',' << wrongKey;
    // 0xFE differs from 0xDE only in bit 0x20, the one that separates upper and lower case.
    QTest::newRow("the key in the other case") << unscrambled(file, "\xFE") << QByteArray("\xFE") << ',' << wrongKey;
    QTest::newRow("a key of two characters for one") << unscrambled(file, "ab") << QByteArray("ab") << ',' << wrongKey;

    // A damaged file: no key opens it, whatever key it is read with.
    const QByteArray damaged = ResultFixture::scrambled(withLine(9, "mean"), samplesKey);
    QTest::newRow("damaged, the right key") << unscrambled(damaged, samplesKey) << samplesKey << ',' << "";
    QTest::newRow("damaged, a wrong key") << unscrambled(damaged, "\xDF") << QByteArray("\xDF") << ',' << "";
    const QByteArray shortFile
        = ResultFixture::scrambled(ResultFixture::join(ResultFixture::lines().mid(0, 18)), samplesKey);
    QTest::newRow("18 lines, a wrong key") << unscrambled(shortFile, "\x01") << QByteArray("\x01") << ',' << "";
    // The length is given because the bytes include nulls, at which the constructor would
    // otherwise stop.
    QTest::newRow("not a result") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << samplesKey << ',' << "";

    QTest::newRow("empty") << QByteArray() << samplesKey << ',' << QStringLiteral("Файл пуст.");
    QTest::newRow("a comma under full-stop settings")
        << good << samplesKey << '.'
        << QStringLiteral("Дробная часть чисел в файле отделена знаком «,», а в региональных настройках десятичный "
                          "разделитель — «.».");
    // Replaces every comma in the text, not only those inside numbers.
    QByteArray fullStops = good;
    fullStops.replace(',', '.');
    QTest::newRow("a full stop under comma settings")
        << fullStops << samplesKey << ','
        << QStringLiteral("Дробная часть чисел в файле отделена знаком «.», а в региональных настройках десятичный "
                          "разделитель — «,».");
    // A wrong key comes first: the separator is checked with the key given.
    QTest::newRow("a wrong key and the other separator")
        << unscrambled(ResultFixture::scrambled(fullStops, samplesKey), "\x01") << QByteArray("\x01") << ','
        << wrongKey;
}

void OpenFailureHintTest::hints()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(char, separator);
    QFETCH(QString, hint);
    // A failure without a hint gives a null QString, which compares equal to the empty string in
    // the rows.
    QCOMPARE(failureHint(text, key, separator), hint);
}

QTEST_APPLESS_MAIN(OpenFailureHintTest)
#include "OpenFailureHintTest.moc"
