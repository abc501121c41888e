// SPDX-License-Identifier: GPL-3.0-or-later

#include "result/Conversions.h"

#include <QTest>

#include <cmath>
#include <limits>

// Runs strToInt, strToFloat and trim over tables of input bytes. Each _data slot fills the rows
// that Qt Test feeds, one at a time, to the slot of the same name without the suffix. For the two
// number conversions an empty error column means the call must return the value column, while a
// filled one means it must throw ConversionError with exactly that message. The extended precision
// check uses no table, because it compares two ways of reading one number.
class ConversionsTest : public QObject
{
    Q_OBJECT

private slots:
    void integer_data();
    void integer();
    void real_data();
    void real();
    void realIsReadInExtendedPrecision();
    void trim_data();
    void trim();
};

namespace {

// An expected failure: the conversion's message quoting the text.
QString integerError(const char* text)
{
    // The text is quoted exactly as it was passed in, blanks included, so an empty input gives a
    // message that starts with ''.
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}
QString realError(const char* text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

// Makes a view without copying, so the array must outlive it; the tests keep the fetched array in
// a local variable. The explicit size lets a zero byte count as content.
std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

void ConversionsTest::integer_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("right-aligned count") << QByteArray("    7") << 7 << QString();
    QTest::newRow("signs") << QByteArray("  -12") << -12 << QString();
    QTest::newRow("plus") << QByteArray("+3") << 3 << QString();
    QTest::newRow("leading zeros") << QByteArray("007") << 7 << QString();
    QTest::newRow("int32 max") << QByteArray("2147483647") << 2147483647 << QString();
    // The literal -2147483648 is a minus applied to 2147483648, which does not fit int and so has
    // a wider type. Qt Test insists that the streamed type matches the int column, hence
    // numeric_limits.
    QTest::newRow("int32 min") << QByteArray("-2147483648") << std::numeric_limits<int>::min() << QString();
    QTest::newRow("dollar hex") << QByteArray("$1A") << 26 << QString();
    QTest::newRow("x hex") << QByteArray(" x0f") << 15 << QString();
    QTest::newRow("0X hex") << QByteArray("0X10") << 16 << QString();
    // All 32 bits set is accepted and read as a signed int, giving -1, although the decimal
    // 4294967295 would lie outside the range.
    QTest::newRow("hex is two's complement") << QByteArray("$FFFFFFFF") << -1 << QString();
    // Nine digits are fine as long as the value fits 32 bits. The limit is on the value and not on
    // the digit count, as the refused $100000000 (2 to the power 32) shows.
    QTest::newRow("hex leading zeros") << QByteArray("$000000001") << 1 << QString();
    // Leading blanks are skipped but trailing ones are refused, so a count must be right-aligned
    // in its field. strToFloat differs here and takes blanks on both sides.
    QTest::newRow("left-aligned count") << QByteArray("7    ") << 0 << integerError("7    ");
    QTest::newRow("empty") << QByteArray("") << 0 << integerError("");
    QTest::newRow("blanks only") << QByteArray("     ") << 0 << integerError("     ");
    QTest::newRow("tab is not skipped") << QByteArray("\t7") << 0 << integerError("\t7");
    QTest::newRow("sign only") << QByteArray("-") << 0 << integerError("-");
    QTest::newRow("above int32") << QByteArray("2147483648") << 0 << integerError("2147483648");
    QTest::newRow("below int32") << QByteArray("-2147483649") << 0 << integerError("-2147483649");
    QTest::newRow("hex beyond 32 bits") << QByteArray("$100000000") << 0 << integerError("$100000000");
    QTest::newRow("hex without digits") << QByteArray("$") << 0 << integerError("$");
    QTest::newRow("signed hex") << QByteArray("-$1") << 0 << integerError("-$1");
    QTest::newRow("decimal point") << QByteArray("1.0") << 0 << integerError("1.0");
}

void ConversionsTest::integer()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QFETCH(QString, error);
    try {
        const int converted = strToInt(view(text));
        // Reaching this line in a row that expects an error is itself the failure, and the
        // returned number is printed to show what was accepted.
        QVERIFY2(error.isEmpty(), qPrintable("expected failure, got " + QString::number(converted)));
        QCOMPARE(converted, value);
    } catch (const ConversionError& e) {
        // Also catches a throw in a row that expects success: the message is then compared with an
        // empty string, so the test fails and shows the reason.
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
}

void ConversionsTest::real_data()
{
    QTest::addColumn<QByteArray>("text");
    // The separator is chosen per row because only the given character is accepted: 12.5 is
    // refused under a comma, and 12,5 under a full stop.
    QTest::addColumn<char>("separator");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("comma with blanks") << QByteArray("  12,5  ") << ',' << 12.5 << QString();
    QTest::newRow("full stop") << QByteArray("14.25") << '.' << 14.25 << QString();
    QTest::newRow("full stop under comma") << QByteArray("12.5") << ',' << 0.0 << realError("12.5");
    QTest::newRow("comma under full stop") << QByteArray("12,5") << '.' << 0.0 << realError("12,5");
    QTest::newRow("time field") << QByteArray("  9,75 ") << ',' << 9.75 << QString();
    QTest::newRow("no integer digits") << QByteArray(",5") << ',' << 0.5 << QString();
    QTest::newRow("no fraction digits") << QByteArray("-3,") << ',' << -3.0 << QString();
    // A separator with no digit on either side still reads as zero, whereas an empty text or a
    // lone sign is an error.
    QTest::newRow("lone separator") << QByteArray(",") << ',' << 0.0 << QString();
    QTest::newRow("exponent") << QByteArray("1,5E2") << ',' << 150.0 << QString();
    QTest::newRow("signed exponent") << QByteArray("+25e-1") << '.' << 2.5 << QString();
    // 1e-400 is below the smallest double (about 4.9e-324). Too small a number becomes zero
    // without an error, while too large a one, such as 1e400 further down, is refused.
    QTest::newRow("underflow is zero") << QByteArray("1e-400") << '.' << 0.0 << QString();
    QTest::newRow("deep underflow is zero") << QByteArray("0.001e-99999") << '.' << 0.0 << QString();
    QTest::newRow("empty") << QByteArray("") << ',' << 0.0 << realError("");
    QTest::newRow("blanks only") << QByteArray("   ") << ',' << 0.0 << realError("   ");
    QTest::newRow("sign only") << QByteArray("-") << ',' << 0.0 << realError("-");
    QTest::newRow("exponent without digits") << QByteArray("1e") << '.' << 0.0 << realError("1e");
    QTest::newRow("exponent sign only") << QByteArray("1e+") << '.' << 0.0 << realError("1e+");
    QTest::newRow("two separators") << QByteArray("1,2,3") << ',' << 0.0 << realError("1,2,3");
    QTest::newRow("thousands separator") << QByteArray("1 000") << ',' << 0.0 << realError("1 000");
    QTest::newRow("trailing letter") << QByteArray("12s") << ',' << 0.0 << realError("12s");
    QTest::newRow("tab") << QByteArray("\t12") << ',' << 0.0 << realError("\t12");
    QTest::newRow("beyond double") << QByteArray("1e400") << '.' << 0.0 << realError("1e400");
    QTest::newRow("beyond long double") << QByteArray("-9e99999") << '.' << 0.0 << realError("-9e99999");
    // The input is three Windows-1251 bytes, but the message is expected in UTF-8, so the quoted
    // text must be converted on its way into the exception.
    QTest::newRow("Cyrillic text quoted") << QByteArray("\xF1\xE5\xEA") << ',' << 0.0 << realError("сек");
}

void ConversionsTest::real()
{
    QFETCH(QByteArray, text);
    QFETCH(char, separator);
    QFETCH(double, value);
    QFETCH(QString, error);
    try {
        const double converted = strToFloat(view(text), separator);
        QVERIFY2(error.isEmpty(), qPrintable("expected failure, got " + QString::number(converted)));
        // Qt compares doubles with a small relative tolerance, but against 0.0 that tolerance
        // shrinks to nothing, so the underflow rows need a true zero.
        QCOMPARE(converted, value);
    } catch (const ConversionError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
}

void ConversionsTest::realIsReadInExtendedPrecision()
{
    // Just above the midpoint between 1 and the next double, by less than a
    // long double's step: read directly as a double it rounds up, read as a
    // long double first it lands on the midpoint, which rounds to even (1).
    const QByteArray text = "1.00000000000000011102230246251565404236316680908203125000000000000000000001";
    QCOMPARE(strToFloat(view(text), '.'), 1.0);
    QCOMPARE(std::strtod(text.constData(), nullptr), std::nextafter(1.0, 2.0));
}

void ConversionsTest::trim_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("trimmed");

    QTest::newRow("blanks") << QByteArray("    7") << QByteArray("7");
    // Control characters go from both ends just as blanks do, but the blank between 1 and 2 stays.
    QTest::newRow("controls") << QByteArray("\t\r\n 1 2\x01\x1f ") << QByteArray("1 2");
    // Where char is signed, 0xC0 is negative and so less than a blank. Trimming must compare bytes
    // as unsigned, or Cyrillic letters at the ends would be lost.
    QTest::newRow("Cyrillic kept") << QByteArray(" \xC0 ") << QByteArray("\xC0");
    QTest::newRow("empty") << QByteArray("   ") << QByteArray("");
}

void ConversionsTest::trim()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, trimmed);
    // The leading :: is needed because the test slot of the same name hides the global function
    // inside this class.
    const std::string_view result = ::trim(view(text));
    QCOMPARE(QByteArray(result.data(), static_cast<qsizetype>(result.size())), trimmed);
}

// No application object is created, since the conversions need neither an event loop nor
// application settings.
QTEST_APPLESS_MAIN(ConversionsTest)
#include "ConversionsTest.moc"
