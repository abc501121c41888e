// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainWindow.h"

#include "AppFolder.h"
#include "OpenThroughMenu.h"
#include "ResultFixture.h"
#include "RootObeysModeBits.h"
#include "app/ExternalOpen.h"
#include "chart/ResultChart.h"
#include "export/AnalysisText.h"
#include "result/ResultFile.h"

#include <QDateTime>
#include <QDirIterator>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <optional>
#include <random>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

// What stands at the name the user chooses.
enum class Chosen { file, Missing, folder, Pipe, Unreadable };

// The two bytes are Ю in UTF-8; in Windows-1251 it is the single byte 0xDE.
const QByteArray kGoodIni = "[General]\nResultKey=\xD0\xAE\n";

QByteArray goodResult()
{
    return ResultFixture::join(ResultFixture::lines());
}

// Scrambles with the key of AppFolder, which fits kGoodIni. The row with a wrong key calls
// ResultFixture directly instead.
QByteArray scrambled(const QByteArray& plain)
{
    return ResultFixture::scrambled(plain, AppFolder::kKey);
}

// Random bytes without a CR LF pair: a text of one line.
QByteArray noiseWithoutLineBreaks(qsizetype size)
{
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 generator(7);
    QByteArray noise(size, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(generator());
    // The replacement is as long as the pair, so the size stays as asked, and the space it puts
    // after the CR cannot form a new pair.
    return noise.replace("\r\n", "\r ");
}

// Every entry below the folder with its size, mode and time of change, so
// that a file written, replaced or removed anywhere in it shows.
QStringList snapshot(const QString& folder)
{
    // Hidden and System are needed to list dot files and the named pipe; without them a change to
    // these would go unseen.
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
    // The iterator promises no order, so two snapshots of an unchanged folder could differ without
    // the sort.
    entries.sort();
    return entries;
}

// One point for each of the five tasks in a result. A chart without any series would pass too.
bool everySeriesHoldsFivePoints(const MainWindow& form)
{
    for (int i = 0; i < resultChart(form)->seriesCount(); ++i) {
        if (resultChart(form)->series(i).count() != 5)
            return false;
    }
    return true;
}

} // namespace

// Lets the data table carry a Chosen from addColumn() to QFETCH.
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
    std::unique_ptr<QTemporaryDir> m_sandbox;
    // Null when TMPDIR was not set at the start, which cleanupTestCase() tells apart from an empty
    // value.
    QByteArray m_oldTmpDir;
};

// The sandbox is made first, in the usual temporary folder, and TMPDIR is pointed at it
// afterwards. Temporary folders made from then on, among them those of the rows, lie inside it,
// where snapshot() sees them.
void HostileResultsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    m_sandbox = std::make_unique<QTemporaryDir>();
    QVERIFY(m_sandbox->isValid());
    m_oldTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_sandbox->path()));
}

void HostileResultsTest::cleanupTestCase()
{
    // A variable that was not set is removed again rather than left behind as an empty one.
    if (m_oldTmpDir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmpDir);
    m_sandbox.reset();
}

void HostileResultsTest::hostileFileKeepsWindowUsable_data()
{
    QTest::addColumn<QString>("chosen"); // in the program folder
    QTest::addColumn<Chosen>("kind");
    QTest::addColumn<QByteArray>("bytes"); // of the chosen file, as stored
    QTest::addColumn<QByteArray>("ini");
    // The box's text, with <file> for the chosen file's full name, <ini> for
    // tarpen.ini's and <app> for the program folder; empty when the file
    // opens.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("memoLine0"); // when it opens
    QTest::addColumn<int>("memoLines"); // when it opens, with the one after the last line break

    const QString noRealNumber = QStringLiteral("'' is not a valid floating point value.");
    const QString cannotOpen = QStringLiteral("Cannot open file <file>.");
    const QString goodLine0 = QStringLiteral("Тест оперативной памяти");
    const QString goodName = QStringLiteral("Data/a.txt");

    QTest::newRow("empty file") << "Data/empty.txt" << Chosen::file << QByteArray("") << kGoodIni
                                << noRealNumber + "\nФайл пуст."
                                << "" << 0;
    QTest::newRow("key setting empty") << goodName << Chosen::file << scrambled(goodResult())
                                       << QByteArray("[General]\nResultKey=\n")
                                       << "В файле настроек <ini> не задан ключ ResultKey (раздел [General])"
                                       << "" << 0;
    QTest::newRow("key of byte 0") << goodName << Chosen::file << scrambled(goodResult())
                                   << QByteArray("[General]\nResultKey=#0\n")
                                   << "Ключ ResultKey в файле настроек <ini> записан неверно: допустимы символы "
                                      "кодировки Windows-1251 и коды #1–#255."
                                   << "" << 0;
    // Noise is plainly not text, so the message hints at the key.
    // Noise that no key opens: nothing hints at the key.
    QTest::newRow("binary noise") << "Data/noise.cry" << Chosen::file << scrambled(noiseWithoutLineBreaks(64 * 1024))
                                  << kGoodIni << noRealNumber << "" << 0;
    QTest::newRow("20 MiB") << "Data/large.txt" << Chosen::file
                            << scrambled(goodResult() + QByteArray(20 * 1024 * 1024, ' ')) << kGoodIni
                            << "Файл <file> слишком велик для файла результатов (больше 16 МиБ)"
                            << "" << 0;
    QTest::newRow("16 MiB exactly") << "Data/limit.txt" << Chosen::file
                                    << scrambled(goodResult().leftJustified(kMaxResultFileSize, 'x')) << kGoodIni << ""
                                    << goodLine0 << 21;
    QTest::newRow("100,000 short lines") << "Data/long.txt" << Chosen::file
                                         << scrambled(ResultFixture::join(ResultFixture::lines()
                                                                          + QList<QByteArray>(100'000, "ab")))
                                         << kGoodIni << "" << goodLine0 << 19 + 100'000 + 1;

    QList<QByteArray> lines = ResultFixture::lines();
    lines[0] = QByteArray(1'000'000, 'a');
    QTest::newRow("line 0 of 1,000,000 characters")
        << "Data/wide.txt" << Chosen::file << scrambled(ResultFixture::join(lines)) << kGoodIni << ""
        << QString(4096, QLatin1Char('a')) << 20;
    lines = ResultFixture::lines();
    lines[9] = QByteArray(1'000'000, '1');
    QTest::newRow("mean of 1,000,000 digits")
        << "Data/digits.txt" << Chosen::file << scrambled(ResultFixture::join(lines)) << kGoodIni
        << "'" + QString(4096, QLatin1Char('1')) + "' is not a valid floating point value."
        << "" << 0;

    QTest::newRow("the Data folder") << "Data" << Chosen::folder << QByteArray() << kGoodIni << cannotOpen << "" << 0;
    QTest::newRow("pipe") << "Data/pipe.txt" << Chosen::Pipe << QByteArray() << kGoodIni << cannotOpen << "" << 0;
    QTest::newRow("no read permission") << "Data/locked.txt" << Chosen::Unreadable << scrambled(goodResult())
                                        << kGoodIni << cannotOpen << "" << 0;

    const QString oddName = QStringLiteral("Data/Петров П. \"итог\" 'v2' .txt");
    QTest::newRow("spaces, Cyrillic and quotes")
        << oddName << Chosen::file << scrambled(goodResult()) << kGoodIni << "" << goodLine0 << 20;
    // Qt's name box reads double quotes as the marks around each of several
    // names, and a missing file is in no list to pick it from: a user who
    // types this name is told of the quoted part alone.
    QTest::newRow("spaces, Cyrillic and quotes, missing")
        << oddName << Chosen::Missing << QByteArray() << kGoodIni << QStringLiteral("Cannot open file <app>/Data/итог.")
        << "" << 0;
    QTest::newRow("key wrong for the file")
        << goodName << Chosen::file << ResultFixture::scrambled(goodResult(), "A") << kGoodIni
        << noRealNumber + "\nВозможно, ключ ResultKey не подходит к этому файлу."
        << "" << 0;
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
    folder.writeFile(QStringLiteral("tarpen.ini"), ini);
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Results")));
    folder.writeFile(QStringLiteral("Results/0017 Orka7.txt"), "an earlier analysis");
    const QString fileName = folder.file(chosen);
    switch (kind) {
    case Chosen::file:
    case Chosen::Unreadable: folder.writeFile(chosen, bytes); break;
    case Chosen::Pipe:
#ifdef Q_OS_UNIX
        QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
        break;
#else
        QSKIP("no named pipes here");
#endif
    case Chosen::Missing:
    case Chosen::folder: break;
    }
    if (kind == Chosen::Unreadable)
        QVERIFY(QFile::setPermissions(fileName, {}));

    MainWindow form(folder.path());
    const QStringList before = snapshot(m_sandbox->path());
    CaughtBox box;
    {
        std::optional<RootObeysModeBits> modeBitsHold;
        if (kind == Chosen::Unreadable) {
            modeBitsHold.emplace();
            if (QFile(fileName).open(QIODevice::ReadOnly))
                QSKIP("this process reads a file without read permission, whatever its mode bits");
        }
        box = open(form, fileName);
    }

    if (message.isEmpty()) {
        QVERIFY2(!box.shown, qPrintable(box.text));
        QCOMPARE(analysisView(form)->document()->findBlockByNumber(0).text(), memoLine0);
        // The memo's lines as stored, and the empty one after the last break.
        QCOMPARE(analysisLines(*analysisView(form)->document()).size() + 1, memoLines);
        QVERIFY(everySeriesHoldsFivePoints(form));
    } else {
        QVERIFY(box.shown);
        QCOMPARE(box.caption, QStringLiteral("Tarpen"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.onlyOk);
        QCOMPARE(box.text, QString(message)
                               .replace(QLatin1String("<file>"), QDir::toNativeSeparators(fileName))
                               .replace(QLatin1String("<ini>"),
                                        QDir::toNativeSeparators(folder.file(QStringLiteral("tarpen.ini"))))
                               .replace(QLatin1String("<app>"), QDir::toNativeSeparators(folder.path())));
    }
    QCOMPARE(resultPane(form)->isHidden(), box.shown);
    QCOMPARE(saveMenu(form)->menuAction()->isEnabled(), !box.shown);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(analysisView(form)->updatesEnabled());
    QCOMPARE(snapshot(m_sandbox->path()), before);
    if (kind == Chosen::Missing) {
        // Named on the command line, where no dialog reads its quotes, the
        // missing file is told by its full name.
        MessageBoxCatcher named;
        openResultLater(form, fileName);
        QTRY_VERIFY(named.box.shown);
        QCOMPARE(named.box.text, QStringLiteral("Cannot open file %1.").arg(QDir::toNativeSeparators(fileName)));
    }

    // A good result opens afterwards in the same window; where the key
    // setting was spoilt, once it is mended, which takes a new start of the
    // program (the key is read at start-up).
    std::unique_ptr<MainWindow> restarted;
    MainWindow* usable = &form;
    if (ini != kGoodIni) {
        folder.writeFile(QStringLiteral("tarpen.ini"), kGoodIni);
        restarted = std::make_unique<MainWindow>(folder.path());
        usable = restarted.get();
    }
    const CaughtBox good = open(*usable, folder.writeResult(QStringLiteral("good.txt"), ResultFixture::lines()));
    QVERIFY2(!good.shown, qPrintable(good.text));
    QCOMPARE(usable->document().fileStem(), QStringLiteral("0017"));
    QCOMPARE(analysisView(*usable)->document()->blockCount(), 20);
    QVERIFY(everySeriesHoldsFivePoints(*usable));
    QVERIFY(resultPane(*usable)->isVisibleTo(usable));
}

QTEST_MAIN(HostileResultsTest)
#include "HostileResultsTest.moc"
