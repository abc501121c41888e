// SPDX-License-Identifier: GPL-3.0-or-later

// The key setting read from tarpen.ini: whatever stands at its name, the
// reading ends at once with the key or a message that says what is wrong.

#include "result/ResultKeySetting.h"

#include "RootObeysModeBits.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Puts one kind of thing after another at the path of tarpen.ini and checks what
// ResultKeySetting::fromSettingsFile makes of it. A data row pairs a kind with the expected
// message; the test method builds that kind in a fresh temporary folder, reads it and compares. A
// reading that succeeds must give the key as its Windows-1251 byte, and one that throws
// ResultKeyError must carry exactly the row's message with the full path in it.
class ResultKeySettingTest : public QObject
{
    Q_OBJECT

private slots:
    void whateverStandsAtTheName_data();
    void whateverStandsAtTheName();
};

void ResultKeySettingTest::whateverStandsAtTheName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1 is the file's name; empty: the key Ю was read

    const QString missing = QStringLiteral("Не найден файл настроек %1 с ключом ResultKey (раздел [General])");
    const QString unreadable = QStringLiteral("Не удаётся прочитать файл настроек %1 с ключом ResultKey: это не "
                                              "обычный файл, или нет прав на его чтение");
    QTest::newRow("a good file") << "file" << QString();
    QTest::newRow("64 KiB with the key at its end") << "64 KiB" << QString();
    QTest::newRow("one byte more") << "64 KiB + 1" << QStringLiteral("Файл настроек %1 слишком велик (больше 64 КиБ)");
    // No branch of the test matches this kind, so the folder stays empty.
    QTest::newRow("nothing") << "nothing" << missing;
    QTest::newRow("a dangling link") << "dangling link" << missing;
    // /dev/zero never ends, and opening a pipe that has no writer blocks, so a plain open and read
    // would hang on this row or the next.
    QTest::newRow("a link to /dev/zero") << "/dev/zero" << unreadable;
    QTest::newRow("a pipe") << "pipe" << unreadable;
    QTest::newRow("a folder") << "folder" << unreadable;
    QTest::newRow("no read permission") << "unreadable" << unreadable;
}

void ResultKeySettingTest::whateverStandsAtTheName()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("tarpen.ini"));
    const QByteArray good = "[General]\nResultKey=\xD0\xAE\n";
    const QByteArray name = QFile::encodeName(ini);
    if (kind == QLatin1String("file") || kind == QLatin1String("unreadable"))
        TestFiles::write(ini, good);
    if (kind.startsWith(QLatin1String("64 KiB"))) {
        // good is 23 bytes long, so the padding is 65513 bytes with its last one replaced by the
        // line break: 65536 in all, or 65537 for the "+ 1" row. The semicolons form one long
        // comment line before the section.
        const QByteArray padding(64 * 1024 - good.size() + (kind.endsWith(QLatin1String("+ 1")) ? 1 : 0), ';');
        TestFiles::write(ini, padding.chopped(1) + '\n' + good);
    }
    if (kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), ini));
    if (kind == QLatin1String("/dev/zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ini));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(ini));
    if (kind == QLatin1String("unreadable"))
        QCOMPARE(chmod(name.constData(), 0), 0);

    QString problem;
    {
        // The guard lives for the reading alone and is gone before the outcome is compared and the
        // folder removed.
        const RootObeysModeBits obeyModeBits;
        try {
            QCOMPARE(QByteArray::fromStdString(ResultKeySetting::fromSettingsFile(ini).key()), QByteArray("\xDE"));
        } catch (const ResultKeyError& error) {
            problem = QString::fromUtf8(error.what());
        }
    }
    QCOMPARE(problem, message.isEmpty() ? QString() : message.arg(ini));
}

QTEST_APPLESS_MAIN(ResultKeySettingTest)
#include "ResultKeySettingTest.moc"
