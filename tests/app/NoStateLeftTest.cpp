// SPDX-License-Identifier: GPL-3.0-or-later

// The program keeps no state between runs: using the real open and save
// dialogs writes nothing into the user's home or configuration folders.
// This test gives itself a private HOME and XDG_CONFIG_HOME before Qt
// starts, and checks that they stay empty.

#include "app/MainWindow.h"
#include "app/ResultsWindow.h"

#include "FileDialogDriver.h"
#include "SavingWindow.h"

#include <QDirIterator>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QTemporaryDir* privateHome = nullptr;

QStringList everythingIn(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

class NoStateLeftTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogsLeaveNothingBehind();
    void otherUserSettingsKeepTheirPlace();
};

void NoStateLeftTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); // the results' decimal comma
}

void NoStateLeftTest::dialogsLeaveNothingBehind()
{
    SavingWindow window;
    const QString second = window.folder.writeResult(QStringLiteral("b.txt"), ResultFixture::lines());

    // Open through the real dialog: the file's name typed, Enter pressed.
    const RealOpen opened = openThroughRealDialog(*window.form, second);
    QVERIFY(opened.dialogShown);
    QVERIFY2(!opened.box.shown, qPrintable(opened.box.text));
    // Save -> Chart through the real dialog, its proposal accepted; then
    // Save -> Analysis, its dialog cancelled.
    {
        FileDialogDriver driver([](QFileDialog& dialog) { pressEnter(dialog); });
        MessageBoxCatcher catcher;
        saveChartAction(*window.form)->trigger();
        QVERIFY(driver.shown);
        QVERIFY2(!catcher.box.shown, qPrintable(catcher.box.text));
        QVERIFY(QFileInfo::exists(window.path(QStringLiteral("Results/0017 Orka7.gif"))));
    }
    {
        FileDialogDriver driver([](QFileDialog& dialog) { dialog.reject(); });
        saveAnalysisAction(*window.form)->trigger();
        QVERIFY(driver.shown);
    }
    // "Папка…" of the results window, cancelled, then a folder chosen.
    window.form->findChild<QAction*>(QStringLiteral("resultsAction"))->trigger();
    ResultsWindow* results = window.form->resultsWindow();
    auto* folderButton = results->findChild<QPushButton*>(QStringLiteral("folderButton"));
    {
        FileDialogDriver driver([](QFileDialog& dialog) { dialog.reject(); });
        folderButton->click();
        QVERIFY(driver.shown);
    }
    {
        FileDialogDriver driver([&](QFileDialog& dialog) { answer(dialog, window.path(QStringLiteral("Results"))); });
        folderButton->click();
        QVERIFY(driver.shown);
    }
    QCOMPARE(results->folder(), window.path(QStringLiteral("Results")));

    window.form.reset();
    QCoreApplication::processEvents();

    QCOMPARE(everythingIn(privateHome->path()), QStringList());
}

void NoStateLeftTest::otherUserSettingsKeepTheirPlace()
{
    // After the dialogs, user settings found by name are where Qt keeps them.
    const QSettings settings(QSettings::UserScope, QStringLiteral("Example"), QStringLiteral("example"));
    QCOMPARE(settings.fileName(), privateHome->filePath(QStringLiteral(".config/Example/example.conf")));
}

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    privateHome = &home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    NoStateLeftTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NoStateLeftTest.moc"
