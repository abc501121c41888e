// SPDX-License-Identifier: GPL-3.0-or-later

// Tarpen: a viewer for the result files of the test of operative visual
// memory for numbers.

#include "AboutBox.h"
#include "AppLocations.h"
#include "ExternalOpen.h"
#include "FixedBorder.h"
#include "MainWindow.h"
#include "ProgramIcon.h"
#include "QtTranslations.h"
#include "StartupOptions.h"
#include "base/Version.h"
#include "result/LosslessFileName.h"

#include "ErrorReport.h"

#include <QApplication>
#include <QLocale>

// Answers pure text requests with a console application, and otherwise builds the GUI, shows the
// main window and enters the event loop.
int main(int argc, char* argv[])
{
    // Set before either application object exists, because the version text printed on both paths
    // uses them.
    QCoreApplication::setApplicationName(kApplicationTitle);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTarpenVersion));
    if (asksOnlyForText(argc, argv)) {
        const QCoreApplication application(argc, argv);
        startupFile(losslessArguments(argc, argv));
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tarpen"));
    QLocale::setDefault(QLocale::system());
    installQtTranslations(QLocale::system());
    // Comes after the translations, so that parser messages can use them, and before the window,
    // so that a wrong command line ends without showing one.
    const QString file = startupFile(losslessArguments(argc, argv));

    MainWindow form(AppLocations::forProgram(QApplication::applicationDirPath()));
    // Declared after form, hence destroyed before it while its parent still exists.
    AboutBox aboutBox(&form);
    form.setAboutBox(&aboutBox);
    (new FixedBorder(form, MainWindow::kClientSize))->showMaximized();
    if (!file.isEmpty())
        openResultLater(form, file);
    return application.exec();
}
