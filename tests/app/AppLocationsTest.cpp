// SPDX-License-Identifier: GPL-3.0-or-later

// Where the settings file, Data and Results are found: beside the program
// when tarpen.ini stands there, else in the per-user places, for the window
// as for the headless tool.

#include "app/AppLocations.h"
#include "FileDialogDriver.h"
#include "MessageBoxCatcher.h"
#include "OpenThroughMenu.h"
#include "ResultFixture.h"
#include "SystemReason.h"
#include "TestFiles.h"
#include "WindowParts.h"
#include "app/MainWindow.h"
#include "app/SettingsFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The byte that windowWorksInThePerUserPlaces() also writes into the user's settings as #222; the
// two must agree, or the window cannot read the result scrambled with it.
const QByteArray kKey = "\xDE"; // Ю

// A home of its own: HOME, the user's configuration folder and the
// system-wide one point into a temporary folder for the whole test.
class PrivateHome
{
public:
    // The variables are set before the test builds an AppLocations, so the places looked up later
    // lie in m_dir. The folders made here hold no tarpen.ini yet: a new home has no settings file
    // until writeIni() adds one.
    PrivateHome()
    {
        qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("home/.config"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path(QStringLiteral("etc/xdg"))));
        for (const char* folder : {"home/.config", "etc/xdg", "program"})
            QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
    }

    // Builds a name without looking at the disk, so it serves for the expected paths of files that
    // do not exist as well.
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // A tarpen.ini at the relative place whose key is the given byte.
    void writeIni(const QString& relative, int keyByte) const
    {
        // The constructor makes neither home/.config/tarpen nor etc/xdg/tarpen, so the file's own
        // folder is made first. mkpath() also succeeds when the folder is already there.
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
        // The key is written as a decimal code: byte 0xDE gives the line ResultKey=#222.
        TestFiles::write(path(relative), "[General]\nResultKey=#" + QByteArray::number(keyByte) + "\n");
    }

private:
    QTemporaryDir m_dir;
};

// The three places relative to the private home; they become real names through
// PrivateHome::path().
const QString kBesideProgram = QStringLiteral("program/tarpen.ini");
const QString kUsers = QStringLiteral("home/.config/tarpen/tarpen.ini");
const QString kSystemWide = QStringLiteral("etc/xdg/tarpen/tarpen.ini");

} // namespace

class AppLocationsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void findsTheSettingsFile_data();
    void findsTheSettingsFile();
    void missingKeyNamesEveryPlace_data();
    void missingKeyNamesEveryPlace();
    void documentsFolderOfTheUser();
    void windowWorksInThePerUserPlaces();

private:
    // Held by pointer so that init() can make a new home and cleanup() can delete it between data
    // rows, while the test object itself lives on.
    std::unique_ptr<PrivateHome> m_home;
};

void AppLocationsTest::init()
{
#ifndef Q_OS_UNIX
    QSKIP("the per-user places are set through the XDG variables here");
#endif
    m_home = std::make_unique<PrivateHome>();
}

void AppLocationsTest::cleanup()
{
    // Deletes the temporary folder with everything the test wrote. The variables keep naming it
    // until the next init() sets them anew.
    m_home.reset();
}

void AppLocationsTest::findsTheSettingsFile_data()
{
    QTest::addColumn<QStringList>("inis");
    QTest::addColumn<QString>("settingsFile");
    QTest::addColumn<bool>("portable");

    // In order of precedence. Each row drops the places at the front of this list, so the next one
    // has to be chosen.
    const QStringList all{kBesideProgram, kUsers, kSystemWide};
    QTest::newRow("beside the program, before all others") << all << kBesideProgram << true;
    QTest::newRow("the user's own, before the system-wide one") << QStringList{kUsers, kSystemWide} << kUsers << false;
    QTest::newRow("system-wide") << QStringList{kSystemWide} << kSystemWide << false;
}

void AppLocationsTest::findsTheSettingsFile()
{
    QFETCH(QStringList, inis);
    QFETCH(QString, settingsFile);
    QFETCH(bool, portable);
    // Each file has a key of its own: the one read shows which file was used.
    const QStringList places{kBesideProgram, kUsers, kSystemWide};
    // The key is the place's position plus one: 1 beside the program, 2 for the user's file, 3 for
    // the system-wide one. Counting from one keeps byte 0, which is no valid key, out of the
    // files.
    for (const QString& ini : inis)
        m_home->writeIni(ini, static_cast<int>(places.indexOf(ini)) + 1);

    const AppLocations locations = AppLocations::forProgram(m_home->path(QStringLiteral("program")));
    QCOMPARE(locations.isPortable(), portable);
    QCOMPARE(locations.settingsFile(), m_home->path(settingsFile));
    // The expected folder ends in a slash. In the per-user case it is named although nothing here
    // has made home/Documents.
    QCOMPARE(locations.folder(), portable ? m_home->path(QStringLiteral("program/"))
                                          : m_home->path(QStringLiteral("home/Documents/Tarpen/")));
    // For the system-wide row the position is 2, so the key has to be the single byte 3.
    QCOMPARE(locations.resultKey().key(), std::string(1, static_cast<char>(places.indexOf(settingsFile) + 1)));
}

void AppLocationsTest::missingKeyNamesEveryPlace_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("message"); // %1 the user's file, %2 the system-wide one, %3 beside the program

    const QString missing = QStringLiteral("Не найден файл настроек %1 с ключом ResultKey (раздел [General]); он может "
                                           "лежать и в другом месте: для всех пользователей — %2");
    QTest::newRow("a copy of the program") << false << QStringList{kSystemWide, kBesideProgram}
                                           << missing
                                                  + QStringLiteral("; рядом с программой — %3 (тогда Data и "
                                                                   "Results тоже там)");
    // The installed program's folder is the system's: no tarpen.ini there.
    QTest::newRow("the installed program") << true << QStringList{kSystemWide} << missing;
}

void AppLocationsTest::missingKeyNamesEveryPlace()
{
    QFETCH(bool, installed);
    QFETCH(QStringList, others);
    QFETCH(QString, message);
    const QString program = m_home->path(QStringLiteral("program"));
    const AppLocations locations
        = installed ? AppLocations::forProgram(program, program + QLatin1Char('/')) : AppLocations::forProgram(program);
    QVERIFY(!locations.isPortable());
    QCOMPARE(locations.settingsFile(), m_home->path(kUsers));
    QStringList expected;
    for (const QString& other : others)
        expected << m_home->path(other);
    QCOMPARE(locations.otherSettingsFiles(), expected);
    // The program where the package puts it is the installed program.
    if (installed)
        QCOMPARE(AppLocations::forProgram(installedProgramFolder()).otherSettingsFiles(), expected);
    try {
        locations.resultKey().key();
        QFAIL("a key without a settings file");
    } catch (const ResultKeyError& error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 message.arg(m_home->path(kUsers), m_home->path(kSystemWide), m_home->path(kBesideProgram)));
    }

    // A folder by the name of the settings file is no settings file; a
    // tarpen.ini there makes even the installed program portable.
    QVERIFY(QDir().mkpath(m_home->path(kBesideProgram)));
    QVERIFY(!AppLocations::forProgram(program).isPortable());
    QVERIFY(QDir(m_home->path(kBesideProgram)).removeRecursively());
    m_home->writeIni(kBesideProgram, 7);
    QVERIFY(AppLocations::forProgram(program, program).isPortable());
}

void AppLocationsTest::documentsFolderOfTheUser()
{
    // The user's documents folder where the user's folder settings put it.
    TestFiles::write(m_home->path(QStringLiteral("home/.config/user-dirs.dirs")),
                     "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // $HOME in the line written above stands for the private home, so the expected folder is
    // Tarpen inside home/Papers.
    QVERIFY(QDir().mkpath(m_home->path(QStringLiteral("home/Papers"))));
    QCOMPARE(AppLocations::forProgram(m_home->path(QStringLiteral("program"))).folder(),
             m_home->path(QStringLiteral("home/Papers/Tarpen/")));
}

void AppLocationsTest::windowWorksInThePerUserPlaces()
{
    m_home->writeIni(kUsers, 0xDE);
    const QString documents = m_home->path(QStringLiteral("home/Documents/Tarpen/"));
    QVERIFY(QDir().mkpath(documents + QStringLiteral("Data")));
    const QString result = documents + QStringLiteral("Data/a.txt");
    TestFiles::write(result, ResultFixture::scrambled(ResultFixture::join(ResultFixture::lines()), kKey));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    MainWindow form(AppLocations::forProgram(m_home->path(QStringLiteral("program"))));
    QCOMPARE(form.appDir(), documents);
    ShownDialog shown;
    const CaughtBox box = open(form, result, &shown);
    QVERIFY2(!box.shown, qPrintable(box.text));
    QCOMPARE(shown.directory, documents + QStringLiteral("Data"));
    QCOMPARE(form.document().fileStem(), QStringLiteral("0017"));
    QVERIFY(resultPane(form)->isVisibleTo(&form));

    // The proposal is the analysis in Results. Results is not there yet, so
    // the dialog shows the folder it showed last (Data, where Open chose the
    // result) with the proposed name, which, accepted as it stands, still
    // means the name in Results: it cannot be created there.
    ShownDialog proposed;
    answerNextDialog(QStringLiteral("0017 Orka7.txt"), &proposed);
    MessageBoxCatcher saveBox;
    saveAnalysisAction(form)->trigger();
    dropPendingAnswer();
    QCOMPARE(proposed.fileName, documents + QStringLiteral("Data/0017 Orka7.txt"));
    QCOMPARE(saveBox.box.text,
             (QStringLiteral("Cannot create file %1.\n") + systemReason(std::errc::no_such_file_or_directory))
                 .arg(QDir::toNativeSeparators(documents + QStringLiteral("Results/0017 Orka7.txt"))));
    QVERIFY(!QFileInfo::exists(documents + QStringLiteral("Data/0017 Orka7.txt")));
    // Nothing is made in the user's places by opening and asking.
    QVERIFY(!QFileInfo::exists(documents + QStringLiteral("Results")));
}

QTEST_MAIN(AppLocationsTest)
#include "AppLocationsTest.moc"
