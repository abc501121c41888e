#include "app/TForm1.h"

#include "AppFolder.h"
#include "OpenThroughMenu.h"
#include "ResultFixture.h"
#include "chart/ChartTime.h"
#include "result/ResultFile.h"

#include <QDateTime>
#include <QDirIterator>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <cstring>
#include <memory>
#include <optional>
#include <random>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// What stands at the name the user chooses.
enum class Chosen { File, Missing, Folder, Pipe, Unreadable };

const QByteArray kGoodIni = "[General]\nResultKey=\xD0\xAE\n";

QByteArray GoodResult() { return ResultFixture::Join(ResultFixture::Lines()); }

QByteArray Scrambled(const QByteArray& plain) { return ResultFixture::Scrambled(plain, AppFolder::kKey); }

// Random bytes without a CR LF pair: a text of one line.
QByteArray NoiseWithoutLineBreaks(qsizetype size)
{
    std::mt19937 generator(7);
    QByteArray noise(size, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(generator());
    return noise.replace("\r\n", "\r ");
}

// Every entry below the folder with its size, mode and time of change, so
// that a file written, replaced or removed anywhere in it shows.
QStringList Snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(int(info.permissions()), 0, 16)
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

// Root reads any file whatever its mode bits, by the capabilities
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH. While this lives the calling
// thread goes without them, so that a file without read permission cannot be
// read by root either.
class RootObeysModeBits
{
public:
    RootObeysModeBits()
    {
#ifdef Q_OS_LINUX
        if (syscall(SYS_capget, &Header, Saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, Saved, sizeof reduced);
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        Dropped = syscall(SYS_capset, &Header, reduced) == 0;
#endif
    }

    ~RootObeysModeBits()
    {
#ifdef Q_OS_LINUX
        if (Dropped)
            syscall(SYS_capset, &Header, Saved);
#endif
    }

    RootObeysModeBits(const RootObeysModeBits&) = delete;
    RootObeysModeBits& operator=(const RootObeysModeBits&) = delete;

private:
#ifdef Q_OS_LINUX
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Saved[2]{};
    bool Dropped = false;
#endif
};

bool EverySeriesHoldsFivePoints(const TForm1& form)
{
    for (int i = 0; i < form.ChartTime->SeriesCount(); ++i) {
        if (form.ChartTime->Series(i).Count() != 5)
            return false;
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Chosen)

class HostileResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hostileFileKeepsWindowUsable_data();
    void hostileFileKeepsWindowUsable();

private:
    // The temporary folder of the whole run, so that nothing can be written
    // to a temporary file without the snapshot seeing it.
    std::unique_ptr<QTemporaryDir> Sandbox;
    QByteArray OldTmpDir;
};

void HostileResultsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Sandbox = std::make_unique<QTemporaryDir>();
    QVERIFY(Sandbox->isValid());
    OldTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(Sandbox->path()));
}

void HostileResultsTest::cleanupTestCase()
{
    if (OldTmpDir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", OldTmpDir);
    Sandbox.reset();
}

void HostileResultsTest::hostileFileKeepsWindowUsable_data()
{
    QTest::addColumn<QString>("chosen"); // in the program folder
    QTest::addColumn<Chosen>("kind");
    QTest::addColumn<QByteArray>("bytes"); // of the chosen file, as stored
    QTest::addColumn<QByteArray>("ini");
    // The box's text, with <file> for the chosen file's full name and <ini>
    // for tarpen.ini's; empty when the file opens.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("memoLine0"); // when it opens
    QTest::addColumn<int>("memoLines");     // when it opens, with the one after the last line break

    const QString noRealNumber = QStringLiteral("'' is not a valid floating point value.");
    const QString cannotOpen = QStringLiteral("Cannot open file <file>.");
    const QString goodLine0 = QStringLiteral("Тест оперативной памяти");
    const QString goodName = QStringLiteral("Data/a.txt");

    QTest::newRow("empty file") << "Data/empty.txt" << Chosen::File << QByteArray("") << kGoodIni << noRealNumber
                                << "" << 0;
    QTest::newRow("key setting empty")
        << goodName << Chosen::File << Scrambled(GoodResult()) << QByteArray("[General]\nResultKey=\n")
        << "В файле настроек <ini> не задан ключ ResultKey (раздел [General])" << "" << 0;
    QTest::newRow("key of byte 0") << goodName << Chosen::File << Scrambled(GoodResult())
                                   << QByteArray("[General]\nResultKey=#0\n")
                                   << "Ключ ResultKey в файле настроек <ini> записан неверно: допустимы символы "
                                      "кодировки Windows-1251 и коды #1–#255."
                                   << "" << 0;
    QTest::newRow("binary noise") << "Data/noise.cry" << Chosen::File << Scrambled(NoiseWithoutLineBreaks(64 * 1024))
                                  << kGoodIni << noRealNumber << "" << 0;
    QTest::newRow("20 MiB") << "Data/large.txt" << Chosen::File
                            << Scrambled(GoodResult() + QByteArray(20 * 1024 * 1024, ' ')) << kGoodIni
                            << "Файл <file> слишком велик для файла результатов (больше 16 МиБ)" << "" << 0;
    QTest::newRow("16 MiB exactly")
        << "Data/limit.txt" << Chosen::File
        << Scrambled(GoodResult().leftJustified(kMaxResultFileSize, 'x')) << kGoodIni << "" << goodLine0 << 21;
    QTest::newRow("100,000 short lines")
        << "Data/long.txt" << Chosen::File
        << Scrambled(ResultFixture::Join(ResultFixture::Lines() + QList<QByteArray>(100'000, "ab"))) << kGoodIni
        << "" << goodLine0 << 19 + 100'000 + 1;

    QList<QByteArray> lines = ResultFixture::Lines();
    lines[0] = QByteArray(1'000'000, 'a');
    QTest::newRow("line 0 of 1,000,000 characters") << "Data/wide.txt" << Chosen::File
                                                    << Scrambled(ResultFixture::Join(lines)) << kGoodIni << ""
                                                    << QString(4096, QLatin1Char('a')) << 20;
    lines = ResultFixture::Lines();
    lines[9] = QByteArray(1'000'000, '1');
    QTest::newRow("mean of 1,000,000 digits")
        << "Data/digits.txt" << Chosen::File << Scrambled(ResultFixture::Join(lines)) << kGoodIni
        << "'" + QString(4096, QLatin1Char('1')) + "' is not a valid floating point value." << "" << 0;

    QTest::newRow("the Data folder") << "Data" << Chosen::Folder << QByteArray() << kGoodIni << cannotOpen << ""
                                     << 0;
    QTest::newRow("pipe") << "Data/pipe.txt" << Chosen::Pipe << QByteArray() << kGoodIni << cannotOpen << "" << 0;
    QTest::newRow("no read permission") << "Data/locked.txt" << Chosen::Unreadable << Scrambled(GoodResult())
                                        << kGoodIni << cannotOpen << "" << 0;

    const QString oddName = QStringLiteral("Data/Петров П. \"итог\" 'v2' .txt");
    QTest::newRow("spaces, Cyrillic and quotes") << oddName << Chosen::File << Scrambled(GoodResult()) << kGoodIni
                                                 << "" << goodLine0 << 20;
    QTest::newRow("spaces, Cyrillic and quotes, missing")
        << oddName << Chosen::Missing << QByteArray() << kGoodIni << cannotOpen << "" << 0;
    QTest::newRow("key wrong for the file") << goodName << Chosen::File
                                            << ResultFixture::Scrambled(GoodResult(), "A") << kGoodIni
                                            << noRealNumber << "" << 0;
}

void HostileResultsTest::hostileFileKeepsWindowUsable()
{
    QFETCH(QString, chosen);
    QFETCH(Chosen, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, ini);
    QFETCH(QString, message);
    QFETCH(QString, memoLine0);
    QFETCH(int, memoLines);

    AppFolder folder;
    folder.WriteFile(QStringLiteral("tarpen.ini"), ini);
    QVERIFY(QDir(folder.Path()).mkdir(QStringLiteral("Results")));
    folder.WriteFile(QStringLiteral("Results/0017 Orka7.txt"), "an earlier analysis");
    const QString fileName = folder.File(chosen);
    switch (kind) {
    case Chosen::File:
    case Chosen::Unreadable:
        folder.WriteFile(chosen, bytes);
        break;
    case Chosen::Pipe:
#ifdef Q_OS_UNIX
        QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
        break;
#else
        QSKIP("no named pipes here");
#endif
    case Chosen::Missing:
    case Chosen::Folder:
        break;
    }
    if (kind == Chosen::Unreadable)
        QVERIFY(QFile::setPermissions(fileName, {}));

    TForm1 form(folder.Path());
    const QStringList before = Snapshot(Sandbox->path());
    CaughtBox box;
    {
        std::optional<RootObeysModeBits> modeBitsHold;
        if (kind == Chosen::Unreadable) {
            modeBitsHold.emplace();
            if (QFile(fileName).open(QIODevice::ReadOnly))
                QSKIP("this process reads a file without read permission, whatever its mode bits");
        }
        box = Open(form, fileName);
    }

    if (message.isEmpty()) {
        QVERIFY2(!box.Shown, qPrintable(box.Text));
        QCOMPARE(form.meAnalysis->document()->findBlockByNumber(0).text(), memoLine0);
        QCOMPARE(form.meAnalysis->document()->blockCount(), memoLines);
        QVERIFY(EverySeriesHoldsFivePoints(form));
    } else {
        QVERIFY(box.Shown);
        QCOMPARE(box.Caption, QStringLiteral("Tarpen"));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QVERIFY(box.OnlyOk);
        QCOMPARE(box.Text, QString(message)
                               .replace(QLatin1String("<file>"), QDir::toNativeSeparators(fileName))
                               .replace(QLatin1String("<ini>"),
                                        QDir::toNativeSeparators(folder.File(QStringLiteral("tarpen.ini")))));
    }
    QCOMPARE(form.paTest->isHidden(), box.Shown);
    QCOMPARE(form.mmSave->menuAction()->isEnabled(), !box.Shown);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(form.meAnalysis->updatesEnabled());
    QCOMPARE(Snapshot(Sandbox->path()), before);

    // A good result opens afterwards (the key once the setting is mended,
    // which takes a new start of the program).
    folder.WriteFile(QStringLiteral("tarpen.ini"), kGoodIni);
    form.SetResultKey(ResultKeySetting::FromIniFile(folder.Path()));
    const CaughtBox good = Open(form, folder.WriteResult(QStringLiteral("good.txt"), ResultFixture::Lines()));
    QVERIFY2(!good.Shown, qPrintable(good.Text));
    QCOMPARE(form.FileStem, QStringLiteral("0017"));
    QCOMPARE(form.meAnalysis->document()->blockCount(), 20);
    QVERIFY(EverySeriesHoldsFivePoints(form));
    QVERIFY(form.paTest->isVisibleTo(&form));
}

QTEST_MAIN(HostileResultsTest)
#include "HostileResultsTest.moc"
