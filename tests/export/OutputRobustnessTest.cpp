// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainWindow.h"

#include "SavingWindow.h"
#include "SystemReason.h"
#include "TestFiles.h"

#include <QTest>

#include <memory>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {

// What goes wrong between the save dialog and the end of the write.
enum class Trouble { FolderGone, ReadOnlyFile, ReadOnlyFileSystem, FullDevice };

// Put in the target before the save and compared after it, so a truncated or half-replaced file
// shows.
const QByteArray kOldBytes = "the good old file";

// A tmpfs of 64 KiB mounted on a folder while this lives. Mounting needs
// root and a mount namespace of the test's own, so that nothing is seen
// outside this process.
class SmallDevice
{
public:
    explicit SmallDevice(const QString& folder)
        : m_folder(QFile::encodeName(folder))
    {
#ifdef Q_OS_LINUX
        // The mount hides what the folder held, so files meant for the device are written after
        // this. A failed mount leaves m_mounted false, and the destructor then unmounts nothing.
        m_mounted = mount("tarpen-test", m_folder.constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
#endif
    }

    ~SmallDevice()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            umount2(m_folder.constData(), MNT_DETACH);
#endif
    }

    // A copy would unmount the same folder a second time.
    SmallDevice(const SmallDevice&) = delete;
    SmallDevice& operator=(const SmallDevice&) = delete;

    bool isMounted() const
    {
        return m_mounted;
    }

    bool makeReadOnly()
    {
#ifdef Q_OS_LINUX
        // A remount keeps the files already on the device, so the old file can still be read and
        // compared.
        return mount("tarpen-test", m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
        return false;
#endif
    }

    // Writes the file until the device has no room left.
    bool fill(const QString& fileName)
    {
#ifdef Q_OS_LINUX
        const int file = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0)
            return false;
        const QByteArray block(4096, 'f');
        // At most 16 blocks of 4096 bytes fit in 64 KiB, so the loop soon ends; a short write
        // counts as progress and is followed by another try.
        while (::write(file, block.constData(), block.size()) > 0) { }
        // Read before close, which may change errno. An end for a reason other than lack of room
        // returns false.
        const bool full = errno == ENOSPC;
        ::close(file);
        return full;
#else
        Q_UNUSED(fileName);
        return false;
#endif
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

QStringList filesIn(const QString& folder)
{
    // Hidden files count too, so a temporary file left by a failed save is found even under a dot
    // name.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    files.sort();
    return files;
}

} // namespace

// Lets addColumn and QFETCH carry the enum; it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Trouble)

class OutputRobustnessTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void failedSaveKeepsExistingFile_data();
    void failedSaveKeepsExistingFile();

private:
    // While false, the two troubles that need a device are skipped and the other two still run.
    bool m_ownMounts = false;
};

// A new mount namespace can inherit shared mounts, which would pass later mounts back to the
// parent; hence both steps, in this order, must succeed.
void OutputRobustnessTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
#ifdef Q_OS_LINUX
    // Mounts made from here on stay within this process.
    m_ownMounts = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
#endif
}

void OutputRobustnessTest::failedSaveKeepsExistingFile_data()
{
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("message"); // %1 is the target's full name

    const QString cannotCreate = QStringLiteral("Cannot create file %1.\n");
    const struct
    {
        const char* name;
        Trouble kind;
        QString message;
    } troubles[] = {
        {"folder gone after the dialog", Trouble::FolderGone,
         cannotCreate + systemReason(std::errc::no_such_file_or_directory)},
        {"read-only file", Trouble::ReadOnlyFile, cannotCreate + systemReason(std::errc::permission_denied)},
        {"read-only file system", Trouble::ReadOnlyFileSystem,
         cannotCreate + systemReason(std::errc::read_only_file_system)},
        {"full device", Trouble::FullDevice,
         QStringLiteral("Stream write error.\nФайл %1 не записан: No space left on device.")},
    };
    // Each trouble gives two rows with the same message, one per Save command: four troubles make
    // eight rows.
    for (const auto& trouble : troubles) {
        QTest::addRow("%s, analysis", trouble.name) << trouble.kind << false << trouble.message;
        QTest::addRow("%s, chart", trouble.name) << trouble.kind << true << trouble.message;
    }
}

void OutputRobustnessTest::failedSaveKeepsExistingFile()
{
    QFETCH(Trouble, trouble);
    QFETCH(bool, chart);
    QFETCH(QString, message);

    SavingWindow window;
    const QString results = window.path(QStringLiteral("Results"));
    const QString name = chart ? QStringLiteral("0017 Orka7.gif") : QStringLiteral("0017 Orka7.txt");
    const QString target = results + QLatin1Char('/') + name;

    // Declared after window, so it is destroyed first: the device is unmounted before the
    // temporary folder under it is removed.
    std::unique_ptr<SmallDevice> device;
    if (trouble == Trouble::ReadOnlyFileSystem || trouble == Trouble::FullDevice) {
        if (!m_ownMounts)
            QSKIP("mounting a small file system needs root and a mount namespace of our own");
        device = std::make_unique<SmallDevice>(results);
        QVERIFY(device->isMounted());
    }
    // Written after the mount, which would hide it, and before the device turns read-only or full,
    // when it could not be written.
    TestFiles::write(target, kOldBytes);
    QStringList filesBefore{name};
    if (trouble == Trouble::ReadOnlyFile)
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (trouble == Trouble::ReadOnlyFileSystem)
        QVERIFY(device->makeReadOnly());
    if (trouble == Trouble::FullDevice) {
        QVERIFY(device->fill(results + QStringLiteral("/filler")));
        filesBefore = QStringList{name, QStringLiteral("filler")};
    }
    // Taken after the read-only step, so that row expects the reduced permissions to survive.
    const QFile::Permissions permissions = QFile::permissions(target);

    // The folder that moves away takes the old file with it.
    const QString moved = window.path(QStringLiteral("Results moved"));
    // Stays empty for the other troubles, and answerNextDialog then skips it. The rename runs
    // before the dialog is answered, so the chosen name points into a folder already gone.
    std::function<void()> meanwhile;
    if (trouble == Trouble::FolderGone)
        meanwhile = [&] { QVERIFY(QDir().rename(results, moved)); };

    const CaughtBox box = window.save(chart ? saveChartAction(*window.form) : saveAnalysisAction(*window.form), target,
                                      nullptr, meanwhile);
    QCOMPARE(box.caption, QStringLiteral("Tarpen"));
    QCOMPARE(box.text, message.contains(QLatin1String("%1")) ? message.arg(QDir::toNativeSeparators(target)) : message);

    const QString kept = trouble == Trouble::FolderGone ? moved + QLatin1Char('/') + name : target;
    QCOMPARE(TestFiles::read(kept), kOldBytes);
    QCOMPARE(QFile::permissions(kept), permissions);
    // Equal lists mean that the save left no extra file beside the old one and removed none; the
    // sorted order puts "0017 ..." before "filler", as filesBefore does.
    QCOMPARE(filesIn(QFileInfo(kept).path()), filesBefore);
    // The failed save must not create the missing folder again.
    if (trouble == Trouble::FolderGone)
        QVERIFY(!QFileInfo::exists(results));
}

QTEST_MAIN(OutputRobustnessTest)
#include "OutputRobustnessTest.moc"
