// SPDX-License-Identifier: GPL-3.0-or-later

// The save file's guarantees that can be seen from inside the process: the
// temporary is created exclusively and never writes through or replaces
// what another program put at its name, it is private while written, the
// saved file gets the target's mode (or a new file's), and no failure or
// abandoned save leaves anything behind. The syncs before and after the
// rename are checked from outside, with strace (scripts/durability-check).
//
// Each case runs twice: with the unnamed temporary of O_TMPFILE and with
// the named temporary used where a file system cannot make unnamed ones.

#include "base/SaveFile.h"
#include "RootObeysModeBits.h"
#include "base/NativeTemporary.h"
#include "base/StreamErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Stands in for the changing part of a temporary's name. For the target out.txt the tests then
// look for .out.txt.planted.tmp: a dot, the target's name, a dot, this text and .tmp.
constexpr char kPlanted[] = "planted";

// A file that cannot be opened gives a marker text, not an empty array, so a missing file cannot
// pass for an empty one.
QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    return file.readAll();
}

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void save(const QString& fileName, const QByteArray& bytes, LinkAtName links = LinkAtName::Follow)
{
    SaveFile file(fileName.toStdString(), links);
    file.stream().write(bytes.constData(), bytes.size());
    file.commit();
}

// The names in the folder, hidden ones included.
QStringList entries(const QString& folder)
{
    // System is needed for dangling links, which Qt leaves out of a listing otherwise. Sorting by
    // name lets the tests compare with fixed lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString& fileName)
{
    struct stat status
    { };
    // The mask drops the file type and keeps the permission, set-ID and sticky bits. stat()
    // follows links, so an entry of /proc/self/fd gives the mode of the open file even when it has
    // no name. A failed stat gives 0.
    return stat(QFile::encodeName(fileName).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The modes of this process's open files in folder that have no name: the
// unnamed temporaries of O_TMPFILE.
QList<mode_t> unnamedFilesIn(const QString& folder)
{
    QList<mode_t> modes;
    // The links of nameless files point to a path that does not exist, so they count as dangling
    // and need the System filter to be listed.
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        const QString target = entry.symLinkTarget();
        // The kernel shows such a file as a path in its folder followed by " (deleted)". The added
        // slash keeps out a folder whose name merely begins with this one's.
        if (target.startsWith(folder + QLatin1Char('/')) && target.endsWith(QLatin1String(" (deleted)")))
            modes << modeOf(entry.filePath());
    }
    return modes;
}

// Sets the process's umask for the length of a scope and puts the old one back on every way out,
// including the early return of a failed QCOMPARE.
class Umask
{
public:
    // umask() sets the new mask and returns the previous one, so a single call both applies and
    // saves.
    explicit Umask(mode_t mask)
        : m_saved(umask(mask))
    { }
    ~Umask() { umask(m_saved); }

private:
    mode_t m_saved;
};

} // namespace

class SaveFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesAndReplaces_data() { temporaryKinds(); }
    void writesAndReplaces();
    void plantedAtTheTemporaryName_data();
    void plantedAtTheTemporaryName();
    void everyNameTaken_data();
    void everyNameTaken();
    void temporaryIsPrivateWhileWritten_data() { temporaryKinds(); }
    void temporaryIsPrivateWhileWritten();
    void modeOfTheSavedFile_data();
    void modeOfTheSavedFile();
    void linkIsFollowed_data() { temporaryKinds(); }
    void linkIsFollowed();
    void linkInAFolderThatRefusesTemporaries();
    void linkReplacedWhenTold_data();
    void linkReplacedWhenTold();
    void longNamesAreReplaced_data();
    void longNamesAreReplaced();
    void killedSaveLeavesNoTrace();
    void traceOfAnEarlierSaveIsRemoved_data();
    void traceOfAnEarlierSaveIsRemoved();
    void nameTakenWhileWritten_data();
    void nameTakenWhileWritten();
    void failedWriteLeavesTheOldFile_data() { temporaryKinds(); }
    void failedWriteLeavesTheOldFile();
    void abandonedSaveLeavesNothing_data() { temporaryKinds(); }
    void abandonedSaveLeavesNothing();

private:
    // These helpers are not slots, or Qt Test would run them as tests of their own.
    void temporaryKinds();
    void useTemporaryKind();
    QString path(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_outside; // what planted links point to
};

void SaveFileTest::init()
{
    // Assigning a new folder destroys the previous row's QTemporaryDir, which deletes that folder
    // with its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_outside->isValid());
}

void SaveFileTest::cleanup()
{
    SaveFileTesting::setNameSource({});
    SaveFileTesting::setUnnamedTemporaries(true);
    SaveFileTesting::setBeforeRename({});
}

void SaveFileTest::temporaryKinds()
{
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("unnamed temporary") << true;
    QTest::newRow("named temporary") << false;
}

void SaveFileTest::useTemporaryKind()
{
    // Reads the column from the current row, so a test may call this only if its data function
    // adds "unnamed". Call it before the SaveFile is made.
    QFETCH(bool, unnamed);
    SaveFileTesting::setUnnamedTemporaries(unnamed);
}

void SaveFileTest::writesAndReplaces()
{
    useTemporaryKind();
    // Cyrillic letters and a space check that the name given to SaveFile as a std::string reaches
    // the same file that QFile opens.
    const QString target = path(QStringLiteral("Результат Orka7.txt"));
    save(target, "first");
    QCOMPARE(contents(target), QByteArray("first"));
    const QByteArray large(300 * 1024, 'x'); // more than the stream's buffer
    save(target, large);
    QCOMPARE(contents(target), large);
    // The target is the sole entry, so neither the first save nor the replacing one left its
    // temporary behind.
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("Результат Orka7.txt")});
}

void SaveFileTest::plantedAtTheTemporaryName_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<QString>("planted"); // file, link, dangling link
    for (const bool unnamed : {true, false}) {
        const char* kind = unnamed ? "unnamed" : "named";
        QTest::addRow("%s temporary, a file", kind) << unnamed << "file";
        QTest::addRow("%s temporary, a link to a file", kind) << unnamed << "link";
        QTest::addRow("%s temporary, a dangling link", kind) << unnamed << "dangling link";
    }
}

void SaveFileTest::plantedAtTheTemporaryName()
{
    useTemporaryKind();
    QFETCH(QString, planted);
    // The first name tried is one that another program has taken.
    int names = 0;
    // The calls give "planted", "2", "3" and so on. A save that needs a name meets the planted one
    // first and has to go on to .out.txt.2.tmp.
    SaveFileTesting::setNameSource([&names] { return ++names == 1 ? std::string(kPlanted) : std::to_string(names); });

    const QString target = path(QStringLiteral("out.txt"));
    const QString trap = path(QStringLiteral(".out.txt.planted.tmp"));
    const QString victim = m_outside->filePath(QStringLiteral("victim"));
    if (planted == QLatin1String("file")) {
        writeFile(trap, "someone else's");
    } else {
        if (planted == QLatin1String("link"))
            writeFile(victim, "someone else's");
        // With "dangling link" the victim was not written. An open that followed the link and
        // created its target would make the victim appear in the other folder, which is checked
        // below.
        QVERIFY(QFile::link(victim, trap));
    }

    save(target, "saved");

    QCOMPARE(contents(target), QByteArray("saved"));
    // The planted entry must survive, and .out.txt.2.tmp must be gone.
    QCOMPARE(entries(m_dir->path()), QStringList({".out.txt.planted.tmp", "out.txt"}));
    if (planted == QLatin1String("file")) {
        QCOMPARE(contents(trap), QByteArray("someone else's"));
    } else {
        // Still a link to the same place: it was neither replaced by a file nor removed.
        QCOMPARE(QFileInfo(trap).symLinkTarget(), victim);
        if (planted == QLatin1String("link"))
            QCOMPARE(contents(victim), QByteArray("someone else's"));
        else
            QVERIFY(!QFileInfo::exists(victim));
    }
}

void SaveFileTest::everyNameTaken_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<bool>("replacing");
    for (const bool unnamed : {true, false}) {
        const char* kind = unnamed ? "unnamed" : "named";
        QTest::addRow("%s temporary, a file replaced", kind) << unnamed << true;
        QTest::addRow("%s temporary, a new file", kind) << unnamed << false;
    }
}

void SaveFileTest::everyNameTaken()
{
    useTemporaryKind();
    QFETCH(bool, replacing);
    SaveFileTesting::setNameSource([] { return std::string(kPlanted); });
    const QString target = path(QStringLiteral("out.txt"));
    if (replacing)
        writeFile(target, "old");
    writeFile(path(QStringLiteral(".out.txt.planted.tmp")), "planted");

    // An unnamed temporary needs no random name: a new file is linked in
    // under its own name, and one that replaces a file has the target's own
    // temporary name for the moment before its rename.
    QFETCH(bool, unnamed);
    if (unnamed) {
        QVERIFY_THROWS_NO_EXCEPTION(save(target, "new"));
        QCOMPARE(contents(target), QByteArray("new"));
    } else {
        try {
            save(target, "new");
            QFAIL("saved although every temporary name was taken");
        } catch (const CreateFileError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), "Cannot create file " + target);
        }
        QCOMPARE(QFileInfo::exists(target), replacing);
        if (replacing)
            QCOMPARE(contents(target), QByteArray("old"));
    }
    const QStringList left
        = unnamed || replacing ? QStringList{".out.txt.planted.tmp", "out.txt"} : QStringList{".out.txt.planted.tmp"};
    QCOMPARE(entries(m_dir->path()), left);
    QCOMPARE(contents(path(QStringLiteral(".out.txt.planted.tmp"))), QByteArray("planted"));
}

void SaveFileTest::temporaryIsPrivateWhileWritten()
{
    useTemporaryKind();
    QFETCH(bool, unnamed);
    // Has to last until after commit(), as the final check expects a new file's mode under this
    // mask: 0666 with no bits taken away.
    const Umask noMask(0); // would leave a file made with 0666 writable by all
    const QString target = path(QStringLiteral("out.txt"));
    SaveFile file(target.toStdString());
    file.stream() << "secret";
    if (unnamed) {
        // Looks at the open descriptors before the commit, since the folder shows no entry for
        // this file.
        QCOMPARE(unnamedFilesIn(m_dir->path()), QList<mode_t>{0600});
        QCOMPARE(entries(m_dir->path()), QStringList());
    } else {
        const QStringList names = entries(m_dir->path());
        // Also guards names[0] below: a failed comparison returns from the test.
        QCOMPARE(names.size(), 1);
        QVERIFY2(names[0].startsWith(QLatin1String(".out.txt.")) && names[0].endsWith(QLatin1String(".tmp")),
                 qPrintable(names[0]));
        QCOMPARE(modeOf(path(names[0])), mode_t{0600});
    }
    file.commit();
    QCOMPARE(modeOf(target), mode_t{0666});
}

void SaveFileTest::modeOfTheSavedFile_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("existing"); // the target's mode, 0 for no target
    QTest::addColumn<int>("expected");
    for (const bool unnamed : {true, false}) {
        const char* kind = unnamed ? "unnamed" : "named";
        // A new file gets 0666 without the umask's bits: 022 gives 0644, 077 gives 0600 and 002
        // gives 0664.
        QTest::addRow("%s temporary, new file, umask 022", kind) << unnamed << 022 << 0 << 0644;
        QTest::addRow("%s temporary, new file, umask 077", kind) << unnamed << 077 << 0 << 0600;
        QTest::addRow("%s temporary, new file, umask 002", kind) << unnamed << 002 << 0 << 0664;
        QTest::addRow("%s temporary, existing 0640", kind) << unnamed << 022 << 0640 << 0640;
        // The umask must not touch an existing file's mode: masked, 0666 under 077 would become
        // 0600.
        QTest::addRow("%s temporary, existing 0666 under umask 077", kind) << unnamed << 077 << 0666 << 0666;
        // The owner may write but not read this target, so replacing it must not depend on reading
        // it.
        QTest::addRow("%s temporary, existing 0200", kind) << unnamed << 022 << 0200 << 0200;
    }
}

void SaveFileTest::modeOfTheSavedFile()
{
    useTemporaryKind();
    QFETCH(int, umask);
    QFETCH(int, existing);
    QFETCH(int, expected);
    const QString target = path(QStringLiteral("out.txt"));
    if (existing != 0) {
        writeFile(target, "old");
        // chmod() ignores the umask, so the target has exactly the row's mode before the save.
        QCOMPARE(chmod(QFile::encodeName(target).constData(), static_cast<mode_t>(existing)), 0);
    }
    {
        // The block limits the mask to the save itself.
        const Umask mask(static_cast<mode_t>(umask));
        save(target, "new");
    }
    // No row expects 0, so modeOf()'s result for a missing file cannot match.
    QCOMPARE(modeOf(target), static_cast<mode_t>(expected));
    QCOMPARE(entries(m_dir->path()), QStringList{"out.txt"});
}

void SaveFileTest::linkIsFollowed()
{
    useTemporaryKind();
    const QString real = m_outside->filePath(QStringLiteral("real.txt"));
    writeFile(real, "old");
    // 0604 is not what the common umasks give a new file (022 would give 0644), so finding it
    // after the save shows that the mode was carried over.
    QCOMPARE(chmod(QFile::encodeName(real).constData(), 0604), 0);
    const QString link = path(QStringLiteral("link.txt"));
    QVERIFY(QFile::link(real, link));

    save(link, "new");

    // The link must remain a link: renaming onto its own name would have put a plain file there.
    QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QCOMPARE(contents(real), QByteArray("new"));
    QCOMPARE(modeOf(real), mode_t{0604});
    QCOMPARE(entries(m_dir->path()), QStringList{"link.txt"});
    QCOMPARE(entries(m_outside->path()), QStringList{"real.txt"});
}

// The temporary goes beside the file that the link points to.
void SaveFileTest::linkInAFolderThatRefusesTemporaries()
{
    const QString real = m_outside->filePath(QStringLiteral("real.txt"));
    writeFile(real, "old");
    const QString link = path(QStringLiteral("link.txt"));
    QVERIFY(QFile::link(real, link));
    const QByteArray folder = QFile::encodeName(m_dir->path());
    // Root, as CI runs the tests, is refused by the mode bits too while this lives.
    const RootObeysModeBits obeyModeBits;
    QCOMPARE(chmod(folder.constData(), 0555), 0);
    const auto writable = [&] {
        const int probe = open(folder.constData(), O_TMPFILE | O_WRONLY, 0600);
        if (probe >= 0)
            close(probe);
        return probe >= 0;
    };
    if (writable()) {
        chmod(folder.constData(), 0755);
        QSKIP("this user may create files in a folder without write permission");
    }

    save(link, "new");
    chmod(folder.constData(), 0755);

    QCOMPARE(contents(real), QByteArray("new"));
    QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QCOMPARE(entries(m_outside->path()), QStringList{"real.txt"});
}

// A name chosen from a file's content: a link there is replaced, never
// written through, wherever it points.
void SaveFileTest::linkReplacedWhenTold_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<QString>("pointsTo"); // file, nothing, folder
    for (const bool unnamed : {true, false}) {
        const char* kind = unnamed ? "unnamed" : "named";
        QTest::addRow("%s temporary, a link to a file", kind) << unnamed << "file";
        QTest::addRow("%s temporary, a dangling link", kind) << unnamed << "nothing";
        QTest::addRow("%s temporary, a link to a folder", kind) << unnamed << "folder";
    }
}

void SaveFileTest::linkReplacedWhenTold()
{
    useTemporaryKind();
    QFETCH(QString, pointsTo);
    const QString victim = m_outside->filePath(QStringLiteral("victim"));
    if (pointsTo == QLatin1String("file"))
        writeFile(victim, "someone else's");
    if (pointsTo == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(victim));
    const QString target = path(QStringLiteral("0017 Orka7.txt"));
    QVERIFY(QFile::link(victim, target));

    const Umask mask(022);
    save(target, "new", LinkAtName::Replace);

    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(contents(target), QByteArray("new"));
    QCOMPARE(modeOf(target), mode_t{0644});
    QCOMPARE(entries(m_dir->path()), QStringList{"0017 Orka7.txt"});
    if (pointsTo == QLatin1String("file"))
        QCOMPARE(contents(victim), QByteArray("someone else's"));
    QCOMPARE(entries(m_outside->path()), pointsTo == QLatin1String("nothing") ? QStringList() : QStringList{"victim"});
    if (pointsTo == QLatin1String("folder"))
        QVERIFY(QDir(victim).isEmpty());
}

// Up to the 255 bytes of a name, a file can be written and then replaced:
// the temporary's name is cut to fit, between whole UTF-8 characters.
void SaveFileTest::longNamesAreReplaced_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<QString>("name");
    const QString cyrillic = QStringLiteral("x") + QString(127, QChar(0x0416)); // 255 bytes, Ж is two
    for (const bool unnamed : {true, false}) {
        const char* kind = unnamed ? "unnamed" : "named";
        QTest::addRow("%s temporary, 255 ASCII bytes", kind) << unnamed << QString(255, QLatin1Char('a'));
        QTest::addRow("%s temporary, 234 bytes", kind) << unnamed << QString(234, QLatin1Char('b'));
        QTest::addRow("%s temporary, 255 bytes of two-byte characters", kind) << unnamed << cyrillic;
    }
}

void SaveFileTest::longNamesAreReplaced()
{
    useTemporaryKind();
    QFETCH(QString, name);
    QCOMPARE(name.toUtf8().size() <= 255, true);
    const QString target = path(name);
    save(target, "first");
    save(target, "second");
    QCOMPARE(contents(target), QByteArray("second"));
    QCOMPARE(entries(m_dir->path()), QStringList{name});

    // Two names that differ only beyond the part kept get temporaries of their own.
    const fs::path folder = m_dir->path().toStdString();
    const fs::path other = (name.chopped(1) + QLatin1Char('z')).toStdString();
    const fs::path own = TemporaryNames::forTarget(folder, name.toStdString()).filename();
    QVERIFY(own.native().size() <= 255);
    QVERIFY(own != TemporaryNames::forTarget(folder, other).filename());
    QVERIFY(TemporaryNames::make(folder, name.toStdString()).filename().native().size() <= 255);
}

// Saves replacing a file, killed at any moment, 100 times, and in the one
// moment in which the finished file has a name of its own: what a killed
// one leaves is at most the target's own temporary name, and the next save
// removes that.
void SaveFileTest::killedSaveLeavesNoTrace()
{
    const QString target = path(QStringLiteral("K036 Orka7.gif"));
    save(target, "old");
    const QString trace = QString::fromStdString(
        TemporaryNames::forTarget(m_dir->path().toStdString(), "K036 Orka7.gif").filename().string());
    const QByteArray bytes(64 * 1024, 'x');
    for (int run = 0; run <= 100; ++run) {
        const bool beforeRename = run == 100;
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (beforeRename)
                SaveFileTesting::setBeforeRename([] { raise(SIGKILL); });
            // Never back into the test: a save that fails ends the child.
            try {
                for (;;)
                    save(target, bytes);
            } catch (...) { }
            _exit(1);
        }
        if (!beforeRename) {
            usleep(static_cast<useconds_t>(500 + run * 97 % 5000)); // a different moment each time
            QCOMPARE(kill(child, SIGKILL), 0);
        }
        QCOMPARE(waitpid(child, nullptr, 0), child);

        const QStringList left = entries(m_dir->path());
        QVERIFY2(left == QStringList{target.section(QLatin1Char('/'), -1)}
                     || left == QStringList({trace, target.section(QLatin1Char('/'), -1)}),
                 qPrintable(left.join(QLatin1String(", "))));
        QVERIFY(contents(target) == "old" || contents(target) == bytes);
        if (beforeRename)
            QCOMPARE(left.size(), 2);
        save(target, "old");
        QCOMPARE(entries(m_dir->path()), QStringList{target.section(QLatin1Char('/'), -1)});
    }
}

// What sits at the target's own temporary name when a save replaces the
// target is the trace of a save cut short: removed, never written through.
void SaveFileTest::traceOfAnEarlierSaveIsRemoved_data()
{
    QTest::addColumn<QString>("planted"); // file, link
    QTest::newRow("a file") << "file";
    QTest::newRow("a link to a file") << "link";
}

void SaveFileTest::traceOfAnEarlierSaveIsRemoved()
{
    QFETCH(QString, planted);
    const QString target = path(QStringLiteral("out.txt"));
    writeFile(target, "old");
    const QString trace
        = QString::fromStdString(TemporaryNames::forTarget(m_dir->path().toStdString(), "out.txt").string());
    const QString victim = m_outside->filePath(QStringLiteral("victim"));
    if (planted == QLatin1String("file")) {
        writeFile(trace, "complete but never renamed");
    } else {
        writeFile(victim, "someone else's");
        QVERIFY(QFile::link(victim, trace));
    }

    save(target, "new", LinkAtName::Replace);

    QCOMPARE(contents(target), QByteArray("new"));
    QCOMPARE(entries(m_dir->path()), QStringList{"out.txt"});
    if (planted == QLatin1String("link"))
        QCOMPARE(contents(victim), QByteArray("someone else's"));
}

// What appears at the name while the file is written is treated as if it
// had been there from the start.
void SaveFileTest::nameTakenWhileWritten_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<QString>("taken"); // file, read-only file, folder, link
    QTest::addColumn<bool>("saved");
    for (const bool unnamed : {true, false}) {
        const char* kind = unnamed ? "unnamed" : "named";
        QTest::addRow("%s temporary, a file", kind) << unnamed << "file" << true;
        QTest::addRow("%s temporary, a read-only file", kind) << unnamed << "read-only file" << false;
        QTest::addRow("%s temporary, a folder", kind) << unnamed << "folder" << false;
        QTest::addRow("%s temporary, a link to a file elsewhere", kind) << unnamed << "link" << true;
    }
}

void SaveFileTest::nameTakenWhileWritten()
{
    useTemporaryKind();
    QFETCH(QString, taken);
    QFETCH(bool, saved);
    const QString target = path(QStringLiteral("out.txt"));
    const QString real = m_outside->filePath(QStringLiteral("real.txt"));
    // The file whose contents and mode the commit deals with: behind a link that is the file in
    // the other folder.
    const QString replaced = taken == QLatin1String("link") ? real : target;
    {
        // The SaveFile is made while the name is still free, and the block ends its life before
        // the checks, so they also cover what its destructor leaves.
        SaveFile file(target.toStdString());
        file.stream() << "new";
        if (taken == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(target));
        } else {
            writeFile(replaced, "old");
            // rename() needs write permission on the folder, not on the file it replaces, so it
            // would not refuse a 0444 file by itself. The row expects the commit to refuse it.
            QCOMPARE(chmod(QFile::encodeName(replaced).constData(), taken == "read-only file" ? 0444 : 0604), 0);
            if (taken == QLatin1String("link"))
                QVERIFY(QFile::link(real, target));
        }
        if (saved) {
            file.commit();
        } else {
            QVERIFY_THROWS_EXCEPTION(CreateFileError, file.commit());
        }
    }

    if (taken == QLatin1String("folder"))
        QVERIFY(QFileInfo(target).isDir());
    else
        QCOMPARE(contents(replaced), saved ? QByteArray("new") : QByteArray("old"));
    // The file appeared after writing had begun, so its mode must be the one found at commit time,
    // not a new file's.
    if (taken == QLatin1String("file") || taken == QLatin1String("link"))
        QCOMPARE(modeOf(replaced), mode_t{0604});
    QCOMPARE(entries(m_dir->path()), QStringList{"out.txt"});
    QCOMPARE(entries(m_outside->path()), taken == QLatin1String("link") ? QStringList{"real.txt"} : QStringList());
    // A descriptor left open would keep an unnamed temporary alive without any entry in the
    // folder, so the listings above would miss it.
    QCOMPARE(unnamedFilesIn(m_dir->path()), QList<mode_t>());
    QCOMPARE(unnamedFilesIn(m_outside->path()), QList<mode_t>());
}

void SaveFileTest::failedWriteLeavesTheOldFile()
{
    useTemporaryKind();
    const QString target = path(QStringLiteral("out.txt"));
    writeFile(target, "old");

    // Files of this process may not grow beyond 1000 bytes: the write fails
    // with EFBIG, as on a full disk, instead of the signal.
    struct rlimit saved
    { };
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    QString hint;
    try {
        save(target, QByteArray(100'000, 'x'));
    } catch (const FileWriteError& error) {
        message = QString::fromUtf8(error.what());
        hint = QString::fromStdString(error.hint());
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(message, QStringLiteral("Stream write error"));
    QCOMPARE(hint, QStringLiteral("Файл %1 не записан: File too large.").arg(target));
    QCOMPARE(contents(target), QByteArray("old"));
    QCOMPARE(entries(m_dir->path()), QStringList{"out.txt"});
    QCOMPARE(unnamedFilesIn(m_dir->path()), QList<mode_t>());
}

void SaveFileTest::abandonedSaveLeavesNothing()
{
    useTemporaryKind();
    const QString target = path(QStringLiteral("out.txt"));
    writeFile(target, "old");
    {
        // Destroyed without commit(): the destructor alone has to drop the temporary, and the text
        // written must not reach the target.
        SaveFile file(target.toStdString());
        file.stream() << "never committed";
    }
    QCOMPARE(contents(target), QByteArray("old"));
    QCOMPARE(entries(m_dir->path()), QStringList{"out.txt"});
    QCOMPARE(unnamedFilesIn(m_dir->path()), QList<mode_t>());
}

// The guiless main makes a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(SaveFileTest)
#include "SaveFileTest.moc"
